#pragma once

#include <QString>
#include <optional>

// Message-box styles and answers as the suite's code passes them around. The values are the
// suite's own codes, so a style is its buttons, its icon and its default button or-ed together.
namespace Msg {

enum class Estilo : int {
    // the buttons
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    // the icon
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    // the default button when it is not the first
    SegundoBotonPorDefecto = 256,
    TercerBotonPorDefecto = 512,
};
using enum Estilo;

enum class Respuesta : int {
    Ninguna = 0, // no dialog was shown
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
};
using enum Respuesta;

constexpr Estilo operator|(Estilo a, Estilo b) {
    return Estilo(int(a) | int(b));
}

// The error report's style: Abort, Retry and Ignore with the stop icon.
inline constexpr Estilo CriticoAbortarReintentarIgnorar = AbortRetryIgnore | Critical;

// The parts of a style.
constexpr Estilo botones(Estilo estilo) {
    return Estilo(int(estilo) & 0x0F);
}
constexpr Estilo icono(Estilo estilo) {
    return Estilo(int(estilo) & 0x70);
}
// 0 for the first button, 1 for the second, 2 for the third.
constexpr int botonPorDefecto(Estilo estilo) {
    return (int(estilo) & 0x300) >> 8;
}

} // namespace Msg

// Connection parameters the access window edits (server, database, user,
// password and the platform index: 0 SQL Server, 1 Oracle, 2 PostgreSQL, 3 SQLite).
struct ParametrosConexion {
    QString Servidor;
    QString BaseDatos;
    QString Usuario;
    QString Password;
    int Plataforma = 0;
};

// Every dialog of the program goes through this interface: the windows show
// real message boxes, the tests answer from a script, the CLI from its options.
class Operador {
public:
    virtual ~Operador() = default;

    // A modal message box; returns the answer (Msg::Ok, Msg::Yes, ...).
    virtual Msg::Respuesta Mensaje(const QString& texto, Msg::Estilo estilo, const QString& titulo) = 0;

    // An input box; nothing when cancelled.
    virtual std::optional<QString> PedirTexto(const QString& mensaje, const QString& titulo,
                                              const QString& defecto) = 0;

    // An open or save dialog; nothing when cancelled. `propuesto`: the file name the dialog
    // starts with; with a folder, that folder too (else the folder last chosen).
    virtual std::optional<QString> ElegirArchivo(const QString& titulo, const QString& filtro, bool abrir,
                                                 const QString& propuesto = QString()) = 0;

    // The access window: false when the user cancelled it.
    virtual bool PedirParametrosConexion(ParametrosConexion& parametros) = 0;
};

// The operator of the process; the console operator until a window installs its own.
Operador& OperadorActual();
void FijarOperador(Operador* operador);
