#pragma once

#include <QString>
#include <QStringList>

// Starting the suite's other programs with the current connection and user.

// What a sibling program is handed: the connection and the user it should use.
struct DatosHermano {
    QString Servidor;
    QString BaseDatos;
    QString Usuario;
    QString Password; // travels in plain text: the siblings read it from their command line
    QString UsuarioLogeado;
    QString Caja;

    // The session's values: the main connection and the signed-on user and cash box.
    static DatosHermano DeLaSesion();
};

// The parameter string in the grammar the start-up reads; it begins with a blank
// and ends in ";".
QString CadenaParametros(const DatosHermano& datos, const QString& adicional);

// The program a MenuExes call starts and its parameter string.
struct ComandoHermano {
    QString Programa;   // the program's path
    QString Parametros; // the parameter string, beginning with a blank

    // The whole command line: the path followed by the parameter string.
    QString LineaComando() const { return Programa + Parametros; }
    // The arguments the program receives: the parameter string as one argument,
    // without the blank that separates it from the path.
    QStringList Argumentos() const;
};

// Chooses the program: a name containing "\" or "/" loses its first six characters
// (the rest is a path); otherwise it is a name in the program folder, after the
// six-character "SHELL:" prefix when it contains "SHELL" (case ignored).
ComandoHermano ArmarComando(const QString& Programa, const QString& parametros,
                            const QString& carpetaPrograma);

// Starts the program without waiting for it. A Parametro with a blank is cut to the
// text after its first blank (the caller sees that). Resultado receives the started
// program's process id; when nothing started the operator is told so.
void MenuExes(const QString& Programa, QString& Parametro, qint64& Resultado);
