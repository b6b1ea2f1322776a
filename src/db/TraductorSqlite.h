#pragma once

#include "TraductorLexico.h"

// The canonical dialect as SQLite speaks it. Dates live as ISO text
// ("yyyy-mm-dd hh:mm:ss"), so date literals and date functions are written in that form.
class TraductorSqlite : public TraductorLexico {
protected:
    QString Nombre(const TokenSql& t) const override;
    QString Literal(const TokenSql& t) const override;

public:
    QString ValorDeLiteral(const QString& valor) const override;

protected:
    std::optional<QString> Funcion(const Llamada& f) const override;

private:
    std::optional<QString> Convertir(const QString& tipo, const QString& valor, const QString& estilo) const;
};
