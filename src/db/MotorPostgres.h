/*
 * Declares the PostgreSQL engine: Qt's QPSQL driver opens the connection, and the engine answers
 * the same questions every MotorBaseDatos engine answers, such as connection string, session
 * statements, name quoting, column types and error classification. Table names are looked up in
 * the catalog in lower case, and the index query reads pg_indexes in the current schema only.
 * EnviaSeguidas returns true, so batches can be handed over through PrepararSeguidas as a prepared
 * EnvioSeguidas object, while EjecutarSeguidas runs a list of statements and reports how many rows
 * they affected.
 */
#pragma once

#include "MotorBaseDatos.h"

// PostgreSQL through Qt's driver and, for batches and counts, libpq itself.
class MotorPostgres : public MotorBaseDatos {
public:
    Motor Tipo() const override { return Motor::PostgreSQL; }
    int Plataforma() const override { return 2; }
    bool ServidorEsUrl() const override { return true; }
    QString CadenaConexion(const DatosConexion& d) const override;
    QString Controlador() const override { return QStringLiteral("QPSQL"); }
    void Configurar(QSqlDatabase& db, const QHash<QString, QString>& pares, const QString& cadena,
                    int tiempoEspera, bool permitirCrearArchivo, QVector<ErrorAdo>& errores) const override;
    QStringList SentenciasSesion() const override;
    QString SentenciaTiempoEspera(qint64 milisegundos) const override;
    QString SentenciaComenzar() const override { return QStringLiteral("BEGIN"); }
    const TraductorLexico* Traductor() const override;
    QString NombreEscrito(const QString& nombre) const override;
    // The catalog keeps names written without quotes in lower case, so a lookup for Clientes has
    // to ask for clientes.
    QString NombreCatalogo(const QString& tabla) const override { return tabla.toLower(); }
    QString NombreVisible(const QString& nombre, const QStringList& fuentes) const override {
        return NombreComoSeEscribe(nombre, fuentes);
    }
    QString ArchivoEsquema() const override { return QStringLiteral("esquema_postgresql.sql"); }
    // The single placeholder takes the index name, and lower() makes IX_Clientes and ix_clientes
    // the same index; an index with that name in another schema is not counted.
    QString ConsultaIndice() const override {
        return QStringLiteral(
            "SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() AND indexname = lower(?)");
    }
    void TiposDeCampos(const QSqlQuery& q, std::vector<CampoRecordset>& campos,
                       std::vector<bool>& inferir) const override;
    bool EsConexionPerdida(const QString& codigo) const override;
    bool EsTiempoAgotado(const QString& codigo, const QString& mensaje) const override;
    bool ConexionCaida(const QSqlDatabase& db) const override;
    // The return value and the errors vector follow the same contract as the other engines'
    // EjecutarSeguidas; afectadas is added to, not reset.
    std::optional<int> EjecutarSeguidas(const QSqlDatabase& db, const QVector<SentenciaLista>& s,
                                        qint32& afectadas, QVector<ErrorAdo>& errores) const override;
    bool EnviaSeguidas() const override { return true; }
    std::unique_ptr<EnvioSeguidas> PrepararSeguidas(const QSqlDatabase& db,
                                                    QVector<SentenciaLista> s) const override;

protected:
    void Nativo(const QString& codigo, const QString& mensaje, ErrorAdo& e) const override;
};
