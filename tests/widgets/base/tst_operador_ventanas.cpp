// The windows' operator, with its real dialogs opened offscreen and answered with keys:
// Qt's buttons speak the user's language (Spanish by default), a dialog without a title
// of its own takes the caption of the window under it, and the save dialog proposes a
// name and remembers the folder last chosen.
#include "CarpetasPrueba.h"
#include "Modales.h"
#include "OperadorVentanas.h"
#include "Traducciones.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TstOperadorVentanas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void guardarRecuerdaLaCarpeta();
    void botonesEnElIdioma_data();
    void botonesEnElIdioma();
    void tituloDeLaVentana_data();
    void tituloDeLaVentana();
    void cleanupTestCase() { InstalarTraducciones(QLocale(QLocale::Spanish)); }

private:
    QTemporaryDir temporal_;
};

void TstOperadorVentanas::initTestCase() {
    QVERIFY(QDir(AislarCarpetas(temporal_.path()).home()).mkpath(QStringLiteral("Documents")));
    QVERIFY(QDir(temporal_.path()).mkpath(QStringLiteral("planillas")));
}

// The first save dialog opens in the documents folder with the proposed name; a name typed
// without extension gets the filter's; the next dialog opens where the last one saved, and
// a cancelled one gives nothing and forgets nothing.
void TstOperadorVentanas::guardarRecuerdaLaCarpeta() {
    OperadorVentanas operador;
    const QString documentos =
        QDir(CarpetasPrueba{temporal_.path()}.home()).filePath(QStringLiteral("Documents"));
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

void TstOperadorVentanas::botonesEnElIdioma_data() {
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("idioma");
    QTest::addColumn<QStringList>("botones"); // abort/retry/ignore, then yes/no
    const QStringList espanol{"Interrumpir", "Reintentar", "Ignorar", "Sí", "No"};
    QTest::newRow("sin idioma (C)") << "C"
                                    << "es_ES" << espanol;
    QTest::newRow("español de Argentina") << "es_AR"
                                          << "es_ES" << espanol;
    QTest::newRow("sin traducción de Qt") << "gn_PY"
                                          << "es_ES" << espanol;
    QTest::newRow("portugués de Brasil")
        << "pt_BR"
        << "pt_BR" << QStringList{"Cancelar", "Repetir", "Ignorar", "Sim", "Não"};
}

// The buttons of the real message boxes in the language loaded for the locale.
void TstOperadorVentanas::botonesEnElIdioma() {
    QFETCH(QString, local);
    QFETCH(QString, idioma);
    QFETCH(QStringList, botones);
    QCOMPARE(InstalarTraducciones(QLocale(local)), idioma);
    OperadorVentanas operador;
    QStringList vistos;
    auto leer = [&](Msg::Respuesta respuesta) {
        AlAparecerModal([&, respuesta](QWidget* modal) {
            auto* caja = qobject_cast<QMessageBox*>(modal);
            if (!caja) return;
            for (QAbstractButton* b : caja->buttons())
                if (caja->buttonRole(b) != QMessageBox::InvalidRole) vistos << b->text().remove(u'&');
            caja->button(respuesta == Msg::Ignore ? QMessageBox::Ignore : QMessageBox::No)->click();
        });
    };
    leer(Msg::Ignore);
    QCOMPARE(
        operador.Mensaje(QStringLiteral("Error"), Msg::AbortRetryIgnore | Msg::Critical, QStringLiteral("T")),
        Msg::Ignore);
    leer(Msg::No);
    QCOMPARE(operador.Mensaje(QStringLiteral("¿Seguro?"), Msg::YesNo | Msg::Question, QStringLiteral("T")),
             Msg::No);
    std::sort(vistos.begin(), vistos.end());
    QStringList esperados = botones;
    std::sort(esperados.begin(), esperados.end());
    QCOMPARE(vistos, esperados);
}

void TstOperadorVentanas::tituloDeLaVentana_data() {
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("conVentana");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("el suyo") << "Aviso al Usuario" << true << "Aviso al Usuario";
    QTest::newRow("sin titulo, la ventana debajo") << "" << true << "Impresión de Chequeras";
    QTest::newRow("sin titulo ni ventana, el programa") << "" << false << "Pradelo (Chequeras)";
}

// A message without a title of its own is titled with the caption of the window under it,
// never with the executable's name.
void TstOperadorVentanas::tituloDeLaVentana() {
    QFETCH(QString, titulo);
    QFETCH(bool, conVentana);
    QFETCH(QString, mostrado);
    QDialog ventana;
    ventana.setWindowTitle(QStringLiteral("Impresión de Chequeras"));
    if (conVentana) {
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        ventana.activateWindow();
    }
    OperadorVentanas operador;
    QString visto;
    AlAparecerModal([&](QWidget* modal) {
        visto = modal->windowTitle();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    operador.Mensaje(QStringLiteral("No puede modificar una Chequera, debe anularla"), Msg::OkOnly, titulo);
    QCOMPARE(visto, mostrado);
}

QTEST_MAIN(TstOperadorVentanas)
#include "tst_operador_ventanas.moc"
