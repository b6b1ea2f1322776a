/*
 * Loads the data for the voucher report and the checkbook certificate from the checkbook table
 * through a DB_Dll connection. Cargar parses the selection formula, checks its fields against the
 * table's columns, and then does one of two things: for the voucher report it counts vouchers per
 * checkbook, and for the certificate it reads the checkbook rows whole. CursorVales then walks the
 * counted vouchers a chunk at a time, in checkbook and number order, resuming after the last one
 * read. Each chunk is completed with one query for the fields its checkbooks share. While reading,
 * contar and the end-of-walk check compare what comes back with the counts made at load, and
 * cambiaron raises ErrorVB when they differ.
 */
#include "DatosReporte.h"

#include "Configuracion.h"
#include "DB_Dll.h"
#include "FormulaSeleccion.h"
#include "Recordset.h"
#include "Reloj.h"

#include <QHash>

namespace {

const QString kTabla = QStringLiteral("V_MV_ZEDRA");
const QString kDesdeVales =
    QStringLiteral(" FROM V_MV_ZEDRA Z INNER JOIN V_MV_ZEDRA_DETALLE D ON D.IDBONO = Z.IDBONO WHERE ");

// Opens a read; a statement that failed (already reported by the connection) fails the report.
void abrir(DB_Dll& c, const QString& sentencia, Recordset& rs) {
    QString s = sentencia;
    c.AbrirRecordset(s, rs);
    if (rs.State() != Recordset::adStateOpen) {
        // Only the connection's first error is quoted; with none recorded, a generic reason is
        // given instead.
        const QString motivo = c.Errors().isEmpty() ? QStringLiteral("no se pudieron leer los datos")
                                                    : c.Errors().front().Description;
        throw ErrorVB(NumerosError::E_FAIL, QStringLiteral("No se pudo preparar el reporte: ") + motivo,
                      QStringLiteral("GeneradorReportes"));
    }
}

QStringList columnas(DB_Dll& c) {
    Recordset rs;
    // WHERE 1 = 0 returns no rows but still describes every column, so the names come without
    // reading any data.
    abrir(c, QStringLiteral("SELECT * FROM ") + kTabla + QStringLiteral(" WHERE 1 = 0"), rs);
    QStringList r;
    for (int i = 0; i < rs.FieldCount(); ++i)
        r << rs.Field(i).Name;
    rs.Close();
    return r;
}

qint64 entero(const Recordset& rs, const QString& campo) {
    return rs.Valor(campo).toLongLong();
}
Moneda importe(const Recordset& rs, const QString& campo) {
    // A text that Moneda::Leer does not accept gives a default-constructed Moneda instead of
    // failing the report.
    return Moneda::Leer(rs.Texto(campo)).value_or(Moneda());
}
bool logico(const Recordset& rs, const QString& campo) {
    const QVariant v = rs.Valor(campo);
    // The mark may come back as a Bool or as a number; any nonzero number counts as true.
    return v.metaType().id() == QMetaType::Bool ? v.toBool() : v.toLongLong() != 0;
}
QDate fecha(const Recordset& rs, const QString& campo) {
    const QVariant v = rs.Valor(campo);
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    // Any other type is read as text from its first ten characters in ISO form (yyyy-MM-dd); text
    // that does not parse gives an invalid date, which callers treat as no load date.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The vouchers no longer match what the report counted when it was loaded.
[[noreturn]] void cambiaron() {
    throw ErrorVB(NumerosError::E_FAIL,
                  QStringLiteral("No se pudo preparar el reporte: los vales cambiaron mientras se imprimía"),
                  QStringLiteral("GeneradorReportes"));
}

} // namespace

void CursorVales::contar(qint64 chequera) {
    // For example, with counts {7: 3, 9: 2}, reading 7, 7, 7, 9 passes the switch to 9, while
    // reading 7, 7, 9 fails there because 2 vouchers of 7 were read against 3 counted.
    if (leidos_ == 0 || chequera != chequera_) {
        // the checkbook left behind is whole, and the next one was counted
        if (leidos_ > 0 && enChequera_ != vales_.PorChequera.value(chequera_)) cambiaron();
        if (!vales_.PorChequera.contains(chequera)) cambiaron();
        enChequera_ = 0;
    }
    chequera_ = chequera;
    // Reading more vouchers of a checkbook than were counted fails at once, without waiting for
    // the end of the walk.
    if (++enChequera_ > vales_.PorChequera.value(chequera)) cambiaron();
    ++leidos_;
}

QVector<ValeReporte> CursorVales::Siguientes() {
    QVector<ValeReporte> tanda;
    // Once a chunk came back short, no further query is made and every later call returns an empty
    // chunk.
    if (fin_) return tanda;
    // each chunk starts after the last voucher read (checkbook, then number): a chunk edge
    // neither skips nor repeats one
    QString despues;
    if (leidos_ > 0)
        despues = QStringLiteral(" AND (Z.IDBONO > %1 OR (Z.IDBONO = %1 AND D.NUMERO > %2))")
                      .arg(chequera_)
                      .arg(numero_);
    Recordset rs;
    // The ORDER BY must follow the same checkbook-then-number order as the resume condition, or
    // chunk edges would skip or repeat vouchers.
    abrir(*vales_.Conexion,
          QStringLiteral("SELECT TOP %1 D.IDBONO, D.NUMERO, D.EAN13").arg(vales_.Tanda) + kDesdeVales +
              vales_.Condicion + despues + QStringLiteral(" ORDER BY Z.IDBONO, D.NUMERO"),
          rs);
    tanda.reserve(rs.RecordCount());
    QStringList chequeras;
    for (; !rs.Eof(); rs.MoveNext()) {
        ValeReporte v;
        v.Chequera = entero(rs, QStringLiteral("IDBONO"));
        v.Numero = entero(rs, QStringLiteral("NUMERO"));
        v.Ean13 = rs.Texto(QStringLiteral("EAN13")).trimmed();
        // Rows arrive grouped by checkbook, so comparing with the previous voucher lists each
        // checkbook of the chunk once for the IN list below.
        if (tanda.isEmpty() || tanda.back().Chequera != v.Chequera) chequeras << QString::number(v.Chequera);
        contar(v.Chequera);
        // numero_ keeps the last voucher number for the next chunk's resume condition; chequera_
        // is kept by contar.
        numero_ = v.Numero;
        tanda.push_back(std::move(v));
    }
    rs.Close();
    // what a checkbook's vouchers share is read once per checkbook, not once per voucher
    if (!chequeras.isEmpty()) {
        abrir(
            *vales_.Conexion,
            QStringLiteral("SELECT IDBONO, CUENTA, DESCRIPCIONCUENTA, UNITARIO, FECHACARGA, DIASVENCIMIENTO "
                           "FROM V_MV_ZEDRA WHERE ANULADO = 0 AND IDBONO IN (") +
                chequeras.join(u',') + u')',
            rs);
        // Keyed by checkbook number; each voucher of the chunk copies its shared fields from the
        // entry of its checkbook.
        QHash<qint64, ValeReporte> comunes;
        for (; !rs.Eof(); rs.MoveNext()) {
            ValeReporte c;
            c.Unitario = importe(rs, QStringLiteral("UNITARIO"));
            const QDate carga = fecha(rs, QStringLiteral("FECHACARGA"));
            // Expiry is the load date plus DIASVENCIMIENTO days; without a valid load date
            // Vencimiento stays a null QDate.
            if (carga.isValid()) c.Vencimiento = carga.addDays(entero(rs, QStringLiteral("DIASVENCIMIENTO")));
            c.Cuenta = rs.Texto(QStringLiteral("CUENTA")).trimmed();
            c.Descripcion = rs.Texto(QStringLiteral("DESCRIPCIONCUENTA")).trimmed();
            comunes.insert(entero(rs, QStringLiteral("IDBONO")), c);
        }
        rs.Close();
        for (ValeReporte& v : tanda) {
            const auto it = comunes.constFind(v.Chequera);
            if (it == comunes.constEnd()) cambiaron(); // annulled or deleted between the two reads
            v.Unitario = it->Unitario;
            v.Vencimiento = it->Vencimiento;
            v.Cuenta = it->Cuenta;
            v.Descripcion = it->Descripcion;
        }
    }
    // A chunk shorter than Tanda means the rows ran out; with 4000 vouchers and Tanda 2000, two
    // full chunks are followed by a third query that returns none and ends the walk.
    fin_ = tanda.size() < vales_.Tanda;
    // the pages were numbered by the count, and the checkbooks counted are the ones marked
    // printed: a voucher issued or annulled meanwhile fails the report instead
    if (fin_ &&
        (leidos_ != vales_.Cantidad || (leidos_ > 0 && enChequera_ != vales_.PorChequera.value(chequera_))))
        cambiaron();
    return tanda;
}

namespace Reportes {

QString ValorDeTexto(const QString& texto) {
    const qsizetype igual = texto.indexOf(u'=');
    const qsizetype abre = texto.indexOf(u'\'', igual + 1);
    const qsizetype cierra = texto.lastIndexOf(u'\'');
    if (igual < 0 || abre < 0 || cierra <= abre) return texto.trimmed();
    return texto.mid(abre + 1, cierra - abre - 1).trimmed();
}

// Given "-1234567.50" from texto(2), the sign is set aside, a point goes in every three digits
// from the right ("1.234.567"), and the result is "$ -1.234.567,50"; a text with no point gets
// ",00".
QString Importe(Moneda m) {
    const QString t = m.texto(2);
    const bool negativo = t.startsWith(u'-');
    const QString sin = negativo ? t.mid(1) : t;
    const qsizetype punto = sin.indexOf(u'.');
    QString entera = punto < 0 ? sin : sin.left(punto);
    const QString decimales = punto < 0 ? QStringLiteral("00") : sin.mid(punto + 1);
    for (qsizetype k = entera.size() - 3; k > 0; k -= 3)
        entera.insert(k, u'.');
    return QStringLiteral("$ ") + (negativo ? QStringLiteral("-") : QString()) + entera + u',' + decimales;
}

DatosReporte Cargar(DB_Dll& c, const QString& reporte, const QString& formula, const QStringList& textos) {
    DatosReporte d;
    d.Reporte = reporte.trimmed().toUpper();
    // Report names are compared trimmed and upper-cased, so " v_mv_zedra_detalles " is accepted.
    if (d.Reporte != kDetalles && d.Reporte != kConstancia)
        throw ErrorVB(NumerosError::ArchivoNoEncontrado, QStringLiteral("No existe el reporte ") + reporte,
                      QStringLiteral("GeneradorReportes"));
    // the formula is checked before anything is read
    const CondicionSeleccion condicion = FormulaSeleccion::Analizar(formula);
    // The alias Z matches the FROM clauses both reports use, so the condition can be appended to
    // either statement.
    const QString donde = FormulaSeleccion::CondicionSql(condicion, kTabla, columnas(c), QStringLiteral("Z"));
    // The issue date is taken when the data are loaded, not when the pages are drawn.
    d.Emision = Reloj::Hoy();
    Recordset rs;
    if (d.Reporte == kDetalles) {
        // the company's name heads each voucher; a missing setting leaves the heading generic
        d.Empresa = Cfg(QStringLiteral("NOMBRE")).trimmed();
        // an annulled voucher is never printed as valid paper, whatever the formula
        d.Vales.Conexion = &c;
        // Vales keeps a pointer to c, so the connection must outlive any CursorVales walking these
        // data.
        d.Vales.Condicion = donde + QStringLiteral(" AND Z.ANULADO = 0 AND D.ANULADO = 0");
        // The count uses the same condition the cursor later reads with, so the per-checkbook
        // totals and their sum in Cantidad are what the walk is checked against.
        abrir(c,
              QStringLiteral("SELECT Z.IDBONO, COUNT(*) AS CANTIDAD") + kDesdeVales + d.Vales.Condicion +
                  QStringLiteral(" GROUP BY Z.IDBONO"),
              rs);
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint64 n = entero(rs, QStringLiteral("CANTIDAD"));
            d.Vales.PorChequera.insert(entero(rs, QStringLiteral("IDBONO")), n);
            d.Vales.Cantidad += n;
        }
    } else {
        // A missing text gives an empty string through QStringList::value, which ValorDeTexto
        // returns as it is.
        d.Empresa = ValorDeTexto(textos.value(0));
        d.Direccion = ValorDeTexto(textos.value(1));
        d.Localidad = ValorDeTexto(textos.value(2));
        // No annulment filter is applied here: annulled checkbooks are read and carry Anulado set.
        abrir(c,
              QStringLiteral("SELECT Z.IDBONO, Z.CUENTA, Z.DESCRIPCIONCUENTA, Z.DESDE, Z.HASTA, Z.UNITARIO, "
                             "Z.TOTAL, Z.FECHACARGA, Z.DIASVENCIMIENTO, Z.ANULADO FROM V_MV_ZEDRA Z WHERE ") +
                  donde + QStringLiteral(" ORDER BY Z.IDBONO"),
              rs);
        for (; !rs.Eof(); rs.MoveNext()) {
            ChequeraReporte h;
            h.Numero = entero(rs, QStringLiteral("IDBONO"));
            h.Cuenta = rs.Texto(QStringLiteral("CUENTA")).trimmed();
            h.Descripcion = rs.Texto(QStringLiteral("DESCRIPCIONCUENTA")).trimmed();
            h.Desde = entero(rs, QStringLiteral("DESDE"));
            h.Hasta = entero(rs, QStringLiteral("HASTA"));
            h.Unitario = importe(rs, QStringLiteral("UNITARIO"));
            h.Total = importe(rs, QStringLiteral("TOTAL"));
            h.Carga = fecha(rs, QStringLiteral("FECHACARGA"));
            if (h.Carga.isValid())
                h.Vencimiento = h.Carga.addDays(entero(rs, QStringLiteral("DIASVENCIMIENTO")));
            h.Anulado = logico(rs, QStringLiteral("ANULADO"));
            d.Chequeras.push_back(std::move(h));
        }
    }
    // Closes the recordset of whichever branch ran; each loop leaves it open at its end.
    rs.Close();
    return d;
}

} // namespace Reportes
