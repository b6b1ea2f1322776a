#pragma once

#include "ErrorAdo.h"

#include <QByteArray>
#include <QVector>
#include <libpq-fe.h>

class InsercionMultiple;
class MotorBaseDatos;
struct SentenciaLista;
struct ValoresEnviados;

// The consecutive statements of an open transaction sent to PostgreSQL in pipeline mode, a few
// hundred commands between sync points. A run of INSERT rows into one table goes as one multi-row
// INSERT; any other statement goes as it is, in the batch's order. The unnamed statement is parsed
// again only when its text changes, so a save of one shape parses its INSERT once.
//
// A failed multi-row INSERT does not tell which row failed, and the error must name that row's
// statement: a batch with multi-row INSERTs runs inside a savepoint, and after such a failure it
// is rolled back to it and sent again with that INSERT row by row, so the row that fails is the one
// reported, with the error it gives on its own.
class TuberiaPostgres {
public:
    TuberiaPostgres(PGconn* conexion, const MotorBaseDatos& motor, QVector<ErrorAdo>& errores,
                    qint32& afectadas);
    // The index of the statement that failed (its error collected), or -1.
    int Ejecutar(const QVector<SentenciaLista>& s);

private:
    struct Comando {
        bool sentencia; // a statement, not a parse or a savepoint command
        int desde;      // the statements it answers for
        int hasta;
    };
    // What the results of one round told.
    struct Lectura {
        bool bien = true;    // every result and the sync point arrived
        int fallida = -1;    // a statement that failed on its own (its error collected)
        int grupoDesde = -1; // a multi-row INSERT that failed
        qint32 filas = 0;
    };

    bool enviarPunto(const char* sentencia, int indice);
    bool enviarFila(const SentenciaLista& x, int indice);
    bool enviarPreparada(const QByteArray& texto, const ValoresEnviados& valores, int desde, int hasta);
    Lectura cerrarRonda();
    int conexionPerdida(int indice);

    PGconn* c_;
    const MotorBaseDatos& motor_;
    QVector<ErrorAdo>& errores_;
    qint32& afectadas_;
    QVector<Comando> enviados_;
    QByteArray preparada_; // the text the unnamed statement holds now
};
