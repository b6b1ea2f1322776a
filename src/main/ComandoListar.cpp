/*
 * Prints the checkbook list as a table in tsv, csv or json. revisar fixes the format and rejects
 * extra words. ejecutar queries v_mv_zedra, turns each field of each row into a typed Celda
 * through celda, and hands the whole table to EscribirTabla. The header is a fixed list of names
 * rather than the recordset's field names, so its order must match the SELECT's columns.
 */
#include "ComandoListar.h"

#include "ComandosBase.h"
#include "Consola.h"
#include "DB_Dll.h"
#include "Moneda.h"
#include "Recordset.h"
#include "UtilGeneral.h"

QString ComandoListar::descripcion() const {
    return QStringLiteral("lista las chequeras, una fila por chequera");
}

QList<QCommandLineOption> ComandoListar::opciones() const {
    return {QCommandLineOption(QStringLiteral("anuladas"),
                               QStringLiteral("también las anuladas, con la columna ANULADO")),
            OpcionFormato()};
}

QString ComandoListar::ayuda() const {
    return QStringLiteral(
        "tsv: una línea de cabecera y una por chequera, columnas separadas por tabuladores, fechas\n"
        "DD/MM/AAAA e importes con dos decimales. csv: lo mismo según RFC 4180. json: un arreglo de\n"
        "objetos con números, fechas AAAA-MM-DD, true/false y null.\n");
}

std::optional<int> ComandoListar::revisar(const QCommandLineParser& linea) {
    if (auto salida = RevisarFormato(linea, formato_)) return salida;
    return RevisarPalabras(*this, linea, 0);
}

namespace {

// These are the whole-number ADO field types, signed and unsigned; celda emits a number only for
// these.
bool esEntero(int tipo) {
    return tipo == TipoAdo::SmallInt || tipo == TipoAdo::Integer || tipo == TipoAdo::TinyInt ||
           tipo == TipoAdo::UnsignedTinyInt || tipo == TipoAdo::UnsignedSmallInt ||
           tipo == TipoAdo::UnsignedInt || tipo == TipoAdo::BigInt || tipo == TipoAdo::UnsignedBigInt;
}

// One value as the list prints it: dates dd/mm/yyyy, amounts with two decimals, null empty; each
// keeps its type for json. A flag column is a BIT where the engine has one and a whole number 0/1
// where it has not (PostgreSQL).
Celda celda(const CampoRecordset& campo, const QVariant& v, bool bandera) {
    // A null gives an empty Celda whatever the column's type.
    if (v.isNull()) return {};
    // A date type, or a date or datetime value from a driver that reports another type, prints as
    // a date only, and any time of day is dropped.
    if (DB_Dll::adodate(campo.Type) || v.metaType().id() == QMetaType::QDateTime ||
        v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (DB_Dll::ADOCurrency(campo.Type) || campo.Type == TipoAdo::Numeric || campo.Type == TipoAdo::Double ||
        campo.Type == TipoAdo::Single) {
        // Parsing the text first keeps the exact decimal; the double is used only when the text
        // does not parse.
        const std::optional<Moneda> m = Moneda::Leer(v.toString());
        return m ? *m : Moneda::DesdeDoble(v.toDouble());
    }
    if (DB_Dll::ADOBoolean(campo.Type)) return v.toBool();
    const QString t = UtilGeneral::NuloAVacio(v);
    // This covers ANULADO where it is a whole number; any other value falls through and is printed
    // as it is.
    if (bandera && (t == u"0" || t == u"1")) return t == u"1";
    // a whole number is one in json only when its text is the number as written
    bool entero = false;
    const qint64 n = t.toLongLong(&entero);
    // For example, "007" parses to 7, but QString::number(7) is "7", so it stays text with its
    // zeros; "42" in an Integer column becomes the number 42.
    if (entero && esEntero(campo.Type) && QString::number(n) == t) return n;
    return t;
}

} // namespace

int ComandoListar::ejecutar(const QCommandLineParser& linea) {
    const bool anuladas = linea.isSet(QStringLiteral("anuladas"));
    DB_Dll& c = ConexionPrincipal();
    // Without --anuladas the rows are filtered on anulado=0 and the ANULADO column is left out;
    // both queries order by idbono.
    QString sentencia =
        anuladas
            ? QStringLiteral("SELECT IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as "
                             "Descripcion,DESDE,HASTA,UNITARIO,TOTAL, FECHACARGA,DIASVENCIMIENTO, ANULADO "
                             "FROM v_mv_zedra order by idbono")
            : QStringLiteral("SELECT IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as "
                             "Descripcion,DESDE,HASTA,UNITARIO,TOTAL, (FECHACARGA)as "
                             "FECHACARGA,DIASVENCIMIENTO FROM v_mv_zedra where anulado=0  order by idbono");
    QStringList cabecera{
        QStringLiteral("Nro Chequera"), QStringLiteral("Cuenta"),     QStringLiteral("Descripcion"),
        QStringLiteral("DESDE"),        QStringLiteral("HASTA"),      QStringLiteral("UNITARIO"),
        QStringLiteral("TOTAL"),        QStringLiteral("FECHACARGA"), QStringLiteral("DIASVENCIMIENTO")};
    if (anuladas) cabecera << QStringLiteral("ANULADO");
    Recordset rs;
    c.AbrirRecordset(sentencia, rs, nullptr, 0, 1);
    // Failure is judged by the recordset's state after the call.
    if (rs.State() != Recordset::adStateOpen) {
        SalidaErrores() << "No se pudo leer la lista de chequeras." << Qt::endl;
        return Salida::Rehusado;
    }
    TablaSalida tabla{cabecera, {}};
    for (; !rs.Eof(); rs.MoveNext()) {
        QList<Celda> fila;
        for (int i = 0; i < rs.FieldCount(); ++i)
            fila << celda(rs.Field(i), rs.Valor(i), cabecera.value(i) == u"ANULADO");
        tabla.filas << fila;
    }
    // The recordset is closed before writing, so the output step works only on the collected
    // table.
    c.CierraRecordset(rs);
    EscribirTabla(SalidaEstandar(), tabla, formato_);
    return Salida::Hecho;
}
