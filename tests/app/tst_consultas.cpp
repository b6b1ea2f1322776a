/*
 * Uses Qt Test to check the lookup presets file: the eleven default records that
 * CrearConsultasPredeterminadas writes, how it appends after existing content, code-page encoding,
 * and how ArchivoConsultas decodes short, padded, binary or oversized records. Every record is
 * 1202 bytes: title 100, source 100, fields 500, filter 500, then CRLF. init points the shared
 * path at a fresh temporary file before each test.
 */
#include "ArchivoConsultas.h"
#include "IniciarSesion.h"
#include "Lib_ClsCons3.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The lookup presets file: the default records the start-up writes, byte for
// byte, and a reader that takes whatever the file holds.
class TstConsultas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void predeterminadas();
    void agregarAlFinal_data();
    void agregarAlFinal();
    void textoEnCodigoDePagina();
    void registrosMalformados_data();
    void registrosMalformados();
    void archivoMalformado();

private:
    QTemporaryDir carpeta_;
    QString ruta_;
    // Pads text with spaces up to largo. The text must not be longer than largo.
    static QByteArray campo(const QByteArray& texto, int largo) {
        return texto + QByteArray(largo - texto.size(), ' ');
    }
};

void TstConsultas::init() {
    ruta_ = carpeta_.path() + QStringLiteral("/consultas.vln");
    // The file is removed so every test starts with no presets file, even after a test that wrote
    // one.
    QFile::remove(ruta_);
    // CrearConsultasPredeterminadas and the readers use this shared path, so setting it sends them
    // to the temporary file.
    ConsultasCompartidas().gRutaMascaraConsultas = ruta_;
}

void TstConsultas::predeterminadas() {
    CrearConsultasPredeterminadas();
    QFile f(ruta_);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray todo = f.readAll();
    QCOMPARE(todo.size(), 11 * 1202);
    // the ninth, TAREAS: its source keeps its blanks, its field list is trimmed
    const QByteArray tareas = campo("TAREAS", 100) + campo("V_TA_Tareas  ", 100) +
                              campo("|Descripcion|IdTarea|", 500) + QByteArray(500, ' ') + "\r\n";
    // The ninth record starts at offset 8 × 1202 = 9616.
    QCOMPARE(todo.mid(qsizetype{8} * 1202, 1202), tareas);
    const QStringList titulos{"ARTICULOS",  "CLIENTES",      "PROVEEDORES",    "CONTACTOS",
                              "VENDEDORES", "TECNICOS",      "MANTENIMIENTOS", "CUENTAS",
                              "TAREAS",     "UnidadNegocio", "DEPOSITO"};
    const QStringList origenes{"V_MA_ARTICULOS",  "VT_CLIENTES",        "VT_PROVEEDORES",      "MA_CONTACTOS",
                               "V_TA_VENDEDORES", "V_TA_TECNICOS",      "V_MA_MANTENIMIENTOS", "MA_CUENTAS",
                               "V_TA_Tareas",     "V_TA_UnidadNegocio", "V_TA_DEPOSITO"};
    const QVector<RegistroConsulta> r = ArchivoConsultas::LeerTodos(ruta_);
    QCOMPARE(r.size(), 11);
    for (int i = 0; i < 11; ++i) {
        QCOMPARE(ArchivoConsultas::Limpiar(r[i].Titulo), titulos[i]);
        QCOMPARE(ArchivoConsultas::Limpiar(r[i].Origen), origenes[i]);
        QVERIFY(ArchivoConsultas::Limpiar(r[i].Campos).startsWith(u'|'));
        QCOMPARE(ArchivoConsultas::Limpiar(r[i].Filtro), QString());
        // Bytes 1200 and 1201 of every record are its CRLF terminator.
        QCOMPARE(todo.mid(i * 1202 + 1200, 2), QByteArray("\r\n"));
    }
    QCOMPARE(ArchivoConsultas::Limpiar(r[3].Campos),
             QStringLiteral("|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"));
}

// Each record goes at record number (length / 1202, whole part) + 1: a partial last record is replaced.
void TstConsultas::agregarAlFinal_data() {
    QTest::addColumn<int>("largoPrevio");
    QTest::addColumn<int>("completosPrevios");
    // largoPrevio is the number of bytes already in the file, and completosPrevios is how many
    // whole records of them survive. For example, 1702 bytes gives 1702 / 1202 = 1, so writing
    // starts at record 2 (offset 1202) and the trailing 500 bytes are overwritten. 2403 bytes also
    // gives 1.
    QTest::newRow("vacio") << 0 << 0;
    QTest::newRow("un registro") << 1202 << 1;
    QTest::newRow("registro y medio") << 1202 + 500 << 1;
    QTest::newRow("solo un trozo") << 300 << 0;
    QTest::newRow("casi dos") << 2 * 1202 - 1 << 1;
}

void TstConsultas::agregarAlFinal() {
    QFETCH(int, largoPrevio);
    QFETCH(int, completosPrevios);
    QByteArray previo;
    // The filler is letters rather than spaces, so any bytes that should not survive would differ
    // from the padded records written over them.
    for (int i = 0; i < largoPrevio; ++i)
        previo += char('a' + i % 26);
    {
        QFile f(ruta_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(previo);
    }
    CrearConsultasPredeterminadas();
    QFile f(ruta_);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray todo = f.readAll();
    // The surviving whole records plus the eleven defaults, with no leftover partial tail.
    QCOMPARE(todo.size(), (completosPrevios + 11) * 1202);
    const qsizetype previos = qsizetype{completosPrevios} * 1202;
    QCOMPARE(todo.left(previos), previo.left(previos));
    QCOMPARE(todo.mid(previos, 100), campo("ARTICULOS", 100));
}

void TstConsultas::textoEnCodigoDePagina() {
    // The 150-character source is longer than its 100-byte field.
    const RegistroConsulta r{QStringLiteral("Año € ñandú"), QString(150, u'x'),
                             QStringLiteral("|Descripción|漢|"),
                             QStringLiteral("PRECIO > 0 AND MONEDA = '€'")};
    const QByteArray b = ArchivoConsultas::Codificar(r);
    QCOMPARE(b.size(), 1202);
    // The eleven characters of the title come out as eleven bytes, one byte each in the code page.
    QCOMPARE(b.left(11), QByteArray("A\xf1o \x80 \xf1"
                                    "and\xfa"));
    QCOMPARE(b.mid(100, 100), QByteArray(100, 'x')); // cut to its field
    // A character the code page cannot hold is written as '?', and it reads back as '?'.
    QCOMPARE(b.mid(200, 15), QByteArray("|Descripci\xf3n|?|"));
    const RegistroConsulta l = ArchivoConsultas::Decodificar(b);
    QCOMPARE(ArchivoConsultas::Limpiar(l.Titulo), r.Titulo);
    // Compared without Limpiar: the raw source decodes to exactly its 100 bytes.
    QCOMPARE(l.Origen, QString(100, u'x'));
    QCOMPARE(ArchivoConsultas::Limpiar(l.Campos), QStringLiteral("|Descripción|?|"));
    QCOMPARE(ArchivoConsultas::Limpiar(l.Filtro), r.Filtro);
    // A decoded field keeps its padding up to the field width.
    QCOMPARE(l.Titulo.size(), 100);
}

void TstConsultas::registrosMalformados_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("origen");
    QTest::addColumn<QString>("filtro");
    // Missing bytes decode as empty fields, whether the record stops before a field or partway
    // through it.
    QTest::newRow("vacio") << QByteArray() << ""
                           << ""
                           << "";
    QTest::newRow("corto") << QByteArray("CLIENTES") << "CLIENTES"
                           << ""
                           << "";
    QTest::newRow("corta dentro del origen") << (campo("T", 100) + "VT_CLI") << "T"
                                             << "VT_CLI"
                                             << "";
    // Limpiar strips the zero bytes, the 0xFF bytes and the spaces around the text.
    QTest::newRow("ceros y 255 alrededor")
        << (QByteArray("\0\0CUENTAS\xff", 10) + QByteArray(90, ' ') + QByteArray("MA_CUENTAS\0\xff", 12))
        << "CUENTAS"
        << "MA_CUENTAS"
        << "";
    // A byte decodes to the character with the same code and is kept by Limpiar. The full widths
    // come back: 100, 100 and 500 for the filter field at bytes 700 to 1199.
    QTest::newRow("binario") << QByteArray(1202, '\x9d') << QString(100, QChar(0x9D))
                             << QString(100, QChar(0x9D)) << QString(500, QChar(0x9D));
    // Only the first 1202 bytes form the record. The filter is read at bytes 700 to 1199, and the
    // trailing bytes are ignored.
    QTest::newRow("largo de mas") << (QByteArray(700, ' ') + campo("A = 1", 500) + "\r\n" +
                                      QByteArray(4000, 'Z'))
                                  << ""
                                  << ""
                                  << "A = 1";
}

void TstConsultas::registrosMalformados() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, titulo);
    QFETCH(QString, origen);
    QFETCH(QString, filtro);
    const RegistroConsulta r = ArchivoConsultas::Decodificar(bytes);
    QCOMPARE(ArchivoConsultas::Limpiar(r.Titulo), titulo);
    QCOMPARE(ArchivoConsultas::Limpiar(r.Origen), origen);
    QCOMPARE(ArchivoConsultas::Limpiar(r.Filtro), filtro);
}

void TstConsultas::archivoMalformado() {
    QByteArray basura;
    for (int i = 0; i < 2 * 1202 + 7; ++i)
        basura += char((i * 37) & 0xFF);
    {
        QFile f(ruta_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(basura);
    }
    // 2 × 1202 + 7 bytes give three records, the last one partial with 7 bytes, which is why its
    // title has size 7.
    QCOMPARE(ArchivoConsultas::LeerTodos(ruta_).size(), 3);
    QVERIFY(ArchivoConsultas::Leer(ruta_, 3).has_value());
    QCOMPARE(ArchivoConsultas::Leer(ruta_, 3)->Titulo.size(), 7);
    // Leer numbers records from 1, so 0 and any number past the last record give no value, as does
    // a file that does not exist.
    QVERIFY(!ArchivoConsultas::Leer(ruta_, 4));
    QVERIFY(!ArchivoConsultas::Leer(ruta_, 0));
    QVERIFY(!ArchivoConsultas::Leer(carpeta_.path() + QStringLiteral("/no_existe.vln"), 1));
    QVERIFY(ArchivoConsultas::LeerTodos(carpeta_.path() + QStringLiteral("/no_existe.vln")).isEmpty());
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TstConsultas)
#include "tst_consultas.moc"
