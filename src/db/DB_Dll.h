#pragma once

#include "ConexionBase.h"
#include "LecturasBase.h"
#include "LotesBase.h"
#include "Recordset.h"
#include "TipoLiteral.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

// The program's database class: one connection with its parameters, statements
// in the canonical dialect translated for the engine, recordsets, the one-row
// lookups, synonyms, schema questions and the class's error report. The work is done
// by the three parts it owns (the connection, its reads and its batches); the class
// keeps the suite's names over them.
class DB_Dll {
public:
    DB_Dll();
    ~DB_Dll();
    DB_Dll(const DB_Dll&) = delete;
    DB_Dll& operator=(const DB_Dll&) = delete;

private:
    ConexionBase conexion_;
    LecturasBase lecturas_{conexion_};
    LotesBase lotes_{conexion_, lecturas_};

public:
    // ---- connection ----
    bool& gOpenFlag = conexion_.gOpenFlag;
    bool& gIgnoraPassWord = conexion_.gIgnoraPassWord;
    QString& gProveedor = conexion_.gProveedor;
    QString& gServidor = conexion_.parametros.Servidor;
    QString& gDBName = conexion_.parametros.BaseDatos;
    QString& gUsuario = conexion_.parametros.Usuario;
    bool& gEsAdmin = conexion_.gEsAdmin;
    QString& gUserPassWord = conexion_.parametros.Clave;
    QString& gConnString = conexion_.gConnString;
    QString& gExtended = conexion_.parametros.Extendido;
    // The connection's parameters as one value.
    const DatosConexion& Parametros() const { return conexion_.parametros; }

    static QString pSQLOLEDB() { return QStringLiteral("SQLOLEDB"); }
    static QString pJETOLEDB40() { return QStringLiteral("Microsoft.Jet.OLEDB.4.0"); }
    static QString pJETOLEDB35() { return QStringLiteral("Microsoft.Jet.OLEDB.3.51"); }

    QString ArchivoErrores() const { return conexion_.archivoErrores; }
    void setArchivoErrores(const QVariant& valor) { conexion_.archivoErrores = valor.toString(); }

    void OpenServerADODB(bool PideParametrosSQL, int lCursor, const QString& ConnString, bool ValidaAdmin,
                         bool MuestraError);
    void ReintentaConectar() { conexion_.ReintentaConectar(); }
    // The connection text built from the members (step A of the open). A value holding ";",
    // a quote or outer blanks is written in double quotes, so it cannot add keys.
    QString ArmarCadenaConexion() const { return conexion_.ArmarCadenaConexion(); }
    static QString ValorConexion(const QString& valor) { return ConexionBase::ValorConexion(valor); }
    // The ODBC text an SQL Server (FreeTDS) or Oracle connection text opens with; every
    // value that holds ODBC syntax is braced.
    static QString CadenaOdbc(const QString& conexion) { return ConexionBase::CadenaOdbc(conexion); }
    // Closes the connection: an open transaction is rolled back, and an embedded database's
    // write-ahead file is checkpointed into the database file and truncated.
    void Cerrar() { conexion_.Cerrar(); }
    // The engine this connection talks to (the one its connection text names once opened).
    const MotorBaseDatos& motorDatos() const { return *conexion_.motor_; }
    // Which engine it is, for tests and benchmarks that name one.
    Motor motor() const { return conexion_.motor_->Tipo(); }
    // Seconds a statement may run (or wait for another session's locks) before it is cancelled;
    // 0 waits for ever. A new value reaches the session before its next statement.
    int& CommandTimeout = conexion_.CommandTimeout;
    // An SQLite file that does not exist yet is created only when this is set (the database creator does);
    // it also lets the creator into a database from before the users' passwords, to upgrade it.
    bool& PermitirCrearArchivo = conexion_.PermitirCrearArchivo;

    // ---- queries ----
    void AbrirRecordset(QString& SentenciaSQL, Recordset& Lrcs, DB_Dll* Conexionactiva = nullptr,
                        int CursorType = 0, int LockType = 1, int Options = -1, bool ConvOracle = true) {
        lecturas_.AbrirRecordset(SentenciaSQL, Lrcs, Conexionactiva ? &Conexionactiva->lecturas_ : nullptr,
                                 CursorType, LockType, Options, ConvOracle);
    }
    void CierraRecordset(Recordset& LrcsTemp) { lecturas_.CierraRecordset(LrcsTemp); }
    // Walks the rows of a read without keeping them (long exports): the recordset has its
    // fields and only the current row while `porFila` runs; false from it stops the walk.
    // The connection runs nothing else until the walk ends. Failures reach the caller.
    void RecorrerRecordset(QString& SentenciaSQL, Recordset& Lrcs, const std::function<bool()>& porFila) {
        lecturas_.RecorrerRecordset(SentenciaSQL, Lrcs, porFila);
    }
    void EjecutaConsultaSQL(QString& SentenciaSQL, qint32& RecordsAffected, Recordset* Lrcs = nullptr) {
        lotes_.EjecutaConsultaSQL(SentenciaSQL, RecordsAffected, Lrcs);
    }
    // Parts of a batch one after another (LotesBase::EjecutaPartes).
    void EjecutaPartes(const std::function<bool(QStringList&)>& siguientes, bool sinLecturas,
                       QString& fallida) {
        lotes_.EjecutaPartes(siguientes, sinLecturas, fallida);
    }
    QString DatosTabla(const QString& Tabla, const QVariant& ValorBuscado, const QString& CampoDevuelto,
                       const QString& Campo, int Tipodato = 0, const QString& Condicion = QString(),
                       bool UsaTrim = false, bool IgnoraError = false) {
        return lecturas_.DatosTabla(Tabla, ValorBuscado, CampoDevuelto, Campo, Tipodato, Condicion, UsaTrim,
                                    IgnoraError);
    }
    bool ExisteEnTabla(const QString& Tabla, const QVariant& ValorBuscado, const QString& Campo,
                       Recordset* Lrcs = nullptr, int Tipodato = 0, const QString& Condicion = QString(),
                       bool SoloLectura = true) {
        return lecturas_.ExisteEnTabla(Tabla, ValorBuscado, Campo, Lrcs, Tipodato, Condicion, SoloLectura);
    }
    bool ExisteEnTablaST(const QString& Tabla, const QVariant& ValorBuscado, const QString& Campo,
                         Recordset* Lrcs = nullptr, int Tipodato = 0, const QString& Condicion = QString(),
                         bool SoloLectura = true) {
        return lecturas_.ExisteEnTablaST(Tabla, ValorBuscado, Campo, Lrcs, Tipodato, Condicion, SoloLectura);
    }
    QString BuscaMaximo(const QString& QueTabla, const QString& QueCampo, int Tipo = 0,
                        const QString& Condicion = QString()) {
        return lecturas_.BuscaMaximo(QueTabla, QueCampo, Tipo, Condicion);
    }
    QString BuscaMinimo(const QString& QueTabla, const QString& QueCampo, int Tipo = 0,
                        const QString& Condicion = QString()) {
        return lecturas_.BuscaMinimo(QueTabla, QueCampo, Tipo, Condicion);
    }
    QString BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, int Tipo = 0,
                              const QString& Condicion = QString()) {
        return lecturas_.BuscaUltimoCodigo(QueTabla, QueCampo, Tipo, Condicion);
    }

    // The statement DatosTabla / ExisteEnTabla send (before synonyms), for the record.
    static QString SentenciaDatosTabla(const QString& Tabla, const QVariant& ValorBuscado,
                                       const QString& Campo, int Tipodato, const QString& Condicion,
                                       bool UsaTrim) {
        return LecturasBase::SentenciaDatosTabla(Tabla, ValorBuscado, Campo, Tipodato, Condicion, UsaTrim);
    }
    static QString SentenciaExisteEnTabla(const QString& Tabla, const QVariant& ValorBuscado,
                                          const QString& Campo, int Tipodato, const QString& Condicion,
                                          bool top) {
        return LecturasBase::SentenciaExisteEnTabla(Tabla, ValorBuscado, Campo, Tipodato, Condicion, top);
    }

    // ---- literals and dialects ----
    static QVariant SQLValue(const QVariant& Valor, TipoLiteral Tipo);
    QString ORACLE_Dicc(const QString& Valor) const { return conexion_.ORACLE_Dicc(Valor); }
    // The statement as this connection's engine receives it (synonyms already applied).
    QString Traducir(const QString& sentencia) const { return conexion_.Traducir(sentencia); }
    static bool adodate(int Qtype);
    static bool ADOText(int Qtype);
    static bool ADONumeric(int Qtype);
    static bool ADOCurrency(int Qtype);
    static bool ADOBoolean(int Qtype);
    static QString ADOComilla(int Qtype);
    static QString AddBrackets(const QString& rObjName);
    static QString StripBrackets(const QString& rsObjName);
    static QString StripOwner(QString& rsTblName);
    static QString StripConnect(const QString& rsTblName);
    static QString StripFileName(const QString& rsFileName);
    static QString stSTF(QString& rsName, bool rnPart);

    // ---- synonyms and schema ----
    QString SS_TSinonimos(const QString& SQL) const { return conexion_.SS_TSinonimos(SQL); }
    bool ExisteTablaDB(const QString& Tabla);
    bool ExisteCampoDB(const QString& Tabla, const QString& Campo);
    // Whether an index of that name exists (the upgrade steps check before they create one).
    bool ExisteIndiceDB(const QString& Indice);
    void AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                  const QVariant& ValorDefault = QVariant());
    bool VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo,
                    bool PermiteNulos, const QVariant& ValorDefault = QVariant());

    // ---- a count the operator can stop ----
    // The single number a statement answers (a record count). While the server works
    // `seguir` is asked now and then (it may let the window repaint and take clicks); when
    // it answers false the statement is abandoned and nothing is returned. A failure
    // raises its error as AbrirRecordset's statement would. SQLite and PostgreSQL stop at
    // once; other engines answer when the server does.
    std::optional<qint64> ContarInterrumpible(QString sentencia, const std::function<bool()>& seguir) {
        return lecturas_.ContarInterrumpible(std::move(sentencia), seguir);
    }

    // ---- errors ----
    Msg::Respuesta TratamientoErrores(const ErrorVB& CodErr,
                                      Msg::Estilo Botones = Msg::CriticoAbortarReintentarIgnorar,
                                      const QString& Rutina = QString()) {
        return conexion_.TratamientoErrores(CodErr, Botones, Rutina);
    }
    QVector<ErrorAdo>& Errors() { return conexion_.errores_; }
    // The script executor: splits a batch, turns transaction words into transaction
    // calls and runs each statement; the text keeps what was not run.
    void EjecutaScript(QString& SentenciaSQL, qint32& RecordsAffected) {
        lotes_.EjecutaScript(SentenciaSQL, RecordsAffected);
    }
    static QString FiltraSentencia(QString& sentencia) { return LotesBase::FiltraSentencia(sentencia); }

    // The Qt connection (tests and the schema creator use it directly).
    QSqlDatabase& Base() { return conexion_.db_; }
    bool EnTransaccion() const { return conexion_.enTransaccion_; }

private:
    bool pedirParametros();
    void validarAdministrador(bool ValidaAdmin, bool MuestraError);
    bool reintentarApertura(const ErrorVB& e, bool MuestraError, int paso);
    QString textoFalloApertura() const;
};

// The session's connection and the statistics connection, created on first use.
DB_Dll& ConexionPrincipal();
DB_Dll& ConexionEstadisticas();
// Closes both (an open transaction is rolled back; an embedded database is folded into its file).
void CerrarConexiones();
