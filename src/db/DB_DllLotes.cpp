/*
 * Runs a script of several statements on engines that take them one at a time. ejecutarLote has
 * LoteSql split it, traducirLote translates every statement before any is sent (caching INSERT
 * shapes in plantillas_), and the loop then alternates between transaction words, run through
 * comenzar, confirmar and deshacer, and runs of ordinary statements handed to ejecutarTramo. On
 * any failure the caller's text keeps only the part from the failing piece on, and an ErrorVB is
 * thrown.
 */
#include "DB_Dll.h"

#include "FormaInsercion.h"
#include "LoteSql.h"
#include "SentenciaLista.h"
#include "TraductorLexico.h"

#include <QSqlError>
#include <QSqlQuery>

int DB_Dll::ejecutarSeguidas(const QVector<SentenciaLista>& s, qint32& afectadas) {
    // When the engine's own call yields an index, that statement failed and the index is returned;
    // when it yields none, each statement is sent here one by one, returning the index of the
    // first that throws or -1 when all ran.
    if (const std::optional<int> fallida = motor_->EjecutarSeguidas(db_, s, afectadas, errores_))
        return *fallida;
    for (int i = 0; i < s.size(); ++i) {
        try {
            afectadas += ejecutarTraducida(s[i].Texto(), nullptr);
        } catch (const ErrorVB&) {
            return i;
        }
    }
    return -1;
}

// A batch on SQLite and PostgreSQL (and Oracle): split by the lexer, every
// statement translated before anything is sent, transaction words run as
// transaction calls. On a failure the text keeps the failing statement and what follows.
bool DB_Dll::ejecutarLote(QString& texto, qint32& afectadas, bool oracle) {
    const LoteAnalizado lote = LoteSql::Analizar(texto);
    // An empty analysis returns false with the text untouched.
    if (lote.piezas.isEmpty()) return false;
    QVector<SentenciaLista> listas = traducirLote(lote, texto, oracle);
    int i = 0;
    const int n = static_cast<int>(lote.piezas.size());
    while (i < n) {
        const PiezaLote& p = lote.piezas[i];
        if (p.clase != PiezaLote::Clase::Sentencia) {
            try {
                ejecutarPalabraTransaccion(p);
            } catch (const ErrorVB&) {
                // The kept text starts at the transaction word that failed, before the error goes
                // on.
                texto = texto.mid(p.inicio);
                throw;
            }
            ++i;
            continue;
        }
        i = ejecutarTramo(lote, listas, i, texto, afectadas, oracle);
    }
    // Success leaves the caller's text empty: nothing is left to run.
    texto.clear();
    return true;
}

// Every statement of a batch as the engine receives it: text rules one by one on Oracle,
// otherwise one translation per INSERT shape (each row binds its values) or the lexer's.
QVector<SentenciaLista> DB_Dll::traducirLote(const LoteAnalizado& lote, QString& texto, bool oracle) {
    const TraductorLexico* traductorMotor = oracle ? nullptr : motor_->Traductor();
    QVector<SentenciaLista> listas(lote.piezas.size());
    for (int i = 0; i < lote.piezas.size(); ++i) {
        const PiezaLote& p = lote.piezas[i];
        SentenciaLista& x = listas[i];
        x.pieza = i;
        // Transaction words and guard pieces keep an empty sql, which ejecutarTramo skips.
        if (p.clase != PiezaLote::Clase::Sentencia || lote.EsGuarda(p)) continue;
        try {
            if (oracle) {
                QString s = lote.Texto(texto, p);
                FiltraSentencia(s);
                // A statement FiltraSentencia empties stays empty here and is never sent.
                x.sql = s.trimmed().isEmpty() ? QString() : ORACLE_Dicc(s);
            } else if (auto forma = FormaInsercion::De(texto, lote.tokens, p.desdeToken, p.hastaToken)) {
                auto it = plantillas_.constFind(forma->clave);
                if (it == plantillas_.constEnd()) {
                    // The cache is dropped whole once it holds more than 512 shapes, rather than
                    // losing one entry at a time.
                    if (plantillas_.size() > 512) plantillas_.clear();
                    it = plantillas_.insert(forma->clave, traductorMotor->Traducir(forma->Plantilla()));
                }
                x.forma = true;
                x.clave = forma->clave;
                x.sql = it.value();
                x.valores = std::move(forma->valores);
                motor_->AjustarValores(x.valores);
            } else if (traductorMotor) {
                x.sql = traductorMotor->Traducir(lote.tokens, p.desdeToken, p.hastaToken);
            } else {
                x.sql = lote.Texto(texto, p);
            }
        } catch (const ErrorVB& e) {
            texto = texto.mid(p.inicio);
            fallarTraduccion(e);
        }
    }
    return listas;
}

void DB_Dll::ejecutarPalabraTransaccion(const PiezaLote& pieza) {
    switch (pieza.clase) {
    case PiezaLote::Clase::Comenzar:
        comenzar();
        break;
    case PiezaLote::Clase::Confirmar:
        confirmar();
        break;
    case PiezaLote::Clase::Deshacer:
        deshacer();
        break;
    case PiezaLote::Clase::Sentencia:
        break;
    }
}

// Runs the statements that follow one another from piece `desde` (inside a transaction, in
// few calls); the piece after them. On a failure the text keeps the failing statement on.
int DB_Dll::ejecutarTramo(const LoteAnalizado& lote, QVector<SentenciaLista>& listas, int desde,
                          QString& texto, qint32& afectadas, bool oracle) {
    const int n = static_cast<int>(lote.piezas.size());
    int j = desde;
    QVector<SentenciaLista> seguidas;
    while (j < n && lote.piezas[j].clase == PiezaLote::Clase::Sentencia) {
        if (!listas[j].sql.isEmpty()) seguidas.push_back(std::move(listas[j]));
        ++j;
    }
    int fallida = -1;
    // Several statements go in one engine call only inside an open transaction and never on
    // Oracle; otherwise each is sent alone and the first that throws stops the run.
    if (enTransaccion_ && seguidas.size() > 1 && !oracle) {
        fallida = ejecutarSeguidas(seguidas, afectadas);
    } else {
        for (int k = 0; k < seguidas.size() && fallida < 0; ++k) {
            try {
                afectadas += ejecutarTraducida(seguidas[k].Texto(), nullptr);
            } catch (const ErrorVB&) {
                fallida = k;
            }
        }
    }
    if (fallida >= 0) {
        // pieza maps the failed entry back to its piece, so the kept text starts at that statement
        // even when empty ones were skipped.
        texto = texto.mid(lote.piezas[seguidas[fallida].pieza].inicio);
        // The ErrorVB thrown is rebuilt from the last entry of errores_.
        const ErrorAdo& e = errores_.back();
        throw ErrorVB(e.Number, e.Description, e.Source, e.NativeError, e.SQLState);
    }
    return j;
}

void DB_Dll::EjecutaScript(QString& SentenciaSQL, qint32& RecordsAffected) {
    ejecutarLote(SentenciaSQL, RecordsAffected, motor_->DialectoDeTexto());
    // A lone error with this number is cleared once the script has run.
    if (errores_.size() == 1 && errores_.front().Number == 265929) errores_.clear();
}

QString DB_Dll::FiltraSentencia(QString& sentencia) {
    // Either marker anywhere in the statement, in any case, empties it; the return is the
    // argument's text after that.
    if (sentencia.contains(QLatin1String("SET NOCOUNT"), Qt::CaseInsensitive) ||
        sentencia.contains(QLatin1String("IF NOT EXIST"), Qt::CaseInsensitive))
        sentencia.clear();
    return sentencia;
}
