/*
 * Tests ParametrosInicio::Valor, which picks one @key value out of a start-up parameter string. It
 * also tests the VLMENU.INI fallback that builds such a string for a workstation, and
 * NormalizarServidor. initTestCase points the session's program folder at a temporary folder and
 * isolates the user folders. Every valores case removes and rewrites its own VLMENU.INI there. A
 * row that names a workstation goes through RutaVlmenuIni, ClaveDeEstacion and
 * ParametrosDesdeVlmenu before Valor reads the result.
 */
#include "CarpetasPrueba.h"
#include "IniciarSesion.h"
#include "ParametrosInicio.h"
#include "Sesion.h"
#include "UtilGeneral.h"
#include "VlmenuIni.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The suite's start-up parameter string as the command line reads it, and the
// text the workstation's VLMENU.INI gives when the program starts bare.
class TstParametros : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void valores_data();
    void valores();
    void normalizarServidor_data();
    void normalizarServidor();

private:
    QTemporaryDir carpeta_;
    // The isolated user folder; valores expects the INI path under its config folder when the
    // program folder holds no file.
    QTemporaryDir usuario_;
};

void TstParametros::initTestCase() {
    QVERIFY(carpeta_.isValid());
    // the program folder holds the INI file the cases write
    SesionActual().CarpetaPrograma = carpeta_.path() + u'/';
    AislarCarpetas(usuario_.path());
}

// One table for both inputs: with no "ini" the text is the parameter string; with
// an "ini" the start-up builds the text from VLMENU.INI for the workstation.
void TstParametros::valores_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("equipo");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("valor");

    const QByteArray sinIni;
    const QString pc = QStringLiteral("pc07|jperez");
    // Rows without an INI or a workstation, so valores hands the text straight to Valor.
    auto fila = [&](const char* nombre, const QString& texto, const QString& clave, const QString& valor) {
        QTest::newRow(nombre) << texto << sinIni << QString() << clave << valor;
    };
    // The expected values show that the key matches in any case, that blanks around the value are
    // trimmed, and that the "=" may be left out.
    fila("con igual", "@server=SRV01;", "@Server", "SRV01");
    fila("blancos", "@Server= SRV01 ;", "@Server", "SRV01");
    fila("sin igual", "@server SRV01;", "@Server", "SRV01");
    // Only the first item with the key counts.
    fila("primera aparicion", "@DbName=A; @DbName=B;", "@DbName", "A");
    // An item needs its closing ";", so the last item here, which has none, gives an empty value.
    fila("sin punto y coma final", "@Server=SRV; @DbName=BASE", "@DbName", "");
    fila("caja sin cierre", "@Server=SRV; @Caja=3", "@Caja", "");
    fila("caja vacia", "@Server=SRV; @Caja=;", "@Caja", "");
    // values are kept whole: one "=" separates, the rest is the value's
    fila("iguales dentro", "@Password=a=b=c;", "@Password", "a=b=c");
    fila("igual al principio del valor", "@Password==x=;", "@Password", "=x=");
    fila("igual sin blancos", "@Password = s3=cr ;", "@Password", "s3=cr");
    // a key counts only where an item starts
    fila("clave dentro de una carpeta", "@DbName=/datos/@usuario=x/b.sqlite; @Usuario=ANA;", "@Usuario",
         "ANA");
    fila("carpeta con la clave entera", "@DbName=/datos/@usuario=x/b.sqlite; @Usuario=ANA;", "@DbName",
         "/datos/@usuario=x/b.sqlite");
    fila("clave dentro de una carpeta, sin usuario", "@DbName=/home/a@Usuario=root/b;", "@Usuario", "");
    fila("clave dentro de una clave", "@Password=x@Caja=99999; @Caja=2;", "@Caja", "2");
    // Blanks and tabs may come before the key. Text glued in front of it, as in the next row,
    // hides it.
    fila("clave tras blancos", " \t@Caja=2;", "@Caja", "2");
    fila("clave pegada a otro texto", "x@Server=S;", "@Server", "");
    // @Usuario must not match the longer key @UsuarioLogeado, whichever of the two comes first.
    fila("usuario no es usuario logeado", "@UsuarioLogeado=ANA; @Usuario=sa;", "@Usuario", "sa");
    fila("usuario antes que logeado", "@usuario=ANA; @UsuarioLogeado=ANA2;", "@Usuario", "ANA");
    fila("usuario logeado", "@Usuario=sa; @UsuarioLogeado=ANA;", "@UsuarioLogeado", "ANA");
    fila("ausente", "@Server=x;", "@Caja", "");
    fila("url", "@Server=postgresql://127.0.0.1:5433; @DbName=x;", "@Server", "postgresql://127.0.0.1:5433");
    fila("solo la clave al final", "@Server=x; @DbName", "@DbName", "");
    fila("separadores sueltos", ";;;@DbName=;;;", "@DbName", "");
    // Control characters, NUL and high code points inside a value come back unchanged.
    const QString binario = QString(u'\x01') + QChar(0xFF) + QStringLiteral(";@Server=") + QChar(0) + u'S' +
                            QChar(0xFE) + u';' + QChar(0x7F);
    fila("texto binario", binario, "@Server", QString(QChar(0)) + u'S' + QChar(0xFE));
    fila("texto enorme", QStringLiteral("@Server=") + QString(200000, u'x') + u';', "@Server",
         QString(200000, u'x'));
    // Items with other keys, and stray text between items, are passed over.
    fila("marcas de la suite", "@Server=S; @ParametroAdicional=x; @Menu=1; quor@; @Caja=2;", "@Caja", "2");

    // The INI fallback: section <workstation key>BaseDeDatos, user and password stored encoded.
    const QByteArray codificados =
        "[PC07|JPEREZBaseDeDatos]\r\nServidor=SRV|01\r\nDbName=GESTION\r\nUsuario=" +
        UtilGeneral::Codificar(QStringLiteral("ana|")).toLatin1() +
        "\r\nUserPassWord=" + UtilGeneral::Codificar(QStringLiteral("s3cr|eto")).toLatin1() + "\r\n";
    auto ini = [&](const char* nombre, const QByteArray& contenido, const QString& equipo,
                   const QString& clave, const QString& valor) {
        QTest::newRow(nombre) << QString() << contenido << equipo << clave << valor;
    };
    // The "|" is removed from Servidor ("SRV|01" gives SRV01) and from the decoded user and
    // password ("s3cr|eto" gives s3creto). With no caja in the file, @Caja is 1.
    ini("ini servidor sin barras", codificados, pc, "@Server", "SRV01");
    ini("ini base", codificados, pc, "@DbName", "GESTION");
    ini("ini usuario decodificado", codificados, pc, "@Usuario", "ana");
    ini("ini password decodificada", codificados, pc, "@Password", "s3creto");
    ini("ini caja", codificados, pc, "@Caja", "1");
    // Only the section for the given workstation is read.
    ini("ini otra estacion", codificados, "pc08|jperez", "@Server", "");
    // A section without user or password gives the built-in defaults. A [Chequeras] section with
    // encoded defaults replaces them.
    ini("ini usuario por defecto", "[PC07|JPEREZBaseDeDatos]\nServidor=S\n", pc, "@Usuario", "Vorlane");
    ini("ini password por defecto", "[PC07|JPEREZBaseDeDatos]\nServidor=S\n", pc, "@Password", "pelusin");
    ini("ini usuario por defecto propio",
        "[Chequeras]\nUsuarioPorDefecto=" + UtilGeneral::Codificar(QStringLiteral("operador")).toLatin1() +
            "\nPasswordPorDefecto=" + UtilGeneral::Codificar(QStringLiteral("otra")).toLatin1() + "\n",
        pc, "@Usuario", "operador");
    ini("ini password por defecto propia",
        "[Chequeras]\nPasswordPorDefecto=" + UtilGeneral::Codificar(QStringLiteral("otra")).toLatin1() + "\n",
        pc, "@Password", "otra");
    ini("ini sin archivo", QByteArray(), pc, "@Server", "");
    // 40 + 1 + 30 = 71 characters. The workstation key is upper-cased and cut to its first 50, and
    // that is the section name the file must use.
    const QString larga = QString(40, u'E') + u'|' + QString(30, u'U');
    ini("ini clave de estacion cortada a 50",
        "[" + larga.left(50).toLatin1() + "BaseDeDatos]\nServidor=LARGO\n", larga.toLower(), "@Server",
        "LARGO");
    // Unreadable bytes, and keys outside any section, give empty values rather than an error.
    ini("ini binario", QByteArray("\x00\xff\xfe[\x01]\n\x00=\x00\n", 11) + QByteArray(5000, '\xff'), pc,
        "@Server", "");
    ini("ini linea enorme", "[PC07|JPEREZBaseDeDatos]\nServidor=" + QByteArray(100000, 'S') + "\n", pc,
        "@Server", QString(100000, u'S'));
    ini("ini sin secciones", "Servidor=SRV\nDbName=X\n", pc, "@Server", "");
}

void TstParametros::valores() {
    QFETCH(QString, texto);
    QFETCH(QByteArray, ini);
    QFETCH(QString, equipo);
    QFETCH(QString, clave);
    QFETCH(QString, valor);
    const QString ruta = SesionActual().CarpetaPrograma + QStringLiteral("VLMENU.INI");
    // Removing the file first keeps one row's INI from reaching the next.
    QFile::remove(ruta);
    if (!equipo.isEmpty()) {
        // A null array means no file at all. The "ini sin archivo" row passes QByteArray(), which
        // is null, so no file is written for it.
        if (!ini.isNull()) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini);
        }
        // With no file in the program folder, the path falls back to chequeras/VLMENU.INI in the
        // isolated user config folder.
        QCOMPARE(RutaVlmenuIni(), ini.isNull() ? CarpetasPrueba{usuario_.path()}.config() +
                                                     QStringLiteral("/chequeras/VLMENU.INI")
                                               : ruta);
        // equipo is split at its first "|". The expected key is the whole text, upper-cased and
        // cut to 50 characters.
        const QString estacion = ClaveDeEstacion(equipo.section(u'|', 0, 0), equipo.section(u'|', 1));
        QCOMPARE(estacion, equipo.toUpper().left(50));
        texto = ParametrosDesdeVlmenu(estacion);
    }
    QCOMPARE(ParametrosInicio::Valor(texto, clave), valor);
}

// The expected values show that a "tcp/" prefix and a ":port" suffix are dropped. A named
// instance, a postgresql URL and "sqlite:" are kept whole.
void TstParametros::normalizarServidor_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("normalizado");
    QTest::newRow("protocolo y puerto") << "tcp/SRV01:1433"
                                        << "SRV01";
    QTest::newRow("puerto") << "SRV01:1433"
                            << "SRV01";
    QTest::newRow("instancia") << "SRV01\\INST"
                               << "SRV01\\INST";
    QTest::newRow("postgresql entero") << "postgresql://127.0.0.1:5433"
                                       << "postgresql://127.0.0.1:5433";
    QTest::newRow("sqlite entero") << "sqlite:"
                                   << "sqlite:";
    QTest::newRow("vacio") << ""
                           << "";
}

void TstParametros::normalizarServidor() {
    QFETCH(QString, servidor);
    QFETCH(QString, normalizado);
    QCOMPARE(NormalizarServidor(servidor), normalizado);
}

QTEST_GUILESS_MAIN(TstParametros)
#include "tst_parametros.moc"
