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
// opens what `apertura` asks for and then calls `ejecutar`. The parser holds the command line
// without the command's own name: its positional arguments are the command's words.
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
    // More lines for `chequeras COMANDO --help`, after the options; empty: none.
    virtual QString ayuda() const { return {}; }
    // Drawing (fonts, pictures) needs a GUI application; the runner then starts a windowless one.
    virtual bool necesitaGui() const { return false; }
    // The words and options checked before anything is opened: an exit code when the command
    // line ends here (a usage error or a value refused, already written to standard error).
    virtual std::optional<int> revisar(const QCommandLineParser& linea) = 0;
    virtual int ejecutar(const QCommandLineParser& linea) = 0;
};

// A command line that cannot run: one line naming what is wrong, then where the command's help is,
// on standard error; returns Salida::Uso.
int UsoIncorrecto(const Comando& comando, const QString& problema);
// An option whose text is no value for it, refused before anything opens: "--total: El Total debe
// ser un número." on standard error; returns Salida::Uso.
int ValorRehusado(const QString& opcion, const QString& mensaje);
// The command's words when there are exactly `cuantas`; otherwise the usage error ("falta ..." naming
// `falta`, or "sobra: ..." with the extra words).
std::optional<int> RevisarPalabras(const Comando& comando, const QCommandLineParser& linea, int cuantas,
                                   const QString& falta = {});
