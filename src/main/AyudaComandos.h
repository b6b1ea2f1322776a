#pragma once

#include "Comando.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

// The options every command takes: --conexion, the help and the version.
QList<QCommandLineOption> OpcionesGenerales();
// The usage line of a command (nothing: of the program) with where its help is.
QString LineaDeUso(const Comando* comando);
// `chequeras --help`: the usage, the general options, the commands, the connection rule and the exit codes.
QString AyudaGeneral(const std::vector<std::unique_ptr<Comando>>& comandos);
// `chequeras COMANDO --help`: its usage, what it does and each of its options.
QString AyudaDelComando(const Comando& comando);
// `chequeras --version`.
QString TextoVersion();
