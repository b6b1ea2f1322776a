#pragma once

#include "ConexionBase.h"

#include <QString>
#include <QVector>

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

private:
    // Runs a batch; false when it held no statement at all.
    bool ejecutarLote(QString& texto, qint32& afectadas, bool oracle);
    QVector<SentenciaLista> traducirLote(const LoteAnalizado& lote, QString& texto, bool oracle);
    void ejecutarPalabraTransaccion(const PiezaLote& pieza);
    int ejecutarTramo(const LoteAnalizado& lote, QVector<SentenciaLista>& listas, int desde, QString& texto,
                      qint32& afectadas, bool oracle);
    // Runs consecutive statements of an open transaction in few calls; the index of the failing one, or -1.
    int ejecutarSeguidas(const QVector<SentenciaLista>& sentencias, qint32& afectadas);

    ConexionBase& conexion_;
    LecturasBase& lecturas_;
};
