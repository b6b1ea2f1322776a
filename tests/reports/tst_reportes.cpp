#include "BasePrueba.h"
#include "ChequerasPrueba.h"
#include "DB_Dll.h"
#include "DatosReporte.h"
#include "DibujoReportes.h"
#include "ErrorVB.h"
#include "GeneradorReportesPdf.h"
#include "OperadorGuion.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The two reports as their readers see them: the voucher sheets rasterised and read back by
// a bar-code reader, the certificates' text extracted from the PDF.
class TstReportes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void vales_data() { BasePrueba::FilasPorMotor(); }
    void vales();
    void constancias_data() { BasePrueba::FilasPorMotor(); }
    void constancias();
    void rehusos_data() { BasePrueba::FilasPorMotor(); }
    void rehusos();
    void tandas_data() { BasePrueba::FilasPorMotor(); }
    void tandas();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    // Runs a tool of the machine and returns its standard output.
    static QString correr(const QString& programa, const QStringList& argumentos);
    QTemporaryDir dir_;
};

QString TstReportes::correr(const QString& programa, const QStringList& argumentos) {
    const QString ruta = QStandardPaths::findExecutable(programa);
    if (ruta.isEmpty()) qFatal("falta %s (bash tools/dependencias.sh lo instala)", qPrintable(programa));
    QProcess p;
    p.start(ruta, argumentos);
    if (!p.waitForFinished(-1)) qFatal("%s no terminó", qPrintable(programa));
    return QString::fromUtf8(p.readAllStandardOutput());
}

void TstReportes::initTestCase() {
    QVERIFY(dir_.isValid());
}

void TstReportes::vales() {
    QFETCH(QString, motor);
    OperadorGuion op;
    ChequerasPrueba::Preparar(motor);
    // neighbours that must stay off the sheets: one outside the formula, one annulled inside it
    QCOMPARE(ChequerasPrueba::Emitir(6, 2, 499), QString());
    QCOMPARE(ChequerasPrueba::Emitir(7, 12, 501), QString());
    QCOMPARE(ChequerasPrueba::Emitir(8, 3, 513), QString());
    ChequerasPrueba::Ejecutar(QStringLiteral("UPDATE V_MV_ZEDRA SET ANULADO = 1 WHERE IDBONO = 8"));
    const QStringList guardados =
        ChequerasPrueba::Columna(QStringLiteral("SELECT EAN13 FROM V_MV_ZEDRA_DETALLE WHERE IDBONO = 7"));
    QCOMPARE(guardados.size(), 12);

    const QString pdf = dir_.filePath(motor + QStringLiteral("_vales.pdf"));
    GeneradorReportesPdf m(pdf);
    QVERIFY(m.ImprimirReporte(QStringLiteral("V_MV_ZEDRA_DETALLES"), {},
                              QStringLiteral("{V_MV_ZEDRA.idbono} >=7 AND {V_MV_ZEDRA.idbono} <=8"),
                              QString(), {}));
    QCOMPARE(m.Impresiones.size(), 1);
    QCOMPARE(m.Impresiones[0].paginas, 2); // ten vouchers a sheet

    const QString prefijo = dir_.filePath(motor + QStringLiteral("_vales"));
    correr(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                        QStringLiteral("-gray"), pdf, prefijo});
    QStringList leidos;
    for (const QString& png :
         QDir(dir_.path()).entryList({motor + QStringLiteral("_vales*.png")}, QDir::Files))
        leidos << correr(QStringLiteral("zbarimg"),
                         {QStringLiteral("-q"), QStringLiteral("--raw"), dir_.filePath(png)})
                      .split(u'\n', Qt::SkipEmptyParts);
    for (QString& l : leidos)
        l = l.trimmed();
    leidos.sort();
    QStringList esperados = guardados;
    esperados.sort();
    QCOMPARE(leidos, esperados);

    // the human-readable digits and the voucher's data are on the sheet too
    const QString texto =
        correr(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(texto.contains(QStringLiteral("00000501")));
    QVERIFY(texto.contains(QStringLiteral("$ 25,00")));
    QVERIFY(texto.contains(QStringLiteral("KIOSCO LA ESQUINA")));
    QVERIFY(texto.contains(QStringLiteral("Distribuidora La Cumbre S.R.L.")));
    QVERIFY2(!texto.contains(QStringLiteral("00000499")), "a voucher of another checkbook was printed");
    QVERIFY2(!texto.contains(QStringLiteral("00000513")), "a voucher of an annulled checkbook was printed");
}

void TstReportes::constancias() {
    QFETCH(QString, motor);
    OperadorGuion op;
    ChequerasPrueba::Preparar(motor);
    QCOMPARE(ChequerasPrueba::Emitir(3, 4, 100), QString());
    QCOMPARE(ChequerasPrueba::Emitir(4, 4, 104), QString());
    QCOMPARE(ChequerasPrueba::Emitir(5, 4, 108), QString());
    ChequerasPrueba::Ejecutar(QStringLiteral("UPDATE V_MV_ZEDRA SET IMPRESO = 1 WHERE IDBONO IN (3, 5)"));
    // a printed checkbook annulled afterwards keeps its certificate, stamped
    ChequerasPrueba::Ejecutar(QStringLiteral("UPDATE V_MV_ZEDRA SET ANULADO = 1 WHERE IDBONO = 5"));

    const QString pdf = dir_.filePath(motor + QStringLiteral("_constancias.pdf"));
    GeneradorReportesPdf m(pdf);
    // a company name with a quote in it: the text is taken between the first and the last quote
    const QStringList textos = {QStringLiteral("NombreEmpresa = 'Almacén O'Higgins S.A.'"),
                                QStringLiteral("Direccion = 'Av. Libertad 1234 2B'"),
                                QStringLiteral("Localidad = 'Tandil'"), QString()};
    m.ImprimirReporte(QStringLiteral("V_MV_ZEDRA_CONSTANCIA"), {},
                      QStringLiteral("{V_MV_ZEDRA.impreso} = true  AND {V_MV_ZEDRA.IDBONO} >=3 AND "
                                     "{V_MV_ZEDRA.IDBONO} <=5"),
                      QString(), textos);
    QCOMPARE(m.Impresiones.at(0).paginas, 2); // one page per printed checkbook
    const QString texto = correr(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char* t :
         {"Almacén O'Higgins S.A.", "Av. Libertad 1234 2B", "Tandil", "Chequera N° 00000003",
          "Chequera N° 00000005", "KIOSCO LA ESQUINA", "$ 100,00", "$ 25,00", "00000100", "00000103"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    QVERIFY(!texto.contains(QStringLiteral("Chequera N° 00000004")));
    // the stamp is drawn at a slant, which the text extraction skips: its row says so
    const DatosReporte datos = Reportes::Cargar(ConexionPrincipal(), QStringLiteral("V_MV_ZEDRA_CONSTANCIA"),
                                                m.Impresiones.at(0).formula, textos);
    QCOMPARE(datos.Chequeras.size(), 2);
    QVERIFY(!datos.Chequeras[0].Anulado);
    QVERIFY(datos.Chequeras[1].Anulado);

    // a range without printed checkbooks: one page that says so
    m.ImprimirReporte(QStringLiteral("V_MV_ZEDRA_CONSTANCIA"), {},
                      QStringLiteral("{V_MV_ZEDRA.impreso} = true  AND {V_MV_ZEDRA.IDBONO} >=4 AND "
                                     "{V_MV_ZEDRA.IDBONO} <=4"),
                      QString(), textos);
    QCOMPARE(m.Impresiones.at(1).paginas, 1);
    QVERIFY(correr(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                .contains(QStringLiteral("No hay chequeras impresas")));
}

// What the engine refuses never reaches the database nor leaves a file behind.
void TstReportes::rehusos() {
    QFETCH(QString, motor);
    OperadorGuion op;
    ChequerasPrueba::Preparar(motor);
    QCOMPARE(ChequerasPrueba::Emitir(9, 2, 700), QString());
    const QString pdf = dir_.filePath(motor + QStringLiteral("_rehusado.pdf"));
    GeneradorReportesPdf m(pdf);
    const QPair<QString, QString> casos[] = {
        {QStringLiteral("V_MV_ZEDRA_OTRO"), QStringLiteral("{V_MV_ZEDRA.IDBONO} = 9")},
        {QStringLiteral("V_MV_ZEDRA_DETALLES"),
         QStringLiteral("{V_MV_ZEDRA.IDBONO} = 9; DELETE FROM V_MV_ZEDRA")},
        {QStringLiteral("V_MV_ZEDRA_DETALLES"), QStringLiteral("{V_MV_ZEDRA.NOEXISTE} = 9")},
        {QStringLiteral("V_MV_ZEDRA_CONSTANCIA"), QStringLiteral("{MA_CUENTAS.IDBONO} = 9")},
    };
    for (const auto& [reporte, formula] : casos) {
        QVERIFY_THROWS_EXCEPTION(ErrorVB, m.ImprimirReporte(reporte, {}, formula, QString(), {}));
        QVERIFY2(!QFile::exists(pdf), qPrintable(formula));
    }
    QVERIFY(op.mostrados.isEmpty());
    QCOMPARE(ChequerasPrueba::Columna(QStringLiteral("SELECT IDBONO FROM V_MV_ZEDRA")), QStringList{"9"});
    // a report that fails midway (a damaged bar code on its second sheet) leaves the file that
    // was at the path as it was, and nothing beside it
    QCOMPARE(ChequerasPrueba::Emitir(10, 12, 800), QString());
    ChequerasPrueba::Ejecutar(
        QStringLiteral("UPDATE V_MV_ZEDRA_DETALLE SET EAN13 = 'X1' WHERE NUMERO = 811"));
    const QDir carpeta(dir_.filePath(motor + QStringLiteral("_a_medias")));
    QVERIFY(QDir().mkpath(carpeta.path()));
    QFile previo(carpeta.filePath(QStringLiteral("vales.pdf")));
    QVERIFY(previo.open(QIODevice::WriteOnly));
    previo.write("el reporte de ayer");
    previo.close();
    GeneradorReportesPdf aMedias(previo.fileName());
    QVERIFY_THROWS_EXCEPTION(ErrorVB, aMedias.ImprimirReporte(QStringLiteral("V_MV_ZEDRA_DETALLES"), {},
                                                              QStringLiteral("{V_MV_ZEDRA.IDBONO} = 10"),
                                                              QString(), {}));
    QVERIFY(previo.open(QIODevice::ReadOnly));
    QCOMPARE(previo.readAll(), QByteArray("el reporte de ayer"));
    QCOMPARE(carpeta.entryList(QDir::Files | QDir::Hidden), QStringList{"vales.pdf"});
    QVERIFY(aMedias.Impresiones.isEmpty());
    // and a file that cannot be written is an error, not a silent success
    GeneradorReportesPdf sinCarpeta(dir_.filePath(QStringLiteral("no/existe/vales.pdf")));
    QVERIFY_THROWS_EXCEPTION(ErrorVB, sinCarpeta.ImprimirReporte(QStringLiteral("V_MV_ZEDRA_DETALLES"), {},
                                                                 QStringLiteral("{V_MV_ZEDRA.IDBONO} = 9"),
                                                                 QString(), {}));
}

// The vouchers are read a chunk at a time: chunk edges inside a checkbook, between two and
// beside an annulled voucher neither skip nor repeat one, on the sheets or in the rows read.
void TstReportes::tandas() {
    QFETCH(QString, motor);
    OperadorGuion op;
    ChequerasPrueba::Preparar(motor);
    QCOMPARE(ChequerasPrueba::Emitir(21, 10, 600), QString());
    QCOMPARE(ChequerasPrueba::Emitir(22, 9, 610), QString());
    QCOMPARE(ChequerasPrueba::Emitir(23, 5, 619), QString());
    ChequerasPrueba::Ejecutar(QStringLiteral("UPDATE V_MV_ZEDRA_DETALLE SET ANULADO = 1 WHERE NUMERO = 614"));
    QStringList esperados;
    for (int n = 600; n <= 623; ++n)
        if (n != 614) esperados << QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));

    DatosReporte datos =
        Reportes::Cargar(ConexionPrincipal(), QStringLiteral("V_MV_ZEDRA_DETALLES"),
                         QStringLiteral("{V_MV_ZEDRA.idbono} >=21 AND {V_MV_ZEDRA.idbono} <=25"), {});
    QCOMPARE(datos.Vales.Cantidad, qint64(esperados.size()));
    for (const int tanda : {1, 7, 9, 23, 2000}) {
        datos.Vales.Tanda = tanda;
        CursorVales cursor(datos.Vales);
        QStringList leidos;
        QString cliente;
        for (QVector<ValeReporte> t = cursor.Siguientes(); !t.isEmpty(); t = cursor.Siguientes())
            for (const ValeReporte& v : t) {
                leidos << QStringLiteral("%1").arg(v.Numero, 8, 10, QLatin1Char('0'));
                // what the checkbook gives its vouchers reaches each of them
                QCOMPARE(v.Chequera, v.Numero < 610 ? 21 : v.Numero < 619 ? 22 : 23);
                QCOMPARE(v.Unitario, Moneda::Leer(QStringLiteral("25")).value());
                QVERIFY(!v.Cuenta.isEmpty());
            }
        QCOMPARE(leidos, esperados);
    }

    // on the sheets: every voucher once, three sheets of ten
    datos.Vales.Tanda = 7;
    const QString pdf = dir_.filePath(motor + QStringLiteral("_tandas.pdf"));
    QCOMPARE(Reportes::EscribirPdf(pdf, datos), 3);
    const QString texto = correr(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QStringList impresos;
    const QRegularExpression numero(QStringLiteral("\\b0000(06\\d\\d)\\b"));
    for (auto it = numero.globalMatch(texto); it.hasNext();)
        impresos << it.next().captured(0);
    QCOMPARE(impresos, esperados);

    // a voucher annulled and a checkbook issued into the range while the report is out: the
    // count is the same, but the sheets would hold a checkbook that is not marked printed and lack
    // a voucher the pages were numbered for, so nothing is written
    ChequerasPrueba::Ejecutar(QStringLiteral("UPDATE V_MV_ZEDRA_DETALLE SET ANULADO = 1 WHERE NUMERO = 620"));
    QCOMPARE(ChequerasPrueba::Emitir(24, 1, 700), QString());
    const QString cambiado = dir_.filePath(motor + QStringLiteral("_cambiado.pdf"));
    QVERIFY_THROWS_EXCEPTION(ErrorVB, Reportes::EscribirPdf(cambiado, datos));
    QVERIFY(!QFile::exists(cambiado));
}

// The reports draw text, which needs a GUI application (offscreen in the tests).
QTEST_MAIN(TstReportes)
#include "tst_reportes.moc"
