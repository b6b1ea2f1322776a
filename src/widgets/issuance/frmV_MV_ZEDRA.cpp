#include "frmV_MV_ZEDRA.h"

#include "EnlaceCampos.h"
#include "IniciarSesion.h"
#include "Sesion.h"
#include "UtilVor.h"
#include "VestirVentana.h"
#include "ui_frmV_MV_ZEDRA.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace {

// The focused box is cyan, the others white.
const QString kColorEnfocada = QStringLiteral("QLineEdit { background-color: #00FFFF; }");
const QString kColorNormal = QStringLiteral(
    "QLineEdit { background-color: #FFFFFF; } QLineEdit:disabled { background-color: #F0F0F0; }");

// Focus moves that come from another window (a message, a lookup, a menu) are not the operator's.
bool DeOtraVentana(Qt::FocusReason razon) {
    return razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason;
}

} // namespace

frmV_MV_ZEDRA::frmV_MV_ZEDRA(QWidget* parent) : QDialog(parent), ui(new Ui::frmV_MV_ZEDRA) {
    ui->setupUi(this);
    // the boxes by the field each one shows
    for (QLineEdit* caja : findChildren<QLineEdit*>()) {
        const QString campo = caja->property("DataField").toString();
        if (campo.isEmpty()) continue;
        const int i = EnlaceCampos::IndiceCampo(campo, editor_.Campos);
        if (i >= 0) cajas_[i] = caja;
    }
    for (int i = 0; i < EditorChequera::CantidadCajas; ++i) {
        QLineEdit* caja = cajas_[i];
        Q_ASSERT(caja);
        caja->installEventFilter(this);
        caja->setContextMenuPolicy(Qt::PreventContextMenu);
        colorear(i, false);
        connect(caja, &QLineEdit::textChanged, this, [this, i](const QString& t) { editor_.Texto(i) = t; });
    }
    lbldesc_ = {ui->lbldesc_0, ui->lbldesc_1, ui->lbldesc_2};
    const auto& orden = EditorChequera::OrdenTabulacion();
    for (int k = 0; k + 1 < EditorChequera::CantidadCajas; ++k)
        QWidget::setTabOrder(cajas_[orden[k]], cajas_[orden[k + 1]]);
    // the toolbar's buttons are reached by their keys, the focus stays in the boxes
    for (QWidget* w : ui->UtilVor1->findChildren<QWidget*>())
        w->setFocusPolicy(Qt::NoFocus);
    connect(ui->UtilVor1, &UtilVor::Click, this, &frmV_MV_ZEDRA::UtilVor1_Click);
    editor_.AlEnfocar = [this](int i) { focoPedido_ = i; };

    // the start-up again, as the main window ran it: on the open connection only the steps after
    // the connection repeat (the settings kept in memory are reloaded, one more access-log row)
    QString conexion;
    IniciarSesion(false, QString(), conexion, 3);
    VestirVentana(this);
    llamar([this] { editor_.Cargar(); });
    focoPedido_ = -1;
    cajas_[EditorChequera::cIDBONO]->setFocus();
    cajas_[EditorChequera::cIDBONO]->selectAll();
}

frmV_MV_ZEDRA::~frmV_MV_ZEDRA() {
    editor_.AlEnfocar = nullptr;
    delete ui;
}

int frmV_MV_ZEDRA::IndiceCampo(const QString& campo) const {
    for (int i = 0; i < EditorChequera::CantidadCajas; ++i)
        if (cajas_[i]->property("DataField").toString().compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

UtilVor* frmV_MV_ZEDRA::Barra() const {
    return ui->UtilVor1;
}

void frmV_MV_ZEDRA::Refrescar() {
    for (int i = 0; i < EditorChequera::CantidadCajas; ++i) {
        QLineEdit* caja = cajas_[i];
        if (caja->text() != editor_.Texto(i)) caja->setText(editor_.Texto(i));
        caja->setEnabled(i == EditorChequera::cIDBONO || editor_.CamposEnabled);
    }
    ui->frmCuentas->setEnabled(editor_.frmCuentasEnabled);
    ui->lblHasta->setText(editor_.lblHasta);
    ui->lblCantidad->setText(editor_.lblCantidad);
    for (int k = 0; k < 3; ++k)
        lbldesc_[k]->setText(editor_.lbldesc[k]);
    // the status line: "..." is the system's empty message, shown as nothing
    ui->lblMsn->setText(editor_.lblMsn == u"..." ? QString() : editor_.lblMsn);
    ui->lblanulada->setVisible(editor_.lblanuladaVisible);
    const BarraComandos& b = editor_.Barra;
    UtilVor* u = ui->UtilVor1;
    u->setNuevoEnabled(b.NuevoEnabled);
    u->setBorrarEnabled(b.BorrarEnabled);
    u->setReporteEnabled(b.ReporteEnabled);
    u->setConsultaEnabled(b.ConsultaEnabled);
    u->setPlanillaEnabled(b.PlanillaEnabled);
    u->setCancelarEnabled(b.CancelarEnabled);
    u->setGrabarEnabled(b.GrabarEnabled);
    u->setCerrarEnabled(b.CerrarEnabled);
}

void frmV_MV_ZEDRA::llamar(const std::function<void()>& operacion) {
    const bool antes = ocupada_;
    ocupada_ = true;
    focoPedido_ = -1;
    operacion();
    Refrescar();
    const int k = focoPedido_;
    focoPedido_ = -1;
    if (k >= 0 && k < EditorChequera::CantidadCajas && cajas_[k]->isEnabled()) {
        // a lookup or a message box may have taken the activation; the box asked for gets the keys again
        if (isVisible() && !isActiveWindow()) activateWindow();
        cajas_[k]->setFocus(Qt::OtherFocusReason);
        cajas_[k]->selectAll();
    }
    ocupada_ = antes;
}

void frmV_MV_ZEDRA::UtilVor1_Click(AccionBarra Boton) {
    llamar([&] { editor_.Comando(Boton); });
    if (Boton == AccionBarra::Cerrar && editor_.Oculto)
        hide(); // the modal display ends; the caller releases it
}

bool frmV_MV_ZEDRA::tieneConsulta(int indice) const {
    return !cajas_[indice]->property("Tag").toString().trimmed().isEmpty();
}

void frmV_MV_ZEDRA::colorear(int indice, bool enfocada) {
    cajas_[indice]->setStyleSheet(enfocada ? kColorEnfocada : kColorNormal);
}

int frmV_MV_ZEDRA::indiceDe(const QObject* objeto) const {
    for (int i = 0; i < EditorChequera::CantidadCajas; ++i)
        if (cajas_[i] == objeto) return i;
    return -1;
}

void frmV_MV_ZEDRA::alEntrar(int indice, Qt::FocusReason razon) {
    colorear(indice, true);
    if (DeOtraVentana(razon)) return;
    // the box the window just gave the focus back to after validating it was never really left
    if (indice == devolviendo_)
        devolviendo_ = -1;
    else
        cambiada_[indice] = true;
    editor_.CampoActual = indice;
    editor_.Barra.ConsultaEnabled = tieneConsulta(indice);
    ui->UtilVor1->setConsultaEnabled(editor_.Barra.ConsultaEnabled);
    QLineEdit* caja = cajas_[indice];
    // after the mouse has placed the cursor
    QTimer::singleShot(0, caja, [caja] {
        if (caja->hasFocus()) caja->selectAll();
    });
}

void frmV_MV_ZEDRA::alSalir(int indice, Qt::FocusReason razon) {
    colorear(indice, false);
    if (ocupada_ || DeOtraVentana(razon) || !cambiada_[indice]) return;
    devolviendo_ = indice;
    llamar([&] { editor_.CampoValida(indice); });
    if (devolviendo_ == indice && !cajas_[indice]->hasFocus()) devolviendo_ = -1;
    // a refused box is validated again when it is left
    cambiada_[indice] = editor_.lError;
}

void frmV_MV_ZEDRA::teclaEnCaja(int indice, QKeyEvent* evento, bool& consumida) {
    consumida = false;
    // the window sees every key first: function keys and Esc are the toolbar's
    qint16 codigo = UtilVor::CodigoTecla(evento);
    if (codigo != 0) {
        ui->UtilVor1->KeyAnalisis(codigo);
        consumida = true;
        return;
    }
    const int tecla = evento->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return;
    consumida = true;
    llamar([&] { editor_.CampoCompletado(indice); });
    cambiada_[indice] = editor_.lError;
    const int actual = indiceDe(QApplication::focusWidget());
    if (actual >= 0) {
        editor_.Barra.ConsultaEnabled = tieneConsulta(actual);
        ui->UtilVor1->setConsultaEnabled(editor_.Barra.ConsultaEnabled);
    }
}

bool frmV_MV_ZEDRA::eventFilter(QObject* objeto, QEvent* evento) {
    const int i = indiceDe(objeto);
    if (i < 0) return QDialog::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
        alEntrar(i, static_cast<QFocusEvent*>(evento)->reason());
        break;
    case QEvent::FocusOut:
        alSalir(i, static_cast<QFocusEvent*>(evento)->reason());
        break;
    case QEvent::KeyPress: {
        bool consumida = false;
        teclaEnCaja(i, static_cast<QKeyEvent*>(evento), consumida);
        if (consumida) return true;
        break;
    }
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton) {
            editor_.CampoActual = i;
            llamar([this] { editor_.ConsultarCampo(); });
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmV_MV_ZEDRA::keyPressEvent(QKeyEvent* evento) {
    qint16 codigo = UtilVor::CodigoTecla(evento);
    if (codigo == 0) {
        QDialog::keyPressEvent(evento);
        return;
    }
    ui->UtilVor1->KeyAnalisis(codigo);
    evento->accept();
}

// Closed from its title bar (not by "CERRAR"): the window is unloaded and the program ends.
void frmV_MV_ZEDRA::closeEvent(QCloseEvent* evento) {
    evento->accept();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    editor_.Registro.Close();
    hide();
    TerminarPrograma(0);
}
