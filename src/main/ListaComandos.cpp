/*
 * Builds one instance of each subcommand. Ejecutor's lookup returns the first command whose
 * nombre() matches, so each name must be unique for its command to be reachable. The order here is
 * the order in which the help lists them.
 */
#include "ListaComandos.h"

#include "ComandoAnular.h"
#include "ComandoCopiaSeguridad.h"
#include "ComandoCrearBase.h"
#include "ComandoEmitir.h"
#include "ComandoExportar.h"
#include "ComandoImprimir.h"
#include "ComandoListar.h"
#include "ComandoPendientes.h"
#include "ComandoRecibir.h"
#include "ComandoResumen.h"
#include "ComandoTraducir.h"
#include "ComandoVale.h"

std::vector<std::unique_ptr<Comando>> CrearComandos() {
    std::vector<std::unique_ptr<Comando>> comandos;
    // `resumen` is found by its name, not its position, when the command line names no command.
    comandos.push_back(std::make_unique<ComandoResumen>());
    comandos.push_back(std::make_unique<ComandoCrearBase>());
    comandos.push_back(std::make_unique<ComandoListar>());
    comandos.push_back(std::make_unique<ComandoEmitir>());
    comandos.push_back(std::make_unique<ComandoAnular>());
    comandos.push_back(std::make_unique<ComandoExportar>());
    comandos.push_back(std::make_unique<ComandoTraducir>());
    comandos.push_back(std::make_unique<ComandoImprimir>());
    comandos.push_back(std::make_unique<ComandoCopiaSeguridad>());
    comandos.push_back(std::make_unique<ComandoVale>());
    comandos.push_back(std::make_unique<ComandoRecibir>());
    comandos.push_back(std::make_unique<ComandoPendientes>());
    return comandos;
}
