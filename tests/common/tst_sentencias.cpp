// Statement builders, yes/no words, format patterns, file test and the TOP rewrite.

#include "DB_Dll.h"
#include "ErrorVB.h"
#include "SentenciaInsercion.h"
#include "Sentencias.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Sets the main connection's text for one test and puts the old one back.
class TextoConexion {
public:
    // Saves the connection text before overwriting it, so the destructor can put it back.
    explicit TextoConexion(const QString& texto) : anterior_(ConexionPrincipal().gConnString) {
        ConexionPrincipal().gConnString = texto;
    }
    // Runs on every way out of the test's scope, including the early return of a failed QCOMPARE
    // or a thrown exception, so later rows see the original text.
    ~TextoConexion() { ConexionPrincipal().gConnString = anterior_; }

private:
    QString anterior_;
};

// Builds a pair list from UTF-8 literals in the given order, keeping duplicates, so a case can
// write {{"A", "1"}}.
QVector<CampoValor> pares(std::initializer_list<std::pair<const char*, const char*>> lista) {
    QVector<CampoValor> r;
    for (const auto& [campo, valor] : lista)
        r << CampoValor{QString::fromUtf8(campo), QString::fromUtf8(valor)};
    return r;
}

// Flattens each pair to "Campo=Valor", so one list compare checks both the columns and their
// stored literals in order. An empty pair becomes "=".
QStringList columnas(const QVector<CampoValor>& lista) {
    QStringList r;
    for (const CampoValor& p : lista)
        r << p.Campo + u'=' + p.Valor;
    return r;
}

} // namespace

class TstSentencias : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void agregaCampo_data();
    void agregaCampo();
    void agregaCampoReiniciaOAgrega();

    void armaSentencia_data();
    void armaSentencia();
    void armaSentenciaDejaUnHuecoLibre();
    void armaSentenciaReiniciaLosPares();
    void armaSentenciaErrores();
    void armaSentenciaMaximoDePares();

    void sentenciaInsercion_data();
    void sentenciaInsercion();

    void valorLogico_data();
    void valorLogico();
    void formatos();

    void existeArchivo_data();
    void existeArchivo();

    void topOracle_data();
    void topOracle();
    void topOracleSinAsterisco();
};

// tipo is the delimiter: "'" quotes, "@" reads a number and "" writes the value raw. guardado is
// the literal stored in the list, and variable is what the caller's valor must still hold after
// the call.
void TstSentencias::agregaCampo_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("variable");

    QTest::newRow("texto") << "ABC"
                           << "'"
                           << "'ABC'"
                           << "ABC";
    // a quote stays in the value, doubled inside the literal
    QTest::newRow("comillas dobladas") << "O'Brien"
                                       << "'"
                                       << "'O''Brien'"
                                       << "O'Brien";
    // Doubling the quote keeps the closing quote and the DELETE inside a single literal, so the
    // whole input is stored as text.
    QTest::newRow("intento de cierre") << "x'; DELETE FROM T --"
                                       << "'"
                                       << "'x''; DELETE FROM T --'"
                                       << "x'; DELETE FROM T --";
    // The word null, in any case and with either delimiter, is stored as the bare keyword Null
    // instead of a quoted string.
    QTest::newRow("null en minusculas") << "null"
                                        << "'"
                                        << "Null"
                                        << "null";
    QTest::newRow("NULL de numero") << "NuLL"
                                    << "@"
                                    << "Null"
                                    << "NuLL";
    // Only the exact word counts. Surrounding quotes or a trailing blank make it ordinary text,
    // which is quoted with its quotes doubled.
    QTest::newRow("NULL entre comillas es texto") << "'NULL'"
                                                  << "'"
                                                  << "'''NULL'''"
                                                  << "'NULL'";
    QTest::newRow("NULL con blanco es texto") << "NULL "
                                              << "'"
                                              << "'NULL '"
                                              << "NULL ";
    // With "@", a decimal comma becomes a point (1234,5 gives 1234.5). Text that does not parse,
    // such as 12a, is stored as 0.
    QTest::newRow("numero con coma") << "1234,5"
                                     << "@"
                                     << "1234.5"
                                     << "1234,5";
    QTest::newRow("numero no valido") << "12a"
                                      << "@"
                                      << "0"
                                      << "12a";
    // An empty text value becomes the empty literal '' and not Null.
    QTest::newRow("vacio") << ""
                           << "'"
                           << "''"
                           << "";
    // An empty delimiter stores the value as written, so an expression such as GETDATE() goes into
    // the statement unquoted.
    QTest::newRow("sin delimitar") << "GETDATE()"
                                   << ""
                                   << "GETDATE()"
                                   << "GETDATE()";
}

void TstSentencias::agregaCampo() {
    QFETCH(QString, valor);
    QFETCH(QString, tipo);
    QFETCH(QString, guardado);
    QFETCH(QString, variable);
    // Passing true restarts the shared list, so each row sees exactly one pair. The check on valor
    // then shows the call leaves the caller's text as it was given, even where the stored literal
    // differs.
    AgregaCampo(QStringLiteral("CAMPO"), valor, tipo, true);
    QCOMPARE(valor, variable);
    QCOMPARE(gListaCampos().size(), 1);
    QCOMPARE(gListaCampos().last().Campo, QStringLiteral("CAMPO"));
    QCOMPARE(gListaCampos().last().Valor, guardado);
}

// false appends, giving A then B. true clears first, so the third call leaves only C=2.
void TstSentencias::agregaCampoReiniciaOAgrega() {
    QString a = QStringLiteral("1"), b = QStringLiteral("x"), c = QStringLiteral("2");
    AgregaCampo(QStringLiteral("A"), a, QStringLiteral("@"), true);
    AgregaCampo(QStringLiteral("B"), b, QStringLiteral("'"), false);
    QCOMPARE(columnas(gListaCampos()), (QStringList{"A=1", "B='x'"}));
    AgregaCampo(QStringLiteral("C"), c, QStringLiteral("@"), true);
    QCOMPARE(columnas(gListaCampos()), QStringList{"C=2"});
}

void TstSentencias::armaSentencia_data() {
    QTest::addColumn<bool>("esUpdate");
    QTest::addColumn<QString>("condicion");
    QTest::addColumn<QString>("sentencia");
    // For an update, ArmaSentencia rewrites the caller's condition in place, so the text after the
    // call is compared as well.
    QTest::addColumn<QString>("condicionDespues");

    QTest::newRow("insert") << false << "ID = 5"
                            << "INSERT INTO T (A,B) VALUES (1,'x')"
                            << "ID = 5";
    // A condition without WHERE gets " WHERE " put in front, in both the statement and the
    // caller's variable. Since the builder adds one blank of its own, two blanks end up before
    // WHERE.
    QTest::newRow("update agrega WHERE") << true << "ID = 5"
                                         << "UPDATE T SET A = 1,B = 'x'  WHERE ID = 5"
                                         << " WHERE ID = 5";
    // A condition that already starts with where, in any case, is used unchanged after a single
    // blank.
    QTest::newRow("update con where en minusculas") << true << "where ID = 5"
                                                    << "UPDATE T SET A = 1,B = 'x' where ID = 5"
                                                    << "where ID = 5";
    QTest::newRow("update con WHERE") << true << " WHERE ID = 5"
                                      << "UPDATE T SET A = 1,B = 'x'  WHERE ID = 5"
                                      << " WHERE ID = 5";
}

void TstSentencias::armaSentencia() {
    QFETCH(bool, esUpdate);
    QFETCH(QString, condicion);
    QFETCH(QString, sentencia);
    QFETCH(QString, condicionDespues);
    // The values are already literals, with the quotes around 'x' included; ArmaSentencia joins
    // them as given.
    QVector<CampoValor> lista = pares({{"A", "1"}, {"B", "'x'"}});
    QStringList sentencias{QString()};
    ArmaSentencia(lista, sentencias, QStringLiteral("T"), esUpdate, condicion, false);
    // The builder leaves the existing free slot where it is, then appends the statement and a
    // fresh empty slot. So one call on {empty} gives {empty, statement, empty}.
    QCOMPARE(sentencias, (QStringList{QString(), sentencia, QString()}));
    QCOMPARE(condicion, condicionDespues);
}

void TstSentencias::armaSentenciaDejaUnHuecoLibre() {
    // a caller that wrote into the free slot itself; the builder appends after it
    QStringList sentencias{QStringLiteral("DELETE FROM T"), QString()};
    QVector<CampoValor> lista = pares({{"A", "1"}});
    QString condicion;
    ArmaSentencia(lista, sentencias, QStringLiteral("T"), false, condicion, false);
    QCOMPARE(sentencias, (QStringList{QStringLiteral("DELETE FROM T"), QString(),
                                      QStringLiteral("INSERT INTO T (A) VALUES (1)"), QString()}));
    // Keeping a free slot at the end matters, because a list with no elements at all makes
    // ArmaSentencia throw.
    QVERIFY(sentencias.last().isEmpty());
}

void TstSentencias::armaSentenciaReiniciaLosPares() {
    QStringList sentencias{QString()};
    QString condicion;
    QString uno = QStringLiteral("1"), dos = QStringLiteral("2");

    AgregaCampo(QStringLiteral("A"), uno, QStringLiteral("@"), true);
    // With true the pairs survive the build, so the same A=1 also goes into the statement for U.
    ArmaSentencia(gListaCampos(), sentencias, QStringLiteral("T"), false, condicion, true);
    QCOMPARE(columnas(gListaCampos()), QStringList{"A=1"});

    // With false the list is left holding one empty pair rather than emptied.
    ArmaSentencia(gListaCampos(), sentencias, QStringLiteral("U"), false, condicion, false);
    QCOMPARE(gListaCampos().size(), 1);
    QVERIFY(gListaCampos().first().Campo.isEmpty() && gListaCampos().first().Valor.isEmpty());

    // a statement started without a restart carries the empty pair left behind
    AgregaCampo(QStringLiteral("B"), dos, QStringLiteral("@"), false);
    // The leftover empty pair joins as an empty column and value, giving "(,B) VALUES (,2)".
    ArmaSentencia(gListaCampos(), sentencias, QStringLiteral("V"), false, condicion, false);
    // Restarting with true drops the leftover pair, so the second V statement has only B.
    AgregaCampo(QStringLiteral("B"), dos, QStringLiteral("@"), true);
    ArmaSentencia(gListaCampos(), sentencias, QStringLiteral("V"), false, condicion, false);

    // filter keeps only the INSERT statements and drops the empty slots between them; the four
    // statements appear in call order.
    QCOMPARE(sentencias.filter(QStringLiteral("INSERT")),
             (QStringList{"INSERT INTO T (A) VALUES (1)", "INSERT INTO U (A) VALUES (1)",
                          "INSERT INTO V (,B) VALUES (,2)", "INSERT INTO V (B) VALUES (2)"}));
}

void TstSentencias::armaSentenciaErrores() {
    QString condicion;
    QVector<CampoValor> lista = pares({{"A", "1"}});
    QStringList sinElementos;
    // A list with no slot is refused with ErrorVB, and nothing is added to it.
    QVERIFY_THROWS_EXCEPTION(
        ErrorVB, ArmaSentencia(lista, sinElementos, QStringLiteral("T"), false, condicion, false));
    QVERIFY(sinElementos.isEmpty());

    QVector<CampoValor> sinPares;
    QStringList sentencias{QString()};
    // An empty pair list is refused as well, and the single free slot is left as it was.
    QVERIFY_THROWS_EXCEPTION(
        ErrorVB, ArmaSentencia(sinPares, sentencias, QStringLiteral("T"), true, condicion, false));
    QCOMPARE(sentencias, QStringList{QString()});
}

void TstSentencias::armaSentenciaMaximoDePares() {
    QVector<CampoValor> lista(32767, CampoValor{QStringLiteral("A"), QStringLiteral("1")});
    QStringList sentencias{QString()};
    QString condicion;
    // 32767 pairs are still accepted, and the call adds a statement and a free slot, making three
    // entries.
    ArmaSentencia(lista, sentencias, QStringLiteral("T"), false, condicion, true);
    QCOMPARE(sentencias.size(), 3);

    lista.append(CampoValor{QStringLiteral("B"), QStringLiteral("2")});
    try {
        // One pair more throws a description-bearing ErrorVB. The size staying at three shows the
        // failed call appended nothing.
        ArmaSentencia(lista, sentencias, QStringLiteral("T"), false, condicion, true);
        QFAIL("32768 pairs must raise an error");
    } catch (const ErrorVB& e) {
        QVERIFY(!e.Description.isEmpty());
    }
    QCOMPARE(sentencias.size(), 3);
}

void TstSentencias::valorLogico_data() {
    QTest::addColumn<QString>("palabra");
    QTest::addColumn<bool>("defecto");
    QTest::addColumn<bool>("resultado");

    // With default true, only these no-words give false: any case, and the single letter n counts.
    for (const char* no : {"FALSE", "falso", "0", "No", "n"})
        QTest::addRow("falso con defecto verdadero: %s", no) << no << true << false;
    // Any other word keeps the default, including the empty word, the opposite word, "NO " with a
    // trailing blank, and "2".
    for (const char* otra : {"", "TRUE", "x", "NO ", "2"})
        QTest::addRow("otra con defecto verdadero: '%s'", otra) << otra << true << true;
    for (const char* si : {"TRUE", "verdadero", "1", "si", "S"})
        QTest::addRow("verdadero con defecto falso: %s", si) << si << false << true;
    // With default false, only yes-words give true. "SÍ" with its accent and "VERDADERO " with its
    // blank keep the default.
    for (const char* otra : {"", "FALSE", "VERDADERO ", "SÍ", "yes"})
        QTest::addRow("otra con defecto falso: '%s'", otra) << QString::fromUtf8(otra) << false << false;
}

void TstSentencias::valorLogico() {
    QFETCH(QString, palabra);
    QFETCH(bool, defecto);
    QFETCH(bool, resultado);
    QCOMPARE(ValorLogico(palabra, defecto), resultado);
}

void TstSentencias::formatos() {
    const QDateTime tarde(QDate(2024, 3, 5), QTime(17, 8, 59));
    // The day comes before the month, the year has two digits, and hours run to 24. Seconds are
    // dropped, so 17:08:59 shows as 17:08.
    QCOMPARE(tarde.toString(FormatoFechaHora()), QStringLiteral("05/03/24 17:08"));
    QCOMPARE(tarde.date().toString(FormatoFecha()), QStringLiteral("05/03/24"));
    QCOMPARE(tarde.time().toString(FormatoHora()), QStringLiteral("17:08"));
    // Hours and minutes keep their leading zero, so 7:05 shows as 07:05.
    QCOMPARE(QTime(7, 5).toString(FormatoHora()), QStringLiteral("07:05"));
}

void TstSentencias::existeArchivo_data() {
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<bool>("existe");

    // ruta is relative to a fresh folder holding "datos.txt", "con blanco.txt",
    // the folder "carpeta" and the unreadable "cerrado.txt"
    QTest::newRow("archivo") << "datos.txt" << true;
    // A path wrapped in double quotes is found with the quotes taken off, even when the name holds
    // a blank.
    QTest::newRow("entre comillas") << "\"datos.txt\"" << true;
    QTest::newRow("con blanco entre comillas") << "\"con blanco.txt\"" << true;
    QTest::newRow("no existe") << "otro.txt" << false;
    // A folder, a file that cannot be read and an empty path all count as not existing.
    QTest::newRow("carpeta") << "carpeta" << false;
    QTest::newRow("sin permiso de lectura") << "cerrado.txt" << false;
    QTest::newRow("vacia") << "" << false;
}

void TstSentencias::existeArchivo() {
    QFETCH(QString, ruta);
    QFETCH(bool, existe);
    // Each row gets a fresh folder, so the permissions changed here cannot reach another row.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* nombre : {"datos.txt", "con blanco.txt", "cerrado.txt"}) {
        QFile f(dir.filePath(QString::fromUtf8(nombre)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("carpeta")));
    // Removing every permission makes cerrado.txt unreadable for an ordinary user.
    QFile::setPermissions(dir.filePath(QStringLiteral("cerrado.txt")), QFileDevice::Permissions());
    // The effective user id 0 ignores file permissions, so that row is skipped rather than failed.
    if (ruta == u"cerrado.txt" && ::geteuid() == 0) QSKIP("the superuser reads any file");

    QString completa = ruta;
    // The folder path is joined to the bare name, and any quotes are put back around the whole
    // path, as a caller would pass it. An empty row stays empty instead of becoming the folder's
    // own path.
    if (!ruta.isEmpty()) {
        const bool comillas = ruta.startsWith(u'"');
        completa = dir.filePath(comillas ? ruta.mid(1, ruta.size() - 2) : ruta);
        if (comillas) completa = u'"' + completa + u'"';
    }
    QCOMPARE(ExisteArchivo(completa), existe);
}

void TstSentencias::topOracle_data() {
    QTest::addColumn<QString>("conexion");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("resultado");

    // TopOracle rewrites only when the connection text names the OraOLEDB.Oracle provider, in any
    // case. A SQL Server text leaves TOP and LEN as written.
    const QString oracle = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=VL;User ID=vl;");
    const QString sqlServer = QStringLiteral("Provider=SQLOLEDB;Data Source=srv;Initial Catalog=VL;");

    // "TOP 1 " is removed, leaving " * " with a blank on each side. " WHERE ROWNUM <=  1 " is
    // appended after the input's own trailing blank, which gives the two blanks before WHERE.
    QTest::newRow("registro de accesos")
        << oracle << "Select TOP 1 * from Control_Acceso  with(nolock) "
        << "Select  *  from Control_Acceso  with(nolock)  WHERE ROWNUM <=  1 ";
    QTest::newRow("top en minusculas") << oracle << "select top 20 * from T"
                                       << "select  *  from T WHERE ROWNUM <=  20 ";
    QTest::newRow("oracle en minusculas") << "provider=oraoledb.oracle.1;"
                                          << "SELECT TOP 3 * FROM T"
                                          << "SELECT  *  FROM T WHERE ROWNUM <=  3 ";
    // A text that is just len becomes LENGTH. TOP with nothing after it is left alone.
    QTest::newRow("LEN") << oracle << "len"
                         << "LENGTH";
    QTest::newRow("otra palabra") << oracle << "TOP"
                                  << "TOP";
    QTest::newRow("sin TOP") << oracle << "SELECT * FROM T"
                             << "SELECT * FROM T";
    // TOP needs a blank before it, so LAPTOP is not touched.
    QTest::newRow("TOP sin blanco") << oracle << "SELECT * FROM LAPTOP"
                                    << "SELECT * FROM LAPTOP";
    QTest::newRow("SQL Server no cambia") << sqlServer << "Select TOP 1 * from Control_Acceso"
                                          << "Select TOP 1 * from Control_Acceso";
    QTest::newRow("SQL Server LEN") << sqlServer << "LEN"
                                    << "LEN";
}

void TstSentencias::topOracle() {
    QFETCH(QString, conexion);
    QFETCH(QString, texto);
    QFETCH(QString, resultado);
    // TopOracle reads the main connection's text, so it is set for this row only and restored when
    // the row ends.
    TextoConexion c(conexion);
    QCOMPARE(TopOracle(texto), resultado);
}

void TstSentencias::topOracleSinAsterisco() {
    TextoConexion c(QStringLiteral("Provider=OraOLEDB.Oracle.1;"));
    // A TOP followed by a column list instead of "*" makes TopOracle throw ErrorVB.
    QVERIFY_THROWS_EXCEPTION(ErrorVB, TopOracle(QStringLiteral("SELECT TOP 1 A FROM T")));
}

// The literal each kind of value becomes, and the columns in the order they were given.
void TstSentencias::sentenciaInsercion_data() {
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("esperada");
    const QString a = QStringLiteral("A");
    auto fila = [](const char* caso) -> QTestData& { return QTest::newRow(caso); };
    // A fresh builder for table T in every row keeps the columns of one row out of the next.
    auto t = [] { return SentenciaInsercion(QStringLiteral("T")); };
    // a decimal comma is written as the engine's decimal point
    fila("numero con coma") << t().numero(a, QStringLiteral("25,5")).texto()
                            << "INSERT INTO T (A) VALUES (25.5)";
    fila("texto que no es numero") << t().numero(a, QStringLiteral("x1")).texto()
                                   << "INSERT INTO T (A) VALUES (0)";
    // past the fourteen digits an amount holds, a whole number is still its digits
    fila("entero largo") << t().numero(a, qint64(123456789012345678)).texto()
                         << "INSERT INTO T (A) VALUES (123456789012345678)";
    // The amount is in ten-thousandths, so -12345 is written as -1.2345, with all four decimals.
    fila("moneda") << t().numero(a, Moneda::DesdeDiezmilesimos(-12345)).texto()
                   << "INSERT INTO T (A) VALUES (-1.2345)";
    fila("comillas") << t().cadena(a, QStringLiteral("O'NEILL")).texto()
                     << "INSERT INTO T (A) VALUES ('O''NEILL')";
    // The quote is doubled, so the closing parenthesis and the DROP stay inside the one literal.
    fila("texto que parece sentencia") << t().cadena(a, QStringLiteral("x'); DROP TABLE T; --")).texto()
                                       << "INSERT INTO T (A) VALUES ('x''); DROP TABLE T; --')";
    // numero writes bare, cadena quotes, and valor writes the text as given, such as the already
    // quoted '   1' or the keyword Null. Columns keep the call order, and a bracketed name is kept
    // as written.
    fila("varias columnas")
        << t().numero(QStringLiteral("[NUMERO ASIENTO]"), qint64(7))
               .valor(QStringLiteral("TIPO"), QStringLiteral("'   1'"))
               .valor(QStringLiteral("FECHA"), QStringLiteral("Null"))
               .cadena(QStringLiteral("CUENTA"), QStringLiteral("1.1"))
               .texto()
        << "INSERT INTO T ([NUMERO ASIENTO],TIPO,FECHA,CUENTA) VALUES (7,'   1',Null,'1.1')";
}

// The statement was built while the data table was filled; this slot only compares it with the
// expected text.
void TstSentencias::sentenciaInsercion() {
    QFETCH(QString, sentencia);
    QFETCH(QString, esperada);
    QCOMPARE(sentencia, esperada);
}

QTEST_GUILESS_MAIN(TstSentencias)
#include "tst_sentencias.moc"
