#include "PendientesVentana.h"

#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "ErrorVB.h"
#include "GeneradorReportesPdf.h"
#include "Operador.h"
#include "PendientesSalida.h"
#include "Reloj.h"
#include "VestirVentana.h"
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
    ui->tblPendientes->setColumnCount(int(Pendientes::Columnas().size()));
    ui->tblPendientes->setHorizontalHeaderLabels(Pendientes::Columnas());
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
        informe_ = Pendientes::Calcular(c, ui->txtFecha->date(), cuenta);
    } catch (const ErrorVB& e) {
        avisar(e.Description);
        return false;
    }
    mostrar();
    return true;
}

void PendientesVentana::mostrar() {
    const QVector<QVector<CeldaPendientes>> filas = Pendientes::Filas(informe_);
    QTableWidget* t = ui->tblPendientes;
    t->setRowCount(int(filas.size()));
    for (int f = 0; f < filas.size(); ++f) {
        // the total and the reconciliation lines stand out from the accounts
        const bool resumen = f >= filas.size() - 2;
        for (int k = 0; k < filas[f].size(); ++k) {
            auto* item = new QTableWidgetItem(Pendientes::TextoCelda(filas[f][k]));
            const bool numero = filas[f][k].tipo == CeldaPendientes::Tipo::Cantidad ||
                                filas[f][k].tipo == CeldaPendientes::Tipo::Importe;
            item->setTextAlignment(int(numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            if (resumen) {
                QFont negrita = item->font();
                negrita.setBold(true);
                item->setFont(negrita);
            }
            t->setItem(f, k, item);
        }
    }
    t->resizeColumnsToContents();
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

void PendientesVentana::Exportar() {
    if (!informe_.fecha.isValid()) return;
    const std::optional<QString> elegido = OperadorActual().ElegirArchivo(
        QStringLiteral("Exportar a Excel"), QStringLiteral("Libro de Excel|*.xlsx"), false,
        QStringLiteral("pendientes_%1.xlsx").arg(informe_.fecha.toString(QStringLiteral("yyyyMMdd"))));
    if (!elegido || elegido->trimmed().isEmpty()) return;
    QString archivo = elegido->trimmed();
    if (!archivo.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) archivo += QStringLiteral(".xlsx");
    try {
        Pendientes::EscribirLibro(archivo, informe_);
        ui->lblMsn->setText(QStringLiteral("Exportado a ") + archivo);
    } catch (const ErrorVB& e) {
        avisar(e.Description);
    }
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
    case Qt::Key_F1:
    case Qt::Key_Return:
    case Qt::Key_Enter:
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
