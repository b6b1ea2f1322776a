// The table writer of the command line: each value as tsv/csv text and as a JSON literal, and whole
// tables in the three formats read back by a standard parser.
#include "Moneda.h"
#include "SalidaTabla.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

Q_DECLARE_METATYPE(Celda)

class TstSalidaTabla : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void celdas_data();
    void celdas();
    void formatos_data();
    void formatos();
    void separados_data();
    void separados();
    void json();
};

void TstSalidaTabla::celdas_data() {
    QTest::addColumn<Celda>("celda");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("json");
    QTest::newRow("nulo") << Celda() << ""
                          << "null";
    QTest::newRow("texto") << Celda("ESCUELA") << "ESCUELA"
                           << "\"ESCUELA\"";
    QTest::newRow("texto vacio") << Celda(QString()) << ""
                                 << "\"\"";
    QTest::newRow("comillas y barra") << Celda("a \"b\" \\ c") << "a \"b\" \\ c"
                                      << "\"a \\\"b\\\" \\\\ c\"";
    QTest::newRow("acentos") << Celda("Año ñandú") << "Año ñandú"
                             << "\"Año ñandú\"";
    QTest::newRow("entero") << Celda(qint64(12)) << "12"
                            << "12";
    QTest::newRow("negativo") << Celda(-5) << "-5"
                              << "-5";
    QTest::newRow("entero grande") << Celda(qint64(9007199254740993)) << "9007199254740993"
                                   << "9007199254740993";
    QTest::newRow("importe") << Celda(Moneda::DesdeDiezmilesimos(255000)) << "25.50"
                             << "25.50";
    QTest::newRow("importe redondeado") << Celda(Moneda::DesdeDiezmilesimos(1250)) << "0.13"
                                        << "0.13";
    QTest::newRow("importe negativo") << Celda(Moneda::DesdeEntero(-1000)) << "-1000.00"
                                      << "-1000.00";
    QTest::newRow("fecha") << Celda(QDate(2024, 7, 15)) << "15/07/2024"
                           << "\"2024-07-15\"";
    QTest::newRow("fecha invalida") << Celda(QDate()) << ""
                                    << "null";
    QTest::newRow("verdadero") << Celda(true) << "1"
                               << "true";
    QTest::newRow("falso") << Celda(false) << "0"
                           << "false";
}

// tsv and csv show a value as the list always did; json keeps its type.
void TstSalidaTabla::celdas() {
    QFETCH(Celda, celda);
    QFETCH(QString, texto);
    QFETCH(QString, json);
    QCOMPARE(celda.texto(), texto);
    QCOMPARE(celda.json(), json);
    // every literal is one a JSON parser reads back
    QJsonParseError error{};
    QJsonDocument::fromJson(QByteArray("[") + json.toUtf8() + ']', &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
}

void TstSalidaTabla::formatos_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("formato"); // -1: refused
    QTest::newRow("tsv") << "tsv" << int(FormatoSalida::Tsv);
    QTest::newRow("csv") << "csv" << int(FormatoSalida::Csv);
    QTest::newRow("json") << "json" << int(FormatoSalida::Json);
    QTest::newRow("mayusculas") << "JSON" << -1;
    QTest::newRow("vacio") << "" << -1;
    QTest::newRow("otro") << "xml" << -1;
    QTest::newRow("con espacio") << "csv " << -1;
}

void TstSalidaTabla::formatos() {
    QFETCH(QString, texto);
    QFETCH(int, formato);
    const std::optional<FormatoSalida> leido = LeerFormatoSalida(texto);
    QCOMPARE(leido ? int(*leido) : -1, formato);
}

namespace {

QString escribir(const TablaSalida& tabla, FormatoSalida formato) {
    QString texto;
    QTextStream salida(&texto);
    EscribirTabla(salida, tabla, formato);
    return texto;
}

// A description with a comma and quotes, one with a tab and a line break, and a null.
TablaSalida tablaDificil() {
    return {{"Nro", "Descripcion", "TOTAL"},
            {{qint64(1), "CLUB \"EL, CENTRO\"", Moneda::DesdeEntero(255)},
             {qint64(2), "uno\tdos\ntres", Celda()},
             {qint64(3), Celda(), Moneda::DesdeDiezmilesimos(5)}}};
}

} // namespace

void TstSalidaTabla::separados_data() {
    QTest::addColumn<int>("formato");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("tsv") << int(FormatoSalida::Tsv)
                         << "Nro\tDescripcion\tTOTAL\n"
                            "1\tCLUB \"EL, CENTRO\"\t255.00\n"
                            "2\tuno dos tres\t\n"
                            "3\t\t0.00\n";
    QTest::newRow("csv") << int(FormatoSalida::Csv)
                         << "Nro,Descripcion,TOTAL\r\n"
                            "1,\"CLUB \"\"EL, CENTRO\"\"\",255.00\r\n"
                            "2,\"uno\tdos\ntres\",\r\n"
                            "3,,0.00\r\n";
}

// tsv: one line per row, whatever the values hold; csv: RFC 4180, a value quoted only when it must be.
void TstSalidaTabla::separados() {
    QFETCH(int, formato);
    QFETCH(QString, esperado);
    QCOMPARE(escribir(tablaDificil(), FormatoSalida(formato)), esperado);
}

// An array of objects keyed by the header: numbers, strings, null, ISO dates and flags as JSON types.
void TstSalidaTabla::json() {
    TablaSalida tabla = tablaDificil();
    tabla.columnas << "FECHA"
                   << "ANULADO";
    tabla.filas[0] << QDate(2024, 2, 1) << true;
    tabla.filas[1] << QDate() << false;
    tabla.filas[2] << Celda() << Celda();
    QJsonParseError error{};
    const QJsonDocument documento =
        QJsonDocument::fromJson(escribir(tabla, FormatoSalida::Json).toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray filas = documento.array();
    QCOMPARE(filas.size(), 3);
    const QJsonObject primera = filas[0].toObject();
    QCOMPARE(primera.keys(), (QStringList{"ANULADO", "Descripcion", "FECHA", "Nro", "TOTAL"}));
    QVERIFY(primera["Nro"].isDouble());
    QCOMPARE(primera["Nro"].toInt(), 1);
    QCOMPARE(primera["Descripcion"].toString(), QStringLiteral("CLUB \"EL, CENTRO\""));
    QVERIFY(primera["TOTAL"].isDouble());
    QCOMPARE(primera["TOTAL"].toDouble(), 255.0);
    QCOMPARE(primera["FECHA"].toString(), QStringLiteral("2024-02-01"));
    QCOMPARE(primera["ANULADO"], QJsonValue(true));
    const QJsonObject segunda = filas[1].toObject();
    QCOMPARE(segunda["Descripcion"].toString(), QStringLiteral("uno\tdos\ntres"));
    QVERIFY(segunda["TOTAL"].isNull());
    QVERIFY(segunda["FECHA"].isNull());
    QCOMPARE(segunda["ANULADO"], QJsonValue(false));
    QCOMPARE(filas[2].toObject()["TOTAL"].toDouble(), 0.0);
    // no rows: still an array
    const QJsonDocument vacio =
        QJsonDocument::fromJson(escribir({{"Nro"}, {}}, FormatoSalida::Json).toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(vacio.isArray() && vacio.array().isEmpty());
}

QTEST_GUILESS_MAIN(TstSalidaTabla)
#include "tst_salida_tabla.moc"
