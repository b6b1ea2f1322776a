/*
 * Builds and queries the tree of codes shown by a lookup window. Cargar remembers the first
 * statement and calls armar, which clears the tree, adds the root "A", runs the statement and adds
 * one node per row. A row's parent comes from the family statement's relative column, or otherwise
 * from the longest existing key that begins the new one. Every step runs through EjecutorPasos
 * with a reporter naming the routine, so one failing row is reported without losing the rest.
 * Buscar, Marcar and Aceptar work on node positions, while NuevaBusqueda and RestaurarPrimera
 * rewrite p_.SQL for the next Cargar.
 */
#include "ArbolConsulta.h"

#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "InformeError.h"
#include "ReportarError.h"
#include "UtilGeneral.h"

namespace {

// Depth of check propagation in Marcar: the node itself plus at most six generations below it.
constexpr int kNivelesMarcados = 6;

// The routine name pointer is captured as it is, so callers pass string literals that outlive the
// reporter.
EjecutorPasos::Informe informe(const char* rutina) {
    return [rutina](const ErrorVB& e) {
        return ReportarError(e, Msg::CriticoAbortarReintentarIgnorar, QString::fromLatin1(rutina));
    };
}

bool contiene(const QString& texto, QLatin1String que) {
    return texto.contains(que, Qt::CaseInsensitive);
}

} // namespace

ArbolConsulta::ArbolConsulta(const PedidoArbol& pedido) : p_(pedido) {}

// The relative is the greatest code that sorts before the family and is shorter than it, e.g. 01
// for 0102. Rows come ordered by code, so such a parent is already in the tree when its children
// arrive.
QString ArbolConsulta::SentenciaFamilias() {
    return QStringLiteral("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ") +
           QStringLiteral("(SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a  ") +
           QStringLiteral(" Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
                          "Len(LTrim(RTrim(b.IdFamilia)))) ") +
           QStringLiteral(
               " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' "
               "ORDER BY IdFamilia");
}

// The first node must have parent -1 and later ones must name an existing position; failures raise
// the TreeView codes 35601 and 35602, which the step runner reports.
void ArbolConsulta::agregar(const QString& clave, const QString& texto, int padre) {
    // only the root has no parent
    if (nodos_.isEmpty() ? padre != -1 : (padre < 0 || padre >= nodos_.size()))
        throw ErrorVB(35601, QStringLiteral("Element not found"), QStringLiteral("TreeView"));
    const QString k = clave.toLower();
    if (indice_.contains(k))
        throw ErrorVB(35602, QStringLiteral("Key is not unique in collection"), QStringLiteral("TreeView"));
    // The index gets the position the node is about to take, so both containers stay aligned.
    indice_.insert(k, static_cast<int>(nodos_.size()));
    nodos_.push_back(NodoArbol{clave, texto, padre, false});
}

// Example: with A, A01 and A0102 in the tree, A010203 tries A010203, A01020 and then A0102, which
// is the parent. Each code key starts with "A", so the root is found at length 1 when nothing
// longer matches.
int ArbolConsulta::PadrePorPrefijo(const QString& clave) const {
    // the longest key that begins the new one; keys are unique, so there is one per length
    const QString k = clave.toLower();
    for (qsizetype n = k.size(); n >= 1; --n) {
        const auto i = indice_.constFind(k.left(n));
        if (i != indice_.constEnd()) return i.value();
    }
    return 0;
}

// If a setup step is not carried on, or the recordset is closed or empty, the recordset is closed
// and the tree keeps whatever the setup steps left, at least the root when agregar succeeded.
void ArbolConsulta::armar(DB_Dll& conexion, bool familias) {
    const char* rutina = familias ? "ArmarTreeVFamilias" : "ArmarTreeVAutomatico";
    Recordset rs;
    const bool seguir =
        EjecutorPasos::Ejecutar({
                                    [&] {
                                        nodos_.clear();
                                        indice_.clear();
                                    },
                                    [&] { agregar(QStringLiteral("A"), QStringLiteral("Consulta..."), -1); },
                                    [&] {
                                        // Family mode replaces the statement itself, so a later
                                        // NuevaBusqueda edits the family statement.
                                        if (familias) p_.SQL = SentenciaFamilias();
                                    },
                                    [&] { conexion.AbrirRecordset(p_.SQL, rs, nullptr, 0, 1, -1, true); },
                                },
                                informe(rutina));
    if (!seguir || rs.State() != Recordset::adStateOpen || rs.Eof()) {
        conexion.CierraRecordset(rs);
        return;
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const bool continuar = EjecutorPasos::Ejecutar(
            {[&] {
                const QString codigo = UtilGeneral::NuloAVacio(rs.Valor(0));
                const QString clave = u'A' + codigo;
                const QString texto = codigo + QStringLiteral(" - ") + UtilGeneral::NuloAVacio(rs.Valor(1));
                int padre = 0;
                if (familias) {
                    const QVariant relativo = rs.Valor(2);
                    // A null relative, a top family, keeps the root as parent. A relative not yet
                    // in the tree gives -1, which agregar rejects for that row only.
                    if (!relativo.isNull()) {
                        const auto i = indice_.constFind((u'A' + relativo.toString()).toLower());
                        padre = i == indice_.constEnd() ? -1 : i.value();
                    }
                } else {
                    padre = PadrePorPrefijo(clave);
                }
                agregar(clave, texto, padre);
            }},
            informe(rutina));
        // Rows stop as soon as the runner does not carry on, and the recordset is still closed
        // below.
        if (!continuar) break;
    }
    conexion.CierraRecordset(rs);
}

void ArbolConsulta::Cargar(DB_Dll& conexion) {
    // primera_ is captured only on the first load, so statements rewritten by NuevaBusqueda never
    // replace what RestaurarPrimera goes back to.
    if (!cargado_) primera_ = p_.SQL;
    cargado_ = true;
    EjecutorPasos::Ejecutar({[&] { armar(conexion, contiene(p_.SQL, QLatin1String("v_ta_familias"))); }},
                            informe("FORM_LOAD"));
}

void ArbolConsulta::RestaurarPrimera() {
    p_.SQL = primera_;
}

// A linear scan in insertion order; an empty text matches at startsWith and returns the root.
int ArbolConsulta::Buscar(const QString& texto) const {
    for (qsizetype i = 0; i < nodos_.size(); ++i) {
        const QString& t = nodos_[i].Texto;
        // The split is at the first hyphen. The root "Consulta..." has none, so its whole text is
        // the description and its code is empty.
        const qsizetype guion = t.indexOf(u'-');
        const QString codigo = guion < 0 ? QString() : t.left(guion).trimmed();
        const QString descripcion = (guion < 0 ? t : t.mid(guion + 1)).trimmed();
        if (codigo.startsWith(texto, Qt::CaseInsensitive) ||
            descripcion.startsWith(texto, Qt::CaseInsensitive))
            return static_cast<int>(i);
    }
    return -1;
}

QString ArbolConsulta::NuevaBusqueda(const QString& texto) {
    QString cabeza = p_.SQL;
    QString cola;
    // Only the first "order by" written with one space is cut off; otherwise the whole statement
    // is the head.
    if (contiene(p_.SQL, QLatin1String("order"))) {
        const qsizetype i = p_.SQL.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
        if (i >= 0) {
            cola = p_.SQL.mid(i);
            cabeza = p_.SQL.left(i);
        }
    }
    // the operator's text is data: its quotes are doubled so it stays inside the literal
    const QString buscado = QString(texto).replace(u'\'', QStringLiteral("''"));
    // The "where" test reads the whole statement, subqueries and tail included, so any occurrence
    // picks " and ".
    p_.SQL =
        cabeza +
        (contiene(p_.SQL, QLatin1String("where")) ? QStringLiteral(" and ") : QStringLiteral(" where ")) +
        QStringLiteral("Descripcion like '%") + buscado + QStringLiteral("%' ") + cola;
    return p_.SQL;
}

// An index out of range is ignored. Otherwise the state spreads level by level, each level
// scanning all nodes for children of the previous one.
void ArbolConsulta::Marcar(int nodo, bool marcado) {
    if (nodo < 0 || nodo >= nodos_.size()) return;
    nodos_[nodo].Marcado = marcado;
    QVector<int> nivel{nodo};
    for (int n = 0; n < kNivelesMarcados && !nivel.isEmpty(); ++n) {
        QVector<int> siguiente;
        for (int padre : nivel)
            for (qsizetype i = 0; i < nodos_.size(); ++i)
                if (nodos_[i].Padre == padre && i != padre) {
                    // A parent's state already equals marcado when its children are reached, so
                    // each child copies it.
                    nodos_[i].Marcado = nodos_[padre].Marcado;
                    siguiente << static_cast<int>(i);
                }
        nivel = siguiente;
    }
}

// The recordset is closed whether or not the code was found; a found value is read from the
// CampoDevuelto column, null becoming empty.
QVariant ArbolConsulta::buscarCodigo(DB_Dll& conexion, const QString& tabla, const QString& campo,
                                     const QString& codigo, bool& hallado) const {
    Recordset rs;
    QVariant valor;
    hallado = conexion.ExisteEnTabla(tabla, codigo, campo, &rs, 8, QString(), true);
    if (hallado) valor = UtilGeneral::NuloAVacio(rs.Valor(p_.CampoDevuelto));
    conexion.CierraRecordset(rs);
    return valor;
}

// ValorDevuelto starts as anterior, so an unknown field name or a step that fails before the
// assignment leaves it as it was.
RespuestaConsulta ArbolConsulta::Aceptar(DB_Dll& conexion, int seleccionado, const QVariant& anterior) {
    RespuestaConsulta r;
    r.ValorDevuelto = anterior;
    const QString campo = p_.CampoDevuelto.toUpper();
    const bool familia = campo == QStringLiteral("IDFAMILIA");
    const bool posicion = campo == QStringLiteral("IDPOSICION");
    const bool codigo = campo == QStringLiteral("CODIGO");
    // Checked mode fills Valores only. Family and code nodes give their trimmed code with no
    // lookup; position nodes count only when MA_POSICIONES has them.
    if (p_.CheckBoxes) {
        EjecutorPasos::Ejecutar({[&] {
                                    for (const NodoArbol& n : nodos_) {
                                        if (!n.Marcado) continue;
                                        bool hallado = false;
                                        if (familia || codigo)
                                            r.Valores << n.Codigo().trimmed();
                                        else if (posicion) {
                                            const QVariant v = buscarCodigo(
                                                conexion, QStringLiteral("MA_POSICIONES"),
                                                QStringLiteral("IDPOSICION"), n.Codigo(), hallado);
                                            if (hallado) r.Valores << v;
                                        }
                                    }
                                }},
                                informe("CmdAceptar_Click"));
        return r;
    }
    QString elegido;
    EjecutorPasos::Ejecutar(
        {
            [&] {
                if (seleccionado < 0 || seleccionado >= nodos_.size())
                    throw ErrorVB(91, QStringLiteral("Object variable or With block variable not set"));
                elegido = nodos_[seleccionado].Codigo();
            },
            [&] {
                bool hallado = false;
                QVariant v;
                if (familia) {
                    v = buscarCodigo(conexion, QStringLiteral("@admin_V_TA_FAMILIAS"),
                                     QStringLiteral("IDFAMILIA"), elegido, hallado);
                } else if (posicion) {
                    v = buscarCodigo(conexion, QStringLiteral("MA_POSICIONES"), QStringLiteral("IDPOSICION"),
                                     elegido, hallado);
                } else if (codigo) {
                    // Codes are looked up in TA_CCOSTO first and MA_CUENTAS second; a code found
                    // in neither gives an empty string.
                    v = buscarCodigo(conexion, QStringLiteral("TA_CCOSTO"), QStringLiteral("CODIGO"), elegido,
                                     hallado);
                    if (!hallado)
                        v = buscarCodigo(conexion, QStringLiteral("MA_CUENTAS"), QStringLiteral("CODIGO"),
                                         elegido, hallado);
                } else {
                    // Any other field returns before the assignment, keeping anterior.
                    return;
                }
                r.ValorDevuelto = hallado ? v : QVariant(QString());
            },
        },
        informe("CmdAceptar_Click"));
    return r;
}
