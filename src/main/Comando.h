#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <optional>

// What a subcommand needs open before it runs.
enum class Apertura {
    Ninguna,       // works without a database
    Conexion,      // the signed-on connection only
    ConexionNueva, // the connection, creating the embedded file when missing
    Sesion,        // the whole start-up: connection, settings and access log
};

// One subcommand of `chequeras`: its name, what it does, its options and its run. The runner
// parses the command line with the command's options, calls `revisar` before anything opens,
// opens what `apertura` asks for and then calls `ejecutar`.
class Comando {
public:
    virtual ~Comando() = default;
    virtual QString nombre() const = 0;
    // One line for the command list of `chequeras --help`.
    virtual QString descripcion() const = 0;
    // The words after the options as the usage line shows them ("NUMERO", "ARCHIVO"); empty: none.
    virtual QString argumentos() const { return {}; }
    virtual QList<QCommandLineOption> opciones() const { return {}; }
    virtual Apertura apertura() const { return Apertura::Sesion; }
    // The words and options checked before anything is opened: an exit code when the command
    // line ends here (a usage error or a value refused, already written to standard error).
    virtual std::optional<int> revisar(const QCommandLineParser& linea) = 0;
    virtual int ejecutar(const QCommandLineParser& linea) = 0;
};
