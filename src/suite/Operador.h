#pragma once

#include <QString>
#include <optional>

// Message-box styles and answers as the suite's code passes them around.
namespace Msg {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;

inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;

inline int botones(int estilo) {
    return estilo & 0x0F;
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

    // A modal message box; returns the answer code (Msg::Ok, Msg::Yes, ...).
    virtual int Mensaje(const QString& texto, int estilo, const QString& titulo) = 0;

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
