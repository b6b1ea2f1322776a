// `chequeras exportar`: the main window's list in a workbook, read back by another
// reader; the count of rows matches `listar`; wrong usage exits 2.
#include "BasePrueba.h"
#include "LectorLibro.h"
#include "ProgramaReal.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Salida = ResultadoPrograma;

Salida Correr(const QStringList& args) {
    return CorrerPrograma(QStringLiteral(CHEQUERAS_EJECUTABLE), args);
}
} // namespace

class TstExportar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportar_data() { BasePrueba::FilasPorMotor(); }
    void exportar();
    void malUso();
    void cleanupTestCase() { BasePrueba::Limpiar(); }

private:
    QTemporaryDir carpeta_;
};

void TstExportar::exportar() {
    QFETCH(QString, motor);
    const QString conexion = BasePrueba::NuevaBase(motor) + QStringLiteral(" @Usuario=ANA;");
    Salida r = Correr({"crear-base", "--demo", "--conexion", conexion});
    QVERIFY2(r.codigo == 0, qPrintable(r.errores));
    for (bool anuladas : {false, true}) {
        const QString ruta = carpeta_.filePath(QStringLiteral("lista.xlsx"));
        QStringList args{"exportar", "--xlsx", ruta, "--conexion", conexion};
        QStringList listar{"listar", "--conexion", conexion};
        if (anuladas) {
            args << "--anuladas";
            listar << "--anuladas";
        }
        r = Correr(args);
        QVERIFY2(r.codigo == 0, qPrintable(r.errores));
        // the progress went to standard error, nothing to standard output
        QVERIFY(r.salida.isEmpty());
        QVERIFY(r.errores.contains(QStringLiteral("chequeras exportadas a")));
        const int lineas = int(Correr(listar).salida.split(u'\n', Qt::SkipEmptyParts).size());
        QString error;
        const QJsonObject libro = LectorLibro::Leer(ruta, &error);
        QVERIFY2(!libro.isEmpty(), qPrintable(error));
        QCOMPARE(libro["filas"].toInt(), lineas); // header and one row per checkbook
        QCOMPARE(LectorLibro::Valor(libro, "A1").toString(), QStringLiteral("Nro Chequera"));
        QCOMPARE(LectorLibro::Valor(libro, "F1").toString(), QStringLiteral("UNITARIO"));
        QCOMPARE(LectorLibro::Celda(libro, "F2")["fmt"].toString(), QStringLiteral("#,##0.00"));
        QCOMPARE(LectorLibro::Celda(libro, "H2")["fmt"].toString(), QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(libro["columnas"].toInt(), anuladas ? 10 : 9);
    }
}

void TstExportar::malUso() {
    for (const QStringList& args : {QStringList{"exportar"}, QStringList{"exportar", "--xlsx"},
                                    QStringList{"exportar", "--xlsx", "a.xlsx", "otro"}})
        QCOMPARE(Correr(args).codigo, 2);
}

QTEST_MAIN(TstExportar)
#include "tst_exportar.moc"
