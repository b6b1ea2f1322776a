#pragma once

#include "Comando.h"

#include <memory>
#include <vector>

// Every subcommand of `chequeras`, in the order `chequeras --help` lists them.
std::vector<std::unique_ptr<Comando>> CrearComandos();
