#pragma once

#include "TraductorLexico.h"

// The canonical dialect as PostgreSQL speaks it. Names are folded to lower case
// (the schema is created that way), text comparisons with LIKE ignore case as
// on the suite's server, and sessions read dd/mm/yyyy literals (DateStyle ISO, DMY).
class TraductorPostgres : public TraductorLexico {
protected:
    QString Nombre(const TokenSql& t) const override;
    QString Literal(const TokenSql& t) const override;
    std::optional<QString> Funcion(const Llamada& f) const override;
    QString Like() const override { return QStringLiteral("ILIKE"); }
    bool SaltoPorClave() const override { return true; }
    QString TipoColumna(const QString& tipo, const QString& parametros) const override;

private:
    std::optional<QString> Convertir(const QString& tipo, const QString& valor, const QString& estilo) const;
};
