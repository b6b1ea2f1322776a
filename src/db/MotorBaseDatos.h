#pragma once

#include "ErrorAdo.h"
#include "Recordset.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

class QSqlError;
class QSqlQuery;
class TraductorLexico;
struct SentenciaLista;
class EnvioSeguidas;
struct ValorParametro;

// The engine a server text names: "#..." Oracle, "postgresql://HOST[:PORT]"
// PostgreSQL, "sqlite:..." SQLite, anything else SQL Server.
enum class Motor { SqlServer, Oracle, PostgreSQL, SQLite };

// The parts of a connection the connection text is built from.
struct DatosConexion {
    QString Servidor;
    QString BaseDatos;
    QString Usuario;
    QString Clave;
    QString Extendido; // the caller's extra KEY=value; pairs
};

// Everything that differs between the engines the program talks to: how a connection
// is named and opened, how a session is set up, the dialect a statement is translated
// into, what an error means, how a batch runs fastest, and how names come back.
// One object per connection, made from the server text or the connection text's provider.
class MotorBaseDatos {
public:
    virtual ~MotorBaseDatos() = default;

    virtual Motor Tipo() const = 0;
    // The engine's place in the access window's platform list (0 SQL Server, 1 Oracle,
    // 2 PostgreSQL, 3 SQLite).
    virtual int Plataforma() const = 0;

    // ---- naming and opening a connection ----
    // The server text is a URL-like form kept whole ("postgresql://...", "sqlite:").
    virtual bool ServidorEsUrl() const { return false; }
    // The database is a file on this workstation, not a server's.
    virtual bool EsArchivo() const { return false; }
    // Users sign on against the program's own password hash, not a server's login.
    virtual bool IngresoConClavePropia() const { return false; }
    // The connection text (ADO's KEY=value; form) for these parts. A value holding ";",
    // a quote or outer blanks is written in double quotes, so it cannot add keys.
    virtual QString CadenaConexion(const DatosConexion& d) const = 0;
    // The Qt driver that talks to the engine.
    virtual QString Controlador() const = 0;
    // Gives the Qt connection what it opens with, from the connection text's pairs (keys in
    // upper case). Refuses, with the reason collected, what cannot be opened.
    virtual void Configurar(QSqlDatabase& db, const QHash<QString, QString>& pares, const QString& cadena,
                            int tiempoEspera, bool permitirCrearArchivo,
                            QVector<ErrorAdo>& errores) const = 0;

    // Checks the user's password where the engine has no server to do it; closes the connection
    // and refuses (collecting why) a wrong one. The schema's creator (`creador`) may open a
    // database from before the passwords, to upgrade it.
    virtual void VerificarIngreso(QSqlDatabase& db, const QString& usuario, const QString& clave,
                                  bool creador, QVector<ErrorAdo>& errores) const {
        Q_UNUSED(db);
        Q_UNUSED(creador);
        Q_UNUSED(usuario);
        Q_UNUSED(clave);
        Q_UNUSED(errores);
    }

    // ---- the session ----
    // What every new session runs before its first statement.
    virtual QStringList SentenciasSesion() const { return {}; }
    // The statement that bounds a statement's run (or its wait for locks); empty when the
    // engine takes none and the time-out counts as given.
    virtual QString SentenciaTiempoEspera(qint64 milisegundos) const = 0;
    // What runs just before the connection closes.
    virtual QStringList SentenciasCierre() const { return {}; }
    // Browsing reads uncommitted rows, as the suite's programs read.
    virtual bool LecturaSinBloqueo() const { return false; }
    // The statement that opens a transaction; empty when the driver's own calls do it
    // (and commit and rollback too).
    virtual QString SentenciaComenzar() const { return {}; }

    // ---- the dialect ----
    // The lexical translator of the engine's dialect, or null when it has none.
    virtual const TraductorLexico* Traductor() const { return nullptr; }
    // The statement as the lexical translator writes it; unchanged without one.
    QString Traducir(const QString& sentencia) const;
    // Statements are rewritten by text rules one by one (the connection's ORACLE_Dicc), not by
    // the lexer: scripts run statement by statement and hand back no rows, a derived table takes no AS.
    virtual bool DialectoDeTexto() const { return false; }
    // Whether a read is translated; the text rules apply only to an Oracle connection text.
    virtual bool TraduceLectura(bool convertir, const QString& cadena) const {
        Q_UNUSED(convertir);
        Q_UNUSED(cadena);
        return true;
    }
    // The text values of an INSERT shape as the engine stores them.
    virtual void AjustarValores(QVector<ValorParametro>& valores) const { Q_UNUSED(valores); }
    // A column or table name as a bound write sends it.
    virtual QString NombreEscrito(const QString& nombre) const { return u'[' + nombre + u']'; }
    // A table's name as the engine's catalogue keeps it.
    virtual QString NombreCatalogo(const QString& tabla) const { return tabla; }
    // A field's name as the query writes it (the first of `fuentes` that names it), for
    // engines that answer names in their own case.
    virtual QString NombreVisible(const QString& nombre, const QStringList& fuentes) const {
        Q_UNUSED(fuentes);
        return nombre;
    }
    // The schema file under resources/sql.
    virtual QString ArchivoEsquema() const = 0;
    // The catalogue query that counts the indexes of one name (bound as its only value).
    virtual QString ConsultaIndice() const {
        return QStringLiteral("SELECT COUNT(*) FROM sys.indexes WHERE name = ?");
    }

    // ---- reading ----
    // The ADO type (and size) of each field of a read; `inferir` marks the ones the first
    // non-null value decides.
    virtual void TiposDeCampos(const QSqlQuery& q, std::vector<CampoRecordset>& campos,
                               std::vector<bool>& inferir) const;
    // A value as the program reads it (SQLite keeps dates as text).
    virtual void AjustarLeido(QVariant& valor, CampoRecordset& campo, bool& inferir) const {
        Q_UNUSED(valor);
        Q_UNUSED(campo);
        Q_UNUSED(inferir);
    }

    // ---- errors ----
    // codigo: SQLSTATE on PostgreSQL, the (extended) result code on SQLite, the ODBC native code otherwise.
    ErrorAdo Error(const QString& codigo, const QString& mensaje) const;
    ErrorAdo Error(const QSqlError& error) const;
    // A lost connection shows this way on the engine.
    virtual bool EsConexionPerdida(const QString& codigo) const {
        return codigo.startsWith(QLatin1String("08"));
    }
    // The statement ran out of the command time-out (or waited that long for another session's locks).
    virtual bool EsTiempoAgotado(const QString& codigo, const QString& mensaje) const;
    // The open connection is gone under the driver.
    virtual bool ConexionCaida(const QSqlDatabase& db) const {
        Q_UNUSED(db);
        return false;
    }

    // ---- batches ----
    // Runs consecutive statements of an open transaction in few calls through the engine's own
    // handle: the index of the failing one (its error collected) or -1; nothing when the engine
    // has no such path, and the caller runs them one by one.
    virtual std::optional<int> EjecutarSeguidas(const QSqlDatabase& db, const QVector<SentenciaLista>& s,
                                                qint32& afectadas, QVector<ErrorAdo>& errores) const;
    // The same in two steps: made ready here without a word to the server (while it may still run
    // what went before), then sent by Enviar, which returns at once: the caller prepares what
    // comes next while the server runs them, and reads their outcome with Terminar. Nothing where
    // the engine runs them at once (the caller then uses EjecutarSeguidas).
    virtual std::unique_ptr<EnvioSeguidas> PrepararSeguidas(const QSqlDatabase& db,
                                                            QVector<SentenciaLista> s) const;
    // Whether PrepararSeguidas gives anything (the statements are made ready for it only then).
    virtual bool EnviaSeguidas() const { return false; }

protected:
    // The engine's native number, SQL state and source for an error code.
    virtual void Nativo(const QString& codigo, const QString& mensaje, ErrorAdo& e) const;
    // The ADO type of a value whose column declares none.
    static int TipoDeValor(const QVariant& v);
    // The first spelling of `nombre` (as a whole word, without regard to case) in `fuentes`.
    static QString NombreComoSeEscribe(const QString& nombre, const QStringList& fuentes);
};

// Consecutive statements sent and not yet answered. Nothing else may use the connection until
// Terminar has read their outcome.
class EnvioSeguidas {
public:
    virtual ~EnvioSeguidas() = default;
    // Sends the statements; false when nothing went out (the caller runs them another way).
    virtual bool Enviar() = 0;
    // The index of the statement that failed (its error added to `errores`) or -1; the rows
    // written are added to `afectadas`.
    virtual int Terminar(qint32& afectadas, QVector<ErrorAdo>& errores) = 0;
};

// The engine a server text names.
std::unique_ptr<MotorBaseDatos> CrearMotor(const QString& servidor);
// The engine a connection text's provider names.
std::unique_ptr<MotorBaseDatos> CrearMotorDeProveedor(const QString& proveedor);
// An SQLite database named without a folder lives in the per-user data folder.
QString RutaSqlite(const QString& archivo);
