#pragma once

#include "ConexionBase.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class LecturasBase;
class Recordset;
struct LoteAnalizado;
struct PiezaLote;
struct SentenciaLista;

// What a connection runs that is not a read: one statement or a batch split by the lexer,
// transaction words turned into transaction calls, and the consecutive statements of an
// open transaction sent in few calls.
class LotesBase {
public:
    LotesBase(ConexionBase& conexion, LecturasBase& lecturas);
    LotesBase(const LotesBase&) = delete;
    LotesBase& operator=(const LotesBase&) = delete;

    void EjecutaConsultaSQL(QString& SentenciaSQL, qint32& RecordsAffected, Recordset* Lrcs);
    void EjecutaScript(QString& SentenciaSQL, qint32& RecordsAffected);
    static QString FiltraSentencia(QString& sentencia);
    // Runs the parts `siguientes` hands out (it fills the list and returns false when there is no
    // more), each as EjecutaConsultaSQL runs a batch, until one fails: `fallida` then keeps that
    // part's text from the failing statement on, and the connection's errors tell the failure.
    // Inside a transaction, where the engine allows it, a part is sent and the next one is asked
    // for and made ready while the server runs it; `sinLecturas` says that asking for a part
    // never uses the connection, so that happens while the server still runs the last one.
    void EjecutaPartes(const std::function<bool(QStringList&)>& siguientes, bool sinLecturas,
                       QString& fallida);

private:
    // Runs a batch; false when it held no statement at all.
    bool ejecutarLote(QString& texto, qint32& afectadas, bool oracle);
    QVector<SentenciaLista> traducirLote(const LoteAnalizado& lote, QString& texto, bool oracle);
    void ejecutarPalabraTransaccion(const PiezaLote& pieza);
    int ejecutarTramo(const LoteAnalizado& lote, QVector<SentenciaLista>& listas, int desde, QString& texto,
                      qint32& afectadas, bool oracle);
    // Runs consecutive statements of an open transaction in few calls; the index of the failing one, or -1.
    int ejecutarSeguidas(const QVector<SentenciaLista>& sentencias, qint32& afectadas);

    struct Pendiente;
    // The part as statements ready to send without waiting, or nothing when it must go through
    // EjecutaConsultaSQL (a rewritten text, transaction words, a single statement, a failure).
    bool prepararParte(const QString& texto, Pendiente& pendiente);
    bool terminarParte(Pendiente& pendiente, QString& fallida);

    ConexionBase& conexion_;
    LecturasBase& lecturas_;
};
