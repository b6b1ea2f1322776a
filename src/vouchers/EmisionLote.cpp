#include "EmisionLote.h"

#include "DB_Dll.h"
#include "EditorChequera.h"
#include "Operador.h"
#include "Recordset.h"
#include "UtilGeneral.h"

#include <algorithm>

namespace {

// While a line is entered, the editor's notices are kept for the line's report instead of shown;
// questions and error reports still go to the operator of the process.
class OperadorLote : public Operador {
public:
    OperadorLote() : anterior_(OperadorActual()) { FijarOperador(this); }
    ~OperadorLote() override { FijarOperador(&anterior_); }
    OperadorLote(const OperadorLote&) = delete;
    OperadorLote& operator=(const OperadorLote&) = delete;

    QStringList avisos;

    Msg::Respuesta Mensaje(const QString& texto, Msg::Estilo estilo, const QString& titulo) override {
        if (Msg::botones(estilo) != Msg::OkOnly) return anterior_.Mensaje(texto, estilo, titulo);
        avisos << texto;
        return Msg::Ok;
    }
    std::optional<QString> PedirTexto(const QString& mensaje, const QString& titulo,
                                      const QString& defecto) override {
        return anterior_.PedirTexto(mensaje, titulo, defecto);
    }
    std::optional<QString> ElegirArchivo(const QString& titulo, const QString& filtro, bool abrir,
                                         const QString& propuesto) override {
        return anterior_.ElegirArchivo(titulo, filtro, abrir, propuesto);
    }
    bool PedirParametrosConexion(ParametrosConexion& parametros) override {
        return anterior_.PedirParametrosConexion(parametros);
    }

private:
    Operador& anterior_;
};

// One line of text: the editor's messages break lines for its message boxes.
QString enUnaLinea(QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    return t.simplified();
}

bool dada(const LineaLote& l, int caja) {
    return std::any_of(l.campos.begin(), l.campos.end(), [&](const auto& c) { return c.first == caja; });
}

qint64 entero(const QString& t) {
    return UtilGeneral::AEntero(t.trimmed());
}

// A new checkbook in an editor loaded as the window loads it (its settings read once per file, into
// `molde`), its proposed number confirmed.
void nueva(EditorChequera& e, const EditorChequera& molde) {
    e = molde;
    e.Comando(AccionBarra::Nuevo);
    e.CampoValida(EditorChequera::cIDBONO);
}

// The line's boxes in the window's tab order; they are checked all together as the save checks
// them. The refusal of what cannot be entered, or an empty text.
QString entrar(EditorChequera& e, const LineaLote& l) {
    if (e.lError) return e.UltimoMensaje;
    for (int caja : EditorChequera::OrdenTabulacion())
        for (const auto& [indice, texto] : l.campos) {
            if (indice != caja) continue;
            if ((caja == EditorChequera::cCUENTADEBITO || caja == EditorChequera::cCUENTACREDITO) &&
                !e.frmCuentasEnabled)
                return QStringLiteral("Las cuentas a debitar y a acreditar no se pueden cambiar "
                                      "(PermiteCambiarCuentas).");
            e.Texto(caja) = texto;
        }
    return QString();
}

// What the save wrote, read back: its range and total.
bool grabada(qint64 numero, qint64& desde, qint64& hasta, Moneda& total) {
    Recordset rs;
    QString s = QStringLiteral("SELECT DESDE, HASTA, TOTAL FROM V_MV_ZEDRA WHERE IDBONO = ") +
                QString::number(numero);
    ConexionPrincipal().AbrirRecordset(s, rs);
    if (rs.Eof()) return false;
    desde = rs.Valor(QStringLiteral("DESDE")).toLongLong();
    hasta = rs.Valor(QStringLiteral("HASTA")).toLongLong();
    const QVariant v = rs.Valor(QStringLiteral("TOTAL"));
    const std::optional<Moneda> m = Moneda::Leer(v.toString());
    total = m ? *m : Moneda::DesdeDoble(v.toDouble());
    return true;
}

} // namespace

void EmisionLote::rehusar(int linea, const QString& mensaje) {
    if (alRehusar)
        alRehusar(linea,
                  enUnaLinea(mensaje.isEmpty() ? QStringLiteral("la chequera no se grabó.") : mensaje));
}

bool EmisionLote::validar(const EditorChequera& molde, const LineaLote& l, qint64& siguiente,
                          QVector<Rango>& rangos) {
    OperadorLote operador;
    EditorChequera e;
    nueva(e, molde);
    // the ranges the earlier lines will take are not in the database yet
    if (!e.lError && !dada(l, EditorChequera::cDESDE)) e.ProponerPrimerVale(siguiente);
    QString mensaje = entrar(e, l);
    if (mensaje.isEmpty()) {
        // the checks the save runs before it writes anything
        e.UltimoMensaje.clear();
        e.lGrabando = true;
        if (!e.Datosvalidos())
            mensaje = e.UltimoMensaje.isEmpty() ? QStringLiteral("rehusada") : e.UltimoMensaje;
        e.lGrabando = false;
    }
    const qint64 desde = entero(e.Texto(EditorChequera::cDESDE)), hasta = entero(e.lblHasta);
    if (mensaje.isEmpty())
        for (const Rango& r : rangos)
            if (desde <= r.hasta && r.desde <= hasta) {
                mensaje =
                    QStringLiteral("El rango de numeración se superpone con el de la línea %1.").arg(r.linea);
                break;
            }
    for (const QString& aviso : operador.avisos)
        if (aviso != mensaje && alAvisar) alAvisar(l.linea, enUnaLinea(aviso));
    if (!mensaje.isEmpty()) {
        rehusar(l.linea, mensaje);
        return false;
    }
    rangos.push_back({l.linea, desde, hasta});
    siguiente = std::max(siguiente, hasta + 1);
    return true;
}

bool EmisionLote::grabar(const EditorChequera& molde, const LineaLote& l, ResumenLote& resumen) {
    const bool desdeDado = dada(l, EditorChequera::cDESDE);
    // another workstation may save the proposed numbers first: a new proposal, a few times, but never
    // over a range the file fixed
    constexpr int kIntentos = 5;
    QString mensaje;
    QStringList avisos;
    for (int intento = 1; intento <= kIntentos; ++intento) {
        OperadorLote operador;
        EditorChequera e;
        nueva(e, molde);
        mensaje = entrar(e, l);
        if (!mensaje.isEmpty()) {
            avisos = operador.avisos;
            break;
        }
        const qint64 numero = entero(e.Texto(EditorChequera::cIDBONO));
        e.UltimaColision.reset();
        e.UltimoMensaje.clear();
        if (e.Comando(AccionBarra::Grabar)) {
            ++resumen.grabadas;
            for (const QString& aviso : operador.avisos)
                if (alAvisar) alAvisar(l.linea, enUnaLinea(aviso));
            qint64 desde = 0, hasta = 0;
            Moneda total;
            if (grabada(numero, desde, hasta, total)) {
                resumen.vales += hasta - desde + 1;
                resumen.valor += total;
            } else {
                // the summary never counts what it could not read
                ++resumen.sinLeer;
                if (alAvisar)
                    alAvisar(l.linea,
                             QStringLiteral("la chequera %1 se grabó, pero no se pudo leer su rango: el "
                                            "resumen no cuenta sus vales ni su valor.")
                                 .arg(numero));
            }
            return true;
        }
        mensaje = e.UltimoMensaje;
        avisos = operador.avisos;
        const bool rangoTomado =
            e.UltimaColision || mensaje.startsWith(QStringLiteral("El rango de numeración se superpone"));
        if (!rangoTomado || desdeDado) break;
    }
    if (mensaje.isEmpty() && !avisos.isEmpty()) mensaje = avisos.last();
    for (const QString& aviso : avisos)
        if (aviso != mensaje && alAvisar) alAvisar(l.linea, enUnaLinea(aviso));
    rehusar(l.linea, mensaje);
    return false;
}

ResumenLote EmisionLote::Emitir(const QVector<LineaLote>& lineas) {
    ResumenLote resumen;
    const int total = int(lineas.size());
    EditorChequera molde;
    molde.RangoFechasEnMensaje = true;
    molde.LeerAjustes();
    if (!parcial) {
        qint64 siguiente = 0;
        QVector<Rango> rangos;
        for (int i = 0; i < total; ++i) {
            const LineaLote& l = lineas[i];
            if (!l.error.isEmpty()) {
                rehusar(l.linea, l.error);
                ++resumen.rehusadas;
            } else if (!validar(molde, l, siguiente, rangos)) {
                ++resumen.rehusadas;
            }
            if (alAvanzar) alAvanzar(i + 1, total, false);
        }
        if (resumen.rehusadas > 0) return resumen;
    }
    for (int i = 0; i < total; ++i) {
        const LineaLote& l = lineas[i];
        if (!l.error.isEmpty()) {
            rehusar(l.linea, l.error);
            ++resumen.rehusadas;
        } else if (!grabar(molde, l, resumen)) {
            ++resumen.rehusadas;
        }
        if (alAvanzar) alAvanzar(i + 1, total, true);
    }
    return resumen;
}
