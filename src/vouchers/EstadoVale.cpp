/*
 * Looks up one voucher on the database and reduces it to an EstadoVale. ConsultarVale asks first
 * by bar code and, when that finds nothing, by number among rows with no stored bar code. It then
 * reads the checkbook and reception columns, derives the expiry and the printed and annulled
 * flags, and picks the situation with situacionDe. TextoEstado and Campos format the result for
 * the counter, with dates as dd/MM/yyyy.
 */
#include "EstadoVale.h"

#include "DB_Dll.h"
#include "FechaLiteral.h"
#include "Reloj.h"

namespace {

QString fechaTexto(const QDate& f) {
    return f.toString(QStringLiteral("dd/MM/yyyy"));
}

// Dates come as the engine keeps them: a date, a date and time, or text on SQLite.
QDate fechaDe(const QVariant& v) {
    // Null gives an invalid date. Text is tried with FechaDeLiteral first, then as an ISO date in
    // its first ten characters, so "yyyy-MM-dd hh:mm:ss" reads; anything else gives an invalid
    // date.
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    if (const auto f = FechaDeLiteral(t)) return f->date();
    return QDate::fromString(t.left(10), Qt::ISODate);
}

// A flag is set unless it is null, "0" or "false" in any case, after trimming, so "1", "-1" and
// "true" all count as set.
bool marca(const QVariant& v) {
    return !v.isNull() && v.toString().trimmed() != u"0" &&
           v.toString().trimmed().compare(u"false", Qt::CaseInsensitive) != 0;
}

// The voucher, its checkbook and its reception in force, by bar code or by number (the key). A voucher
// written without its bar code is found by the number the code carries.
QString sentencia(const CodigoVale& codigo, bool porNumero) {
    // Three filters: with no bar code, by number; with porNumero, by number among rows whose EAN13
    // is null; otherwise by the quoted bar code. The LEFT JOIN keeps a voucher with no reception
    // in force, leaving RECEPTOR null.
    const QString numero =
        QStringLiteral("D.IDTIPOBONO = '   1' AND D.NUMERO = ") + QString::number(codigo.numero);
    const QString donde = codigo.ean13.isEmpty() ? numero
                          : porNumero            ? numero + QStringLiteral(" AND D.EAN13 IS NULL")
                                                 : QStringLiteral("D.EAN13 = ") +
                                            DB_Dll::SQLValue(codigo.ean13, TipoLiteral::Texto).toString();
    return QStringLiteral(
               "SELECT D.NUMERO, D.EAN13, D.IDBONO, D.IMPRESO AS VALEIMPRESO, D.ANULADO AS VALEANULADO, "
               "D.FECHARECEPCION, C.CUENTA, C.DESCRIPCIONCUENTA, C.UNITARIO, C.FECHACARGA, "
               "C.DIASVENCIMIENTO, "
               "C.ANULADO, C.IMPRESO, R.USUARIO AS RECEPTOR FROM V_MV_ZEDRA_DETALLE D INNER JOIN V_MV_ZEDRA "
               "C "
               "ON C.IDBONO = D.IDBONO LEFT JOIN V_MV_ZEDRA_RECEPCION R ON R.IDTIPOBONO = D.IDTIPOBONO AND "
               "R.NUMERO = D.NUMERO AND R.REVERTIDO = 0 WHERE ") +
           donde;
}

SituacionVale situacionDe(const EstadoVale& e, bool anulado, const QDate& dia) {
    // The checks follow the enum's precedence. Inexistente is never returned here; it stays the
    // default when no row is read.
    if (anulado) return SituacionVale::Anulado;
    if (e.recibido.isValid()) return SituacionVale::Recibido;
    if (!e.impreso) return SituacionVale::NoImpreso;
    // Strictly after expiry: with 30 days from load day D, the voucher is good through D+30 and
    // expired on D+31.
    if (e.vence && dia > *e.vence) return SituacionVale::Vencido;
    return SituacionVale::Vigente;
}

} // namespace

QString EstadoVale::TextoEstado() const {
    switch (situacion) {
    case SituacionVale::Inexistente:
        return QStringLiteral("inexistente");
    case SituacionVale::Anulado:
        return QStringLiteral("anulado");
    case SituacionVale::Recibido:
        // Trimmed so an empty receptor leaves no trailing space.
        return (QStringLiteral("recibido ") + fechaTexto(recibido) + u' ' + receptor).trimmed();
    case SituacionVale::NoImpreso:
        return QStringLiteral("no impreso");
    case SituacionVale::Vencido:
        return QStringLiteral("vencido");
    case SituacionVale::Vigente:
        // Vigente falls out of the switch to the text below.
        break;
    }
    return QStringLiteral("vigente");
}

QList<QPair<QString, QString>> EstadoVale::Campos() const {
    QList<QPair<QString, QString>> c{{QStringLiteral("Vale"), NumeroVale(numero)},
                                     {QStringLiteral("EAN13"), ean13}};
    // An unknown voucher shows only its number, bar code and state.
    if (situacion != SituacionVale::Inexistente) {
        c << qMakePair(QStringLiteral("Chequera"), NumeroVale(chequera))
          << qMakePair(QStringLiteral("Cuenta"), (cuenta + u' ' + nombreCuenta).trimmed())
          << qMakePair(QStringLiteral("Valor"), valor.texto(2))
          << qMakePair(QStringLiteral("Emitido"), fechaTexto(emitido))
          << qMakePair(QStringLiteral("Vence"), vence ? fechaTexto(*vence) : QString())
          << qMakePair(QStringLiteral("Impreso"), impreso ? QStringLiteral("Sí") : QStringLiteral("No"));
    }
    c << qMakePair(QStringLiteral("Estado"), TextoEstado());
    return c;
}

EstadoVale ConsultarVale(DB_Dll& conexion, const CodigoVale& codigo, std::optional<QDate> dia) {
    EstadoVale e;
    e.numero = codigo.numero;
    // Filled before the lookup so that an unknown voucher still shows a bar code.
    e.ean13 = codigo.ean13.isEmpty() ? Ean13DeVale(codigo.numero) : codigo.ean13;
    Recordset rs;
    QString s = sentencia(codigo, false);
    conexion.AbrirRecordset(s, rs);
    // The number lookup is retried only when a bar code was given, since without one the first
    // query already searched by number.
    if (rs.Eof() && !codigo.ean13.isEmpty()) {
        s = sentencia(codigo, true);
        conexion.AbrirRecordset(s, rs);
    }
    // No row: the voucher stays Inexistente with only its number and code.
    if (rs.Eof()) return e;
    e.numero = rs.Valor(QStringLiteral("NUMERO")).toLongLong();
    e.ean13 = rs.Texto(QStringLiteral("EAN13")).trimmed();
    if (e.ean13.isEmpty()) e.ean13 = Ean13DeVale(e.numero);
    e.chequera = rs.Valor(QStringLiteral("IDBONO")).toLongLong();
    e.cuenta = rs.Texto(QStringLiteral("CUENTA")).trimmed();
    e.nombreCuenta = rs.Texto(QStringLiteral("DESCRIPCIONCUENTA")).trimmed();
    // An unreadable unit value becomes the default Moneda.
    e.valor = Moneda::Leer(rs.Valor(QStringLiteral("UNITARIO")).toString()).value_or(Moneda());
    e.emitido = fechaDe(rs.Valor(QStringLiteral("FECHACARGA")));
    const int dias = rs.Valor(QStringLiteral("DIASVENCIMIENTO")).toInt();
    // Zero, negative or null days (toInt gives 0) leave the voucher with no expiry.
    if (dias > 0 && e.emitido.isValid()) e.vence = e.emitido.addDays(dias);
    // Printed when either the checkbook or the voucher is marked.
    e.impreso = marca(rs.Valor(QStringLiteral("IMPRESO"))) || marca(rs.Valor(QStringLiteral("VALEIMPRESO")));
    e.recibido = fechaDe(rs.Valor(QStringLiteral("FECHARECEPCION")));
    e.receptor = rs.Texto(QStringLiteral("RECEPTOR")).trimmed();
    const bool anulado =
        marca(rs.Valor(QStringLiteral("ANULADO"))) || marca(rs.Valor(QStringLiteral("VALEANULADO")));
    e.situacion = situacionDe(e, anulado, dia.value_or(Reloj::Hoy()));
    return e;
}
