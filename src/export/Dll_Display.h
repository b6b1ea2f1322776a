#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

// What the progress banner shows: the window in the desktop program, standard error
// on the command line, a recorder in the tests. The banner's logic drives it.
class VistaCartel {
public:
    virtual ~VistaCartel() = default;
    virtual void FijarTitulo(const QString& titulo) = 0;
    virtual void MostrarCancelar(bool visible) = 0;
    // Shows the banner modeless.
    virtual void Mostrar() = 0;
    // Line 0..2.
    virtual void FijarLinea(int indice, const QString& texto) = 0;
    virtual void Repintar() = 0;
    // The cancel button's caption: it holds the cancel state.
    virtual QString TextoCancelar() const = 0;
    // Hides and unloads it.
    virtual void Cerrar() = 0;
    virtual void SiempreVisible(bool /*arriba*/) {}
};

// The banner's frame animation: twelve frames on a 100 ms timer, frames 1 to 12 repeating.
struct AnimacionCartel {
    static constexpr int kCuadros = 12;
    static constexpr int kIntervaloMs = 100;
    int contador = 0;
    // A timer tick: the frame (1..12) to show.
    int Avanzar() {
        const int cuadro = ++contador;
        if (contador == kCuadros) contador = 0;
        return cuadro;
    }
};

// The progress banner: loaded on first use by any operation, dropped by CartelCerrar.
class Dll_Display {
public:
    static const QString kCancelar; // "&Cancelar"
    static const QString kAbortado; // "Abortado", the cancel state

    using Fabrica = std::function<std::unique_ptr<VistaCartel>()>;
    // The windows install theirs; without one the banner writes its lines to standard error.
    static void FijarFabrica(Fabrica fabrica);

    ~Dll_Display();

    void CartelInicio(const QString& titulo, bool permitirCancelar);
    // Lines not given are left as they were; a null value shows as an empty text.
    void CartelMostrar(bool& cancelado, const std::optional<QVariant>& linea1 = std::nullopt,
                       const std::optional<QVariant>& linea2 = std::nullopt,
                       const std::optional<QVariant>& linea3 = std::nullopt);
    void CartelCerrar();
    // Above every other window (true) or back among the normal ones.
    void setSiempre_Visible(bool arriba);

    bool Cargado() const { return vista_ != nullptr; }
    VistaCartel* Vista() const { return vista_.get(); }

private:
    VistaCartel& cargar();
    std::unique_ptr<VistaCartel> vista_;
};

// The program's one banner.
Dll_Display& DisplayActual();
