/*
 * Builds a widget holding one QToolBar with an action per button from UtilVorReglas::Botones(),
 * each action carrying its button id as data. Property setters write estado_, emit
 * PropiedadCambiada and restart a zero-interval single-shot timer. That timer runs
 * ActualizarEstado, which pushes the caption style and each button's enabled and visible flags
 * onto the actions, so several changes in a row are applied in one pass. A triggered action or a
 * key forwarded to KeyAnalisis is turned into an AccionBarra and emitted as Click. The flags are
 * stored and read through QSettings, and the icons are cut from a strip image.
 */
#include "UtilVor.h"

#include "Pieles.h"
#include "Sesion.h"
#include "UtilGeneral.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace UtilVorReglas;

namespace {

// Button and icon metrics of the bar.
constexpr int kAnchoBoton = 42;
constexpr int kAltoBoton = 35;
constexpr int kIcono = 32;

// Runs one step and ignores its failure, as the bar's handlers do.
template <typename F> void paso(F f) {
    // Each step is wrapped so that an exception in one step skips only that step. For example, if
    // one button fails to be added, the remaining buttons are still built.
    try {
        f();
    } catch (...) {
    }
}

QString nombre(const char* texto) {
    return QLatin1String(texto);
}

} // namespace

UtilVor::UtilVor(QWidget* padre) : QWidget(padre) {
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    // Parented to this widget, so it is deleted with it. A zero interval makes the pass run at the
    // next event-loop turn, once the current setters have returned.
    pasada_ = new QTimer(this);
    pasada_->setSingleShot(true);
    pasada_->setInterval(0);
    connect(pasada_, &QTimer::timeout, this, &UtilVor::ActualizarEstado);
    Inicializa();
}

UtilVor::~UtilVor() = default;

// ---------------------------------------------------------------- properties

void UtilVor::fijarHabilitado(int p, bool v) {
    estado_.Habilitado[p] = v;
    Q_EMIT PropiedadCambiada(nombre(UtilVorReglas::Botones()[p].Enabled));
    programarPasada();
}

void UtilVor::fijarVisible(int p, bool v) {
    estado_.Visible[p] = v;
    Q_EMIT PropiedadCambiada(nombre(UtilVorReglas::Botones()[p].Visible));
    programarPasada();
}

void UtilVor::setConTitulo(bool v) {
    estado_.ConTitulo = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("ConTitulo"));
    programarPasada();
}

void UtilVor::setEnabledGuardado(bool v) {
    estado_.Enabled = v;
    Q_EMIT PropiedadCambiada(QStringLiteral("Enabled"));
}

void UtilVor::setTheme(int v) {
    estado_.Theme = TemaValido(v);
    Q_EMIT PropiedadCambiada(QStringLiteral("Theme"));
}

void UtilVor::programarPasada() {
    // When the constructor first runs Inicializa, barra_ is still null, so those early flag
    // changes schedule nothing. QTimer::start restarts a timer that is already pending, so a burst
    // of setters leads to a single pass.
    if (pasada_ && barra_) pasada_->start();
}

// ---------------------------------------------------------------- initialisation

void UtilVor::ActualizarBotones() {
    Inicializa();
}

void UtilVor::Inicializa() {
    paso([&] {
        estado_.ConTitulo = true;
        estado_.Enabled = true;
        // Only ConTitulo, Enabled and the visible flags are reset here. The enabled flags are
        // reset just below through fijarHabilitado, so each of those also emits PropiedadCambiada.
        estado_.Visible.fill(true);
    });
    for (int p = 0; p < kBotones; ++p)
        paso([&] { fijarHabilitado(p, true); });

    // a fresh bar named "Standard" at the top
    paso([&] {
        // The list is cleared before the old bar is deleted, because the actions belong to the bar
        // and would otherwise be left as dangling pointers. In the constructor barra_ is null, and
        // deleting null does nothing.
        botones_.clear();
        delete barra_;
        barra_ = new QToolBar(QStringLiteral("Standard"), this);
        barra_->setObjectName(QStringLiteral("Standard"));
        // the skins pad push buttons widely; a tool button's size hint leaves that padding out and its
        // caption would be cut short
        barra_->setStyleSheet(QStringLiteral("QToolButton { padding: 2px 4px; }"));
        // layout() is the QVBoxLayout created in the constructor.
        layout()->addWidget(barra_);
        connect(barra_, &QToolBar::actionTriggered, this, &UtilVor::CommandBars_Execute);
    });
    for (const UtilVorReglas::Boton& b : UtilVorReglas::Botones()) {
        paso([&] {
            QAction* a = barra_->addAction(QLatin1String(b.Caption));
            a->setData(b.Id);
            // The tooltip is the trimmed caption followed by the button's shortcut in parentheses.
            a->setToolTip(a->text().trimmed() + QStringLiteral(" (%1)").arg(QLatin1String(b.Atajo)));
            if (QWidget* w = barra_->widgetForAction(a)) {
                w->setFocusPolicy(Qt::NoFocus);
                w->setMinimumSize(kAnchoBoton, kAltoBoton);
            }
            botones_ << a;
        });
    }

    paso([&] {
        barra_->setToolButtonStyle(estado_.ConTitulo ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        barra_->setIconSize(QSize(kIcono, kIcono));
    });
    paso([&] { cargarIconos(); });
    // the bar stays where the control puts it; its buttons keep their tooltips
    paso([&] {
        barra_->setMovable(false);
        barra_->setFloatable(false);
        barra_->setContextMenuPolicy(Qt::PreventContextMenu);
    });
    paso([&] { acomodarBarra(); });
    programarPasada();
}

// The strip of the workstation user's style, from the program folder or else the
// built-in copy; a strip is eight square pictures in bar order.
void UtilVor::cargarIconos() {
    bitmap_.clear();
    const QString nombreBitmap = BitmapDeEstilo(EstiloElegido());
    const QString enPrograma = UtilGeneral::CarpetaConBarra(SesionActual().CarpetaPrograma) + nombreBitmap;
    const QString incluido =
        QStringLiteral(":/UtilVor/") + QFileInfo(nombreBitmap).completeBaseName() + QStringLiteral(".png");
    QImage tira;
    for (const QString& ruta : {enPrograma, incluido}) {
        // The program-folder path is tried only when a program folder is set. The built-in
        // resource is always tried. The first candidate that exists and loads wins, and bitmap_
        // records its path.
        if (!SesionActual().CarpetaPrograma.isEmpty() || ruta == incluido) {
            if (QFileInfo(ruta).isFile() && tira.load(ruta)) {
                bitmap_ = ruta;
                break;
            }
        }
    }
    // Icons are cleared first, so when no strip loads the buttons end up with no icons rather than
    // the previous style's icons.
    for (QAction* a : std::as_const(botones_))
        a->setIcon(QIcon());
    if (tira.isNull()) return;
    // The slice width is the strip width divided by the button count, and each slice takes the
    // full height. For example, a 256-pixel strip over eight buttons gives slices 32 pixels wide
    // at x = 0, 32, 64 and so on. A strip narrower than the button count gives 0 and no icons.
    const int lado = tira.width() / kBotones;
    if (lado <= 0) return;
    for (int i = 0; i < botones_.size() && i < kBotones; ++i)
        botones_[i]->setIcon(QIcon(QPixmap::fromImage(tira.copy(i * lado, 0, lado, tira.height()))));
}

// Docked at the top when the control is wider than tall, else at the left.
void UtilVor::acomodarBarra() {
    if (!barra_) return;
    // A square control gets a vertical bar, because the width must be strictly greater than the
    // height for a horizontal one.
    barra_->setOrientation(width() > height() ? Qt::Horizontal : Qt::Vertical);
}

void UtilVor::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    acomodarBarra();
    // The pass is run directly here rather than through the timer, so the bar is correct when it
    // first appears.
    ActualizarEstado();
}

void UtilVor::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    if (isVisible()) acomodarBarra();
}

// ---------------------------------------------------------------- the bar's events

void UtilVor::CommandBars_Execute(QAction* boton) {
    if (!boton) return;
    // The action is found from the button's caption text. When EfectoDeComando reports a flag
    // change, the click first changes that button's enabled flag and only then emits Click.
    const AccionBarra accion = AccionDePalabra(boton->text());
    int p = -1;
    bool valor = false;
    if (EfectoDeComando(accion, p, valor)) fijarHabilitado(p, valor);
    Q_EMIT Click(accion);
}

void UtilVor::ActualizarEstado() {
    if (!barra_) return;
    paso([&] {
        barra_->setToolButtonStyle(estado_.ConTitulo ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    });
    for (QAction* a : std::as_const(botones_))
        CommandBars_Update(a);
}

void UtilVor::CommandBars_Update(QAction* boton) {
    paso([&] {
        // An id with no position, reported as negative, leaves the action untouched.
        const int p = PosicionDeId(boton->data().toInt());
        if (p < 0) return;
        boton->setEnabled(estado_.Habilitado[p]);
        boton->setVisible(estado_.Visible[p]);
    });
}

// ---------------------------------------------------------------- keys

void UtilVor::KeyAnalisis(qint16& KeyCode) {
    // The whole state is passed in, so ComandoDeTecla can turn down keys whose button is disabled.
    // KeyCode is not changed here.
    const AccionBarra accion = ComandoDeTecla(KeyCode, estado_);
    if (accion != AccionBarra::Ninguna) Q_EMIT Click(accion);
}

qint16 UtilVor::CodigoTecla(const QKeyEvent* evento) {
    if (!evento) return 0;
    const int tecla = evento->key();
    if (tecla == Qt::Key_Escape) return kTeclaEsc;
    // F1 to F12 map to consecutive codes starting at 112. For example, F5 gives 112 + 4 = 116.
    if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F12) return qint16(112 + (tecla - Qt::Key_F1));
    return 0;
}

QAction* UtilVor::Boton(int id) const {
    for (QAction* a : botones_)
        if (a->data().toInt() == id) return a;
    return nullptr;
}

// ---------------------------------------------------------------- the stored design

void UtilVor::InitProperties() {
    setConTitulo(true);
    setEnabledGuardado(true);
    for (int p = 0; p < kBotones; ++p) {
        fijarHabilitado(p, true);
        fijarVisible(p, true);
    }
}

void UtilVor::ReadProperties(QSettings& bolsa) {
    // A missing key reads as true, so a design stored without some entry shows that button enabled
    // or visible.
    const auto leer = [&](const QString& clave) { return bolsa.value(clave, true).toBool(); };
    paso([&] { setConTitulo(leer(QStringLiteral("ConTitulo"))); });
    paso([&] { setEnabledGuardado(leer(QStringLiteral("Enabled"))); });
    for (int p = 0; p < kBotones; ++p)
        paso([&] { fijarHabilitado(p, leer(nombre(UtilVorReglas::Botones()[p].Enabled))); });
    for (int p = 0; p < kBotones; ++p)
        paso([&] { fijarVisible(p, leer(nombre(UtilVorReglas::Botones()[p].Guardado))); });
}

void UtilVor::WriteProperties(QSettings& bolsa) const {
    bolsa.setValue(QStringLiteral("ConTitulo"), estado_.ConTitulo);
    bolsa.setValue(QStringLiteral("Enabled"), estado_.Enabled);
    for (int p = 0; p < kBotones; ++p)
        bolsa.setValue(nombre(UtilVorReglas::Botones()[p].Enabled), estado_.Habilitado[p]);
    for (int p = 0; p < kBotones; ++p)
        bolsa.setValue(nombre(UtilVorReglas::Botones()[p].Guardado), estado_.Visible[p]);
}
