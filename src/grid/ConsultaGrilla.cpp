#include "ConsultaGrilla.h"

#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "Operador.h"
#include "Sesion.h"
#include "UtilGeneral.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

using namespace SentenciasGrilla;

namespace {

const QString kTitulo = QStringLiteral("VlDbGrid");

// A plain decimal as the engines write an amount ("250", "-25.50"), read without the
// locale's machinery; anything else is left to the locale.
bool decimalSimple(const QString& t, double& d) {
    const qsizetype n = t.size();
    if (n == 0 || n > 40) return false;
    std::array<char, 40> b{};
    bool punto = false, cifra = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            cifra = true;
        } else if (c == u'.' && !punto && cifra) {
            punto = true;
            cifra = false;
        } else if (!(c == u'-' && i == 0)) {
            return false;
        }
        b[i] = static_cast<char>(c);
    }
    if (!cifra) return false;
    const auto r = std::from_chars(b.data(), b.data() + n, d);
    return r.ec == std::errc() && r.ptr == b.data() + n;
}

QString textoCelda(const QVariant& v, bool decimal) {
    if (v.isNull()) return QString();
    if (decimal) {
        // an amount shows two decimals however the engine hands it (whole numbers, text)
        bool numero = false;
        double d = 0;
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString();
            numero = decimalSimple(t, d);
            if (!numero) d = QLocale::c().toDouble(t, &numero);
        } else {
            d = v.toDouble(&numero);
        }
        if (numero) return QString::number(d, 'f', 2);
    }
    switch (v.typeId()) {
    case QMetaType::Double:
        return decimal ? QString::number(v.toDouble(), 'f', 2) : QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

} // namespace

ConsultaGrilla::ConsultaGrilla() {
    reloj_.start();
}

DB_Dll& ConsultaGrilla::Conexion() const {
    return conexion ? *conexion : ConexionPrincipal();
}

void ConsultaGrilla::Bombear(bool siempre) {
    if (!procesarEventos) return;
    if (siempre || reloj_.elapsed() >= intervaloBombeo) {
        procesarEventos();
        reloj_.restart();
    }
}

bool ConsultaGrilla::abrir(QString sentencia, Recordset& rs, const QString& rutina) {
    const bool seguido =
        EjecutorPasos::Ejecutar({[&] { Conexion().AbrirRecordset(sentencia, rs); }}, [&](const ErrorVB& e) {
            return UtilGeneral::MostrarError(e, kTitulo, rutina);
        });
    return seguido && rs.State() == Recordset::adStateOpen;
}

// PostgreSQL answers names in lower case and SQLite as the table declares them: the
// grid shows them as the query writes them.
QString ConsultaGrilla::nombreVisible(const QString& nombre) const {
    return Conexion().motorDatos().NombreVisible(nombre, {sql_, CamposSel, Campos});
}

void ConsultaGrilla::Preparar() {
    if (EsConsultaCompuesta(sql_)) {
        Columnas = false;
        OcultarOrdenar = true;
    }
    pares = LeerAlias(sql_);
    sql_ += u' ';
    tabla = TablaBase(sql_);
    total = 0;
    PaginaActual = 1;
    UltimaPagina = 0;
    QuitarFiltro();
    columnaOrden = 0;
    where.clear();
    columnasFecha.clear();
    // a new load starts in the query's own order (3 keeps a clause the host set)
    if (OrdenSent != 3) Ordenar(0);
}

bool ConsultaGrilla::CargarCampos(CamposGrilla::Descubiertas& d) {
    listaPlana.clear();
    Recordset rs;
    if (!abrir(SentenciaDescubrir(sql_), rs, QStringLiteral("CargarCampos"))) return false;
    std::vector<CampoRecordset> campos;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        CampoRecordset f = rs.Field(i);
        f.Name = nombreVisible(f.Name);
        campos.push_back(f);
    }
    Conexion().CierraRecordset(rs);
    d = CamposGrilla::CargarCampos(campos, sql_, CamposSel, FormatDate, PrimaryKey);
    listaPlana = d.listaPlana;
    Campos = d.campos;
    claveAgregada = d.claveAgregada;
    if (!d.conSeleccion) {
        columnasFecha = d.columnasFecha;
        decimales = d.decimales;
    }
    for (const QString& f : d.fechas)
        if (!fechas.contains(f, Qt::CaseInsensitive)) fechas << f;
    return true;
}

bool ConsultaGrilla::Contar() {
    if (total != 0) return true;
    const QString columnas = CamposSel.isEmpty() ? Campos : CamposSel;
    consultaEfectiva = ConsultaEfectiva(sql_, filtro, columnas, pares);
    // a stored procedure cannot be wrapped in a count: its rows are counted as they come
    if (Contiene(sql_, QStringLiteral("exec "))) {
        Recordset rs;
        if (!abrir(consultaEfectiva, rs, QStringLiteral("CargarPaginas"))) return false;
        total = rs.RecordCount();
        Conexion().CierraRecordset(rs);
        return true;
    }
    // the count of a long list can be stopped like the rest of the load
    std::optional<qint64> n;
    const QString conteo = SentenciaConteo(consultaEfectiva);
    const bool seguido = EjecutorPasos::Ejecutar({[&] {
                                                     n = Conexion().ContarInterrumpible(conteo, [this] {
                                                         Bombear();
                                                         return !cancelar;
                                                     });
                                                 }},
                                                 [&](const ErrorVB& e) {
                                                     return UtilGeneral::MostrarError(
                                                         e, kTitulo, QStringLiteral("CargarPaginas"));
                                                 });
    if (!seguido || !n) return false;
    total = static_cast<qint32>(std::min<qint64>(*n, std::numeric_limits<qint32>::max()));
    return true;
}

int ConsultaGrilla::Paginas() const {
    const qint64 tam = std::max<qint32>(PageSize, 1);
    return static_cast<int>((qint64(total) + tam - 1) / tam);
}

void ConsultaGrilla::FijarPaginas(int paginas) {
    if (PaginaActual > paginas) PaginaActual = paginas;
    UltimaPagina = paginas;
}

QString ConsultaGrilla::Fuente(const QString& encabezado) const {
    return EquiCampo(pares, u'[' + encabezado + u']', false);
}

void ConsultaGrilla::Ordenar(int sentido, const QString& encabezado, int columna) {
    OrdenSent = sentido;
    if (sentido == 3) return;
    if (sentido != 1 && sentido != 2) {
        clavesOrden_.clear();
        columnaOrden = 0;
        OrderBy = ArmarOrden(clavesOrden_, sql_);
        return;
    }
    columnaOrden = columna;
    const QString fuente = Fuente(encabezado);
    clavesOrden_.removeIf(
        [&](const ClaveOrden& k) { return k.fuente.compare(fuente, Qt::CaseInsensitive) == 0; });
    if (Order != 2) clavesOrden_.clear();
    clavesOrden_.push_back({fuente, sentido == 2});
    OrderBy = ArmarOrden(clavesOrden_, sql_);
}

int ConsultaGrilla::SentidoDelClic(const QString& encabezado) const {
    const QString fuente = Fuente(encabezado);
    for (const ClaveOrden& k : clavesOrden_)
        if (k.fuente.compare(fuente, Qt::CaseInsensitive) == 0 && !k.descendente) return 2;
    return 1;
}

QString ConsultaGrilla::SentenciaPagina() {
    where = ArmarWhere(sql_, filtro);
    if (!CamposSel.isEmpty()) {
        CamposSel.replace(u',', u'|');
    } else {
        Campos = ReemplazarTexto(Campos, kDecimalConComa, kDecimalSiguiente);
        Campos.replace(u',', u'|');
        Campos.replace(kComaDecimal, QStringLiteral(","));
    }
    Paginacion p;
    p.sql = sql_;
    p.primaryKey = PrimaryKey;
    p.camposSel = CamposSel;
    p.campos = Campos;
    p.pageSize = PageSize;
    p.pagina = PaginaActual;
    p.where = where;
    p.orderBy = OrderBy;
    p.filtro = filtro;
    p.find = Find;
    p.oracle = Conexion().gProveedor.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive) ||
               Conexion().motorDatos().DialectoDeTexto();
    const PaginacionClave::Movimiento movimiento =
        std::exchange(movimiento_, PaginacionClave::Movimiento::Salto);
    lectura_ = {};
    // the text dialect's ROWNUM paging, stored procedures and compound queries keep their own statement
    if (p.oracle || Contiene(sql_, QStringLiteral("exec ")) || EsConsultaCompuesta(sql_) || PageSize < 1)
        return SentenciasGrilla::SentenciaPagina(p, pares);
    const QString s = sentenciaPorClave(CamposSel.isEmpty() ? Campos : CamposSel, movimiento);
    return s.isEmpty() ? SentenciasGrilla::SentenciaPagina(p, pares) : s;
}

bool ConsultaGrilla::Mover(PaginacionClave::Movimiento movimiento) {
    using PaginacionClave::Movimiento;
    int destino = PaginaActual;
    switch (movimiento) {
    case Movimiento::Primera:
        destino = 1;
        break;
    case Movimiento::Anterior:
        destino = PaginaActual - 1;
        break;
    case Movimiento::Siguiente:
        destino = PaginaActual + 1;
        break;
    case Movimiento::Ultima:
        destino = UltimaPagina;
        break;
    case Movimiento::Salto:
        return false;
    }
    // the first or last page reached by a seek may not be the list's end any more: its button reads it
    const bool extremoLeido = (movimiento == Movimiento::Primera && extremoLeido_ == 1) ||
                              (movimiento == Movimiento::Ultima && extremoLeido_ == 2);
    if (destino < 1 || destino > std::max(UltimaPagina, 1) || (destino == PaginaActual && extremoLeido))
        return false;
    if (destino == PaginaActual && movimiento != Movimiento::Primera && movimiento != Movimiento::Ultima)
        return false;
    PaginaActual = destino;
    movimiento_ = movimiento;
    return true;
}

PaginacionClave::Reglas ConsultaGrilla::reglas() const {
    const Motor m = Conexion().motor();
    // SQLite and SQL Server sort NULL first in an ascending order, PostgreSQL and Oracle last
    return {m == Motor::SQLite || m == Motor::SqlServer, m == Motor::SQLite || m == Motor::PostgreSQL};
}

namespace {

// One row read as the engine hands its values, without the conversions for display: the
// edge's values go back into a condition and must compare equal to what is stored.
std::optional<QVector<QVariant>> filaCruda(DB_Dll& c, const QString& sentencia) {
    try {
        QSqlQuery q(c.Base());
        q.setForwardOnly(true);
        if (c.motor() == Motor::PostgreSQL) q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.exec(c.Traducir(c.SS_TSinonimos(sentencia))) || !q.next()) return std::nullopt;
        QVector<QVariant> fila;
        for (int i = 0; i < q.record().count(); ++i)
            fila << q.value(i);
        return fila;
    } catch (const ErrorVB&) {
        return std::nullopt;
    }
}

// The page's columns show amounts and dates converted for display under the columns' own names,
// and an ORDER BY names an output column before a table's: sorted that way, an amount or a date
// would be ordered by its display text, no index would serve it, and the seek (which compares the
// stored values) would disagree with the order. The order names the table's columns instead.
PaginacionClave::Orden ordenPorColumna(PaginacionClave::Orden orden, const QString& tabla,
                                       const QString& clave) {
    static const QRegularExpression nombre(QStringLiteral("^\\[?[A-Za-z_][A-Za-z0-9_]*\\]?$"));
    for (PaginacionClave::Columna& c : orden) {
        const QString sinCorchetes = QString(c.fuente).remove(u'[').remove(u']');
        if (nombre.match(c.fuente).hasMatch() && sinCorchetes.compare(clave, Qt::CaseInsensitive) != 0)
            c.fuente = tabla + u'.' + c.fuente;
    }
    return orden;
}

} // namespace

QString ConsultaGrilla::sentenciaPorClave(const QString& columnas, PaginacionClave::Movimiento movimiento) {
    using namespace PaginacionClave;
    const QString t = TablaBase(sql_);
    std::optional<Orden> orden = OrdenCompleto(OrderBy, Clave());
    if (t.isEmpty() || !orden) return QString();
    for (Columna& c : *orden)
        c.fuente = EquiCampo(pares, c.fuente, false);
    const QString lista = ArmarCampos(pares, columnas);
    const QString condicion = CondicionDe(where);
    const Orden porColumna = ordenPorColumna(*orden, t, Clave());
    Lectura l{t + u'\n' + condicion + u'\n' + Clausula(porColumna) + u'\n' + QString::number(PageSize),
              *orden, false, PaginaActual};
    const bool mismaLista = bordesDe_.firma == l.firma;
    QString s;
    // a move by one page seeks from the edge even onto the first or last page: a row added
    // meanwhile before the edge neither pushes one out of sight nor brings one back
    if (movimiento == Movimiento::Siguiente && mismaLista && bordesDe_.pagina == PaginaActual - 1 &&
        ultima_) {
        if (const auto b = Condicion(*orden, sondearNulos(*ultima_, *orden, false), false, reglas()))
            s = SentenciaDesdeBorde(lista, t, condicion, *b, Clausula(porColumna), PageSize);
    } else if (movimiento == Movimiento::Anterior && mismaLista && bordesDe_.pagina == PaginaActual + 1 &&
               primera_) {
        if (const auto b = Condicion(*orden, sondearNulos(*primera_, *orden, true), true, reglas())) {
            s = SentenciaDesdeBorde(lista, t, condicion, *b, Clausula(porColumna, true), PageSize);
            l.invertida = true;
        }
    }
    if (s.isEmpty() && PaginaActual <= 1) {
        s = SentenciaDesdeBorde(lista, t, condicion, QString(), Clausula(porColumna), PageSize);
        l.extremo = 1;
    }
    if (s.isEmpty() && movimiento == Movimiento::Ultima && PaginaActual == UltimaPagina && total > 0) {
        // the last page from the end: as many rows as the count leaves for it
        const qint64 resto = qint64(total) - qint64(PageSize) * (UltimaPagina - 1);
        if (resto > 0) {
            s = SentenciaDesdeBorde(lista, t, condicion, QString(), Clausula(porColumna, true), resto);
            l.invertida = true;
            l.extremo = 2;
        }
    }
    if (s.isEmpty())
        s = SentenciaSalto(lista, t, Clave(), condicion, Clausula(porColumna), PageSize,
                           qint64(PageSize) * (PaginaActual - 1));
    lectura_ = l;
    return s;
}

// Which columns hold no NULL where it matters (NULLs that would fall after the edge), asked
// at each move: a row another workstation added meanwhile counts too. Through an index on the
// column the question costs a seek; unanswered, the column is taken as one that may hold them.
PaginacionClave::Borde ConsultaGrilla::sondearNulos(PaginacionClave::Borde borde,
                                                    const PaginacionClave::Orden& orden, bool haciaAtras) {
    borde.sinNulos.fill(false, orden.size());
    const QString t = TablaBase(sql_);
    for (qsizetype i = 0; i < orden.size(); ++i) {
        const QString& fuente = orden[i].fuente;
        if (fuente.compare(Clave(), Qt::CaseInsensitive) == 0 ||
            QString(fuente).remove(u'[').remove(u']').compare(Clave(), Qt::CaseInsensitive) == 0) {
            borde.sinNulos[i] = true;
            continue;
        }
        if (borde.valores.value(i).isNull() || !PaginacionClave::NulosDespues(orden[i], haciaAtras, reglas()))
            continue;
        const auto f =
            filaCruda(Conexion(), QStringLiteral("SELECT COUNT(*) FROM (SELECT TOP 1 ") + fuente +
                                      QStringLiteral(" AS Nulo FROM ") + t + QStringLiteral(" WHERE ") +
                                      fuente + QStringLiteral(" IS NULL) AS Nulos"));
        borde.sinNulos[i] = f && f->value(0).toInt() == 0;
    }
    return borde;
}

int ConsultaGrilla::columnaDeClave(const PaginaGrilla& pagina) const {
    const QString clave = Clave();
    const qsizetype ultima = pagina.encabezados.size() - 1;
    if (ultima >= 0 && ClaveOculta() && pagina.encabezados[ultima].compare(clave, Qt::CaseInsensitive) == 0)
        return static_cast<int>(ultima);
    for (qsizetype i = 0; i <= ultima; ++i) {
        const QString& h = pagina.encabezados[i];
        const QString fuente = EquiCampo(pares, u'[' + h + u']', false);
        const QString nombre = fuente == u'[' + h + u']' ? h : QString(fuente).remove(u'[').remove(u']');
        if (nombre.trimmed().compare(clave, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    }
    return -1;
}

std::optional<PaginacionClave::Borde> ConsultaGrilla::leerBorde(const PaginacionClave::Orden& orden,
                                                                const QString& clave) {
    QStringList fuentes;
    for (const PaginacionClave::Columna& c : orden)
        fuentes << c.fuente;
    const auto fila =
        filaCruda(Conexion(), QStringLiteral("SELECT ") + fuentes.join(QStringLiteral(", ")) +
                                  QStringLiteral(" FROM ") + TablaBase(sql_) + QStringLiteral(" WHERE ") +
                                  Clave() + QStringLiteral(" = ") + Literal(clave.trimmed()));
    if (!fila || fila->size() != orden.size()) return std::nullopt;
    return PaginacionClave::Borde{*fila, {}};
}

void ConsultaGrilla::PaginaLeida(PaginaGrilla& pagina) {
    const Lectura l = std::exchange(lectura_, {});
    extremoLeido_ = l.extremo;
    bordesDe_ = {};
    primera_.reset();
    ultima_.reset();
    // more rows than a page: the base query was read unpaged instead
    if (l.firma.isEmpty() || pagina.filas > PageSize) return;
    if (l.invertida) {
        const qsizetype ancho = pagina.encabezados.size();
        for (int a = 0, b = pagina.filas - 1; a < b; ++a, --b)
            for (qsizetype c = 0; c < ancho; ++c)
                std::swap(pagina.celdas[a * ancho + c], pagina.celdas[b * ancho + c]);
    }
    const int k = columnaDeClave(pagina);
    if (pagina.filas == 0 || k < 0) return;
    // the edges by value, as they are now: a seek from them neither repeats nor skips a row
    // whatever is inserted meanwhile. Unread, the next page is reached by skipping rows.
    primera_ = leerBorde(l.orden, pagina.Celda(0, k));
    ultima_ = leerBorde(l.orden, pagina.Celda(pagina.filas - 1, k));
    bordesDe_ = l;
}

QString ConsultaGrilla::SentenciaExportacion() const {
    Paginacion p;
    p.sql = sql_;
    p.primaryKey = PrimaryKey;
    // the plain names: the page's conversions for display would turn amounts into texts
    p.campos = CamposSel.isEmpty() ? listaPlana : ListaSeleccionada();
    p.where = where;
    p.orderBy = OrderBy;
    p.filtro = filtro;
    return SentenciasGrilla::SentenciaExportacion(p, pares);
}

bool ConsultaGrilla::LeerPagina(const QString& sentencia, PaginaGrilla& pagina) {
    DB_Dll& c = Conexion();
    Recordset rs;
    QString s = sentencia;
    try {
        c.AbrirRecordset(s, rs);
    } catch (...) {
    }
    if (!c.Errors().isEmpty() && c.Errors().front().NativeError == 207) {
        // a column the paging statement names is not one of the table's: the base query unpaged
        c.Errors().clear();
        s = sql_;
        try {
            c.AbrirRecordset(s, rs);
        } catch (...) {
        }
    }
    if (rs.State() != Recordset::adStateOpen) return false;
    const int n = rs.FieldCount();
    pagina = PaginaGrilla();
    QVector<bool> decimal(n);
    // the names and the amount columns once per page, not per row
    const QString fuentes = sql_ + u'\n' + CamposSel + u'\n' + Campos;
    if (fuentes != fuentesVisibles_ || c.motor() != motorVisibles_) {
        nombresVisibles_.clear();
        fuentesVisibles_ = fuentes;
        motorVisibles_ = c.motor();
    }
    for (int i = 0; i < n; ++i) {
        const QString& nombre = rs.Field(i).Name;
        auto visible = nombresVisibles_.constFind(nombre);
        if (visible == nombresVisibles_.cend())
            visible = nombresVisibles_.insert(nombre, nombreVisible(nombre));
        pagina.encabezados << *visible;
        pagina.tipos << rs.Field(i).Type;
        decimal[i] = decimales.contains(pagina.encabezados.back(), Qt::CaseInsensitive);
    }
    pagina.filas = std::max(rs.RecordCount(), 0);
    pagina.celdas.reserve(static_cast<qsizetype>(pagina.filas) * n);
    for (; !rs.Eof(); rs.MoveNext())
        for (int i = 0; i < n; ++i)
            pagina.celdas << textoCelda(rs.ValorActual(i), decimal[i]);
    c.CierraRecordset(rs);
    return true;
}

QStringList ConsultaGrilla::ValoresPorClave(const QString& columna, const QStringList& claves) {
    QStringList valores;
    if (claves.isEmpty()) return valores;
    QHash<QString, QString> porClave;
    Recordset rs;
    if (abrir(SentenciaValoresPorClave(tabla, Clave(), columna, claves), rs,
              QStringLiteral("ValoresPorClave"))) {
        for (; !rs.Eof(); rs.MoveNext())
            porClave.insert(UtilGeneral::NuloAVacio(rs.Valor(0)).trimmed(), textoCelda(rs.Valor(1), false));
        Conexion().CierraRecordset(rs);
    }
    for (const QString& k : claves)
        valores << porClave.value(k.trimmed());
    return valores;
}

void ConsultaGrilla::QuitarFiltro() {
    filtro.clear();
    busquedas_.clear();
}

bool ConsultaGrilla::EsColumnaFecha(const QString& nombre) const {
    return fechas.contains(nombre, Qt::CaseInsensitive);
}

bool ConsultaGrilla::AgregarBusqueda(const QString& columna, const QStringList& encabezados,
                                     const QString& texto) {
    QString d;
    if (!columna.isEmpty()) {
        const QString fuente = EquiCampo(pares, u'[' + columna + u']', false);
        const bool fecha = EsColumnaFecha(columna);
        if (fecha && !EsFecha(texto)) {
            OperadorActual().Mensaje(QStringLiteral("Debe Ingresar un Formato de Fecha Válido."),
                                     Msg::Information, QStringLiteral("Aviso al Usuario"));
            return false;
        }
        d = CondicionColumna(fuente, texto, fecha);
        busquedas_ << (fecha ? columna + QStringLiteral(" = ") + texto
                             : columna + QStringLiteral(" contiene \"") + texto + u'"');
    } else {
        QVector<ColumnaBusqueda> columnas;
        for (const QString& e : encabezados)
            columnas.push_back({EquiCampo(pares, u'[' + e + u']', false), EsColumnaFecha(e)});
        d = CondicionTodos(columnas, texto);
        busquedas_ << QStringLiteral("Todos contiene \"") + texto + u'"';
    }
    filtro = SumarFiltro(filtro, d);
    return true;
}

SentenciasGrilla::Disposicion ConsultaGrilla::DisposicionActual() const {
    QString f = formulario;
    if (f.isEmpty()) {
        // the layout is kept per command line, but a password never goes into a shared table
        QString linea = QCoreApplication::arguments().mid(1).join(u' ');
        static const QRegularExpression clave(QStringLiteral("(@Password\\s*=)[^;]*"),
                                              QRegularExpression::CaseInsensitiveOption);
        linea.replace(clave, QStringLiteral("\\1"));
        f = SesionActual().NombreEjecutable + linea;
    }
    return {f, usuario.isEmpty() ? Conexion().gUsuario : usuario, CamposSel};
}

void ConsultaGrilla::LeerCampos() {
    Recordset rs;
    EjecutorPasos::Ignorando(
        {[&] {
             QString s = SentenciaLeerCampos(DisposicionActual());
             Conexion().AbrirRecordset(s, rs);
         },
         [&] {
             if (rs.State() != Recordset::adStateOpen || rs.Eof()) return;
             // a value that is not a column list the grid writes is not used
             const QString v = CamposGuardados(UtilGeneral::NuloAVacio(rs.Valor(QStringLiteral("Valor"))));
             if (!v.isEmpty()) {
                 // the saved value lost the names' blanks: the query's names again
                 CamposSel = CamposGrilla::RestaurarNombres(v, CamposGrilla::NombresDeLista(listaPlana));
                 listaPlanaSel.clear();
                 OrdinalSel = CamposGrilla::OrdinalesDeLista(CamposSel);
             }
         },
         [&] { Conexion().CierraRecordset(rs); }});
}

void ConsultaGrilla::GrabaCampos() {
    const QStringList s = SentenciasGrabaCampos(DisposicionActual());
    for (const QString& sentencia : s) {
        EjecutorPasos::Ignorando({[&] {
            QString t = sentencia;
            qint32 n = 0;
            Conexion().EjecutaConsultaSQL(t, n);
        }});
        if (!Conexion().Errors().isEmpty()) {
            const QString descripcion = Conexion().Errors().front().Description;
            Q_UNUSED(descripcion);
        }
    }
}

QString ConsultaGrilla::Clave() const {
    return PrimaryKey.isEmpty() ? QStringLiteral("ID") : PrimaryKey;
}

bool ConsultaGrilla::AplicarEleccion(const CamposGrilla::Aplicada& a) {
    CamposSel.clear();
    listaPlanaSel.clear();
    if (a.gCamposSel.trimmed().isEmpty()) {
        // nothing ticked would leave only the hidden key column: every column instead
        OrdinalSel.clear();
        return true;
    }
    Recordset rs;
    const QString s =
        CamposGrilla::SentenciaElegidas(a.gCamposSel, ArmarCampos(pares, a.gCamposSel), tabla, PrimaryKey);
    if (!abrir(s, rs, QStringLiteral("cmdColumnas_Click"))) return false;
    std::vector<CampoRecordset> campos;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        CampoRecordset f = rs.Field(i);
        f.Name = nombreVisible(f.Name);
        campos.push_back(f);
    }
    Conexion().CierraRecordset(rs);
    const CamposGrilla::Elegidas e = CamposGrilla::ListasElegidas(campos, FormatDate, PrimaryKey);
    CamposSel = e.camposSel;
    listaPlanaSel = e.listaPlana;
    OrdinalSel = a.gOrdinalSel;
    Campos = a.gCamposOrden;
    return true;
}

QString ConsultaGrilla::ListaSeleccionada() const {
    if (!listaPlanaSel.isEmpty() || CamposSel.isEmpty()) return listaPlanaSel;
    QStringList items;
    for (const QString& n : CamposGrilla::NombresDeLista(CamposSel))
        items << u'[' + n + u']';
    return items.join(QStringLiteral(", "));
}

void ConsultaGrilla::AbrirConexion(const QString& parametros) {
    DB_Dll& c = Conexion();
    if (!c.gOpenFlag) c.OpenServerADODB(false, 3, parametros, true, true);
}
