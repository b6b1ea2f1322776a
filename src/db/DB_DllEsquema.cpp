/*
 * Checks the connected database's catalogue for a table, a column or an index, and adds a missing
 * column with ALTER TABLE. The table and column checks and the column addition run as a step of
 * EjecutorPasos::Ejecutar, and TratamientoErrores decides what follows an ErrorVB; the index check
 * throws straight to its caller. VerCampoDB chains them: table present, column absent, then
 * AddField.
 */
#include "DB_Dll.h"

#include "EjecutorPasos.h"
#include "InformeError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

bool DB_Dll::ExisteTablaDB(const QString& Tabla) {
    bool existe = false;
    const bool completo = EjecutorPasos::Ejecutar(
        {[&] {
            // An unusable connection is raised as the ADO closed-object error, so it reaches the
            // same handler as a catalogue failure.
            if (!conexion_.db_.isValid() || !conexion_.db_.isOpen())
                throw ErrorVB(NumerosError::ConexionCerrada,
                              QStringLiteral("Operation is not allowed when the object is closed."),
                              QStringLiteral("ADODB.Connection"));
            const QString buscada = Tabla.trimmed();
            // Names are compared trimmed and case-insensitively against every kind of table the
            // driver lists, views and system tables included; the first match ends the step.
            for (const QString& t : conexion_.db_.tables(QSql::AllTables))
                if (t.trimmed().compare(buscada, Qt::CaseInsensitive) == 0) {
                    existe = true;
                    return;
                }
        }},
        [&](const ErrorVB& e) {
            return TratamientoErrores(e, Msg::CriticoAbortarReintentarIgnorar,
                                      QStringLiteral("VerificaCampos"));
        });
    // True only when the executor reports the step complete and a match was found.
    return completo && existe;
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo) {
    // A provider name containing ORACLE makes the column count as present without looking, so
    // VerCampoDB never adds one there.
    if (ConexionPrincipal().gProveedor.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive)) return true;
    bool existe = false;
    const bool completo = EjecutorPasos::Ejecutar(
        {[&] {
            const QString tabla = conexion_.motor_->NombreCatalogo(Tabla.trimmed());
            const QSqlRecord r = conexion_.db_.record(tabla);
            for (int i = 0; i < r.count(); ++i)
                if (r.fieldName(i).trimmed().compare(Campo.trimmed(), Qt::CaseInsensitive) == 0) {
                    existe = true;
                    return;
                }
        }},
        [&](const ErrorVB& e) {
            return TratamientoErrores(e, Msg::CriticoAbortarReintentarIgnorar,
                                      QStringLiteral("VerificaCampos"));
        });
    return completo && existe;
}

bool DB_Dll::ExisteIndiceDB(const QString& Indice) {
    // the catalogue is the engine's own: the query goes as it stands, the name bound
    QSqlQuery q(conexion_.db_);
    q.prepare(conexion_.motor_->ConsultaIndice());
    q.addBindValue(Indice.trimmed());
    // A failed query, or one that returns no row, becomes an ErrorVB for the caller.
    if (!q.exec() || !q.next())
        throw ErrorVB(
            NumerosError::E_FAIL,
            QStringLiteral("No se pudo consultar el índice %1: %2").arg(Indice, q.lastError().text()),
            QStringLiteral("ExisteIndiceDB"));
    return q.value(0).toInt() > 0;
}

void DB_Dll::AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                      const QVariant& ValorDefault) {
    EjecutorPasos::Ejecutar(
        {[&] {
            // Example: AddField("Cli", "Cod", "int", false, 0) sends "ALTER TABLE dbo.Cli ADD Cod
            // int Not Null  CONSTRAINT DF_Cli_Cod DEFAULT (0)"; an invalid ValorDefault leaves the
            // constraint out.
            QString s = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo + u' ' +
                        Tipo + (PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null "));
            if (ValorDefault.isValid())
                s += QStringLiteral(" CONSTRAINT DF_") + Tabla.trimmed() + u'_' + Campo.trimmed() +
                     QStringLiteral(" DEFAULT (") + ValorDefault.toString() + u')';
            qint32 n = 0;
            EjecutaConsultaSQL(s, n);
        }},
        [&](const ErrorVB& e) {
            return TratamientoErrores(e, Msg::CriticoAbortarReintentarIgnorar, QStringLiteral("errAddField"));
        });
}

bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo,
                        bool PermiteNulos, const QVariant& ValorDefault) {
    // Adds only when the table exists, the column does not and Agregar is set; the result is true
    // in every case.
    if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar)
        AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    return true;
}
