#pragma once

#include "ErrorAdo.h"
#include "ErrorVB.h"
#include "MotorBaseDatos.h"
#include "Recordset.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class TraductorLexico;
struct LoteAnalizado;
struct PiezaLote;

// The program's database class: one connection with its parameters, statements
// in the canonical dialect translated for the engine, recordsets, the one-row
// lookups, synonyms, schema questions and the class's error report.
class DB_Dll {
public:
    DB_Dll();
    ~DB_Dll();
    DB_Dll(const DB_Dll&) = delete;
    DB_Dll& operator=(const DB_Dll&) = delete;

private:
    DatosConexion parametros_; // what names the connection; the suite's g* names below are its parts

public:
    // ---- connection ----
    bool gOpenFlag = false;
    bool gIgnoraPassWord = false;
    QString gProveedor;
    QString& gServidor = parametros_.Servidor;
    QString& gDBName = parametros_.BaseDatos;
    QString& gUsuario = parametros_.Usuario;
    bool gEsAdmin = false;
    QString& gUserPassWord = parametros_.Clave;
    QString gConnString;
    QString& gExtended = parametros_.Extendido;
    // The connection's parameters as one value.
    const DatosConexion& Parametros() const { return parametros_; }

    static QString pSQLOLEDB() { return QStringLiteral("SQLOLEDB"); }
    static QString pJETOLEDB40() { return QStringLiteral("Microsoft.Jet.OLEDB.4.0"); }
    static QString pJETOLEDB35() { return QStringLiteral("Microsoft.Jet.OLEDB.3.51"); }

    QString ArchivoErrores() const { return gLogErr_; }
    void setArchivoErrores(const QVariant& valor) { gLogErr_ = valor.toString(); }

    void OpenServerADODB(bool PideParametrosSQL, int lCursor, const QString& ConnString, bool ValidaAdmin,
                         bool MuestraError);
    void ReintentaConectar();
    // The connection text built from the members (step A of the open). A value holding ";",
    // a quote or outer blanks is written in double quotes, so it cannot add keys.
    QString ArmarCadenaConexion() const;
    static QString ValorConexion(const QString& valor);
    // The ODBC text an SQL Server (FreeTDS) or Oracle connection text opens with; every
    // value that holds ODBC syntax is braced.
    static QString CadenaOdbc(const QString& conexion);
    // Closes the connection: an open transaction is rolled back, and an embedded database's
    // write-ahead file is checkpointed into the database file and truncated.
    void Cerrar();
    // The engine this connection talks to (the one its connection text names once opened).
    const MotorBaseDatos& motorDatos() const { return *motor_; }
    // Which engine it is, for tests and benchmarks that name one.
    Motor motor() const { return motor_->Tipo(); }
    // Seconds a statement may run (or wait for another session's locks) before it is cancelled;
    // 0 waits for ever. A new value reaches the session before its next statement.
    int CommandTimeout = 30;
    // An SQLite file that does not exist yet is created only when this is set (the database creator does);
    // it also lets the creator into a database from before the users' passwords, to upgrade it.
    bool PermitirCrearArchivo = false;

    // ---- queries ----
    void AbrirRecordset(QString& SentenciaSQL, Recordset& Lrcs, DB_Dll* Conexionactiva = nullptr,
                        int CursorType = 0, int LockType = 1, int Options = -1, bool ConvOracle = true);
    void CierraRecordset(Recordset& LrcsTemp);
    // Walks the rows of a read without keeping them (long exports): the recordset has its
    // fields and only the current row while `porFila` runs; false from it stops the walk.
    // The connection runs nothing else until the walk ends. Failures reach the caller.
    void RecorrerRecordset(QString& SentenciaSQL, Recordset& Lrcs, const std::function<bool()>& porFila);
    void EjecutaConsultaSQL(QString& SentenciaSQL, qint32& RecordsAffected, Recordset* Lrcs = nullptr);
    QString DatosTabla(const QString& Tabla, const QVariant& ValorBuscado, const QString& CampoDevuelto,
                       const QString& Campo, int Tipodato = 0, const QString& Condicion = QString(),
                       bool UsaTrim = false, bool IgnoraError = false);
    bool ExisteEnTabla(const QString& Tabla, const QVariant& ValorBuscado, const QString& Campo,
                       Recordset* Lrcs = nullptr, int Tipodato = 0, const QString& Condicion = QString(),
                       bool SoloLectura = true);
    bool ExisteEnTablaST(const QString& Tabla, const QVariant& ValorBuscado, const QString& Campo,
                         Recordset* Lrcs = nullptr, int Tipodato = 0, const QString& Condicion = QString(),
                         bool SoloLectura = true);
    QString BuscaMaximo(const QString& QueTabla, const QString& QueCampo, int Tipo = 0,
                        const QString& Condicion = QString());
    QString BuscaMinimo(const QString& QueTabla, const QString& QueCampo, int Tipo = 0,
                        const QString& Condicion = QString());
    QString BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, int Tipo = 0,
                              const QString& Condicion = QString());

    // The statement DatosTabla / ExisteEnTabla send (before synonyms), for the record.
    static QString SentenciaDatosTabla(const QString& Tabla, const QVariant& ValorBuscado,
                                       const QString& Campo, int Tipodato, const QString& Condicion,
                                       bool UsaTrim);
    static QString SentenciaExisteEnTabla(const QString& Tabla, const QVariant& ValorBuscado,
                                          const QString& Campo, int Tipodato, const QString& Condicion,
                                          bool top);

    // ---- literals and dialects ----
    static QVariant SQLValue(const QVariant& Valor, const QString& Tipo);
    QString ORACLE_Dicc(const QString& Valor) const;
    // The statement as this connection's engine receives it (synonyms already applied).
    QString Traducir(const QString& sentencia) const;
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
    QString SS_TSinonimos(const QString& SQL) const;
    bool ExisteTablaDB(const QString& Tabla);
    bool ExisteCampoDB(const QString& Tabla, const QString& Campo);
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
    std::optional<qint64> ContarInterrumpible(QString sentencia, const std::function<bool()>& seguir);

    // ---- errors ----
    int TratamientoErrores(const ErrorVB& CodErr, int Botones = 18, const QString& Rutina = QString());
    QVector<ErrorAdo>& Errors() { return errores_; }
    // The script executor: splits a batch, turns transaction words into transaction
    // calls and runs each statement; the text keeps what was not run.
    void EjecutaScript(QString& SentenciaSQL, qint32& RecordsAffected);
    static QString FiltraSentencia(QString& sentencia);

    // The Qt connection (tests and the schema creator use it directly).
    QSqlDatabase& Base() { return db_; }
    bool EnTransaccion() const { return enTransaccion_; }

private:
    friend class Recordset;
    void abrirConexion();
    bool pedirParametros();
    void validarAdministrador(bool ValidaAdmin, bool MuestraError);
    bool reintentarApertura(const ErrorVB& e, bool MuestraError, int paso);
    QString textoFalloApertura() const;
    void abrirRecordsetUnaVez(const QString& sentencia, Recordset& rs, DB_Dll* otra, bool convOracle);
    // Reads the fields and the rows; with `porFila` the recordset holds one row at a time,
    // handed to it as it arrives, and reading stops when it answers false.
    void llenar(class QSqlQuery& q, Recordset& rs, const std::function<bool()>* porFila = nullptr);
    void exigirAbierta();
    void prepararSesion();
    // Hands CommandTimeout to the session when it changed (never inside a transaction).
    void aplicarTiempoEspera();
    qint32 ejecutarTraducida(const QString& traducida, Recordset* rs);
    // Runs a batch; false when it held no statement at all.
    bool ejecutarLote(QString& texto, qint32& afectadas, bool oracle);
    QVector<SentenciaLista> traducirLote(const LoteAnalizado& lote, QString& texto, bool oracle);
    void ejecutarPalabraTransaccion(const PiezaLote& pieza);
    int ejecutarTramo(const LoteAnalizado& lote, QVector<SentenciaLista>& listas, int desde, QString& texto,
                      qint32& afectadas, bool oracle);
    // Runs consecutive statements of an open transaction in few calls; the index of the failing one, or -1.
    int ejecutarSeguidas(const QVector<SentenciaLista>& sentencias, qint32& afectadas);
    void comenzar();
    void confirmar();
    void deshacer();
    [[noreturn]] void fallar(const class QSqlError& e, const QString& sentencia);
    [[noreturn]] void fallarTraduccion(const ErrorVB& e);
    bool conexionPerdida() const;
    void escribirFila(Recordset& rs);

    QString gLogErr_;
    QSqlDatabase db_;
    QString nombreConexion_;
    std::unique_ptr<MotorBaseDatos> motor_;
    QVector<ErrorAdo> errores_;
    bool enTransaccion_ = false;
    int tiempoAplicado_ = -1;            // the CommandTimeout the session has, -1 when not yet given
    QHash<QString, QString> plantillas_; // translated INSERT shapes of this engine
};

// The session's connection and the statistics connection, created on first use.
DB_Dll& ConexionPrincipal();
DB_Dll& ConexionEstadisticas();
// Closes both (an open transaction is rolled back; an embedded database is folded into its file).
void CerrarConexiones();
