#pragma once

#include "LexicoSql.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

// Translates one statement of the canonical (SQL Server) dialect into another
// engine's dialect, working on tokens. The structure (TOP, the grid's paging
// idiom, DELETE without FROM, lock hints, text concatenation with "+") is
// handled here; each dialect says how names, literals and functions are written.
// A construct it does not know raises ErrorVB naming it: nothing is sent half translated.
class TraductorLexico {
public:
    virtual ~TraductorLexico() = default;
    QString Traducir(const QString& sentencia) const;
    // The same for a statement already taken apart (tokens desde..hasta of a batch).
    QString Traducir(const QVector<TokenSql>& tokens, int desde, int hasta) const;
    // The value a text literal holds on this engine (a date is written the engine's way).
    virtual QString ValorDeLiteral(const QString& valor) const { return valor; }

    // When false the grid's NOT IN paging idiom is translated literally (used to prove both forms agree).
    bool reconocerPaginacion = true;

protected:
    struct Rango {
        int desde;
        int hasta; // one past the last token
    };
    // What a dialect's function hook receives: the upper-cased name, the raw
    // argument ranges and a way to translate any range.
    struct Llamada {
        QString nombre;
        QVector<Rango> args;
        const QVector<TokenSql>* toks;
        std::function<QString(Rango)> traducir;
        QString arg(int i) const { return traducir(args[i]); }
        // the argument's significant tokens joined by blanks, upper-cased (for type names and styles)
        QString crudo(int i) const;
    };

    [[noreturn]] static void NoTraducible(const QString& construccion);

    // A type name as written in CONVERT or CAST: "DECIMAL ( 10 , 2 )" gives DECIMAL and {10, 2}.
    struct TipoSql {
        QString base;
        QStringList parametros;
    };
    static TipoSql LeerTipo(const QString& crudo);
    // The pieces of a date part name (DAY, DD, D, MONTH, MM, ...): DAY, MONTH, YEAR, HOUR, MINUTE, SECOND,
    // WEEK.
    static QString ParteFecha(const QString& crudo);
    // The style argument of CONVERT, or empty.
    static QString Estilo(const Llamada& f);
    // Translates the arguments and writes NAME(arg, arg, ...).
    static QString Pasar(const Llamada& f, const QString& nombre);

    virtual QString Nombre(const TokenSql& t) const = 0;
    virtual QString Literal(const TokenSql& t) const = 0;
    // The translation of a function call, or nothing for a function the dialect does not know.
    virtual std::optional<QString> Funcion(const Llamada& f) const = 0;
    virtual QString Like() const { return QStringLiteral("LIKE"); }
    virtual QString Concatenar() const { return QStringLiteral("||"); }
    virtual QString Limite(const QString& n, const QString& salto) const;
    // Whether a page reached by its number skips rows by their key alone and reads its own rows
    // whole afterwards (the engine computes the selected values of every row it skips).
    virtual bool SaltoPorClave() const { return false; }
    virtual bool EsTipoTexto(const QString& tipoMayus) const;
    // A column type of CREATE or ALTER TABLE, with its parameters ("50", "10,2", "MAX") or none.
    virtual QString TipoColumna(const QString& tipoMayus, const QString& parametros) const;

private:
    class Trabajo;
    friend class Trabajo;
};
