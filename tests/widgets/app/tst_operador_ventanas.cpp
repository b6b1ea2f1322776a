// The windows' operator, with its real dialogs opened offscreen and answered with keys:
// the save dialog proposes a name and remembers the folder last chosen.
#include "Modales.h"
#include "OperadorVentanas.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

class TstOperadorVentanas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void guardarRecuerdaLaCarpeta();

private:
    QTemporaryDir temporal_;
};

void TstOperadorVentanas::initTestCase() {
    qputenv("HOME", QFile::encodeName(temporal_.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(temporal_.path() + QStringLiteral("/config")));
    QVERIFY(QDir(temporal_.path()).mkpath(QStringLiteral("Documents")));
    QVERIFY(QDir(temporal_.path()).mkpath(QStringLiteral("planillas")));
}

// The first save dialog opens in the documents folder with the proposed name; a name typed
// without extension gets the filter's; the next dialog opens where the last one saved, and
// a cancelled one gives nothing and forgets nothing.
void TstOperadorVentanas::guardarRecuerdaLaCarpeta() {
    OperadorVentanas operador;
    const QString documentos = QDir(temporal_.path()).filePath(QStringLiteral("Documents"));
    const QString planillas = QDir(temporal_.path()).filePath(QStringLiteral("planillas"));
    struct Visto {
        QString titulo, carpeta, nombre;
    };
    QVector<Visto> vistos;
    auto responder = [&](const QString& escribir) {
        AlAparecerModal([&, escribir](QWidget* modal) {
            auto* d = qobject_cast<QFileDialog*>(modal);
            if (!d) return;
            auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            vistos.push_back(
                {d->windowTitle(), d->directory().absolutePath(), nombre ? nombre->text() : QString()});
            if (escribir.isEmpty() || !nombre) {
                QTest::keyClick(d, Qt::Key_Escape);
                return;
            }
            nombre->setText(escribir);
            QTest::keyClick(nombre, Qt::Key_Return);
        });
    };
    const QString filtro = QStringLiteral("Libro de Excel|*.xlsx");

    responder(QDir(planillas).filePath(QStringLiteral("marzo")));
    std::optional<QString> r = operador.ElegirArchivo(QStringLiteral("Exportar a Excel"), filtro, false,
                                                      QStringLiteral("Chequeras_20260309.xlsx"));
    QCOMPARE(vistos.size(), 1);
    QCOMPARE(vistos[0].titulo, QStringLiteral("Exportar a Excel"));
    QCOMPARE(vistos[0].carpeta, documentos);
    QCOMPARE(vistos[0].nombre, QStringLiteral("Chequeras_20260309.xlsx"));
    QCOMPARE(r.value_or(QString()), QDir(planillas).filePath(QStringLiteral("marzo.xlsx")));

    responder(QString());
    r = operador.ElegirArchivo(QStringLiteral("Exportar a Excel"), filtro, false,
                               QStringLiteral("Chequeras_20260310.xlsx"));
    QVERIFY(!r);
    QCOMPARE(vistos.size(), 2);
    QCOMPARE(vistos[1].carpeta, planillas);
    QCOMPARE(vistos[1].nombre, QStringLiteral("Chequeras_20260310.xlsx"));

    // kept for the next run of the program, not only in this one
    QCOMPARE(OperadorVentanas::CarpetaRecordada(), planillas);
    QVERIFY(QFile::exists(OperadorVentanas::ArchivoCarpetas()));
}

QTEST_MAIN(TstOperadorVentanas)
#include "tst_operador_ventanas.moc"
