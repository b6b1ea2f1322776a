#pragma once

#include <QString>
#include <QVariant>

// The suite's settings: key/value rows of TA_CONFIGURACION, read on every call.

// The settings table's name: empty at start, "TA_CONFIGURACION" after the first
// read, "ta_configuracion" once the start-up has loaded the settings.
QString& TablaConfiguracion();

// The value of the key on the session's connection; a missing key reads " ",
// a missing "THEME" "1", and "" when the connection is not open (then
// ValorAux is left as it was). A failure is reported as "Cfg": Ignore goes on,
// any other answer returns "".
QString Cfg(const QString& Clave, QString& ValorAux);
QString Cfg(const QString& Clave);

// The same on the statistics connection, reported as "CfgVL".
QString CfgVL(const QString& Clave, QString& ValorAux);
QString CfgVL(const QString& Clave);

// Inserts or updates the key's row on the statistics connection; a failing
// step is skipped. An empty ValorAux leaves the stored one as it was.
void GrabaCfgVL(const QString& Clave, const QVariant& Valor, const QString& ValorAux, bool PoliticaNegocio,
                const QString& Grupo, bool RecortarValor);

// Loads the settings the session keeps in memory; a setting that cannot be read
// keeps its previous value.
void CargarConfiguracion(const QString& CarpetaPrograma);
