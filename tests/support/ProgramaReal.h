#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What the real `chequeras` program answered: its exit code (-1 when it crashed) and what it wrote.
struct ResultadoPrograma {
    int codigo = -1;
    QString salida;
    QString errores;
};

// Runs the built program with `args` as an operator would, without the connection of the
// environment, so that only --conexion chooses the database.
inline ResultadoPrograma CorrerPrograma(const QString& ejecutable, const QStringList& args) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("CHEQUERAS_CONEXION"));
    p.setProcessEnvironment(e);
    p.start(ejecutable, args);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}
