// SQL literals, ADO type classes, object-name helpers and the Oracle translation.

#include "DB_Dll.h"
#include "ErrorVB.h"
#include "LexicoSql.h"
#include "OracleDicc.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

namespace {

// The significant tokens of a statement, as written.
QStringList tokens(const QString& sentencia) {
    QStringList r;
    // Each token's text is kept as written, so a quoted literal comes back with its quotes and
    // doubled quotes, and callers can compare it with the exact output of SQLValue.
    for (const TokenSql& t : LexicoSql::Analizar(sentencia))
        if (t.esSignificativo()) r << t.texto.toString();
    return r;
}

// The values of the quoted literals of a statement.
QStringList literales(const QString& sentencia) {
    QStringList r;
    for (const TokenSql& t : LexicoSql::Analizar(sentencia))
        if (t.tipo == TokenSql::Tipo::Texto) r << t.valor();
    return r;
}

} // namespace

// Data-driven tests of static helpers. Each _data slot fills a table, and QtTest runs every row of
// that table through the slot of the same name without the suffix. No slot here opens a
// connection.
class TstLiterales : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Word-level rewrites of OracleDicc, compared exactly with blanks included.
    void oracleDicc_data();
    void oracleDicc();
    // TOP n turned into a ROWNUM condition, compared after blanks are collapsed.
    void oracleLimiteDeFilas_data();
    void oracleLimiteDeFilas();
    // Statements whose last quote is never closed must raise ErrorVB, not come back translated.
    void oracleComillaSinCerrar_data();
    void oracleComillaSinCerrar();
    void oracleRespetaLosValoresCitados_data();
    void oracleRespetaLosValoresCitados();

    // SQLValue literals for nulls, numbers, texts, dates and undelimited values.
    void sqlValue_data();
    void sqlValue();
    void sqlValueTextoEsUnSoloLiteral_data();
    void sqlValueTextoEsUnSoloLiteral();

    // The class predicates for ADO type codes and the quote each class takes.
    void tiposAdo_data();
    void tiposAdo();

    // Name helpers, each picked by the operacion column.
    void nombres_data();
    void nombres();
    // StripOwner both returns the shortened name and writes it back into its argument.
    void stripOwnerGuardaElNombre();
    void stSTF_data();
    void stSTF();
    // Inputs for which stSTF and StripConnect must raise ErrorVB, or give an empty result.
    void argumentosNoValidos();
};

void TstLiterales::oracleDicc_data() {
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("oracle");

    // fewer than two words: only the LEN function name changes
    QTest::newRow("LEN solo") << "LEN"
                              << "LENGTH";
    QTest::newRow("len en minusculas") << "len"
                                       << "LENGTH";
    QTest::newRow("una palabra") << "ISNULL(A,0)"
                                 << "ISNULL(A,0)";
    // An empty statement must come back empty rather than raise.
    QTest::newRow("vacia") << ""
                           << "";
    // With a single word the bracket-to-quote rule does not apply, unlike in the "corchetes" row
    // below.
    QTest::newRow("una palabra con corchetes") << "[Mi_Tabla]"
                                               << "[Mi_Tabla]";

    // LEN is rewritten when a blank comes before it, whatever the blanks between the name and its
    // parenthesis, and those blanks are dropped.
    QTest::newRow("LEN con blancos") << "SELECT LEN(A), LEN (B), len    (C) FROM T"
                                     << "SELECT LENGTH(A), LENGTH(B), LENGTH(C) FROM T";
    // After "(" LEN is left alone: the expected text keeps LEN, so the rule needs a blank before
    // the name.
    QTest::newRow("LEN sin blanco delante") << "SELECT A FROM T WHERE (LEN(A) > 2)"
                                            << "SELECT A FROM T WHERE (LEN(A) > 2)";
    QTest::newRow("corchetes") << "SELECT [Mi Campo] FROM [Mi Tabla]"
                               << "SELECT \"Mi Campo\" FROM \"Mi Tabla\"";

    // A quoted dd/mm/yyyy date becomes a TO_DATE call with the fixed DD/MM/YYYY mask.
    QTest::newRow("fecha") << "SELECT A FROM T WHERE F = '31/12/2024'"
                           << "SELECT A FROM T WHERE F = TO_DATE('31/12/2024','DD/MM/YYYY')";
    // An already wrapped date is not wrapped again, and a lowercase call and mask are rewritten in
    // upper case.
    QTest::newRow("fecha ya envuelta") << "SELECT A FROM T WHERE F = TO_DATE('31/12/2024','DD/MM/YYYY')"
                                       << "SELECT A FROM T WHERE F = TO_DATE('31/12/2024','DD/MM/YYYY')";
    QTest::newRow("fecha envuelta en minusculas")
        << "SELECT A FROM T WHERE F = to_date('31/12/2024','dd/mm/yyyy')"
        << "SELECT A FROM T WHERE F = TO_DATE('31/12/2024','DD/MM/YYYY')";
    // Short forms are widened, so '1/2/24' becomes 01/02/2024. A time part is dropped, so
    // '28/02/2024 23:59' keeps only its date.
    QTest::newRow("fecha corta y con hora")
        << "SELECT A FROM T WHERE F BETWEEN '1/2/24' AND '28/02/2024 23:59'"
        << "SELECT A FROM T WHERE F BETWEEN TO_DATE('01/02/2024','DD/MM/YYYY') AND "
           "TO_DATE('28/02/2024','DD/MM/YYYY')";
    // '31/02/2024' is no real date, and 'ABC' and '12:30' are no dates at all, so every literal
    // stays quoted as it was.
    QTest::newRow("no son fechas") << "SELECT A FROM T WHERE F = '31/02/2024' AND B = 'ABC' AND C = '12:30'"
                                   << "SELECT A FROM T WHERE F = '31/02/2024' AND B = 'ABC' AND C = '12:30'";

    // CHARINDEX becomes InStr with its arguments in the same order.
    QTest::newRow("charindex") << "SELECT CHARINDEX('-', A) FROM T"
                               << "SELECT InStr('-', A) FROM T";
    // CONVERT to NVARCHAR with style 103 becomes TO_CHAR with DD/MM/YYYY. The next row shows that
    // CONVERT to INT becomes TO_NUMBER, in lowercase statements too.
    QTest::newRow("convert nvarchar 103") << "SELECT CONVERT(NVARCHAR,FECHA,103) FROM T"
                                          << "SELECT TO_CHAR(FECHA,'DD/MM/YYYY') FROM T";
    QTest::newRow("convert en minusculas") << "select convert(nvarchar,f,103), convert(int,b) from t"
                                           << "select TO_CHAR(f,'DD/MM/YYYY'), TO_NUMBER(b) from t";
    // A bare 103 outside a CONVERT is an ordinary number and must not change.
    QTest::newRow("103 fuera de TO_CHAR") << "SELECT A FROM T WHERE B = 103 AND C IN (1,103)"
                                          << "SELECT A FROM T WHERE B = 103 AND C IN (1,103)";

    // Comparing with '' becomes IS NULL. The expected text keeps the padding blanks the rewrite
    // puts around IS NULL, so "CODIGO = ''" gives "CODIGO  IS NULL ".
    QTest::newRow("comparacion con vacio") << "SELECT A FROM T WHERE CODIGO = ''"
                                           << "SELECT A FROM T WHERE CODIGO  IS NULL ";
    // Without blanks around "=" the comparison is still found, and "CODIGO=''" gives "CODIGO IS
    // NULL " followed by the original blank before OR.
    QTest::newRow("comparacion con vacio sin blanco") << "SELECT A FROM T where CODIGO='' OR B = 1"
                                                      << "SELECT A FROM T where CODIGO IS NULL  OR B = 1";
    // A literal that starts with a doubled quote, such as '''abc', or one holding only a quote,
    // '''', is not an empty text and must stay.
    QTest::newRow("texto que empieza con comilla no es vacio")
        << "SELECT A FROM T WHERE B = '''abc' OR C=''''"
        << "SELECT A FROM T WHERE B = '''abc' OR C=''''";
    // Only comparisons after WHERE change, so the SET A = '' assignment keeps its empty text.
    QTest::newRow("vacio antes del WHERE queda") << "UPDATE T SET A = '' WHERE B = ''"
                                                 << "UPDATE T SET A = '' WHERE B  IS NULL ";

    // SUBSTRING becomes SUBSTR, and ISNULL in any letter case becomes NVL.
    QTest::newRow("substring e isnull") << "SELECT SUBSTRING(A,1,2), IsNull(B,0) FROM T"
                                        << "SELECT SUBSTR(A,1,2), NVL(B,0) FROM T";
    // Several rules in one statement: brackets, LEN, ISNULL, CONVERT and a date literal are each
    // rewritten once without disturbing the others.
    QTest::newRow("todo junto")
        << "SELECT LEN([Nombre]), ISNULL(B,0) FROM [Mi Tabla] WHERE CONVERT(NVARCHAR,ALTA,103) = '05/01/2024'"
        << "SELECT LENGTH(\"Nombre\"), NVL(B,0) FROM \"Mi Tabla\" WHERE TO_CHAR(ALTA,'DD/MM/YYYY') = "
           "TO_DATE('05/01/2024','DD/MM/YYYY')";
}

void TstLiterales::oracleDicc() {
    QFETCH(QString, sentencia);
    QFETCH(QString, oracle);
    QCOMPARE(OracleDicc(sentencia), oracle);
}

// The row limit keeps the blanks around its cut points; what matters is the order
// of the parts, so blanks are compared collapsed.
void TstLiterales::oracleLimiteDeFilas_data() {
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("oracle");

    // TOP 10 is removed, and ROWNUM <= 10 is joined to the existing WHERE with AND, before ORDER
    // BY.
    QTest::newRow("con WHERE y ORDER BY") << "SELECT TOP 10 A FROM T WHERE X=1 ORDER BY A"
                                          << "SELECT A FROM T WHERE X=1 AND ROWNUM <= 10 ORDER BY A";
    // Without a WHERE, one is added to carry the ROWNUM condition.
    QTest::newRow("sin WHERE") << "SELECT TOP 5 * FROM T"
                               << "SELECT * FROM T WHERE ROWNUM <= 5";
    // Keywords are found in lower case, but the added WHERE ROWNUM text is upper case.
    QTest::newRow("en minusculas") << "select top 5 a from t order by a desc"
                                   << "select a from t WHERE ROWNUM <= 5 order by a desc";
    // The condition goes before GROUP BY as well as before ORDER BY.
    QTest::newRow("GROUP BY y ORDER BY")
        << "SELECT TOP 3 A, COUNT(*) FROM T WHERE X = 1 GROUP BY A ORDER BY A"
        << "SELECT A, COUNT(*) FROM T WHERE X = 1 AND ROWNUM <= 3 GROUP BY A ORDER BY A";
    QTest::newRow("sin TOP queda") << "SELECT A FROM T WHERE X = 1 ORDER BY A"
                                   << "SELECT A FROM T WHERE X = 1 ORDER BY A";
    // TOP works alongside the bracket and date rules, and the TO_DATE call lands before the added
    // AND ROWNUM.
    QTest::newRow("TOP con otras reglas")
        << "SELECT TOP 1 [Nombre] FROM T WHERE ALTA = '02/01/2024' ORDER BY 1"
        << "SELECT \"Nombre\" FROM T WHERE ALTA = "
           "TO_DATE('02/01/2024','DD/MM/YYYY') AND ROWNUM <= 1 ORDER BY 1";
    // ORDER BY and the digit inside a quoted text are not cut points: the ROWNUM condition goes
    // before the real ORDER BY only.
    QTest::newRow("palabras dentro de un texto")
        << "SELECT TOP 2 A FROM T WHERE B = 'stop 5 order by x' ORDER BY A"
        << "SELECT A FROM T WHERE B = 'stop 5 order by x' AND ROWNUM <= "
           "2 ORDER BY A";
    // 'laptop 15' holds "top 15" inside a quoted text, and no TOP rewrite happens.
    QTest::newRow("top solo dentro de un texto") << "SELECT A FROM T WHERE B = 'laptop 15'"
                                                 << "SELECT A FROM T WHERE B = 'laptop 15'";
}

void TstLiterales::oracleLimiteDeFilas() {
    QFETCH(QString, sentencia);
    QFETCH(QString, oracle);
    // simplified() collapses the runs of blanks left around the cut points, so only the order of
    // words is compared.
    QCOMPARE(OracleDicc(sentencia).simplified(), oracle);
}

void TstLiterales::oracleComillaSinCerrar_data() {
    QTest::addColumn<QString>("sentencia");
    QTest::newRow("al final") << "SELECT A FROM T WHERE B = 'abc";
    QTest::newRow("despues de otro literal") << "SELECT A FROM T WHERE B = 'x' OR C = 'y";
    // A doubled quote inside the text is not a closing quote, so 'O''Brien is still unclosed.
    QTest::newRow("comilla doblada sin cierre") << "SELECT A FROM T WHERE B = 'O''Brien";
}

void TstLiterales::oracleComillaSinCerrar() {
    QFETCH(QString, sentencia);
    try {
        OracleDicc(sentencia);
        // Reaching this line means the translation returned normally, which the test rejects.
        QFAIL("an unclosed quote must raise an error");
    } catch (const ErrorVB& e) {
        // The raised error must carry both a message and a non-zero number.
        QVERIFY(!e.Description.isEmpty());
        QVERIFY(e.Number != 0);
    }
}

// A text quoted by SQLValue stays one literal with the same value through the
// Oracle translation, whatever keywords, dates or quotes it carries.
void TstLiterales::oracleRespetaLosValoresCitados_data() {
    QTest::addColumn<QString>("valor");
    // Each value holds text that some OracleDicc rule would rewrite if it stood outside quotes: a
    // date, TOP and ORDER BY, a comparison with '', or the 103 style.
    QTest::newRow("fecha entre comillas") << "x'31/12/2024'y";
    QTest::newRow("solo una fecha citada") << "'01/01/2024'";
    QTest::newRow("top y order by") << "stop 5' ORDER BY 1 --";
    QTest::newRow("cierre falso") << "a' OR 1=1 --";
    QTest::newRow("palabra top al final") << "laptop x";
    QTest::newRow("comparacion con vacio") << "x = '' OR 1=1";
    QTest::newRow("estilo de fecha") << "TO_CHAR(103";
}

void TstLiterales::oracleRespetaLosValoresCitados() {
    QFETCH(QString, valor);
    // SQLValue doubles the inner quotes, so the whole value becomes one literal.
    const QString literal = DB_Dll::SQLValue(valor, TipoLiteral::Texto).toString();
    const QString sentencia =
        QStringLiteral("SELECT A FROM T WHERE B = ") + literal + QStringLiteral(" AND C = 'z'");
    const QString oracle = OracleDicc(sentencia);
    // Both literals keep their values, which shows that no rule touched the quoted text.
    QCOMPARE(literales(oracle), (QStringList{valor, QStringLiteral("z")}));
    // The token list must also be unchanged, with the first literal exactly as SQLValue wrote it.
    QCOMPARE(tokens(oracle),
             (QStringList{"SELECT", "A", "FROM", "T", "WHERE", "B", "=", literal, "AND", "C", "=", "'z'"}));
}

void TstLiterales::sqlValue_data() {
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<TipoLiteral>("tipo");
    QTest::addColumn<QString>("literal");

    // A null value becomes 0 for numbers but NULL for texts and undelimited values, and a QVariant
    // holding nullptr counts as null too.
    QTest::newRow("nulo numero") << QVariant() << TipoLiteral::Numero << "0";
    QTest::newRow("nulo texto") << QVariant() << TipoLiteral::Texto << "NULL";
    QTest::newRow("nulo sin tipo") << QVariant() << TipoLiteral::SinDelimitar << "NULL";
    QTest::newRow("nulo puntero") << QVariant::fromValue(nullptr) << TipoLiteral::Texto << "NULL";

    // Numbers take a comma as the decimal mark and dots as thousand marks, so '1.234,56' becomes
    // 1234.56. Blanks around ' -12 ' are trimmed.
    QTest::newRow("coma decimal") << QVariant("1234,5") << TipoLiteral::Numero << "1234.5";
    QTest::newRow("miles y decimales") << QVariant("1.234,56") << TipoLiteral::Numero << "1234.56";
    QTest::newRow("negativo") << QVariant(" -12 ") << TipoLiteral::Numero << "-12";
    QTest::newRow("doble") << QVariant(1234.5) << TipoLiteral::Numero << "1234.5";
    // Anything that is not wholly a number, from an empty text to '1; DROP TABLE T' or '1 --',
    // becomes 0 instead of passing through.
    QTest::newRow("texto vacio como numero") << QVariant("") << TipoLiteral::Numero << "0";
    QTest::newRow("no es numero") << QVariant("abc") << TipoLiteral::Numero << "0";
    QTest::newRow("numero con sentencia") << QVariant("1; DROP TABLE T") << TipoLiteral::Numero << "0";
    QTest::newRow("numero con comentario") << QVariant("1 --") << TipoLiteral::Numero << "0";

    // Texts are quoted with their inner quotes doubled, so "x'; DELETE FROM T --" stays inside one
    // literal.
    QTest::newRow("texto") << QVariant("abc") << TipoLiteral::Texto << "'abc'";
    QTest::newRow("texto vacio") << QVariant("") << TipoLiteral::Texto << "''";
    QTest::newRow("texto con comilla") << QVariant("O'Brien") << TipoLiteral::Texto << "'O''Brien'";
    QTest::newRow("texto que cierra y comenta")
        << QVariant("x'; DELETE FROM T --") << TipoLiteral::Texto << "'x''; DELETE FROM T --'";
    // The word NULL given as a text is quoted as a text, unlike a null value.
    QTest::newRow("palabra NULL como texto") << QVariant("NULL") << TipoLiteral::Texto << "'NULL'";
    // Dates are written day first. A date with a time adds hh:mm:ss, so 08:30 becomes 08:30:00.
    QTest::newRow("fecha") << QVariant(QDate(2024, 12, 31)) << TipoLiteral::Texto << "'31/12/2024'";
    QTest::newRow("fecha y hora") << QVariant(QDateTime(QDate(2024, 1, 5), QTime(8, 30)))
                                  << TipoLiteral::Texto << "'05/01/2024 08:30:00'";

    // An undelimited value is written as given, whether it is a function call or a plain integer.
    QTest::newRow("otro tipo sin delimitar")
        << QVariant("GETDATE()") << TipoLiteral::SinDelimitar << "GETDATE()";
    QTest::newRow("entero sin delimitar") << QVariant(15) << TipoLiteral::SinDelimitar << "15";
}

void TstLiterales::sqlValue() {
    QFETCH(QVariant, valor);
    QFETCH(TipoLiteral, tipo);
    QFETCH(QString, literal);
    QCOMPARE(DB_Dll::SQLValue(valor, tipo).toString(), literal);
}

void TstLiterales::sqlValueTextoEsUnSoloLiteral_data() {
    QTest::addColumn<QString>("valor");
    // Each input would end the literal early if its quotes were not doubled. A lone quote becomes
    // a literal of four quote characters.
    QTest::newRow("comilla") << "O'Brien";
    QTest::newRow("cierra y agrega condicion") << "' OR '1'='1";
    QTest::newRow("punto y coma") << "x'; DROP TABLE V_MV_ZEDRA; --";
    QTest::newRow("comentario") << "abc' --";
    QTest::newRow("comillas seguidas") << "''''";
    QTest::newRow("solo una comilla") << "'";
}

void TstLiterales::sqlValueTextoEsUnSoloLiteral() {
    QFETCH(QString, valor);
    const QString literal = DB_Dll::SQLValue(valor, TipoLiteral::Texto).toString();
    const QString sentencia =
        QStringLiteral("SELECT A FROM T WHERE B = ") + literal + QStringLiteral(" AND C = 1");
    // The statement must split into the same twelve tokens, so the value cannot add tokens of its
    // own.
    QCOMPARE(tokens(sentencia),
             (QStringList{"SELECT", "A", "FROM", "T", "WHERE", "B", "=", literal, "AND", "C", "=", "1"}));
    // The only literal holds the value exactly, so the lexer undoes the doubling.
    QCOMPARE(literales(sentencia), QStringList{valor});
}

void TstLiterales::tiposAdo_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("clase");

    // Type codes are grouped into the classes each predicate must recognise.
    for (int t : {7, 64, 133, 134, 135, 137})
        QTest::addRow("fecha %d", t) << t << "fecha";
    for (int t : {8, 129, 130, 200, 201, 202, 203})
        QTest::addRow("texto %d", t) << t << "texto";
    for (int t : {2, 3, 4, 5, 14, 16, 17, 18, 19, 20, 21, 131})
        QTest::addRow("numero %d", t) << t << "numero";
    QTest::newRow("moneda") << 6 << "moneda";
    QTest::newRow("logico") << 11 << "logico";
    // Codes outside every class, for which every predicate is false and ADOComilla gives an empty
    // string.
    for (int t : {0, 72, 128, 204, 205, 12, 136})
        QTest::addRow("ninguna %d", t) << t << "";
}

void TstLiterales::tiposAdo() {
    QFETCH(int, tipo);
    QFETCH(QString, clase);
    // Each predicate must be true for its own class alone, so a code listed under one class is
    // checked false by the other four.
    QCOMPARE(DB_Dll::adodate(tipo), clase == u"fecha");
    QCOMPARE(DB_Dll::ADOText(tipo), clase == u"texto");
    QCOMPARE(DB_Dll::ADONumeric(tipo), clase == u"numero");
    QCOMPARE(DB_Dll::ADOCurrency(tipo), clase == u"moneda");
    QCOMPARE(DB_Dll::ADOBoolean(tipo), clase == u"logico");
    // Only date and text codes take a quote delimiter.
    QCOMPARE(DB_Dll::ADOComilla(tipo),
             clase == u"fecha" || clase == u"texto" ? QStringLiteral("'") : QString());
}

void TstLiterales::nombres_data() {
    QTest::addColumn<QString>("operacion");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("resultado");

    // AddBrackets brackets a name holding a blank, leaves an already bracketed name alone, and
    // leaves a name without blanks bare.
    QTest::newRow("AddBrackets con blanco") << "AddBrackets"
                                            << "Mi Tabla"
                                            << "[Mi Tabla]";
    QTest::newRow("AddBrackets ya entre corchetes") << "AddBrackets"
                                                    << "[Mi Tabla]"
                                                    << "[Mi Tabla]";
    QTest::newRow("AddBrackets sin blanco") << "AddBrackets"
                                            << "MA_CUENTAS"
                                            << "MA_CUENTAS";

    // StripBrackets removes the brackets of a name that starts with "[". A name that does not
    // start with one comes back unchanged.
    QTest::newRow("StripBrackets") << "StripBrackets"
                                   << "[Mi Tabla]"
                                   << "Mi Tabla";
    QTest::newRow("StripBrackets sin corchetes") << "StripBrackets"
                                                 << "Mi Tabla]"
                                                 << "Mi Tabla]";
    QTest::newRow("StripBrackets sin cierre") << "StripBrackets"
                                              << "[Mi Tabla"
                                              << "Mi Tabl";

    // StripConnect keeps the characters before the arrow except the one just before it. In "TABLA
    // ->ORIGEN" the arrow is at index 6, so the result is its first 5 characters, TABLA.
    QTest::newRow("StripConnect con blanco") << "StripConnect"
                                             << "TABLA ->ORIGEN"
                                             << "TABLA";
    QTest::newRow("StripConnect pegado") << "StripConnect"
                                         << "TABLA->ORIGEN"
                                         << "TABL";
    QTest::newRow("StripConnect sin flecha") << "StripConnect"
                                             << "TABLA"
                                             << "TABLA";

    // StripFileName keeps the text before the last slash or backslash, either kind counting. With
    // no separator, or with one only at the start, the result is empty.
    QTest::newRow("StripFileName barra invertida") << "StripFileName"
                                                   << "C:\\VL\\Datos\\base.mdb"
                                                   << "C:\\VL\\Datos";
    QTest::newRow("StripFileName barra") << "StripFileName"
                                         << "/srv/vl/base.db"
                                         << "/srv/vl";
    QTest::newRow("StripFileName mezcladas") << "StripFileName"
                                             << "C:\\VL/Datos\\base.mdb"
                                             << "C:\\VL/Datos";
    QTest::newRow("StripFileName sin carpeta") << "StripFileName"
                                               << "base.mdb"
                                               << "";
    QTest::newRow("StripFileName raiz") << "StripFileName"
                                        << "\\base.mdb"
                                        << "";
}

void TstLiterales::nombres() {
    QFETCH(QString, operacion);
    QFETCH(QString, nombre);
    QFETCH(QString, resultado);
    QString r;
    // The operacion column picks the helper by name, and any name other than the first three calls
    // StripFileName.
    if (operacion == u"AddBrackets")
        r = DB_Dll::AddBrackets(nombre);
    else if (operacion == u"StripBrackets")
        r = DB_Dll::StripBrackets(nombre);
    else if (operacion == u"StripConnect")
        r = DB_Dll::StripConnect(nombre);
    else
        r = DB_Dll::StripFileName(nombre);
    QCOMPARE(r, resultado);
}

void TstLiterales::stripOwnerGuardaElNombre() {
    // StripOwner returns the text after the first dot and leaves that same text in the argument.
    QString nombre = QStringLiteral("dbo.MA_CUENTAS");
    QCOMPARE(DB_Dll::StripOwner(nombre), QStringLiteral("MA_CUENTAS"));
    QCOMPARE(nombre, QStringLiteral("MA_CUENTAS"));

    // Only the first part is removed, so a three-part name keeps its owner.
    nombre = QStringLiteral("BASE.dbo.MA_CUENTAS");
    QCOMPARE(DB_Dll::StripOwner(nombre), QStringLiteral("dbo.MA_CUENTAS"));
    QCOMPARE(nombre, QStringLiteral("dbo.MA_CUENTAS"));

    // A name without a dot comes back unchanged.
    nombre = QStringLiteral("MA_CUENTAS");
    QCOMPARE(DB_Dll::StripOwner(nombre), QStringLiteral("MA_CUENTAS"));
}

void TstLiterales::stSTF_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("parte");
    QTest::addColumn<QString>("resultado");
    QTest::addColumn<QString>("nombreDespues");

    // With parte true stSTF returns the text after the first dot, and with false the text before
    // it; either way a one-dot name is left as it was.
    QTest::newRow("tras el punto") << "dbo.MA_CUENTAS" << true << "MA_CUENTAS"
                                   << "dbo.MA_CUENTAS";
    QTest::newRow("antes del punto") << "dbo.MA_CUENTAS" << false << "dbo"
                                     << "dbo.MA_CUENTAS";
    QTest::newRow("sin punto, la parte") << "MA_CUENTAS" << true << "MA_CUENTAS"
                                         << "MA_CUENTAS";
    // With two dots the name itself loses its first part, and both settings of parte return the
    // remainder.
    QTest::newRow("dos puntos quita el primero") << "BASE.dbo.MA_CUENTAS" << false << "dbo.MA_CUENTAS"
                                                 << "dbo.MA_CUENTAS";
    QTest::newRow("dos puntos con parte") << "BASE.dbo.MA_CUENTAS" << true << "dbo.MA_CUENTAS"
                                          << "dbo.MA_CUENTAS";
}

void TstLiterales::stSTF() {
    QFETCH(QString, nombre);
    QFETCH(bool, parte);
    QFETCH(QString, resultado);
    QFETCH(QString, nombreDespues);
    QCOMPARE(DB_Dll::stSTF(nombre, parte), resultado);
    // The argument is checked after the call because stSTF may rewrite it.
    QCOMPARE(nombre, nombreDespues);
}

void TstLiterales::argumentosNoValidos() {
    QString sinPunto = QStringLiteral("MA_CUENTAS");
    // Asking for the part before a dot that is not there raises ErrorVB.
    QVERIFY_THROWS_EXCEPTION(ErrorVB, DB_Dll::stSTF(sinPunto, false));
    // With the arrow at index 0 StripConnect raises ErrorVB, while "T->ORIGEN", with the arrow at
    // index 1, gives an empty string.
    QVERIFY_THROWS_EXCEPTION(ErrorVB, DB_Dll::StripConnect(QStringLiteral("->ORIGEN")));
    QCOMPARE(DB_Dll::StripConnect(QStringLiteral("T->ORIGEN")), QString());
}

QTEST_GUILESS_MAIN(TstLiterales)
#include "tst_literales.moc"
