/*
 * Holds the model behind the list lookup window. Cargar runs the PedidoLista's statement through
 * EjecutorPasos: the recordset's fields become columns and its records become rows, each with
 * display texts, a stock colour and a check mark. Later calls work only on those vectors: prefix
 * searches, sorting, check marks and quantities kept in the column headed "**Cantidad**".
 * NuevaBusqueda rebuilds the statement from cabeza_, which only Cargar sets, so Cargar must run
 * first. Aceptar reads the chosen texts back by header, and the faltante methods build and run an
 * insert for an article row.
 */
#include "ConsultaLista.h"

#include "Configuracion.h"
#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "InformeError.h"
#include "Reloj.h"
#include "ReportarError.h"
#include "SentenciaInsercion.h"
#include "UtilGeneral.h"

#include <QDate>
#include <algorithm>

namespace {

// Matches anywhere in the text, ignoring case, not just whole words.
bool contiene(const QString& texto, QLatin1String que) {
    return texto.contains(que, Qt::CaseInsensitive);
}

// A text inside a quoted literal: its quotes doubled, so it stays one literal.
QString literal(const QString& texto) {
    // Example: O'Brien becomes O''Brien, which reads back as one literal holding O'Brien.
    return QString(texto).replace(u'\'', QStringLiteral("''"));
}

// Fixed-point text, for example formato(2.5, 2) gives "2.50".
QString formato(double v, int decimales) {
    return QString::number(v, 'f', decimales);
}

} // namespace

ConsultaLista::ConsultaLista(const PedidoLista& pedido) : p_(pedido) {}

QString ConsultaLista::TextoColumna(const QVariant& valor) {
    QString t;
    if (valor.typeId() == QMetaType::QDate)
        t = valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    else if (valor.typeId() == QMetaType::QDateTime) {
        const QDateTime f = valor.toDateTime();
        // A date-time at exactly midnight shows as a date alone; any other time adds hours,
        // minutes and seconds.
        t = f.time() == QTime(0, 0) ? f.date().toString(QStringLiteral("dd/MM/yyyy"))
                                    : f.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    } else
        t = UtilGeneral::NuloAVacio(valor);
    // short codes take the stored form ("   1"); longer texts are shown whole
    t = t.trimmed();
    // Only texts under four characters after trimming go to RellenarCodigo, an empty value
    // included.
    return t.size() < 4 ? UtilGeneral::RellenarCodigo(t) : t;
}

// leer maps these levels to StkNivel1 to StkNivel4. Reorder point 0 and stock 5 give 1; point 10
// and stock 15 give 2; point 10 and stock 3 give 3. Point 10 and stock 10, point 0 and stock 0, or
// point 0 with negative stock all fall through to 4.
int ConsultaLista::NivelStock(Moneda puntoPedido, Moneda stock) {
    const Moneda cero;
    if (puntoPedido == cero && stock > cero) return 1;
    if (puntoPedido > cero && stock > puntoPedido) return 2;
    if (puntoPedido > cero && stock < puntoPedido) return 3;
    return 4;
}

bool ConsultaLista::Cargar(DB_Dll& conexion) {
    // Decided from the whole statement before it is changed. encolumnar applies its own test for
    // the two article view names.
    articulos_ = contiene(p_.SQL, QLatin1String("articulos"));
    columnas_.clear();
    filas_.clear();
    // An empty statement leaves columns and rows cleared and returns false; the caller then fills
    // an option list.
    if (p_.SQL.isEmpty()) return false;
    Recordset rs;
    // The steps run in this order, and any ErrorVB goes to ReportarError under "FORM_LOAD". Cargar
    // returns true whatever that handler does.
    EjecutorPasos::Ejecutar(
        {
            [&] {
                // primera_ keeps only the statement of the first load, so RestaurarPrimera goes
                // back to it even after several new searches.
                if (!cargada_) primera_ = p_.SQL;
                cargada_ = true;
                p_.SQL += u' ';
                // origen_ is the first word after the first "from": for "select a from VT_CLIENTES
                // where x" it is VT_CLIENTES. When nothing follows it, left(-1) keeps the whole
                // trimmed rest.
                const qsizetype desde = p_.SQL.indexOf(QLatin1String("from"), 0, Qt::CaseInsensitive);
                origen_.clear();
                if (desde >= 0) {
                    const QString resto = p_.SQL.mid(desde + 4).trimmed();
                    origen_ = resto.left(resto.indexOf(u' ')).trimmed();
                }
                // NuevaBusqueda splits and extends this copy of the loaded statement.
                cabeza_ = p_.SQL;
            },
            [&] {
                QString s = p_.SQL;
                // A copy is passed, so p_.SQL is not changed through the call.
                conexion.AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
            },
            [&] { encolumnar(rs); },
            [&] { leer(rs); },
            [&] {
                // Sorts on the first column only when ConsultaSearch found no ORDER BY in the
                // statement.
                if (p_.OrdenarPorLwv) Ordenar(0, true);
            },
            [&] { conexion.CierraRecordset(rs); },
        },
        [](const ErrorVB& e) {
            return ReportarError(e, InformeError::BotonesPorDefecto, QStringLiteral("FORM_LOAD"));
        });
    return true;
}

void ConsultaLista::encolumnar(const Recordset& rs) {
    columnas_.clear();
    const bool articulos = contiene(p_.SQL, QLatin1String("V_MA_ARTICULOS")) ||
                           contiene(p_.SQL, QLatin1String("STK_MA_ARTICULOS"));
    for (int k = 0; k < rs.FieldCount(); ++k) {
        const CampoRecordset& f = rs.Field(k);
        ColumnaLista c;
        c.Campo = f.Name;
        // a size the engine does not report counts as ten letters
        int w = f.DefinedSize > 0 ? f.DefinedSize : 10;
        if (f.Type == TipoAdo::Currency || f.Type == TipoAdo::Numeric) w = 12;
        w = std::min(w, 60);
        c.Encabezado = f.Name;
        // In article lists PRECIO1 to PRECIO8 take their headers from NOM_PCLASE1 to 8.
        // IndiceColumna must then be given that configured name, because it matches headers only.
        if (articulos) {
            for (int n = 1; n <= 8; ++n)
                if (f.Name.compare(QStringLiteral("PRECIO%1").arg(n), Qt::CaseInsensitive) == 0)
                    c.Encabezado = Cfg(QStringLiteral("NOM_PCLASE%1").arg(n));
        } else if (p_.ValoresDefault == QStringLiteral("@10")) {
            // With ValoresDefault "@10" outside article lists, the width grows by 10 after the
            // cap, so up to 70.
            w += 10;
        }
        c.Letras = w;
        columnas_ << c;
    }
}

void ConsultaLista::leer(Recordset& rs) {
    const int iPunto = rs.IndiceCampo(QStringLiteral("PUNTOPEDIDO"));
    const int iStock = rs.IndiceCampo(QStringLiteral("Stock"));
    const int iDevuelto = p_.CampoDevuelto.isEmpty() ? -1 : rs.IndiceCampo(p_.CampoDevuelto);
    // Indexed by NivelStock minus one, so level 1 takes StkNivel1.
    const QVariant niveles[4] = {p_.StkNivel1, p_.StkNivel2, p_.StkNivel3, p_.StkNivel4};
    filas_.reserve(rs.RecordCount() > 0 ? rs.RecordCount() : 0);
    while (!rs.Eof()) {
        FilaLista fila;
        // Color is set only when the statement has both PUNTOPEDIDO and Stock; otherwise it stays
        // null.
        if (articulos_ && iPunto >= 0 && iStock >= 0) {
            const Moneda punto = UtilGeneral::AMoneda(UtilGeneral::NuloAVacio(rs.Valor(iPunto)));
            const Moneda stock = UtilGeneral::AMoneda(UtilGeneral::NuloAVacio(rs.Valor(iStock)));
            fila.Color = niveles[NivelStock(punto, stock) - 1];
        }
        const int n = rs.FieldCount();
        fila.Textos.reserve(n);
        // Column 0 is only trimmed, never padded, unlike the columns that go through TextoColumna.
        fila.Textos << UtilGeneral::NuloAVacio(rs.Valor(0)).trimmed();
        for (int k = 1; k < n; ++k)
            fila.Textos << TextoColumna(rs.Valor(k));
        if (p_.CheckBoxes && iDevuelto >= 0) {
            const QString v = UtilGeneral::NuloAVacio(rs.Valor(iDevuelto)).trimmed();
            // A row starts checked when its value occurs anywhere inside ValoresDefault, ignoring
            // case. With "A1,B2", a row holding "1" is checked too.
            fila.Marcada = !v.isEmpty() && p_.ValoresDefault.contains(v, Qt::CaseInsensitive);
        }
        filas_ << fila;
        rs.MoveNext();
    }
}

// Clearing the statement makes a later Cargar return false instead of querying. The single column
// has width 0. A row is checked only when check boxes are on and Marcadas has an entry for it.
void ConsultaLista::CargarOpciones(const PedidoOpciones& o) {
    p_.SQL.clear();
    p_.OrdenarPorLwv = true;
    p_.gConnString.clear();
    p_.CampoDevuelto = o.Titulo;
    p_.CheckBoxes = o.CheckBoxes;
    columnas_ = {ColumnaLista{o.Titulo, o.Titulo, 0}};
    filas_.clear();
    for (qsizetype i = 0; i < o.Filas.size(); ++i)
        filas_ << FilaLista{{o.Filas[i]}, o.CheckBoxes && i < o.Marcadas.size() && o.Marcadas[i], QVariant()};
}

// Clave is a 0-based column and the result is 1-based: searching "ab" over rows "x" and "Abc"
// returns 2. Rows shorter than the column are skipped, and an empty value matches the first row.
int ConsultaLista::Busqueda(int Clave, const QString& QueValor) const {
    const QString valor = QueValor.trimmed();
    for (qsizetype i = 0; i < filas_.size(); ++i) {
        const QStringList& t = filas_[i].Textos;
        if (Clave < t.size() && t[Clave].trimmed().startsWith(valor, Qt::CaseInsensitive))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Compares Encabezado, not Campo.
int ConsultaLista::IndiceColumna(const QString& Columna) const {
    for (qsizetype i = 0; i < columnas_.size(); ++i)
        if (columnas_[i].Encabezado.trimmed().compare(Columna.trimmed(), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 1;
    return 0;
}

// Splits the loaded statement into a head and a tail so the new condition goes before ORDER BY or
// GROUP BY.
QString ConsultaLista::NuevaBusqueda(int columna, QString& textoCaja) {
    QString cabeza = cabeza_;
    QString cola;
    if (contiene(cabeza_, QLatin1String("order"))) {
        const qsizetype i = cabeza_.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
        if (i >= 0) {
            cola = cabeza_.mid(i);
            cabeza = cabeza_.left(i);
        }
    }
    // When both clauses are present the GROUP BY split wins, so the tail keeps "group by ... order
    // by" whole.
    if (contiene(cabeza_, QLatin1String("group by"))) {
        const qsizetype i = cabeza_.indexOf(QLatin1String("group by"), 0, Qt::CaseInsensitive);
        if (!cabeza_.mid(i).trimmed().isEmpty()) {
            cola = cabeza_.mid(i);
            cabeza = cabeza_.left(i);
        }
    }
    QString prefijo;
    // If both prefixes appear, v_ma_articulos. wins.
    if (contiene(cabeza, QLatin1String("stk_ma_articulos."))) prefijo = QStringLiteral("stk_ma_articulos.");
    if (contiene(cabeza, QLatin1String("v_ma_articulos."))) prefijo = QStringLiteral("v_ma_articulos.");
    // columna is a 0-based index into columnas_; out of range leaves the field name empty.
    const QString campo = columna >= 0 && columna < columnas_.size() ? columnas_[columna].Campo : QString();
    QString condicion;
    // the operator's text is data: its quotes are doubled so it stays inside the literal
    if (p_.CfgUsaConsultaLIKE) {
        const QString patron =
            u'%' + UtilGeneral::Reemplazar(textoCaja, QStringLiteral(" "), QStringLiteral("%")) + u'%';
        condicion = prefijo + campo + QStringLiteral(" like '") + literal(patron) + QStringLiteral("' ");
    } else {
        // Only this branch writes back to textoCaja, so the box shows % for *. The match is by
        // prefix through the trailing %.
        textoCaja = UtilGeneral::Reemplazar(textoCaja, QStringLiteral("*"), QStringLiteral("%"));
        condicion = prefijo + campo + QStringLiteral(" like '") + literal(textoCaja) + QStringLiteral("%' ");
    }
    // Chosen by whether "where" appears anywhere in the loaded statement, ignoring case.
    const QString union_ =
        contiene(cabeza_, QLatin1String("where")) ? QStringLiteral(" and ") : QStringLiteral(" where ");
    // Becomes the statement the next Cargar runs; primera_ keeps the original.
    p_.SQL = cabeza + union_ + condicion + cola;
    return p_.SQL;
}

void ConsultaLista::RestaurarPrimera() {
    p_.SQL = primera_;
}

void ConsultaLista::Ordenar(int columna, bool ascendente) {
    // Stable, so equal texts keep their order. The shown texts are compared ignoring case, and a
    // row lacking the column counts as empty text.
    std::stable_sort(filas_.begin(), filas_.end(), [&](const FilaLista& a, const FilaLista& b) {
        const QString x = columna < a.Textos.size() ? a.Textos[columna] : QString();
        const QString y = columna < b.Textos.size() ? b.Textos[columna] : QString();
        const int c = x.compare(y, Qt::CaseInsensitive);
        return ascendente ? c < 0 : c > 0;
    });
}

void ConsultaLista::Marcar(int fila, bool marcada) {
    if (fila >= 0 && fila < filas_.size()) filas_[fila].Marcada = marcada;
}

void ConsultaLista::InvertirMarcas() {
    for (FilaLista& f : filas_)
        f.Marcada = !f.Marcada;
}

int ConsultaLista::ColumnaCantidad() const {
    const int i = IndiceColumna(QStringLiteral("**Cantidad**"));
    // IndiceColumna's 0 for "not found" becomes -1.
    return i - 1;
}

// Rows shorter than the column are first padded with empty texts. Example: "2.0" with delta -1
// gives "1.0" and the row stays checked. "1.0" with -1 reaches 0, so the text becomes "0.00" and
// the row is unchecked.
void ConsultaLista::SumarCantidad(int fila, int delta) {
    const int c = ColumnaCantidad();
    if (!p_.UsaCantidades || c < 0 || fila < 0 || fila >= filas_.size()) return;
    QStringList& t = filas_[fila].Textos;
    while (t.size() <= c)
        t << QString();
    const double v = UtilGeneral::ADoble(t[c].trimmed()) + delta;
    if (delta < 0 && v <= 0) {
        t[c] = QStringLiteral("0.00");
        filas_[fila].Marcada = false;
        return;
    }
    t[c] = formato(v, 1);
    filas_[fila].Marcada = true;
}

void ConsultaLista::FijarCantidad(int fila, const QString& texto) {
    const int c = ColumnaCantidad();
    if (!p_.UsaCantidades || c < 0 || fila < 0 || fila >= filas_.size()) return;
    QStringList& t = filas_[fila].Textos;
    while (t.size() <= c)
        t << QString();
    const double v = UtilGeneral::ADoble(texto.trimmed());
    // Typing "3" shows "3.00" and checks the row; any value that is not above 0 unchecks it.
    t[c] = formato(v, 2);
    // a quantity of nothing does not choose the row
    filas_[fila].Marcada = v > 0;
}

QString ConsultaLista::texto(int fila, int indiceColumna) const {
    // Takes a 1-based column as IndiceColumna returns it, so 0 (not found) gives empty text.
    if (indiceColumna < 1 || fila < 0 || fila >= filas_.size()) return QString();
    const QStringList& t = filas_[fila].Textos;
    return indiceColumna - 1 < t.size() ? t[indiceColumna - 1] : QString();
}

RespuestaConsulta ConsultaLista::Aceptar(int filaSeleccionada) {
    RespuestaConsulta r;
    if (p_.CheckBoxes) {
        // An empty CampoDevuelto takes the first header and is kept in p_. If the header is not
        // found, no value is returned.
        if (p_.CampoDevuelto.isEmpty() && !columnas_.isEmpty())
            p_.CampoDevuelto = columnas_.first().Encabezado;
        const int i = IndiceColumna(p_.CampoDevuelto);
        const int cantidad = p_.UsaCantidades ? ColumnaCantidad() : -1;
        for (qsizetype f = 0; f < filas_.size(); ++f) {
            if (!filas_[f].Marcada || i == 0) continue;
            r.Valores << texto(static_cast<int>(f), i);
            // Adds one to turn the 0-based quantity column into texto's 1-based index. Cantidades
            // stays aligned with Valores, one entry per checked row.
            if (cantidad >= 0) r.Cantidades << texto(static_cast<int>(f), cantidad + 1);
        }
    } else if (filaSeleccionada >= 0 && filaSeleccionada < filas_.size()) {
        // Names not found among the headers are skipped, so Valores can be shorter than
        // CmpsDevueltos.
        for (const QString& nombre : p_.CmpsDevueltos) {
            const int i = IndiceColumna(nombre);
            if (i > 0) r.Valores << texto(filaSeleccionada, i);
        }
        if (!p_.CampoDevuelto.trimmed().isEmpty()) {
            const int i = IndiceColumna(p_.CampoDevuelto);
            if (i > 0) r.ValorDevuelto = texto(filaSeleccionada, i);
        }
    }
    return r;
}

RespuestaConsulta ConsultaLista::Cancelar() {
    RespuestaConsulta r;
    r.ValorDevuelto = QString();
    return r;
}

QString ConsultaLista::PreguntaFaltante(int fila) const {
    return QStringLiteral("Desea informar el articulo ") +
           texto(fila, IndiceColumna(QStringLiteral("idarticulo"))) + u' ' +
           texto(fila, IndiceColumna(QStringLiteral("Descripcion"))) + QStringLiteral("\r\n") +
           QStringLiteral("como un faltante de stock?");
}

QString ConsultaLista::SentenciaFaltante(int fila, const QDateTime& momento, const QString& usuario) const {
    // Missing idarticulo or Descripcion columns give empty texts. The values go through
    // SentenciaInsercion rather than being pasted into the statement here.
    const QString articulo =
        UtilGeneral::RellenarCodigo(texto(fila, IndiceColumna(QStringLiteral("idarticulo"))), 25);
    const QString descripcion = texto(fila, IndiceColumna(QStringLiteral("Descripcion")));
    return SentenciaInsercion(QStringLiteral("V_MV_FALTANTES"))
        .cadena(QStringLiteral("FechaHora"), momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
        .cadena(QStringLiteral("IdArticulo"), articulo)
        .cadena(QStringLiteral("Descripcion"), descripcion)
        .cadena(QStringLiteral("Usuario"), usuario)
        .texto();
}

qint32 ConsultaLista::InformarFaltante(int fila, DB_Dll& conexion) const {
    QString s = SentenciaFaltante(fila, Reloj::Ahora(), conexion.gUsuario);
    // Stays 0 unless the call sets it.
    qint32 afectadas = 0;
    conexion.EjecutaConsultaSQL(s, afectadas);
    return afectadas;
}

// Compared ignoring case and outer spaces. Customers and suppliers share one program, told apart
// by "1" and "0". Any other source opens the tables program with the source name as its parameter.
ProgramaMantenimiento ConsultaLista::Mantenimiento(const QString& origen) {
    const QString o = origen.trimmed();
    const auto es = [&](const char* n) { return o.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (es("VT_CLIENTES")) return {QStringLiteral("SHELL:V_MA_CLIPROV"), QStringLiteral("1")};
    if (es("VT_PROVEEDORES")) return {QStringLiteral("SHELL:V_MA_CLIPROV"), QStringLiteral("0")};
    if (es("V_TA_Tecnicos")) return {QStringLiteral("SHELL:V_TA_TECNICOS"), QString()};
    if (es("V_TA_VENDEDORES")) return {QStringLiteral("SHELL:V_TA_VENDEDORES"), QString()};
    if (es("V_MA_ARTICULOS") || es("VT_MA_ARTICULOS"))
        return {QStringLiteral("SHELL:V_MA_ARTICULOS"), QString()};
    return {QStringLiteral("SHELL:V_TA_TABLAS"), o};
}
