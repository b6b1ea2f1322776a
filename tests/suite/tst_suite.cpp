// The suite's component library: currency numbers, text helpers, the stored form of
// credentials, INI reading and the runner of the error protocol.

#include "EjecutorPasos.h"
#include "ErrorVB.h"
#include "Moneda.h"
#include "OperadorGuion.h"
#include "UtilGeneral.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace UtilGeneral;

namespace {

// Parses a literal with Moneda::Leer and unwraps it, so it is only meant for texts that are valid
// amounts; rows that must fail go through Moneda::Leer directly in monedaLeer.
Moneda leer(const char* texto) {
    return Moneda::Leer(QString::fromUtf8(texto)).value();
}

// A procedure of three steps whose middle one fails a given number of times.
struct Procedimiento {
    // Records each step as it runs; a failing run of the middle step is logged as "b!" and a
    // success as "b", so the tests can compare the exact sequence of attempts.
    QStringList traza;
    // How many more times the middle step throws before it succeeds; each failing call lowers it
    // by one, so 9 with fewer retries than that means the step never succeeds within the test.
    int fallos = 0;
    // The three steps capture this, so the Procedimiento must stay alive for as long as the
    // returned steps may run, as it does on the stack of ejecutar.
    std::vector<EjecutorPasos::Paso> pasos() {
        return {
            [this] { traza << QStringLiteral("a"); },
            [this] {
                if (fallos > 0) {
                    --fallos;
                    traza << QStringLiteral("b!");
                    // The thrown error carries ArchivoNoEncontrado, which the handler in ejecutar
                    // checks on every report.
                    throw ErrorVB(NumerosError::ArchivoNoEncontrado, QStringLiteral("File not found"),
                                  QStringLiteral("Prueba"));
                }
                traza << QStringLiteral("b");
            },
            [this] { traza << QStringLiteral("c"); },
        };
    }
};

} // namespace

// QtTest runs each private slot as a test; a slot named X_data supplies the rows that QFETCH reads
// in slot X, one run per row.
class TstSuite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void digitoVerificador_data();
    void digitoVerificador();
    void monedaLeer_data();
    void monedaLeer();
    void monedaSumasExactas();
    void monedaTexto_data();
    void monedaTexto();
    void monedaTextoConDecimales_data();
    void monedaTextoConDecimales();

    void aEntero_data();
    void aEntero();
    void aDoble_data();
    void aDoble();
    void rellenarCodigo_data();
    void rellenarCodigo();
    void carpetaConBarra_data();
    void carpetaConBarra();
    void textos_data();
    void textos();
    void contarPalabras_data();
    void contarPalabras();
    void enLista_data();
    void enLista();
    void reemplazarNombre_data();
    void reemplazarNombre();
    void nuloAVacio_data();
    void nuloAVacio();

    void codificar_data();
    void codificar();
    void decodificarTextoSinCodificar();

    void leerIni_data();
    void leerIni();
    void leerIniArchivoInexistente();

    void ejecutar_data();
    void ejecutar();
    void ejecutarEntregaElError_data();
    void ejecutarEntregaElError();
    void ignorandoSaltaLosPasosQueFallan();

    void mostrarError_data();
    void mostrarError();
    void pedirValor();
};

// ---- Moneda ----

void TstSuite::monedaLeer_data() {
    // Amounts are compared as whole ten-thousandths, so 1234,5 is 12345000. Invalid rows carry 0
    // so the same column also states what AMoneda returns for them.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<qint64>("diezmilesimos");

    QTest::newRow("coma decimal") << "1234,5" << true << qint64(12345000);
    QTest::newRow("punto decimal") << "1234.5" << true << qint64(12345000);
    // Both dot and comma are accepted as the decimal mark, with the other taken as thousands
    // grouping; a mark that repeats, as in 1.234.567, is read as grouping only.
    QTest::newRow("miles con punto") << "1.234,56" << true << qint64(12345600);
    QTest::newRow("miles con coma") << "1,234.56" << true << qint64(12345600);
    QTest::newRow("solo miles") << "1.234.567" << true << qint64(12345670000);
    QTest::newRow("miles y decimales") << "1.234.567,5" << true << qint64(12345675000);
    QTest::newRow("blancos y signo") << " -12 " << true << qint64(-120000);
    QTest::newRow("signo mas") << "+3" << true << qint64(30000);
    QTest::newRow("sin parte entera") << ",5" << true << qint64(5000);
    QTest::newRow("cuatro decimales") << "0,0001" << true << qint64(1);
    // Digits past the fourth decimal round half to even: 0,00025 is 2.5 ten-thousandths and
    // becomes 2, while 0,00015 is 1.5 and also becomes 2.
    QTest::newRow("mitad a par hacia abajo") << "0,00025" << true << qint64(2);
    QTest::newRow("mitad a par hacia arriba") << "0,00015" << true << qint64(2);
    // Half to even holds for negatives too: -0,00005 is -0.5 and goes to 0, -0,00015 is -1.5 and
    // goes to -2.
    QTest::newRow("mitad negativa a cero") << "-0,00005" << true << qint64(0);
    QTest::newRow("mitad negativa a par") << "-0,00015" << true << qint64(-2);
    // Every digit past the fifth counts: 0,000050001 is just over half a ten-thousandth and rounds
    // up to 1, whereas 0,00004999 rounds down to 0.
    QTest::newRow("apenas sobre la mitad") << "0,000050001" << true << qint64(1);
    QTest::newRow("bajo la mitad") << "0,00004999" << true << qint64(0);
    // 0,99995 is 9999.5 ten-thousandths; half to even gives 10000, carrying into the units.
    QTest::newRow("acarreo a la unidad") << "0,99995" << true << qint64(10000);

    // Empty and all-blank texts are rejected rather than read as zero, and so are exponents, inner
    // blanks and a lone sign or separator.
    QTest::newRow("vacio") << "" << false << qint64(0);
    QTest::newRow("blancos") << "   " << false << qint64(0);
    QTest::newRow("letras") << "abc" << false << qint64(0);
    QTest::newRow("letra al final") << "12a" << false << qint64(0);
    QTest::newRow("solo signo") << "-" << false << qint64(0);
    QTest::newRow("doble signo") << "--5" << false << qint64(0);
    QTest::newRow("exponente") << "1e3" << false << qint64(0);
    QTest::newRow("blanco interior") << "1 234" << false << qint64(0);
    QTest::newRow("dos decimales") << "1.234,5.6" << false << qint64(0);
    QTest::newRow("solo separador") << "." << false << qint64(0);
}

void TstSuite::monedaLeer() {
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QFETCH(qint64, diezmilesimos);

    const auto m = Moneda::Leer(texto);
    QCOMPARE(m.has_value(), valido);
    // The amount is checked only when parsing must succeed, since an empty result has no amount to
    // compare.
    if (valido) QCOMPARE(m->diezmilesimos(), diezmilesimos);
    // the utility never fails: a text that is not a number is 0
    QCOMPARE(AMoneda(texto).diezmilesimos(), diezmilesimos);
}

void TstSuite::monedaSumasExactas() {
    // A default-constructed Moneda is zero, the starting point of the sum and the reference for
    // the sign comparisons below.
    Moneda suma;
    // Ten additions of 0,1 land exactly on 1 because amounts are whole ten-thousandths; the same
    // loop in double would not be exact.
    for (int i = 0; i < 10; ++i)
        suma += leer("0,1");
    QCOMPARE(suma, Moneda::DesdeEntero(1));
    QCOMPARE(leer("0,1") + leer("0,2"), leer("0,3"));
    QCOMPARE(leer("1.234,56") - leer("0,01"), leer("1234,55"));
    // por multiplies by a whole number: 3333 ten-thousandths times 3 is 9999, with nothing to
    // round.
    QCOMPARE(leer("0,3333").por(3), leer("0,9999"));
    QCOMPARE(-leer("5"), leer("-5"));
    QVERIFY(leer("0,0001") > Moneda());
    QVERIFY(leer("-0,0001") < Moneda());
}

void TstSuite::monedaTexto_data() {
    QTest::addColumn<qint64>("diezmilesimos");
    QTest::addColumn<QString>("texto");

    // The argument-free texto uses a dot as decimal mark and drops trailing zeros: 12345000 gives
    // 1234.5, 100000 gives 10 with no decimals at all.
    QTest::newRow("decimales sin ceros") << qint64(12345000) << "1234.5";
    QTest::newRow("entero") << qint64(100000) << "10";
    QTest::newRow("cero") << qint64(0) << "0";
    QTest::newRow("diezmilesima negativa") << qint64(-1) << "-0.0001";
    QTest::newRow("negativo con decimales") << qint64(-12345678) << "-1234.5678";
    // Only trailing zeros go; 10500 keeps the inner zero and reads 1.05.
    QTest::newRow("cero interior") << qint64(10500) << "1.05";
}

void TstSuite::monedaTexto() {
    QFETCH(qint64, diezmilesimos);
    QFETCH(QString, texto);
    // Since texto writes a dot and Leer accepts it, every row here also checks the round trip back
    // to the same ten-thousandths.
    QCOMPARE(Moneda::DesdeDiezmilesimos(diezmilesimos).texto(), texto);
    // the plain text reads back to the same amount
    QCOMPARE(Moneda::Leer(texto)->diezmilesimos(), diezmilesimos);
}

void TstSuite::monedaTextoConDecimales_data() {
    QTest::addColumn<qint64>("diezmilesimos");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("texto");

    // With a fixed number of decimals the rounding is half away from zero, unlike Leer: 12345650
    // is 1234.565 and becomes 1234.57, and -50 is -0.005 and becomes -0.01.
    QTest::newRow("mitad lejos del cero") << qint64(12345650) << 2 << "1234.57";
    QTest::newRow("mitad negativa") << qint64(-50) << 2 << "-0.01";
    // -4 is -0.0004, which rounds to zero and prints as 0 without a minus sign.
    QTest::newRow("negativo que queda en cero") << qint64(-4) << 0 << "0";
    QTest::newRow("1,5 sin decimales") << qint64(15000) << 0 << "2";
    // 2.5 with no decimals gives 3, not the 2 that half to even would give.
    QTest::newRow("2,5 sin decimales") << qint64(25000) << 0 << "3";
    // A fixed count pads with zeros: 10000 with two decimals is 1.00.
    QTest::newRow("ceros a la derecha") << qint64(10000) << 2 << "1.00";
    QTest::newRow("cuatro decimales") << qint64(12345678) << 4 << "1234.5678";
}

void TstSuite::monedaTextoConDecimales() {
    QFETCH(qint64, diezmilesimos);
    QFETCH(int, decimales);
    QFETCH(QString, texto);
    QCOMPARE(Moneda::DesdeDiezmilesimos(diezmilesimos).texto(decimales), texto);
}

// ---- UtilGeneral ----

void TstSuite::aEntero_data() {
    // AEntero reads the same number forms as Moneda and rounds half to even to a whole number; a
    // text that does not parse or does not fit a 32-bit signed integer yields 0.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint32>("valor");

    QTest::newRow("entero") << "1234" << 1234;
    // 12,7 rounds to 13 rather than being truncated to 12.
    QTest::newRow("redondea arriba") << "12,7" << 13;
    QTest::newRow("mitad a par abajo") << "2,5" << 2;
    QTest::newRow("mitad a par arriba") << "3,5" << 4;
    QTest::newRow("mitad negativa") << "-2,5" << -2;
    QTest::newRow("maximo") << "2147483647" << std::numeric_limits<qint32>::max();
    QTest::newRow("minimo") << "-2147483648" << std::numeric_limits<qint32>::min();
    // Three thousand million exceeds the 32-bit maximum, and the result is 0 rather than the
    // maximum.
    QTest::newRow("fuera de rango") << "3000000000" << 0;
    QTest::newRow("letras") << "abc" << 0;
    QTest::newRow("vacio") << "" << 0;
}

void TstSuite::aEntero() {
    QFETCH(QString, texto);
    QFETCH(qint32, valor);
    QCOMPARE(AEntero(texto), valor);
}

void TstSuite::aDoble_data() {
    // ADoble accepts the same grouping and decimal marks; a text with more than one decimal part,
    // as in 1,2.3,4, yields 0.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("valor");

    QTest::newRow("miles y coma") << "1.234,5" << 1234.5;
    QTest::newRow("negativo") << "-0,25" << -0.25;
    QTest::newRow("letras") << "abc" << 0.0;
    QTest::newRow("vacio") << "" << 0.0;
    QTest::newRow("dos decimales") << "1,2.3,4" << 0.0;
}

void TstSuite::aDoble() {
    QFETCH(QString, texto);
    QFETCH(double, valor);
    QCOMPARE(ADoble(texto), valor);
}

void TstSuite::rellenarCodigo_data() {
    // RellenarCodigo trims the text and right-aligns it with blanks to the given width: " 12 "
    // becomes "  12", and an empty text becomes all blanks.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("codigo 1") << "1" << 4 << "   1";
    QTest::newRow("recorta blancos") << " 12 " << 4 << "  12";
    QTest::newRow("justo") << "1234" << 4 << "1234";
    QTest::newRow("vacio") << "" << 4 << "    ";
    // Width 25 puts 24 blanks before the single digit.
    QTest::newRow("ancho 25") << "1" << 25 << QString(24, u' ') + u'1';
    QTest::newRow("ya rellenado") << "   1" << 4 << "   1";
}

void TstSuite::rellenarCodigo() {
    QFETCH(QString, texto);
    QFETCH(int, ancho);
    QFETCH(QString, esperado);
    QCOMPARE(RellenarCodigo(texto, ancho), esperado);
    // The one-argument call is checked only on width-4 rows, where its result must match the
    // explicit width 4.
    if (ancho == 4) QCOMPARE(RellenarCodigo(texto), esperado);
}

void TstSuite::carpetaConBarra_data() {
    // CarpetaConBarra appends Separador only when the folder does not already end with it; the
    // root, a lone separator, comes back unchanged.
    QTest::addColumn<QString>("carpeta");
    QTest::addColumn<QString>("esperado");

    const QString s(Separador);
    QTest::newRow("sin barra") << "/opt/chequeras"
                               << "/opt/chequeras" + s;
    QTest::newRow("con barra") << "/opt/chequeras" + s << "/opt/chequeras" + s;
    QTest::newRow("raiz") << s << s;
}

void TstSuite::carpetaConBarra() {
    QFETCH(QString, carpeta);
    QFETCH(QString, esperado);
    QCOMPARE(CarpetaConBarra(carpeta), esperado);
}

// Reemplazar, QuitarCaracteres and CortarTexto: one operation per row.
void TstSuite::textos_data() {
    // The operation column picks the function; a and b are its arguments, with CortarTexto's
    // length passed as text in a.
    QTest::addColumn<QString>("operacion");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("reemplaza todas") << "Reemplazar"
                                     << "1,5,6"
                                     << ","
                                     << "."
                                     << "1.5.6";
    QTest::newRow("reemplaza por vacio") << "Reemplazar"
                                         << "a--b--c"
                                         << "--"
                                         << ""
                                         << "abc";
    // An empty search text leaves the input untouched rather than inserting the replacement
    // between characters.
    QTest::newRow("buscar vacio") << "Reemplazar"
                                  << "abc"
                                  << ""
                                  << "x"
                                  << "abc";
    QTest::newRow("quita uno") << "QuitarCaracteres"
                               << "1.234.567"
                               << "."
                               << ""
                               << "1234567";
    // QuitarCaracteres treats its second argument as a set of single characters, each removed
    // wherever it occurs; the closing parenthesis is not in the set and stays.
    QTest::newRow("quita tres") << "QuitarCaracteres"
                                << "(1.234,56)"
                                << ".,("
                                << ""
                                << "123456)";
    QTest::newRow("nada que quitar") << "QuitarCaracteres"
                                     << "abc"
                                     << "xyz"
                                     << ""
                                     << "abc";
    QTest::newRow("corta") << "CortarTexto"
                           << "abcdef"
                           << "4"
                           << ""
                           << "abcd";
    QTest::newRow("mas corto que el maximo") << "CortarTexto"
                                             << "ab"
                                             << "250"
                                             << ""
                                             << "ab";
    // A maximum of zero cuts the text to empty.
    QTest::newRow("maximo cero") << "CortarTexto"
                                 << "ab"
                                 << "0"
                                 << ""
                                 << "";
}

void TstSuite::textos() {
    QFETCH(QString, operacion);
    QFETCH(QString, texto);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, esperado);
    // Any operation name other than the first two falls to CortarTexto, whose length comes from
    // a.toInt().
    if (operacion == u"Reemplazar")
        QCOMPARE(Reemplazar(texto, a, b), esperado);
    else if (operacion == u"QuitarCaracteres")
        QCOMPARE(QuitarCaracteres(texto, a), esperado);
    else
        QCOMPARE(CortarTexto(texto, a.toInt()), esperado);
}

void TstSuite::contarPalabras_data() {
    // ContarPalabras treats each run of blanks as one separator and ignores blanks at either end,
    // so "  SELECT   a  FROM t  " counts 4 and a blank-only text counts 0.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("palabras");

    QTest::newRow("una") << "LEN" << 1;
    QTest::newRow("sentencia") << "SELECT a FROM t" << 4;
    QTest::newRow("blancos repetidos") << "  SELECT   a  FROM t  " << 4;
    QTest::newRow("vacio") << "" << 0;
    QTest::newRow("solo blancos") << "   " << 0;
}

void TstSuite::contarPalabras() {
    QFETCH(QString, texto);
    QFETCH(int, palabras);
    QCOMPARE(ContarPalabras(texto), palabras);
}

void TstSuite::enLista_data() {
    // EnLista compares the whole text against each entry ignoring case but not blanks: cm matches
    // CM, while CL with a trailing blank and the prefix C match nothing.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("lista");
    QTest::addColumn<bool>("esta");

    const QStringList vistas{"CL", "PR", "PE", "CB", "CM"};
    QTest::newRow("igual") << "PE" << vistas << true;
    QTest::newRow("otra caja") << "cm" << vistas << true;
    QTest::newRow("prefijo no basta") << "C" << vistas << false;
    QTest::newRow("con blanco no es igual") << "CL " << vistas << false;
    QTest::newRow("vacio") << "" << vistas << false;
    QTest::newRow("lista vacia") << "CL" << QStringList() << false;
}

void TstSuite::enLista() {
    QFETCH(QString, texto);
    QFETCH(QStringList, lista);
    QFETCH(bool, esta);
    QCOMPARE(EnLista(texto, lista), esta);
}

void TstSuite::reemplazarNombre_data() {
    // ReemplazarNombre replaces the name only as a whole word, ignoring case, and writes the
    // replacement exactly as given, so the lowercase query still gets CUENTAS_X.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("tabla y columna calificada") << "SELECT * FROM MA_CUENTAS WHERE MA_CUENTAS.Codigo = 1"
                                                << "SELECT * FROM CUENTAS_X WHERE CUENTAS_X.Codigo = 1";
    QTest::newRow("otra caja") << "select * from ma_cuentas"
                               << "select * from CUENTAS_X";
    // Brackets, a comma, a dot before a column and the end of the text all count as word
    // boundaries.
    QTest::newRow("entre corchetes") << "SELECT * FROM [MA_CUENTAS]"
                                     << "SELECT * FROM [CUENTAS_X]";
    QTest::newRow("al final y con coma") << "FROM MA_CUENTAS,MA_CUENTAS"
                                         << "FROM CUENTAS_X,CUENTAS_X";
    // Letters, digits and underscores next to the name make it part of a longer name, which is
    // left alone.
    QTest::newRow("nombre mas largo") << "SELECT * FROM MA_CUENTAS2"
                                      << "SELECT * FROM MA_CUENTAS2";
    QTest::newRow("nombre con prefijo") << "SELECT * FROM XMA_CUENTAS"
                                        << "SELECT * FROM XMA_CUENTAS";
    QTest::newRow("parte de otro nombre") << "SELECT MA_CUENTAS_ID FROM T"
                                          << "SELECT MA_CUENTAS_ID FROM T";
}

void TstSuite::reemplazarNombre() {
    QFETCH(QString, sql);
    QFETCH(QString, esperado);
    QCOMPARE(ReemplazarNombre(sql, QStringLiteral("MA_CUENTAS"), QStringLiteral("CUENTAS_X")), esperado);
}

void TstSuite::nuloAVacio_data() {
    // NuloAVacio turns a missing value or a typed null of any type into an empty text; other
    // values convert to text unchanged, blanks included, and a numeric zero stays "0".
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("texto");

    QTest::newRow("sin valor") << QVariant() << "";
    QTest::newRow("texto nulo") << QVariant(QMetaType(QMetaType::QString)) << "";
    QTest::newRow("numero nulo") << QVariant(QMetaType(QMetaType::Int)) << "";
    QTest::newRow("texto") << QVariant(QStringLiteral(" abc ")) << " abc ";
    QTest::newRow("numero") << QVariant(5) << "5";
    QTest::newRow("cero") << QVariant(0) << "0";
}

void TstSuite::nuloAVacio() {
    QFETCH(QVariant, valor);
    QFETCH(QString, texto);
    QCOMPARE(NuloAVacio(valor), texto);
}

// ---- stored form ----

void TstSuite::codificar_data() {
    // Each row is a text that must survive Codificar then Decodificar, both directly and through
    // an INI file.
    QTest::addColumn<QString>("texto");

    QTest::newRow("usuario") << "Vorlane";
    QTest::newRow("clave") << "pelusin";
    QTest::newRow("acentos") << "Contraseña ñandú ÁÉÍÓÚ ü";
    QTest::newRow("comillas") << "di \"hola\" y 'chau'";
    QTest::newRow("separadores") << "a,b;c=d e";
    QTest::newRow("blancos en los bordes") << "  clave  ";
    QTest::newRow("larga") << QString(120, u'x');
    QTest::newRow("vacio") << "";
}

void TstSuite::codificar() {
    QFETCH(QString, texto);

    const QString guardado = Codificar(texto);
    QCOMPARE(Decodificar(guardado), texto);
    // Only texts of three or more characters are checked for showing through, since the empty text
    // is contained in anything and a short text could appear in the stored form by chance.
    if (texto.size() >= 3) QVERIFY2(!guardado.contains(texto), qPrintable(guardado));
    // the stored form goes unquoted into comma-separated lines and INI values
    for (QChar c : QStringLiteral(",;\"=\r\n#"))
        QVERIFY2(!guardado.contains(c), qPrintable(guardado));
    // Equal to its trimmed self means the stored form has no leading or trailing blanks, which the
    // INI reader strips from values.
    QCOMPARE(guardado.trimmed(), guardado);

    // and survives a trip through the INI file
    QTemporaryDir dir;
    // QTemporaryDir removes the folder and the file when it goes out of scope at the end of the
    // test.
    QFile f(dir.filePath(QStringLiteral("VLMENU.INI")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The value is written as Latin-1, so the accented row only passes if the stored form uses
    // characters Latin-1 can carry; any others would be replaced and the decode would differ.
    f.write("[PC01|ANABaseDeDatos]\r\nUsuario=" + guardado.toLatin1() + "\r\n");
    f.close();
    // The section name and key match what was just written; "otro" is the default, returned only
    // if the lookup fails.
    QCOMPARE(Decodificar(LectorIni::LeerIni(f.fileName(), QStringLiteral("PC01|ANABaseDeDatos"),
                                            QStringLiteral("Usuario"), QStringLiteral("otro"))),
             texto);
}

void TstSuite::decodificarTextoSinCodificar() {
    // a value typed by hand into the INI file is used as it stands
    QCOMPARE(Decodificar(QStringLiteral("sa")), QStringLiteral("sa"));
    // A null text decodes to a null text.
    QCOMPARE(Decodificar(QString()), QString());
}

// ---- LectorIni ----

void TstSuite::leerIni_data() {
    // All rows read the same file written in leerIni, each probing one lookup rule; "defecto" is
    // the default passed in and means the key was not found.
    QTest::addColumn<QString>("seccion");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("fin de linea CRLF") << "PC01|ANABaseDeDatos"
                                       << "Servidor"
                                       << "SRV01";
    QTest::newRow("seccion con barra") << "PC01|ANA"
                                       << "FlatToolbars"
                                       << "1";
    QTest::newRow("otra seccion, misma clave") << "General"
                                               << "FlatToolbars"
                                               << "0";
    // Section and key names match regardless of case: the lowercase section finds
    // PC01|ANABaseDeDatos, and DBNAME finds DbName.
    QTest::newRow("seccion y clave en otra caja") << "pc01|anabasededatos"
                                                  << "DBNAME"
                                                  << "Ventas";
    QTest::newRow("seccion escrita en minusculas") << "ANASTYLES"
                                                   << "styles"
                                                   << "2";
    // Per the row names, one value is stored in Latin-1 and another in UTF-8, and each must be
    // read back as the accented text in the expected column.
    QTest::newRow("valor latin-1") << "PC01|ANABaseDeDatos"
                                   << "Clave"
                                   << "Contraseña";
    QTest::newRow("valor utf-8") << "PC01|ANABaseDeDatos"
                                 << "Nota"
                                 << "Año";
    // A key present with an empty value returns the empty text, not the default.
    QTest::newRow("valor vacio no es el defecto") << "PC01|ANABaseDeDatos"
                                                  << "Usuario"
                                                  << "";
    // Blanks around the equals sign are dropped from the key and from both ends of the value.
    QTest::newRow("blancos alrededor del igual") << "PC01|ANABaseDeDatos"
                                                 << "Espacios"
                                                 << "con blancos";
    // Only the first equals sign splits key from value; the rest stays in the value.
    QTest::newRow("valor con igual") << "PC01|ANABaseDeDatos"
                                     << "Cadena"
                                     << "Provider=SQLOLEDB";
    // The last line has no line ending and is still read.
    QTest::newRow("ultima linea sin fin") << "Final"
                                          << "Ultima"
                                          << "fin";
    QTest::newRow("clave inexistente") << "PC01|ANABaseDeDatos"
                                       << "Puerto"
                                       << "defecto";
    QTest::newRow("seccion inexistente") << "PC02|ANA"
                                         << "FlatToolbars"
                                         << "defecto";
    QTest::newRow("clave de otra seccion") << "General"
                                           << "Servidor"
                                           << "defecto";
    // A section name must match whole; PC01 does not find [PC01|ANA].
    QTest::newRow("prefijo de seccion") << "PC01"
                                        << "FlatToolbars"
                                        << "defecto";
    // Semicolons and # inside a value are kept as part of it.
    QTest::newRow("valor con punto y coma") << "PC01|ANABaseDeDatos"
                                            << "Parametros"
                                            << "@Server=SRV ; @DbName=X; #2";
    // A 61-character section name and a 300-character value check that long lines are read in
    // full.
    QTest::newRow("seccion de estacion larga")
        << QString(50, u'W') + QStringLiteral("BaseDeDatos") << "Servidor"
        << "LARGO";
    QTest::newRow("valor largo") << "Final"
                                 << "Largo" << QString(300, u'x');
}

void TstSuite::leerIni() {
    QFETCH(QString, seccion);
    QFETCH(QString, clave);
    QFETCH(QString, esperado);

    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("VLMENU.INI")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Lines end in CRLF, a blank line separates two sections, several sections share the key
    // FlatToolbars, and the last line ends without CRLF.
    f.write("[General]\r\n"
            "FlatToolbars=0\r\n"
            "\r\n"
            "[PC01|ANA]\r\n"
            "FlatToolbars=1\r\n"
            "[PC01|ANABaseDeDatos]\r\n"
            "Servidor=SRV01\r\n"
            "DbName=Ventas\r\n"
            "Usuario=\r\n"
            "Clave=Contrase\xf1"
            "a\r\n"
            "Nota=A\xc3\xb1o\r\n"
            "Espacios =  con blancos  \r\n"
            "Cadena=Provider=SQLOLEDB\r\n"
            "Parametros=@Server=SRV ; @DbName=X; #2\r\n"
            "[WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBaseDeDatos]\r\n"
            "Servidor=LARGO\r\n"
            "[anaStyles]\r\n"
            "Styles=2\r\n"
            "[Final]\r\n"
            "Largo=" +
            QByteArray(300, 'x') +
            "\r\n"
            "Ultima=fin");
    f.close();

    QCOMPARE(LectorIni::LeerIni(f.fileName(), seccion, clave, QStringLiteral("defecto")), esperado);
}

void TstSuite::leerIniArchivoInexistente() {
    QTemporaryDir dir;
    // A missing file returns the given default, and with the default omitted, an empty text.
    QCOMPARE(LectorIni::LeerIni(dir.filePath(QStringLiteral("NOHAY.INI")), QStringLiteral("General"),
                                QStringLiteral("Styles"), QStringLiteral("1")),
             QStringLiteral("1"));
    QCOMPARE(LectorIni::LeerIni(dir.filePath(QStringLiteral("NOHAY.INI")), QStringLiteral("General"),
                                QStringLiteral("Styles")),
             QString());
}

// ---- EjecutorPasos ----

void TstSuite::ejecutar_data() {
    // fallos sets how often the middle step throws, respuestas is the answer to each error report
    // in order, traza the expected step log and completo the expected result of Ejecutar.
    QTest::addColumn<int>("fallos");
    QTest::addColumn<QList<Msg::Respuesta>>("respuestas");
    QTest::addColumn<QStringList>("traza");
    QTest::addColumn<bool>("completo");

    QTest::newRow("sin error") << 0 << QList<Msg::Respuesta>() << QStringList{"a", "b", "c"} << true;
    // Retry runs the failing step again, so one failure and one Retry logs b! then b.
    QTest::newRow("reintentar repite el paso")
        << 1 << QList<Msg::Respuesta>{Msg::Retry} << QStringList{"a", "b!", "b", "c"} << true;
    QTest::newRow("reintentar dos veces") << 2 << QList<Msg::Respuesta>{Msg::Retry, Msg::Retry}
                                          << QStringList{"a", "b!", "b!", "b", "c"} << true;
    // Ignore skips the failing step and goes on with the next one, and the run still counts as
    // complete.
    QTest::newRow("ignorar sigue con el proximo")
        << 9 << QList<Msg::Respuesta>{Msg::Ignore} << QStringList{"a", "b!", "c"} << true;
    QTest::newRow("reintentar y luego ignorar")
        << 9 << QList<Msg::Respuesta>{Msg::Retry, Msg::Ignore} << QStringList{"a", "b!", "b!", "c"} << true;
    // Abort, Cancel and a zero answer all stop at once: c never runs and Ejecutar returns false.
    QTest::newRow("abortar sale") << 9 << QList<Msg::Respuesta>{Msg::Abort} << QStringList{"a", "b!"}
                                  << false;
    QTest::newRow("cancelar sale") << 9 << QList<Msg::Respuesta>{Msg::Cancel} << QStringList{"a", "b!"}
                                   << false;
    QTest::newRow("respuesta cero sale")
        << 9 << QList<Msg::Respuesta>{Msg::Ninguna} << QStringList{"a", "b!"} << false;
}

void TstSuite::ejecutar() {
    QFETCH(int, fallos);
    QFETCH(QList<Msg::Respuesta>, respuestas);
    QFETCH(QStringList, traza);
    QFETCH(bool, completo);

    Procedimiento p;
    p.fallos = fallos;
    int informes = 0;
    // Ejecutar calls the handler once per error and acts on the answer it returns.
    const bool r = EjecutorPasos::Ejecutar(p.pasos(), [&](const ErrorVB& e) {
        // QCOMPARE returns from the function it sits in when it fails, so it is wrapped in a void
        // lambda to be usable inside a handler that returns an answer.
        [&] { QCOMPARE(e.Number, NumerosError::ArchivoNoEncontrado); }();
        // Past the listed answers the handler returns -1; the check on informes then fails, since
        // every row expects exactly one report per listed answer.
        return respuestas.value(informes++, Msg::Respuesta(-1));
    });
    QCOMPARE(p.traza, traza);
    QCOMPARE(r, completo);
    // The handler must have been asked exactly as many times as answers were listed, no more and
    // no fewer.
    QCOMPARE(informes, respuestas.size());
}

void TstSuite::ejecutarEntregaElError_data() {
    // tipo chooses what the first step throws: 0 an ErrorVB, 1 a std::runtime_error, 2 an int.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<qint32>("numero");
    QTest::addColumn<QString>("descripcion");

    QTest::newRow("error del sistema") << 0 << NumerosError::ArchivoNoEncontrado << "File not found";
    // A standard exception is reported as E_FAIL with its what() text as description; any other
    // thrown type as E_FAIL with a fixed description.
    QTest::newRow("excepcion comun") << 1 << NumerosError::E_FAIL << "fallo interno";
    QTest::newRow("cualquier otra cosa") << 2 << NumerosError::E_FAIL << "Error desconocido";
}

void TstSuite::ejecutarEntregaElError() {
    QFETCH(int, tipo);
    QFETCH(qint32, numero);
    QFETCH(QString, descripcion);

    ErrorVB recibido;
    bool siguio = false;
    EjecutorPasos::Ejecutar({
                                [tipo] {
                                    if (tipo == 0)
                                        throw ErrorVB(NumerosError::ArchivoNoEncontrado,
                                                      QStringLiteral("File not found"),
                                                      QStringLiteral("MenuExes"));
                                    if (tipo == 1) throw std::runtime_error("fallo interno");
                                    // An int stands for a thrown value that is neither an ErrorVB
                                    // nor a standard exception.
                                    throw 7;
                                },
                                [&] { siguio = true; },
                            },
                            [&](const ErrorVB& e) {
                                recibido = e;
                                // Ignoring lets the second step run, which siguio confirms.
                                return Msg::Ignore;
                            });
    QVERIFY(siguio);
    QCOMPARE(recibido.Number, numero);
    QCOMPARE(recibido.Description, descripcion);
    // The source is filled in even for errors that did not start as an ErrorVB.
    QVERIFY(!recibido.Source.isEmpty());
}

void TstSuite::ignorandoSaltaLosPasosQueFallan() {
    OperadorGuion operador; // no answers: any dialog fails the test
    QStringList traza;
    // Ignorando runs every step and skips any that throws, of whatever type, without asking the
    // operator.
    EjecutorPasos::Ignorando({
        [&] { traza << QStringLiteral("a"); },
        [&] {
            traza << QStringLiteral("b!");
            throw ErrorVB(NumerosError::ArchivoNoEncontrado, QStringLiteral("File not found"));
        },
        [&] {
            traza << QStringLiteral("c!");
            throw std::runtime_error("otro");
        },
        [&] { traza << QStringLiteral("d"); },
    });
    QCOMPARE(traza, (QStringList{"a", "b!", "c!", "d"}));
    QVERIFY(operador.mostrados.isEmpty());
}

// ---- dialogs of the library ----

void TstSuite::mostrarError_data() {
    QTest::addColumn<QString>("titulo");
    // respuesta is what the operator answers, resultado what MostrarError must return and
    // tituloMostrado the caption the dialog must carry.
    QTest::addColumn<Msg::Respuesta>("respuesta");
    QTest::addColumn<Msg::Respuesta>("resultado");
    QTest::addColumn<QString>("tituloMostrado");

    QTest::newRow("reintentar") << "Cuentas" << Msg::Retry << Msg::Retry << "Cuentas";
    QTest::newRow("ignorar") << "Cuentas" << Msg::Ignore << Msg::Ignore << "Cuentas";
    QTest::newRow("abortar") << "Cuentas" << Msg::Abort << Msg::Abort << "Cuentas";
    // A Cancel answer comes back from MostrarError as Abort.
    QTest::newRow("cancelar es abortar") << "Cuentas" << Msg::Cancel << Msg::Abort << "Cuentas";
    // the windows' operator shows the caption of the window under it, never the executable's name
    QTest::newRow("sin titulo") << "" << Msg::Ignore << Msg::Ignore << "";
}

void TstSuite::mostrarError() {
    QFETCH(QString, titulo);
    QFETCH(Msg::Respuesta, respuesta);
    QFETCH(Msg::Respuesta, resultado);
    QFETCH(QString, tituloMostrado);

    OperadorGuion operador;
    // MostrarError takes no operator argument, yet its one dialog consumes this queued answer and
    // is logged in operador.mostrados, so the operator must exist while the call runs.
    operador.respuestas << respuesta;
    const ErrorVB e(NumerosError::ArchivoNoEncontrado, QStringLiteral(" File not found "),
                    QStringLiteral("V_MV_ZEDRA"));
    QCOMPARE(MostrarError(e, titulo, QStringLiteral("CampoValida")), resultado);
    QCOMPARE(operador.mostrados.size(), 1);
    const auto& d = operador.mostrados.first();
    QCOMPARE(d.estilo, Msg::CriticoAbortarReintentarIgnorar);
    QCOMPARE(d.titulo, tituloMostrado);
    // The shown text must include the digits 53 and the description, checked by containment so
    // surrounding wording and blanks do not matter.
    QVERIFY2(d.texto.contains(u"53") && d.texto.contains(u"File not found"), qPrintable(d.texto));
}

void TstSuite::pedirValor() {
    OperadorGuion operador;
    // Answers are used in order: the first input dialog gets the date, and the second gets
    // nullopt, which stands for the user cancelling.
    operador.textos << QStringLiteral("15/07/2024") << std::nullopt;
    QString valor = QStringLiteral("01/01/2024");
    // PedirValor takes the value by reference and overwrites it with the typed text.
    PedirValor(valor);
    QCOMPARE(valor, QStringLiteral("15/07/2024"));
    PedirValor(valor); // cancelled: keeps the value
    QCOMPARE(valor, QStringLiteral("15/07/2024"));
}

void TstSuite::digitoVerificador_data() {
    // The digit weights the code's digits 3 and 1 alternately from the rightmost one and brings
    // the sum up to a multiple of ten. For 000000000501: 1×3 + 0×1 + 5×3 = 18, so the digit is 2.
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("digito");
    QTest::newRow("vale 501") << "000000000501"
                              << "2";
    QTest::newRow("vale 502") << "000000000502"
                              << "9";
    QTest::newRow("vale 503") << "000000000503"
                              << "6";
    QTest::newRow("vale 504") << "000000000504"
                              << "3";
    QTest::newRow("suma multiplo de diez") << "000000000000"
                                           << "0";
    // For 400638133393 the weighted sum is 89, so the digit is 1.
    QTest::newRow("ean-13 conocido") << "400638133393"
                                     << "1";
    // With an even count, weighting from the right matches weights 1 and 3 from the left: 96385074
    // sums to 78, so the digit is 2.
    QTest::newRow("ocho digitos, pesos 1 y 3 desde la izquierda") << "96385074"
                                                                  << "2";
    // With thirteen digits the rightmost weight is still 3, so the leftmost digit gets 3 as well:
    // 4006381333931 sums to 86, so the digit is 4.
    QTest::newRow("trece digitos") << "4006381333931"
                                   << "4";
    // Ten digits and the empty text get an empty result instead of a digit.
    QTest::newRow("diez digitos no tiene") << "0000000501"
                                           << "";
    QTest::newRow("vacio") << ""
                           << "";
}

void TstSuite::digitoVerificador() {
    QFETCH(QString, codigo);
    QFETCH(QString, digito);
    QCOMPARE(UtilGeneral::DigitoVerificador(codigo), digito);
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, so no window system is needed; the dialog tests
// rely on OperadorGuion rather than real windows.
QTEST_GUILESS_MAIN(TstSuite)
#include "tst_suite.moc"
