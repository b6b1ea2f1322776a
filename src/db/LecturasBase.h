#pragma once

#include "ConexionBase.h"
#include "Recordset.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QSqlQuery;

// What a connection reads: recordsets (whole, or walked a row at a time), the one-row
// lookups and extremes, the count the operator can stop, and the updatable recordset's write.
class LecturasBase {
public:
    explicit LecturasBase(ConexionBase& conexion);
    LecturasBase(const LecturasBase&) = delete;
    LecturasBase& operator=(const LecturasBase&) = delete;

    // `otra`, when given, is the connection the statement runs on.
    void AbrirRecordset(QString& SentenciaSQL, Recordset& Lrcs, LecturasBase* otra = nullptr,
                        int CursorType = 0, int LockType = 1, int Options = -1, bool ConvOracle = true);
    void CierraRecordset(Recordset& LrcsTemp);
    void RecorrerRecordset(QString& SentenciaSQL, Recordset& Lrcs, const std::function<bool()>& porFila);
    QString DatosTabla(const QString& Tabla, const QVariant& ValorBuscado, const QString& CampoDevuelto,
                       const QString& Campo, int Tipodato, const QString& Condicion, bool UsaTrim,
                       bool IgnoraError);
    bool ExisteEnTabla(const QString& Tabla, const QVariant& ValorBuscado, const QString& Campo,
                       Recordset* Lrcs, int Tipodato, const QString& Condicion, bool SoloLectura);
    bool ExisteEnTablaST(const QString& Tabla, const QVariant& ValorBuscado, const QString& Campo,
                         Recordset* Lrcs, int Tipodato, const QString& Condicion, bool SoloLectura);
    QString BuscaMaximo(const QString& QueTabla, const QString& QueCampo, int Tipo, const QString& Condicion);
    QString BuscaMinimo(const QString& QueTabla, const QString& QueCampo, int Tipo, const QString& Condicion);
    QString BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, int Tipo,
                              const QString& Condicion);
    static QString SentenciaDatosTabla(const QString& Tabla, const QVariant& ValorBuscado,
                                       const QString& Campo, int Tipodato, const QString& Condicion,
                                       bool UsaTrim);
    static QString SentenciaExisteEnTabla(const QString& Tabla, const QVariant& ValorBuscado,
                                          const QString& Campo, int Tipodato, const QString& Condicion,
                                          bool top);
    std::optional<qint64> ContarInterrumpible(QString sentencia, const std::function<bool()>& seguir);

private:
    friend class LotesBase;
    friend class Recordset;

    void abrirRecordsetUnaVez(const QString& sentencia, Recordset& rs, LecturasBase* otra, bool convOracle);
    // Reads the fields and the rows; with `porFila` the recordset holds one row at a time,
    // handed to it as it arrives, and reading stops when it answers false.
    void llenar(QSqlQuery& q, Recordset& rs, const std::function<bool()>* porFila = nullptr);
    // Runs a statement already in the engine's dialect; a read fills `rs` when one is given.
    qint32 ejecutarTraducida(const QString& traducida, Recordset* rs);
    void escribirFila(Recordset& rs);

    ConexionBase& conexion_;
};
