#pragma once

#include <QString>

// Records who opened which program on which workstation (a Control_Acceso row),
// naming the task from the user's menu rights. Refuses nothing and shows
// nothing: a failing step is skipped. An empty process name means this program.
void RegistrarAcceso(const QString& Proceso);

// The rights lookup RegistrarAcceso opens for the user and process name.
QString SentenciaDerechos(const QString& usuario, const QString& proceso);
