/*
 * Builds and runs one-row lookups in which the searched value becomes literal statement text.
 * SentenciaDatosTabla and SentenciaExisteEnTabla pick how to write the value from Tipodato,
 * through valNumerico, literalTexto or pareceNumero. DatosTabla runs the first and reads one
 * field; existeEnTabla runs the second and reports whether any row came back. extremo serves the
 * maximum and minimum searches. In DatosTabla and existeEnTabla, errors reach the operator through
 * EjecutorPasos handlers.
 */
#include "LecturasBase.h"

#include "EjecutorPasos.h"
#include "Operador.h"
#include "UtilGeneral.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// VB's Val: the number at the start of the text ("12abc" is 12, "abc" is 0).
QString valNumerico(const QVariant& valor) {
    // Example: " -12.50kg" gives "-12.5", and "1.2.3" stops at the second dot and gives "1.2".
    // "abc" and "-" give "0" because no digit was read; only ASCII digits count.
    const QString t = UtilGeneral::NuloAVacio(valor).trimmed();
    qsizetype i = 0;
    QString r;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) r += t[i++];
    bool punto = false, digito = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128) {
            r += t[i];
            digito = true;
        } else if (t[i] == u'.' && !punto) {
            r += t[i];
            punto = true;
        } else {
            break;
        }
    }
    if (!digito) return QStringLiteral("0");
    bool ok = false;
    const double d = r.toDouble(&ok);
    // Formatting with 15 significant digits drops trailing zeros, so "12.0" comes out as "12".
    return ok ? QString::number(d, 'g', 15) : QStringLiteral("0");
}

// Doubles each single quote inside the quotes, so it's becomes 'it''s'.
QString literalTexto(const QString& v) {
    QString e = v;
    return u'\'' + e.replace(u'\'', QStringLiteral("''")) + u'\'';
}

bool pareceNumero(const QString& t) {
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

QString LecturasBase::SentenciaDatosTabla(const QString& Tabla, const QVariant& ValorBuscado,
                                          const QString& Campo, int Tipodato, const QString& Condicion,
                                          bool UsaTrim) {
    const QString valor = UtilGeneral::NuloAVacio(ValorBuscado);
    QString s = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla;
    switch (Tipodato) {
    case TipoAdo::BSTR:
        // Example: Tabla T, Campo C and value "ab" without UsaTrim give "SELECT TOP 1 * FROM T
        // with(nolock)  WHERE C ='ab' ". With UsaTrim, both the column and the value are trimmed.
        if (UsaTrim)
            s += QStringLiteral(" with(nolock)  WHERE LTRIM(RTRIM(") + Campo + QStringLiteral(")) =") +
                 literalTexto(valor.trimmed()) + u' ';
        else
            s += QStringLiteral(" with(nolock)  WHERE ") + Campo + QStringLiteral(" =") +
                 literalTexto(valor) + u' ';
        break;
    // A value that parses as d/M/yyyy or as an ISO date-time is written between # marks exactly as
    // given after trimming, not reformatted. Anything else throws TipoIncompatible.
    case TipoAdo::Date: {
        // a date is written only when it is one
        if (!QDate::fromString(valor.trimmed(), QStringLiteral("d/M/yyyy")).isValid() &&
            !QDateTime::fromString(valor.trimmed(), Qt::ISODate).isValid())
            throw ErrorVB(NumerosError::TipoIncompatible, QStringLiteral("Type mismatch"),
                          QStringLiteral("DB_Dll"));
        s += QStringLiteral(" with(nolock)  WHERE ") + Campo + QStringLiteral(" = #") + valor.trimmed() +
             QStringLiteral("# ");
        break;
    }
    case TipoAdo::Integer:
    case TipoAdo::Double:
    case TipoAdo::Single:
        s += QStringLiteral(" with(nolock)  WHERE ") + Campo + QStringLiteral(" = ") +
             valNumerico(ValorBuscado);
        break;
    // Example: "007" is written as 007 unquoted, and "A7" as 'A7'.
    default:
        // a value of no declared type is written as it is only when it is a number
        s += QStringLiteral(" with(nolock)  WHERE ") + Campo + QStringLiteral(" = ") +
             (pareceNumero(valor) ? valor.trimmed() : literalTexto(valor));
        break;
    }
    // Condicion is appended unchanged after AND, and only when it is not blank.
    if (!Condicion.trimmed().isEmpty()) s += QStringLiteral(" AND ") + Condicion;
    return s;
}

// A non-empty Condicion replaces the value match, leaving ValorBuscado and Campo unused. WHERE is
// added unless Condicion already holds " WHERE " with its spaces, in any letter case. A Condicion
// of only spaces counts as given here, unlike in SentenciaDatosTabla.
QString LecturasBase::SentenciaExisteEnTabla(const QString& Tabla, const QVariant& ValorBuscado,
                                             const QString& Campo, int Tipodato, const QString& Condicion,
                                             bool top) {
    const QString cabeza = top ? QStringLiteral("SELECT TOP 1 ") : QStringLiteral("SELECT ");
    if (!Condicion.isEmpty())
        return cabeza + QStringLiteral("* FROM ") + Tabla + QStringLiteral(" with(nolock) ") +
               (Condicion.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive)
                    ? QStringLiteral(" ")
                    : QStringLiteral(" WHERE ")) +
               Condicion;
    const QString valor = UtilGeneral::NuloAVacio(ValorBuscado);
    switch (Tipodato) {
    // Text is always compared trimmed on both sides here.
    case TipoAdo::BSTR:
        return cabeza + QStringLiteral(" * FROM ") + Tabla +
               QStringLiteral(" with(nolock)  WHERE LTRIM(RTRIM(") + Campo + QStringLiteral(")) =") +
               literalTexto(valor.trimmed());
    // Only d/M/yyyy is accepted, and the date goes out as a quoted text literal rather than
    // between # marks.
    case TipoAdo::Date:
        if (!QDate::fromString(valor.trimmed(), QStringLiteral("d/M/yyyy")).isValid())
            throw ErrorVB(NumerosError::TipoIncompatible, QStringLiteral("Type mismatch"),
                          QStringLiteral("DB_Dll"));
        return cabeza + QStringLiteral("* FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") + Campo +
               QStringLiteral(" = ") + literalTexto(valor.trimmed()) + u' ';
    case TipoAdo::Integer:
    case TipoAdo::Double:
    case TipoAdo::Single:
        return cabeza + QStringLiteral("* FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") + Campo +
               QStringLiteral(" = ") + valNumerico(ValorBuscado);
    default:
        return cabeza + QStringLiteral("* FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") + Campo +
               QStringLiteral(" = ") + (pareceNumero(valor) ? valor.trimmed() : literalTexto(valor));
    }
}

// Steps: build the statement, open it read-only through AbrirRecordset, read CampoDevuelto from
// the first row, then close. No row, a closed connection or a closed recordset leaves the result
// empty.
QString LecturasBase::DatosTabla(const QString& Tabla, const QVariant& ValorBuscado,
                                 const QString& CampoDevuelto, const QString& Campo, int Tipodato,
                                 const QString& Condicion, bool UsaTrim, bool IgnoraError) {
    QString resultado;
    Recordset rs;
    QString sentencia;
    const bool completo = EjecutorPasos::Ejecutar(
        {
            [&] {
                sentencia = SentenciaDatosTabla(Tabla, ValorBuscado, Campo, Tipodato, Condicion, UsaTrim);
            },
            [&] { AbrirRecordset(sentencia, rs, nullptr, 0, 1, -1, true); },
            [&] {
                if (!conexion_.gOpenFlag || rs.State() == Recordset::adStateClosed) return;
                if (!rs.Eof()) resultado = rs.Texto(CampoDevuelto);
            },
            [&] { CierraRecordset(rs); },
        },
        [&](const ErrorVB& e) {
            // With IgnoraError, no message is shown and the run is abandoned; otherwise the
            // operator picks abort, retry or ignore.
            if (IgnoraError) return Msg::Abort;
            return OperadorActual().Mensaje(e.Description, Msg::AbortRetryIgnore | Msg::Critical,
                                            QStringLiteral("Aviso al Operador"));
        });
    // When the steps did not all complete, the recordset is closed here, and with IgnoraError any
    // partial result is dropped.
    if (!completo) {
        if (IgnoraError) resultado.clear();
        CierraRecordset(rs);
    }
    return resultado;
}

// ExisteEnTabla and ExisteEnTablaST differ only in the TOP 1 of their statement.
static bool existeEnTabla(ConexionBase& c, const QString& Tabla, const QVariant& ValorBuscado,
                          const QString& Campo, Recordset* Lrcs, int Tipodato, const QString& Condicion,
                          bool SoloLectura, bool top,
                          const std::function<void(const QString&, Recordset&)>& abrir) {
    // Opens through the given abrir rather than AbrirRecordset, so synonyms are applied in the
    // second step here and a lost connection gets no reconnect.
    bool existe = false;
    QString sentencia;
    Recordset propio;
    EjecutorPasos::Ejecutar({
                                [&] {
                                    sentencia = LecturasBase::SentenciaExisteEnTabla(
                                        Tabla, ValorBuscado, Campo, Tipodato, Condicion, top);
                                },
                                [&] { sentencia = c.SS_TSinonimos(sentencia); },
                                [&] {
                                    // The caller's Lrcs is left open for the caller to use; a
                                    // local recordset is closed once counted.
                                    Recordset& rs = Lrcs ? *Lrcs : propio;
                                    if (rs.State() != Recordset::adStateClosed) rs.Close();
                                    // A caller that wants to write gets LockType raised to at
                                    // least 3, which makes abrirRecordsetUnaVez note the table
                                    // after FROM.
                                    if (!SoloLectura && Lrcs) rs.LockType = std::max(rs.LockType, 3);
                                    abrir(sentencia, rs);
                                    existe = rs.RecordCount() > 0;
                                    if (!Lrcs) rs.Close();
                                },
                            },
                            [&](const ErrorVB& e) {
                                return OperadorActual().Mensaje(e.Description,
                                                                Msg::AbortRetryIgnore | Msg::Critical,
                                                                QStringLiteral("Aviso al Operador"));
                            });
    return existe;
}

bool LecturasBase::ExisteEnTabla(const QString& Tabla, const QVariant& ValorBuscado, const QString& Campo,
                                 Recordset* Lrcs, int Tipodato, const QString& Condicion, bool SoloLectura) {
    return existeEnTabla(
        conexion_, Tabla, ValorBuscado, Campo, Lrcs, Tipodato, Condicion, SoloLectura, true,
        [this](const QString& s, Recordset& rs) { abrirRecordsetUnaVez(s, rs, nullptr, true); });
}

bool LecturasBase::ExisteEnTablaST(const QString& Tabla, const QVariant& ValorBuscado, const QString& Campo,
                                   Recordset* Lrcs, int Tipodato, const QString& Condicion,
                                   bool SoloLectura) {
    return existeEnTabla(
        conexion_, Tabla, ValorBuscado, Campo, Lrcs, Tipodato, Condicion, SoloLectura, false,
        [this](const QString& s, Recordset& rs) { abrirRecordsetUnaVez(s, rs, nullptr, true); });
}

// Example: BuscaMaximo("T", "Num", 0, "A=1") runs "SELECT MAX(Num) AS MAYOR FROM T WHERE A=1" and
// returns the MAYOR column as text. It returns "0" when the recordset is not open or has no row.
static QString extremo(LecturasBase& c, const QString& funcion, const QString& alias, const QString& tabla,
                       const QString& campo, const QString& condicion) {
    QString s = QStringLiteral("SELECT ") + funcion + u'(' + campo + QStringLiteral(") AS ") + alias +
                QStringLiteral(" FROM ") + tabla;
    QString cond = condicion.trimmed();
    // For V_MA_ARTICULOS, a condition is always added that leaves out rows whose trimmed
    // idarticulo starts with '0'. It is joined to any given condition with "and".
    if (tabla.compare(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive) == 0)
        cond = cond.isEmpty() ? QStringLiteral(" substring(ltrim(idarticulo),1,1)<>'0'")
                              : cond + QStringLiteral(" and ") +
                                    QStringLiteral(" substring(ltrim(idarticulo),1,1)<>'0'");
    if (!cond.isEmpty()) s += QStringLiteral(" WHERE ") + cond;
    Recordset rs;
    c.AbrirRecordset(s, rs);
    QString r = QStringLiteral("0");
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) r = rs.Texto(alias);
    c.CierraRecordset(rs);
    return r;
}

// The type argument is not used.
QString LecturasBase::BuscaMaximo(const QString& QueTabla, const QString& QueCampo, int,
                                  const QString& Condicion) {
    return extremo(*this, QStringLiteral("MAX"), QStringLiteral("MAYOR"), QueTabla, QueCampo, Condicion);
}

QString LecturasBase::BuscaMinimo(const QString& QueTabla, const QString& QueCampo, int,
                                  const QString& Condicion) {
    return extremo(*this, QStringLiteral("MIN"), QStringLiteral("MENOR"), QueTabla, QueCampo, Condicion);
}

// Same result as BuscaMaximo; the type is passed through and ignored there.
QString LecturasBase::BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, int Tipo,
                                        const QString& Condicion) {
    return BuscaMaximo(QueTabla, QueCampo, Tipo, Condicion);
}
