#pragma once

#include "ErrorAdo.h"
#include "ErrorVB.h"
#include "MotorBaseDatos.h"
#include "Operador.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <memory>

class QSqlError;

// One database connection: its parameters, the Qt connection and the engine behind it,
// opening, closing and reconnecting, the session's settings, the transaction in course,
// the errors collected and the way a failure is raised.
class ConexionBase {
public:
    ConexionBase();
    ~ConexionBase();
    ConexionBase(const ConexionBase&) = delete;
    ConexionBase& operator=(const ConexionBase&) = delete;

    DatosConexion parametros; // what names the connection
    bool gOpenFlag = false;
    bool gIgnoraPassWord = false;
    QString gProveedor;
    bool gEsAdmin = false;
    QString gConnString;
    // Seconds a statement may run (or wait for locks) before it is cancelled; 0 waits for ever.
    int CommandTimeout = 30;
    // An SQLite file that does not exist yet is created only when this is set.
    bool PermitirCrearArchivo = false;
    QString archivoErrores; // the error log; empty writes VLERR.LOG beside the program

    QString ArmarCadenaConexion() const;
    static QString ValorConexion(const QString& valor);
    static QString CadenaOdbc(const QString& conexion);
    void Cerrar();
    void ReintentaConectar();
    Msg::Respuesta TratamientoErrores(const ErrorVB& CodErr, Msg::Estilo Botones, const QString& Rutina);

    // Synonyms and the text dialect.
    QString SS_TSinonimos(const QString& SQL) const;
    QString ORACLE_Dicc(const QString& Valor) const;
    QString Traducir(const QString& sentencia) const;

private:
    friend class DB_Dll;
    friend class LecturasBase;
    friend class LotesBase;

    // Opens the Qt connection the connection text describes.
    void abrirConexion();
    void prepararSesion();
    // Hands CommandTimeout to the session when it changed (never inside a transaction).
    void aplicarTiempoEspera();
    void exigirAbierta();
    void comenzar();
    void confirmar();
    void deshacer();
    [[noreturn]] void fallar(const QSqlError& e, const QString& sentencia);
    [[noreturn]] void fallarTraduccion(const ErrorVB& e);
    bool conexionPerdida() const;

    QSqlDatabase db_;
    QString nombreConexion_;
    std::unique_ptr<MotorBaseDatos> motor_;
    QVector<ErrorAdo> errores_;
    bool enTransaccion_ = false;
    int tiempoAplicado_ = -1;            // the CommandTimeout the session has, -1 when not yet given
    QHash<QString, QString> plantillas_; // translated INSERT shapes of this engine
};
