/*
 * Drives the progress banner through a view built on first use. The view comes from the installed
 * factory, or, when there is none or it returns null, from a console view that writes to standard
 * error. CartelInicio, CartelMostrar and CartelCerrar all reach the view through cargar, so any of
 * them may come first. The cancel state is read back from the cancel button's caption.
 * CartelCerrar drops the view, so the next use builds a fresh one.
 */
#include "Dll_Display.h"

#include "BombaEventos.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <array>

const QString Dll_Display::kCancelar = QStringLiteral("&Cancelar");
const QString Dll_Display::kAbortado = QStringLiteral("Abortado");

namespace {

// Without windows the banner is a line on standard error, rewritten at most once a
// second and once more when it closes; it cannot be cancelled.
class VistaConsola : public VistaCartel {
public:
    void FijarTitulo(const QString&) override {}
    void MostrarCancelar(bool) override {}
    void Mostrar() override { reloj_.start(); }
    void FijarLinea(int i, const QString& texto) override {
        if (lineas_[i] != texto) {
            lineas_[i] = texto;
            pendiente_ = true;
        }
    }
    void Repintar() override {
        // A line is written only when a line changed and a second has passed since the last write,
        // or when the clock was never started.
        if (pendiente_ && (!reloj_.isValid() || reloj_.elapsed() >= 1000)) escribir();
    }
    QString TextoCancelar() const override { return Dll_Display::kCancelar; }
    void Cerrar() override {
        if (pendiente_) escribir();
    }

private:
    // Only non-empty lines are joined, so lines "A", "" and "C" print as "A - C".
    void escribir() {
        QStringList partes;
        for (const QString& l : lineas_)
            if (!l.isEmpty()) partes << l;
        QTextStream(stderr) << partes.join(QStringLiteral(" - ")) << Qt::endl;
        pendiente_ = false;
        reloj_.start();
    }
    std::array<QString, 3> lineas_;
    bool pendiente_ = false;
    QElapsedTimer reloj_;
};

Dll_Display::Fabrica& fabrica() {
    static Dll_Display::Fabrica f;
    return f;
}

} // namespace

void Dll_Display::FijarFabrica(Fabrica f) {
    fabrica() = std::move(f);
}

Dll_Display::~Dll_Display() = default;

VistaCartel& Dll_Display::cargar() {
    if (!vista_) {
        vista_ = fabrica() ? fabrica()() : nullptr;
        if (!vista_) vista_ = std::make_unique<VistaConsola>();
    }
    return *vista_;
}

void Dll_Display::CartelInicio(const QString& titulo, bool permitirCancelar) {
    VistaCartel& v = cargar();
    v.FijarTitulo(titulo);
    v.MostrarCancelar(permitirCancelar);
    v.Mostrar();
}

void Dll_Display::CartelMostrar(bool& cancelado, const std::optional<QVariant>& linea1,
                                const std::optional<QVariant>& linea2,
                                const std::optional<QVariant>& linea3) {
    VistaCartel& v = cargar();
    // The three optional arguments are gathered as pointers so one loop can handle them by index.
    const std::optional<QVariant>* lineas[] = {&linea1, &linea2, &linea3};
    for (int i = 0; i < 3; ++i)
        if (lineas[i]->has_value())
            v.FijarLinea(i, (*lineas[i])->isNull() ? QString() : (*lineas[i])->toString());
    v.Repintar();
    // The caption is read before the pump below, so a press handled during this pump is reported
    // on the next call.
    cancelado = v.TextoCancelar() == kAbortado;
    // the press of the cancel button is taken here
    BombaEventos::ProcessEvents();
}

void Dll_Display::CartelCerrar() {
    cargar().Cerrar();
    // The view is released after it closes, so the next call asks the factory again.
    vista_.reset();
}

void Dll_Display::setSiempre_Visible(bool arriba) {
    cargar().SiempreVisible(arriba);
}

Dll_Display& DisplayActual() {
    static Dll_Display d;
    return d;
}
