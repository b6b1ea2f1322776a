#include "BaseNumeracion.h"
#include "BasePrueba.h"
#include "DB_Dll.h"
#include "NumeracionAsientos.h"
#include "OperadorGuion.h"
#include "Reloj.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace BaseNumeracion;

// The register type of a document type and the next entry number of a month, period and
// register type.
class TstNumeracionAsientos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tipoDeRegistro_data();
    void tipoDeRegistro();
    void numeroDeAsiento_data();
    void numeroDeAsiento();
    void fallaInformada_data() { BasePrueba::FilasPorMotor(); }
    void fallaInformada();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    QTemporaryDir temporal_;
};

void TstNumeracionAsientos::initTestCase() {
    qputenv("TMPDIR", temporal_.path().toUtf8());
    ConexionPrincipal().setArchivoErrores(temporal_.filePath(QStringLiteral("VLERR.LOG")));
    Reloj::Fijar(QDateTime(QDate(2024, 7, 15), QTime(9, 41, 3)));
}

void TstNumeracionAsientos::tipoDeRegistro_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("registro");
    for (const QString& m : BasePrueba::Motores()) {
        Fila(m, "checkbooks") << m << "BONO"
                              << "CHEQ";
        Fila(m, "short code padded") << m << " FC "
                                     << "VTAS";
        Fila(m, "no sub-journal row") << m << "ZZ"
                                      << "    ";
        Fila(m, "sub-journal that does not exist") << m << "OP"
                                                   << "    ";
        Fila(m, "quote in the type") << m << "O'K"
                                     << "    ";
    }
}

void TstNumeracionAsientos::tipoDeRegistro() {
    QFETCH(QString, motor);
    QFETCH(QString, tipo);
    QFETCH(QString, registro);
    Preparar(motor);
    Ejecutar(QStringLiteral("DELETE FROM MA_SUBDIARIOSCOMPROBANTES WHERE TC = '  OP'"));
    Ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES ('  OP', 'NOEX')"));
    OperadorGuion operador;
    QCOMPARE(ObtieneTipoRegCont(tipo), registro);
    QVERIFY(operador.mostrados.isEmpty());
}

void TstNumeracionAsientos::numeroDeAsiento_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QStringList>("filas");
    QTest::addColumn<int>("numero");
    // entries of other months, periods and register types never count
    const QStringList ajenos{Asiento("BONO", "0009", "00000001", "X", 8, 2024, "CHEQ", 90),
                             Asiento("BONO", "0009", "00000002", "X", 7, 2023, "CHEQ", 80),
                             Asiento("BONO", "0009", "00000003", "X", 7, 2024, "VTAS", 70),
                             AsientoCosto(7, 2024, "VTAS", 42), AsientoCosto(8, 2024, "CHEQ", 42)};
    const QString a41 = Asiento("BONO", "0001", "00000001", "X", 7, 2024, "CHEQ", 41);
    for (const QString& m : BasePrueba::Motores()) {
        Fila(m, "no entries yet") << m << "CHEQ" << ajenos << 1;
        Fila(m, "highest plus one") << m << "CHEQ" << ajenos + QStringList{a41} << 42;
        Fila(m, "taken by a cost-centre entry")
            << m << "CHEQ"
            << ajenos + QStringList{a41, AsientoCosto(7, 2024, "CHEQ", 42), AsientoCosto(7, 2024, "CHEQ", 57)}
            << 58;
        Fila(m, "cost-centre entries that do not collide")
            << m << "CHEQ" << ajenos + QStringList{a41, AsientoCosto(7, 2024, "CHEQ", 57)} << 42;
        Fila(m, "register type trimmed") << m << " CHEQ " << ajenos + QStringList{a41} << 42;
        Fila(m, "no register type: the entries without one")
            << m << "    "
            << ajenos + QStringList{a41, Asiento("BONO", "0002", "00000001", "X", 7, 2024, "", 12),
                                    Asiento("BONO", "0002", "00000002", "X", 7, 2024,
                                            QChar(0xFF) + QStringLiteral("RS"), 15)}
            << 16;
        Fila(m, "quote in the register type") << m << "CH'Q" << ajenos + QStringList{a41} << 1;
    }
}

void TstNumeracionAsientos::numeroDeAsiento() {
    QFETCH(QString, motor);
    QFETCH(QString, registro);
    QFETCH(QStringList, filas);
    QFETCH(int, numero);
    Preparar(motor);
    EjecutarTodas(filas);
    OperadorGuion operador;
    QCOMPARE(ValidaTCRegistraciones(7, 2024, registro), numero);
    QVERIFY(operador.mostrados.isEmpty());
}

// A failure is reported under the operation's name; abandoning it returns the number reached.
void TstNumeracionAsientos::fallaInformada() {
    QFETCH(QString, motor);
    Preparar(motor);
    Ejecutar(Asiento("BONO", "0001", "00000001", "X", 7, 2024, "CHEQ", 41));
    QSqlQuery q(ConexionPrincipal().Base());
    QVERIFY(q.exec(QStringLiteral("ALTER TABLE MV_ASIENTOSCCOSTO RENAME TO MV_ASIENTOSCCOSTO_FUERA")));
    OperadorGuion operador;
    operador.respuestas << Msg::Abort << Msg::Abort;
    const qint32 numero = ValidaTCRegistraciones(7, 2024, QStringLiteral("CHEQ"));
    QVERIFY(q.exec(QStringLiteral("ALTER TABLE MV_ASIENTOSCCOSTO_FUERA RENAME TO MV_ASIENTOSCCOSTO")));
    QCOMPARE(numero, 42);
    QCOMPARE(operador.mostrados.size(), 2);
    QVERIFY(operador.mostrados[0].titulo.contains(QLatin1String(" - AbrirRecordset ")));
    QVERIFY(operador.mostrados[1].titulo.contains(QLatin1String(" - ValidaTCRegistraciones ")));
}

QTEST_GUILESS_MAIN(TstNumeracionAsientos)
#include "tst_numeracion_asientos.moc"
