# What "cmake --install" puts beside the two executables (their rules are in
# src/main) and the Debian package CPack builds from it (tools/paquete.sh).
# The schemas, demo data, skins and icons the programs use are built into them as
# Qt resources, so the package only adds the desktop entry, its icon, the manual and the command line's
# bash completion.
include(GNUInstallDirs)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/chequeras.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(lado 64 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/iconos/vorlane_${lado}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${lado}x${lado}/apps RENAME chequeras.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# bash-completion loads a command's completion on its first TAB from this folder
install(FILES ${CMAKE_CURRENT_LIST_DIR}/chequeras.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME chequeras)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chequeras)
set(CPACK_PACKAGE_VENDOR "Chequeras")
set(CPACK_PACKAGE_CONTACT "Chequeras <chequeras@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Emisión de chequeras de vales prepagos")
set(CPACK_PACKAGE_DESCRIPTION
    "Programa de escritorio (V_MV_ZEDRA) y compañero de línea de órdenes (chequeras) para emitir, anular, imprimir y listar chequeras de vales prepagos sobre SQLite, PostgreSQL o SQL Server.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Libraries the executables link are found by dpkg-shlibdeps; what Qt loads at run
# time (the database drivers, the window-system plugins and Qt's own translations) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, libqt6sql6-odbc, qt6-qpa-plugins, qt6-translations-l10n, libsodium23")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "tdsodbc, postgresql-client")
include(CPack)
