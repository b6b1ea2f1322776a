#include "DB_Dll.h"

#include "EjecutorPasos.h"
#include "InformeError.h"
#include "OracleDicc.h"
#include "Sesion.h"

#include <QSqlRecord>

namespace {

void reemplazarSinCaso(QString& s, const QString& de, const QString& a) {
    s.replace(de, a, Qt::CaseInsensitive);
}

struct Sinonimo {
    const char* nombre;
    const char* sinonimo;
    bool propioDeLaFamilia; // skipped under the two sibling programs of the family
};

const Sinonimo kSinonimos[] = {
    {"MA_CUENTAS", "SS_MA_CUENTAS", false},
    {"V_TA_DEPOSITO", "SS_V_TA_DEPOSITO", true},
    {"MV_ASIENTOS", "SS_MV_ASIENTOS", false},
    {"V_TA_FAMILIAS", "SS_V_TA_FAMILIAS", true},
    {"V_TA_CAJAS", "SS_V_TA_CAJAS", false},
    {"AC_CUENTASDIARIO", "SS_AC_CUENTASDIARIO", false},
    {"AC_CUENTASDIARIO_CCOSTO", "SS_AC_CUENTAS_DIARIO_CCOSTO", false},
};

} // namespace

QString DB_Dll::ORACLE_Dicc(const QString& Valor) const {
    if (!gConnString.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive)) return Valor;
    return OracleDicc(Valor);
}

QString DB_Dll::SS_TSinonimos(const QString& SQL) const {
    QString s = SQL;
    const QString admin = QStringLiteral("@Admin_");
    if (gEsAdmin) {
        s.remove(admin, Qt::CaseInsensitive);
        return s;
    }
    if (s.contains(QLatin1String("MV_ASIENTOS"), Qt::CaseInsensitive) &&
        !SesionActual().ConfidencialidadActiva) {
        s.remove(admin, Qt::CaseInsensitive);
        return s;
    }
    for (const Sinonimo& g : kSinonimos) {
        const QString n = QString::fromLatin1(g.nombre), y = QString::fromLatin1(g.sinonimo);
        reemplazarSinCaso(s, u' ' + n + u' ', u' ' + y + u' ');
        reemplazarSinCaso(s, u'(' + n + u' ', u'(' + y + u' ');
        reemplazarSinCaso(s, u' ' + n + u'.', u' ' + y + u'.');
        reemplazarSinCaso(s, u'(' + n + u'.', u'(' + y + u'.');
        reemplazarSinCaso(s, u',' + n + u'.', u',' + y + u'.');
        if (n == u"MA_CUENTAS") {
            reemplazarSinCaso(s, QStringLiteral("{MA_CUENTAS."), QStringLiteral("{SS_MA_CUENTAS."));
            reemplazarSinCaso(s, QStringLiteral("@Admin_MA_CUENTAS"), QStringLiteral("MA_CUENTAS"));
        }
    }
    s.remove(admin, Qt::CaseInsensitive);
    return s;
}

bool DB_Dll::ExisteTablaDB(const QString& Tabla) {
    bool existe = false;
    const bool completo = EjecutorPasos::Ejecutar(
        {[&] {
            if (!db_.isValid() || !db_.isOpen())
                throw ErrorVB(NumerosError::ConexionCerrada,
                              QStringLiteral("Operation is not allowed when the object is closed."),
                              QStringLiteral("ADODB.Connection"));
            const QString buscada = Tabla.trimmed();
            for (const QString& t : db_.tables(QSql::AllTables))
                if (t.trimmed().compare(buscada, Qt::CaseInsensitive) == 0) {
                    existe = true;
                    return;
                }
        }},
        [&](const ErrorVB& e) {
            return TratamientoErrores(e, InformeError::BotonesPorDefecto, QStringLiteral("VerificaCampos"));
        });
    return completo && existe;
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo) {
    if (ConexionPrincipal().gProveedor.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive)) return true;
    bool existe = false;
    const bool completo = EjecutorPasos::Ejecutar(
        {[&] {
            const QString tabla = motor_->NombreCatalogo(Tabla.trimmed());
            const QSqlRecord r = db_.record(tabla);
            for (int i = 0; i < r.count(); ++i)
                if (r.fieldName(i).trimmed().compare(Campo.trimmed(), Qt::CaseInsensitive) == 0) {
                    existe = true;
                    return;
                }
        }},
        [&](const ErrorVB& e) {
            return TratamientoErrores(e, InformeError::BotonesPorDefecto, QStringLiteral("VerificaCampos"));
        });
    return completo && existe;
}

void DB_Dll::AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                      const QVariant& ValorDefault) {
    EjecutorPasos::Ejecutar(
        {[&] {
            QString s = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo + u' ' +
                        Tipo + (PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null "));
            if (ValorDefault.isValid())
                s += QStringLiteral(" CONSTRAINT DF_") + Tabla.trimmed() + u'_' + Campo.trimmed() +
                     QStringLiteral(" DEFAULT (") + ValorDefault.toString() + u')';
            qint32 n = 0;
            EjecutaConsultaSQL(s, n);
        }},
        [&](const ErrorVB& e) {
            return TratamientoErrores(e, InformeError::BotonesPorDefecto, QStringLiteral("errAddField"));
        });
}

bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo,
                        bool PermiteNulos, const QVariant& ValorDefault) {
    if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar)
        AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    return true;
}
