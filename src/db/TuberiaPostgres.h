#pragma once

#include "ErrorAdo.h"

#include <QByteArray>
#include <QVector>
#include <libpq-fe.h>
#include <memory>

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
    ~TuberiaPostgres();
    TuberiaPostgres(const TuberiaPostgres&) = delete;
    TuberiaPostgres& operator=(const TuberiaPostgres&) = delete;
    // The index of the statement that failed (its error collected), or -1.
    int Ejecutar(const QVector<SentenciaLista>& s) {
        Enviar(s);
        return Terminar();
    }
    // Sends the first round of the statements (all of them, unless there are hundreds of
    // commands) and returns without its results; `s` must live until Terminar.
    void Enviar(const QVector<SentenciaLista>& s);
    // Reads the results, sends the rest and, after a failed multi-row INSERT, runs it again row
    // by row: the index of the statement that failed (its error collected), or -1.
    int Terminar();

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

    void enviarRonda();
    bool enviarPunto(const char* sentencia, int indice);
    bool enviarFila(const SentenciaLista& x, int indice);
    bool enviarPreparada(const QByteArray& texto, const ValoresEnviados& valores, int desde, int hasta);
    Lectura leerRonda();
    int conexionPerdida(int indice);

    PGconn* c_;
    const MotorBaseDatos& motor_;
    QVector<ErrorAdo>& errores_;
    qint32& afectadas_;
    QVector<Comando> enviados_;
    QByteArray preparada_; // the text the unnamed statement holds now
    // the batch being run: its runs of rows, and where the rounds stand
    const QVector<SentenciaLista>* s_ = nullptr;
    std::unique_ptr<InsercionMultiple> grupos_;
    QVector<std::pair<int, int>> partes_;
    bool conGrupos_ = false;
    qint32 afectadasAntes_ = 0;
    bool enviado_ = true;
    bool sincronizado_ = false; // the round's sync point went out
    int p_ = 0;                 // the next run to send
    int inicio_ = 0;            // the first statement of the round sent
    // after a failed multi-row INSERT, that one goes row by row; after a second, every one does
    int unoPorUno_ = -1;
    bool todasUnaPorUna_ = false;
};
