/*
 * Picks the checkbook list's statement from the annulled box, and remembers which statement was
 * loaded last so the window can tell a reload of the same list from a new one. It also finds the
 * ANULADO column among the grid's headers and reads a cell as yes or no.
 */
#include "ListaChequeras.h"

const QString ListaChequeras::kConAnuladas = QStringLiteral(
    "SELECT IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as Descripcion,DESDE,HASTA,UNITARIO,TOTAL, "
    "FECHACARGA,DIASVENCIMIENTO, ANULADO FROM v_mv_zedra order by idbono");
const QString ListaChequeras::kSinAnuladas = QStringLiteral(
    "SELECT IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as Descripcion,DESDE,HASTA,UNITARIO,TOTAL, "
    "(FECHACARGA)as FECHACARGA,DIASVENCIMIENTO FROM v_mv_zedra where anulado=0  order by idbono");

const QString& ListaChequeras::Sentencia(bool conAnuladas) {
    return conAnuladas ? kConAnuladas : kSinAnuladas;
}

ListaChequeras::Carga ListaChequeras::Cargar(bool conAnuladas, qint32 tamanoGrilla) {
    // The first load, with cargada_ still empty, uses 2000 rows a page; every later load keeps the
    // grid's own page size, e.g. 500 if the operator chose that.
    Carga c{Sentencia(conAnuladas), cargada_.isEmpty() ? 2000 : tamanoGrilla};
    cargada_ = c.sentencia;
    return c;
}

bool ListaChequeras::EnPantalla(bool conAnuladas) const {
    return cargada_ == Sentencia(conAnuladas);
}

int ListaChequeras::ColumnaAnulado(const QStringList& encabezados) {
    // The search starts at 1 because column 0 holds the row numbers, so 0 can safely mean not
    // found.
    for (int c = 1; c < encabezados.size(); ++c)
        if (encabezados[c].compare(QLatin1String("ANULADO"), Qt::CaseInsensitive) == 0) return c;
    return 0;
}

bool ListaChequeras::ComoBooleano(const QString& texto) {
    const QString t = texto.trimmed();
    bool numero = false;
    const double v = t.toDouble(&numero);
    if (numero) return v != 0;
    return t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 ||
           t.compare(QStringLiteral("Verdadero"), Qt::CaseInsensitive) == 0;
}
