/*
 * Builds the floating progress banner and connects it to Dll_Display. The constructor draws the
 * animation frames once and centres the window on the primary screen. It then starts a timer; each
 * tick asks animacion_ for the next frame number and shows that frame. Pressing the cancel button
 * only changes its caption, which TextoCancelar reads back as the cancel state.
 * InstalarCartelVentanas registers a factory, so each banner Dll_Display makes gets a VistaVentana
 * that owns a window of its own.
 */
#include "Lbf_CtrlDisplay.h"

#include "ui_Lbf_CtrlDisplay.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <cmath>

Lbf_CtrlDisplay::Lbf_CtrlDisplay(QWidget* padre) : QWidget(padre), ui(new Ui::Lbf_CtrlDisplay) {
    ui->setupUi(this);
    // a small window of its own above the one that works, never blocking it
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Fixed at the size the form was laid out with, so the user cannot resize it.
    setFixedSize(size());
    lineas_ = {ui->LblCtrol_0, ui->LblCtrol_1, ui->LblCtrol_2};
    cuadros_ = DibujarCuadros();
    ui->CmdDisplayCancelar->setText(Dll_Display::kCancelar);
    // Frames are numbered from 1; frame 1 shows before the timer's first tick.
    mostrarCuadro(1);
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        // Centred on the screen's whole geometry, taskbar included, not on its available area.
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    // constant opacity of 200 out of 255
    setWindowOpacity(200.0 / 255.0);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(AnimacionCartel::kIntervaloMs);
    connect(timer_, &QTimer::timeout, this, [this] { mostrarCuadro(animacion_.Avanzar()); });
    timer_->start();
    connect(ui->CmdDisplayCancelar, &QPushButton::clicked, this,
            [this] { ui->CmdDisplayCancelar->setText(Dll_Display::kAbortado); });
}

Lbf_CtrlDisplay::~Lbf_CtrlDisplay() {
    delete ui;
}

QPushButton* Lbf_CtrlDisplay::CmdDisplayCancelar() const {
    return ui->CmdDisplayCancelar;
}

QLabel* Lbf_CtrlDisplay::Image1() const {
    return ui->Image1;
}

void Lbf_CtrlDisplay::mostrarCuadro(int cuadro) {
    cuadro_ = cuadro;
    // cuadro must be 1 to kCuadros, since cuadros_ holds the frames at positions counted from 0.
    ui->Image1->setPixmap(cuadros_.at(cuadro - 1));
}

QVector<QPixmap> Lbf_CtrlDisplay::DibujarCuadros() {
    QVector<QPixmap> cuadros;
    const int n = AnimacionCartel::kCuadros;
    for (int f = 0; f < n; ++f) {
        QPixmap px(32, 32);
        px.fill(Qt::transparent);
        QPainter p(&px);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int d = 0; d < n; ++d) {
            // the bright dot is this frame's; the ones behind it fade out
            const int atras = (f - d + n) % n;
            const int luz = std::max(0, 255 - atras * 40);
            p.setBrush(QColor(30, 80 + luz / 3, 120 + luz / 2, 70 + luz * 185 / 255));
            // The dots are spaced evenly on a ring of radius 11 around (16, 16); subtracting pi/2
            // puts dot 0 at the top instead of at the right.
            const double a = 2 * M_PI * d / n - M_PI / 2;
            const QPointF centro(16 + 11 * std::cos(a), 16 + 11 * std::sin(a));
            const double radio = atras == 0 ? 3.6 : 2.6;
            p.drawEllipse(centro, radio, radio);
        }
        cuadros << px;
    }
    return cuadros;
}

namespace {

// The banner's logic drives the window through this.
class VistaVentana : public VistaCartel {
public:
    // With WA_DeleteOnClose off, closing the window from its title bar only hides it, and this
    // object alone deletes it.
    VistaVentana() : ventana_(new Lbf_CtrlDisplay) { ventana_->setAttribute(Qt::WA_DeleteOnClose, false); }
    ~VistaVentana() override {
        // the program's banner may outlive the application object at exit
        if (ventana_ && QCoreApplication::instance()) delete ventana_.data();
    }
    void FijarTitulo(const QString& titulo) override {
        if (ventana_) ventana_->setWindowTitle(titulo);
    }
    void MostrarCancelar(bool visible) override {
        if (ventana_) ventana_->CmdDisplayCancelar()->setVisible(visible);
    }
    void Mostrar() override {
        if (ventana_) ventana_->show();
    }
    void FijarLinea(int i, const QString& texto) override {
        if (ventana_) ventana_->LblCtrol(i)->setText(texto);
    }
    void Repintar() override {
        if (ventana_) ventana_->repaint();
    }
    QString TextoCancelar() const override {
        return ventana_ ? ventana_->CmdDisplayCancelar()->text() : Dll_Display::kCancelar;
    }
    void Cerrar() override {
        if (ventana_) ventana_->hide();
    }
    void SiempreVisible(bool arriba) override {
        if (!ventana_) return;
        const bool visible = ventana_->isVisible();
        // Changing a window flag hides a shown window, so the window is shown again when it was
        // visible.
        ventana_->setWindowFlag(Qt::WindowStaysOnTopHint, arriba);
        if (visible) ventana_->show();
    }

private:
    // QPointer becomes null if the window is destroyed elsewhere, which is why every call checks
    // it first.
    QPointer<Lbf_CtrlDisplay> ventana_;
};

} // namespace

void InstalarCartelVentanas() {
    Dll_Display::FijarFabrica([] { return std::make_unique<VistaVentana>(); });
}
