/*
 * Declares the SQLite engine, where the database is a single file. It reports itself as file-based
 * and as checking passwords itself, so the connection path calls VerificarIngreso after opening.
 * Names are written with double quotes, and the index lookup ignores case. It adds closing
 * statements, per-value read adjustments and direct sqlite3 batches to what MotorBaseDatos
 * provides.
 */
#pragma once

#include "MotorBaseDatos.h"

// SQLite: an embedded database in one file, reached through Qt's driver and, for
// batches, counts and declared column types, sqlite3 itself.
class MotorSqlite : public MotorBaseDatos {
public:
    Motor Tipo() const override { return Motor::SQLite; }
    int Plataforma() const override { return 3; }
    bool ServidorEsUrl() const override { return true; }
    bool EsArchivo() const override { return true; }
    // There is no server to reject a login, so this engine checks users against its own table in
    // VerificarIngreso.
    bool IngresoConClavePropia() const override { return true; }
    QString CadenaConexion(const DatosConexion& d) const override;
    QString Controlador() const override { return QStringLiteral("QSQLITE"); }
    void Configurar(QSqlDatabase& db, const QHash<QString, QString>& pares, const QString& cadena,
                    int tiempoEspera, bool permitirCrearArchivo, QVector<ErrorAdo>& errores) const override;
    void VerificarIngreso(QSqlDatabase& db, const QString& usuario, const QString& clave, bool creador,
                          QVector<ErrorAdo>& errores) const override;
    QStringList SentenciasSesion() const override;
    QString SentenciaTiempoEspera(qint64 milisegundos) const override;
    QStringList SentenciasCierre() const override;
    QString SentenciaComenzar() const override;
    const TraductorLexico* Traductor() const override;
    void AjustarValores(QVector<ValorParametro>& valores) const override;
    QString NombreEscrito(const QString& nombre) const override;
    QString NombreVisible(const QString& nombre, const QStringList& fuentes) const override {
        return NombreComoSeEscribe(nombre, fuentes);
    }
    QString ArchivoEsquema() const override { return QStringLiteral("esquema_sqlite.sql"); }
    // Index names are compared with lower() on both sides, since SQLite keeps them as written.
    QString ConsultaIndice() const override {
        return QStringLiteral(
            "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND lower(name) = lower(?)");
    }
    void TiposDeCampos(const QSqlQuery& q, std::vector<CampoRecordset>& campos,
                       std::vector<bool>& inferir) const override;
    void AjustarLeido(QVariant& valor, CampoRecordset& campo, bool& inferir) const override;
    // A local file has no network connection to lose, so no error code counts as a lost
    // connection.
    bool EsConexionPerdida(const QString& codigo) const override {
        Q_UNUSED(codigo);
        return false;
    }
    // True for SQLITE_BUSY and its extended forms, or when the message says the database is
    // locked.
    bool EsTiempoAgotado(const QString& codigo, const QString& mensaje) const override;
    std::optional<int> EjecutarSeguidas(const QSqlDatabase& db, const QVector<SentenciaLista>& s,
                                        qint32& afectadas, QVector<ErrorAdo>& errores) const override;

protected:
    void Nativo(const QString& codigo, const QString& mensaje, ErrorAdo& e) const override;
};
