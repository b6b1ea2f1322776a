// The names a user without the confidential books reads through synonyms, and the text
// dialect's dictionary.
#include "ConexionBase.h"

#include "OracleDicc.h"
#include "Sesion.h"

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

QString ConexionBase::ORACLE_Dicc(const QString& Valor) const {
    // The dictionary is applied only when the connection text mentions ORACLE.
    if (!gConnString.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive)) return Valor;
    return OracleDicc(Valor);
}

QString ConexionBase::SS_TSinonimos(const QString& SQL) const {
    QString s = SQL;
    const QString admin = QStringLiteral("@Admin_");
    // An administrator reads the real tables; only the "@Admin_" marker is removed.
    if (gEsAdmin) {
        s.remove(admin, Qt::CaseInsensitive);
        return s;
    }
    // A statement on MV_ASIENTOS while confidentiality is off keeps every real table name.
    if (s.contains(QLatin1String("MV_ASIENTOS"), Qt::CaseInsensitive) &&
        !SesionActual().ConfidencialidadActiva) {
        s.remove(admin, Qt::CaseInsensitive);
        return s;
    }
    for (const Sinonimo& g : kSinonimos) {
        const QString n = QString::fromLatin1(g.nombre), y = QString::fromLatin1(g.sinonimo);
        // Only delimited names are renamed: " MA_CUENTAS " becomes " SS_MA_CUENTAS ", but
        // "AC_CUENTASDIARIO_CCOSTO" is not hit by the AC_CUENTASDIARIO entry, and a produced "SS_"
        // name is not renamed again.
        reemplazarSinCaso(s, u' ' + n + u' ', u' ' + y + u' ');
        reemplazarSinCaso(s, u'(' + n + u' ', u'(' + y + u' ');
        reemplazarSinCaso(s, u' ' + n + u'.', u' ' + y + u'.');
        reemplazarSinCaso(s, u'(' + n + u'.', u'(' + y + u'.');
        reemplazarSinCaso(s, u',' + n + u'.', u',' + y + u'.');
        if (n == u"MA_CUENTAS") {
            reemplazarSinCaso(s, QStringLiteral("{MA_CUENTAS."), QStringLiteral("{SS_MA_CUENTAS."));
            // "@Admin_MA_CUENTAS" is not caught by the patterns above, so it keeps the real table.
            reemplazarSinCaso(s, QStringLiteral("@Admin_MA_CUENTAS"), QStringLiteral("MA_CUENTAS"));
        }
    }
    s.remove(admin, Qt::CaseInsensitive);
    return s;
}
