#include "PendientesVentana.h"

#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "ErrorVB.h"
#include "GeneradorReportesPdf.h"
#include "Operador.h"
#include "PendientesSalida.h"
#include "Reloj.h"
#include "VestirVentana.h"
#include "VlDbGrid.h"
#include "ui_PendientesVentana.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

const QString kTitulo = QStringLiteral("Vales pendientes");

void avisar(const QString& texto) {
    OperadorActual().Mensaje(texto, Msg::OkOnly | Msg::Exclamation, kTitulo);
}

} // namespace

PendientesVentana::PendientesVentana(QWidget* parent) : QDialog(parent), ui(new Ui::PendientesVentana) {
    ui->setupUi(this);
    VestirVentana(this);
    ui->txtFecha->setDate(Reloj::Hoy());
    // Enter computes the report again: no button is the dialog's default
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    // the accounts are read from the report's own rows, keyed by their place in it; the column
    // choice is left off, since the layouts the grid keeps are the checkbook list's
    VlDbGrid* g = ui->grdPendientes;
    g->setColumnas(false);
    g->setPrimaryKey(Pendientes::kClaveGrilla);
    g->setPageSize(100);
    connect(ui->cmdCalcular, &QPushButton::clicked, this, &PendientesVentana::Calcular);
    connect(ui->cmdExcel, &QPushButton::clicked, this, &PendientesVentana::Exportar);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &PendientesVentana::Imprimir);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    Calcular();
}

PendientesVentana::~PendientesVentana() {
    delete ui;
}

bool PendientesVentana::Calcular() {
    DB_Dll& c = ConexionPrincipal();
    try {
        QString cuenta;
        const QString texto = ui->txtCuenta->text().trimmed();
        if (!texto.isEmpty()) {
            const std::optional<QString> codigo = Pendientes::CuentaCliente(c, texto);
            if (!codigo) {
                avisar(QStringLiteral("La cuenta %1 no existe.").arg(texto));
                ui->txtCuenta->setFocus();
                ui->txtCuenta->selectAll();
                return false;
            }
            cuenta = *codigo;
        }
        InformePendientes informe = Pendientes::Calcular(c, ui->txtFecha->date(), cuenta);
        sentencia_ = Pendientes::EscribirGrilla(c, informe);
        informe_ = std::move(informe);
    } catch (const ErrorVB& e) {
        avisar(e.Description);
        return false;
    }
    mostrar();
    return true;
}

void PendientesVentana::mostrar() {
    VlDbGrid* g = ui->grdPendientes;
    g->setSQL(sentencia_);
    g->LoadVlDBGrid();
    // the total line under the grid, figure by figure under the grid's titles
    const QVector<QVector<CeldaPendientes>> filas = Pendientes::Filas(informe_);
    const QVector<CeldaPendientes>& total = filas[filas.size() - 2];
    const QStringList titulos = Pendientes::Columnas();
    QStringList partes;
    for (int k = 2; k < 16; ++k)
        partes << titulos[k] + QStringLiteral(": ") + Pendientes::TextoCelda(total[k]);
    ui->lblTotal->setText(Pendientes::TextoCelda(total[1]) + QStringLiteral(" — ") +
                          partes.join(QStringLiteral("   ")));
    const ConciliacionPendientes& k = informe_.conciliacion;
    ui->lblConciliacion->setText(
        k.cuentaContable.isEmpty()
            ? QStringLiteral(
                  "Falta el ajuste BONOSCuentaAAcreditar: no hay saldo contable con qué conciliar.")
            : QStringLiteral("Saldo contable de %1: %2   Valor pendiente: %3   Diferencia: %4")
                  .arg(k.cuentaContable, k.saldoContable.texto(2), k.pendiente.texto(2),
                       k.diferencia().texto(2)));
    ui->lblMsn->setText(QStringLiteral("%1 vales pendientes al %2")
                            .arg(informe_.total.pendientes.cantidad)
                            .arg(informe_.fecha.toString(QStringLiteral("dd/MM/yyyy"))));
}

// The grid's own export: the account rows it shows, with its search and order.
void PendientesVentana::Exportar() {
    if (!informe_.fecha.isValid()) return;
    ui->grdPendientes->ExportarExcel();
}

// The process's report engine decides where the report goes: the PDF engine (the command line's
// and the tests') writes its file, otherwise the print preview opens.
void PendientesVentana::Imprimir() {
    if (!informe_.fecha.isValid()) return;
    try {
        if (auto* pdf = dynamic_cast<GeneradorReportesPdf*>(&GeneradorReportesActual());
            pdf && !pdf->Archivo.isEmpty()) {
            Pendientes::EscribirPdf(pdf->Archivo, informe_);
            ui->lblMsn->setText(QStringLiteral("Impreso en ") + pdf->Archivo);
            return;
        }
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setDocName(kTitulo);
        impresora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        impresora.setFullPage(true);
        QPrintPreviewDialog vista(&impresora, this);
        vista.setWindowTitle(kTitulo);
        // a failure must not cross the preview's event loop: it is told after it
        std::exception_ptr fallo;
        connect(&vista, &QPrintPreviewDialog::paintRequested, &vista, [&](QPrinter* p) {
            fallo = nullptr;
            try {
                Pendientes::DibujarReporte(*p, informe_);
            } catch (...) {
                fallo = std::current_exception();
            }
        });
        vista.exec();
        if (fallo) throw EjecutorPasos::ComoErrorVB(fallo);
    } catch (const ErrorVB& e) {
        avisar(e.Description);
    }
}

void PendientesVentana::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the grid is the grid's (its search box, its page boxes)
        if (ui->grdPendientes->isAncestorOf(QApplication::focusWidget())) {
            QDialog::keyPressEvent(evento);
            return;
        }
        Calcular();
        break;
    case Qt::Key_F1:
        Calcular();
        break;
    case Qt::Key_F6:
        Exportar();
        break;
    case Qt::Key_F4:
        Imprimir();
        break;
    case Qt::Key_Escape:
        reject();
        break;
    default:
        QDialog::keyPressEvent(evento);
        return;
    }
    evento->accept();
}
