/*
 * Creates the schema on an empty database, or hands a database with an older schema to the upgrade
 * steps, and refuses any database at or past the program's version or already holding the system's
 * tables. SentenciasDeRecurso splits a SQL resource at the semicolons the lexer reports as symbols
 * and keeps only the pieces with a significant token. Crear checks the version first, then runs
 * the engine's schema file and, when asked, the demo data inside one transaction. Any exception
 * rolls that transaction back and is rethrown.
 */
#include "CreadorBase.h"

#include "ActualizacionesEsquema.h"
#include "ChequerasDemo.h"

#include "LexicoSql.h"
#include "Recordset.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace CreadorBase {

namespace {

// Every refusal carries E_FAIL and the source "chequeras"; being noreturn, callers need no return
// after it.
[[noreturn]] void rehusar(const QString& mensaje) {
    throw ErrorVB(NumerosError::E_FAIL, mensaje, QStringLiteral("chequeras"));
}

} // namespace

QStringList SentenciasDeRecurso(const QString& nombre) {
    QFile f(QStringLiteral(":/sql/") + nombre);
    if (!f.open(QIODevice::ReadOnly)) rehusar(QStringLiteral("Falta el recurso %1").arg(nombre));
    const QString texto = QString::fromUtf8(f.readAll());
    QStringList r;
    qsizetype desde = 0;
    for (const TokenSql& t : LexicoSql::Analizar(texto)) {
        if (t.esSimbolo(u";")) {
            // t.inicio is the offset of the ";" in texto, so the piece ends just before it and the
            // next one starts just after it.
            r << texto.mid(desde, t.inicio - desde).trimmed();
            desde = t.inicio + 1;
        }
    }
    // The tail after the last ";" is always kept; for "A; B;" it is empty and the filter below
    // drops it.
    r << texto.mid(desde).trimmed();
    // statements that are only comments are nothing to run
    QStringList utiles;
    for (const QString& s : r) {
        bool significativo = false;
        for (const TokenSql& t : LexicoSql::Analizar(s))
            significativo = significativo || t.esSignificativo();
        if (significativo) utiles << s;
    }
    return utiles;
}

int VersionEsquema(DB_Dll& c) {
    if (!c.ExisteTablaDB(QStringLiteral("TA_VERSION_ESQUEMA"))) return 0;
    QSqlQuery q(c.Base());
    // A failed query or an empty result both read as version 0, as does a NULL maximum, which
    // toInt turns into 0.
    if (!q.exec(QStringLiteral("SELECT MAX(Version) FROM TA_VERSION_ESQUEMA")) || !q.next()) return 0;
    return q.value(0).toInt();
}

int Crear(DB_Dll& c, bool demo, bool chequerasDemo) {
    const int version = VersionEsquema(c);
    if (version > VersionPrograma)
        rehusar(QStringLiteral(
                    "La base de datos tiene la versión %1 del esquema, más nueva que la de este programa "
                    "(%2): no se modificó nada.")
                    .arg(version)
                    .arg(VersionPrograma));
    if (version == VersionPrograma)
        rehusar(QStringLiteral("La base de datos ya tiene el esquema (versión %1): no se modificó nada.")
                    .arg(version));
    // Versions from 1 below the program's version are upgraded in place, and nothing below runs.
    if (version > 0) return ActualizacionesEsquema::Actualizar(c);
    if (c.ExisteTablaDB(QStringLiteral("V_MV_ZEDRA")) || c.ExisteTablaDB(QStringLiteral("TA_CONFIGURACION")))
        rehusar(QStringLiteral("La base de datos ya tiene tablas del sistema: no se modificó nada."));

    // the schema and the demo business go in together or not at all
    QString lote = QStringLiteral("BEGIN TRANSACTION");
    qint32 n = 0;
    // The transaction is begun through EjecutaConsultaSQL, the same path the COMMIT and ROLLBACK
    // below take.
    c.EjecutaConsultaSQL(lote, n);
    try {
        QSqlQuery q(c.Base());
        // Schema statements go untranslated through a plain QSqlQuery on the same connection;
        // ArchivoEsquema picks the file for the engine.
        for (const QString& s : SentenciasDeRecurso(c.motorDatos().ArchivoEsquema())) {
            if (!q.exec(s))
                throw ErrorVB(
                    NumerosError::E_FAIL,
                    QStringLiteral("No se pudo crear el esquema: %1\n%2").arg(q.lastError().text(), s),
                    QStringLiteral("chequeras"));
        }
        if (demo) {
            for (QString s : SentenciasDeRecurso(QStringLiteral("datos_demo.sql"))) {
                // EjecutaConsultaSQL may rewrite s, which it takes by reference, so the text as
                // read is kept for the message.
                const QString original = s;
                try {
                    c.EjecutaConsultaSQL(s, n);
                } catch (const ErrorVB& e) {
                    throw ErrorVB(e.Number,
                                  QStringLiteral("No se pudieron cargar los datos de demostración: %1\n%2")
                                      .arg(e.Description, original),
                                  QStringLiteral("chequeras"));
                }
            }
            // chequerasDemo has effect only together with demo.
            if (chequerasDemo) ChequerasDemo::Cargar(c);
        }
        QString fin = QStringLiteral("COMMIT TRANSACTION");
        c.EjecutaConsultaSQL(fin, n);
    } catch (...) {
        // A failing rollback is swallowed so that the error that caused it is the one rethrown.
        try {
            QString deshacer = QStringLiteral("ROLLBACK TRANSACTION");
            c.EjecutaConsultaSQL(deshacer, n);
        } catch (...) {
        }
        throw;
    }
    return 0;
}

} // namespace CreadorBase
