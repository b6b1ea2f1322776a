/*
 * Runs lookups for callers. ArmarSentencia picks the statement: the caller's own SELECT, a
 * matching record from the presets file, the caller's optional statement, or one built from the
 * table's fields. ConsultaSearch hands that statement to the current window set as a list or tree
 * request and copies the answer into the engine's result fields. The window set is a process-wide
 * pointer that FijarVentanasConsulta swaps; while none is set, a set that returns empty answers
 * stands in. The constructor reads the stock colours and the LIKE setting once, and
 * ConsultasCompartidas gives one shared engine.
 */
#include "Lib_ClsCons3.h"

#include "ArmadoConsulta.h"
#include "Configuracion.h"
#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "Operador.h"
#include "ReportarError.h"
#include "Sentencias.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Without windows a lookup chooses nothing.
class SinVentanas : public VentanasConsulta {
public:
    RespuestaConsulta Lista(const PedidoLista&) override { return {}; }
    RespuestaConsulta Arbol(const PedidoArbol&) override { return {}; }
    RespuestaConsulta Opciones(const PedidoOpciones&) override { return {}; }
};

SinVentanas& sinVentanas() {
    static SinVentanas v;
    return v;
}

// Starts at the empty-answer set, so VentanasConsultaActuales has an object to return before any
// set is given.
VentanasConsulta*& ventanas() {
    static VentanasConsulta* v = &sinVentanas();
    return v;
}

QVariant nivelStock(const QString& clave) {
    const QString v = Cfg(clave).trimmed();
    // An empty setting gives the number 0; otherwise the trimmed text itself goes to the window.
    return v.isEmpty() ? QVariant(0) : QVariant(v);
}

} // namespace

VentanasConsulta& VentanasConsultaActuales() {
    return *ventanas();
}

void FijarVentanasConsulta(VentanasConsulta* v) {
    // Null goes back to the empty-answer set. The pointer is never deleted here, so the given
    // object must outlive its use.
    ventanas() = v ? v : &sinVentanas();
}

Lib_ClsCons3::Lib_ClsCons3() {
    // Each setting is read in its own step given to EjecutorPasos::Ignorando.
    EjecutorPasos::Ignorando({
        [&] { MuestraStock = Cfg(QStringLiteral("MostrarStockenConsultas")); },
        [&] { StkNivel1 = nivelStock(QStringLiteral("Stk_Nivel1")); },
        [&] { StkNivel2 = nivelStock(QStringLiteral("Stk_Nivel2")); },
        [&] { StkNivel3 = nivelStock(QStringLiteral("Stk_Nivel3")); },
        [&] { StkNivel4 = nivelStock(QStringLiteral("Stk_Nivel4")); },
        [&] {
            // On only for the text SI, ignoring case and outer spaces.
            usaConsultaLike_ = Cfg(QStringLiteral("UsaConsultaLike"))
                                   .trimmed()
                                   .compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
        },
    });
}

QString Lib_ClsCons3::sentenciaPreset(const QString& SQL, int limite, QString& CampoBusqueda,
                                      const QString& Where, bool& hallada, bool& faltaConfigurar) {
    // Reads the whole presets file on every call and takes the first usable record whose cleaned
    // source equals the name, ignoring case. hallada is cleared here, but faltaConfigurar is only
    // ever set to true, so the caller starts it false.
    hallada = false;
    if (!QFile::exists(gRutaMascaraConsultas)) return QString();
    const QVector<RegistroConsulta> registros = ArchivoConsultas::LeerTodos(gRutaMascaraConsultas);
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const RegistroConsulta& r = registros[i];
        if (ArchivoConsultas::Limpiar(r.Origen).compare(SQL.trimmed(), Qt::CaseInsensitive) != 0) continue;
        // the file is outside the program: what it puts into a statement must be names and a condition
        const QString defecto = ArmadoConsulta::DefectoPreset(r);
        // The record is reported to the operator and skipped, so a later matching record can still
        // be used.
        if (!defecto.isEmpty()) {
            OperadorActual().Mensaje(QStringLiteral("El registro %1 de %2 no se usa: %3.")
                                         .arg(i + 1)
                                         .arg(gRutaMascaraConsultas, defecto),
                                     Msg::Exclamation, QStringLiteral("Aviso al operador"));
            continue;
        }
        hallada = true;
        // Works on a copy, so CampoBusqueda changes only when a statement is returned.
        QString campo = CampoBusqueda;
        const ArmadoConsulta::Preset p = ArmadoConsulta::SentenciaPreset(r, limite, campo, Where);
        if (p.resultado == ArmadoConsulta::Preset::Resultado::FaltaConfigurar) {
            // Stops the search even if later records match.
            faltaConfigurar = true;
            return QString();
        }
        CampoBusqueda = campo;
        return p.sentencia;
    }
    return QString();
}

QString Lib_ClsCons3::sentenciaAutomatica(const QString& SQL, int limite, QString& CampoBusqueda,
                                          const QString& Where) {
    QString columnas;
    // V_TA_DEPOSITO gets a fixed column list and search field. Any other source is probed with
    // "select top 1 *" to learn its field names.
    if (SQL.compare(QLatin1String("V_TA_DEPOSITO"), Qt::CaseInsensitive) == 0) {
        columnas = QStringLiteral("Descripcion,IdDeposito,UnidadNegocio");
        CampoBusqueda = QStringLiteral("IDDEPOSITO");
    } else {
        QStringList campos;
        EjecutorPasos::Ignorando({[&] {
            DB_Dll& c = ConexionPrincipal();
            QString s = QStringLiteral("select top 1 * from ") + SQL;
            Recordset rs;
            c.AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
            for (int i = 0; i < rs.FieldCount(); ++i)
                campos << rs.Field(i).Name;
            c.CierraRecordset(rs);
        }});
        // If the probe takes no field, the columns are " * ".
        columnas = ArmadoConsulta::ColumnasAutomaticas(SQL, campos, CampoBusqueda);
    }
    return ArmadoConsulta::SentenciaAutomatica(SQL, columnas, limite, Where, CampoBusqueda);
}

QString Lib_ClsCons3::ArmarSentencia(const QString& SQL, QString& CampoBusqueda, QString& Where,
                                     const QString& SentenciaOpcional, bool* faltaConfigurar) {
    QString sentencia;
    // Kept when reading TopConsArt fails.
    int limite = 1000;
    bool falta = false;
    EjecutorPasos::Ignorando({
        [&] { Where = ArmadoConsulta::EnvolverCondicion(Where); },
        [&] { limite = ArmadoConsulta::LimiteFilas(Cfg(QStringLiteral("TopConsArt"))); },
        [&] {
            // Order of choice: a direct statement, then a preset when presets are on, then
            // SentenciaOpcional, and only then the automatic statement.
            if (SQL.contains(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
                sentencia = ArmadoConsulta::SentenciaDirecta(SQL, Where);
                return;
            }
            bool hallada = false;
            if (gUsarMascarasConsultas) {
                EjecutorPasos::Ignorando({[&] {
                    sentencia = sentenciaPreset(SQL, limite, CampoBusqueda, Where, hallada, falta);
                }});
                // A preset that needs configuring also ends the choice here, leaving sentencia
                // empty.
                if (hallada || falta) return;
            }
            sentencia = SentenciaOpcional.isEmpty() ? sentenciaAutomatica(SQL, limite, CampoBusqueda, Where)
                                                    : SentenciaOpcional;
        },
    });
    // The pointer may be null, in which case nothing is reported.
    if (faltaConfigurar) *faltaConfigurar = falta;
    return sentencia;
}

void Lib_ClsCons3::ConsultaSearch(const QString& SQL, QStringList& CmpsDevueltosLlamador,
                                  const QString& Clave, QString& CampoBusqueda, QString& Where,
                                  const QString& SentenciaOpcional, bool TreeView,
                                  const QString& ValoresDefault) {
    bool falta = false;
    const QString sentencia = ArmarSentencia(SQL, CampoBusqueda, Where, SentenciaOpcional, &falta);
    // Returns before any window, so the result fields, CampoDevuelto and the caller's list stay as
    // they were.
    if (falta) {
        OperadorActual().Mensaje(QStringLiteral("Debe configurar la consulta para esta tabla"),
                                 Msg::Information, QStringLiteral("Aviso al operador"));
        return;
    }
    EjecutorPasos::Ignorando({
        [&] {
            if (TreeView) {
                // A tree request carries only the statement, returned field and check boxes;
                // Cantidades is not touched.
                PedidoArbol p;
                p.SQL = sentencia;
                p.CampoDevuelto = CampoDevuelto;
                p.CheckBoxes = Checks;
                Valores.clear();
                const RespuestaConsulta r = VentanasConsultaActuales().Arbol(p);
                ValorDevuelto = r.ValorDevuelto;
                Valores = r.Valores;
                // Checks is reset after each window, so check boxes apply to one lookup only.
                Checks = false;
                return;
            }
            PedidoLista p;
            p.StkNivel1 = StkNivel1;
            p.StkNivel2 = StkNivel2;
            p.StkNivel3 = StkNivel3;
            p.StkNivel4 = StkNivel4;
            p.MuestraStock = MuestraStock;
            p.CfgUsaConsultaLIKE = usaConsultaLike_;
            // The list sorts itself only when the statement has no ORDER BY of its own.
            p.OrdenarPorLwv = !sentencia.contains(QLatin1String("ORDER BY"), Qt::CaseInsensitive);
            p.FiltroInicial = Clave;
            p.CampoBusqueda = CampoBusqueda;
            // Taken from the main connection once and kept in the field for later lookups.
            if (gConnString.isEmpty()) gConnString = ConexionPrincipal().gConnString;
            p.gConnString = gConnString;
            p.SQL = sentencia;
            p.CampoDevuelto = CampoDevuelto;
            p.CheckBoxes = Checks;
            p.UsaCantidades = UsaCantidades;
            p.ValoresDefault = ValoresDefault;
            p.CmpsDevueltos = CmpsDevueltosLlamador;
            Valores.clear();
            Cantidades.clear();
            const RespuestaConsulta r = VentanasConsultaActuales().Lista(p);
            Checks = false;
            Valores = r.Valores;
            Cantidades = r.Cantidades;
            ValorDevuelto = r.ValorDevuelto;
        },
    });
    // Cleared after the step whatever it did, so both apply to one lookup only.
    CampoDevuelto.clear();
    CmpsDevueltosLlamador.clear();
}

void Lib_ClsCons3::CheckOpciones(const QString& Titulo, const QStringList&, const QStringList& Opc) {
    PedidoOpciones p;
    p.Titulo = Titulo;
    p.CheckBoxes = true;
    // Each option's first character is its check flag: "1Rojo" is a checked row Rojo and "0Azul"
    // an unchecked Azul. The second list is not read.
    for (const QString& o : Opc) {
        p.Marcadas << o.startsWith(u'1');
        p.Filas << o.mid(1);
    }
    Valores = VentanasConsultaActuales().Opciones(p).Valores;
}

QString Lib_ClsCons3::MenuOpciones(const QString& Titulo, const QStringList& Opc) {
    PedidoOpciones p;
    p.Titulo = Titulo;
    p.Filas = Opc;
    // Empty text when the window returns no value.
    return VentanasConsultaActuales().Opciones(p).ValorDevuelto.toString();
}

QString Lib_ClsCons3::ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo, const QString&) {
    // A missing file is reported to the operator and gives empty text without opening a window.
    if (!ExisteArchivo(QueArchivo)) {
        OperadorActual().Mensaje(QStringLiteral("No existe el archivo ") + QueArchivo +
                                     QStringLiteral(" que desea consultar consulta "),
                                 Msg::OkOnly, QString());
        return QString();
    }
    PedidoOpciones p;
    p.Titulo = Titulo;
    QString resultado;
    EjecutorPasos::Ejecutar(
        {
            [&] {
                QFile f(QueArchivo);
                if (!f.open(QIODevice::ReadOnly))
                    throw ErrorVB(NumerosError::ArchivoNoEncontrado, QStringLiteral("File not found"));
                // UTF-8, or the suite's 8-bit text when it is not
                const QByteArray b = f.readAll();
                QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                QString texto = utf8(b);
                // Decoding runs on the whole file at once, so any invalid UTF-8 sequence switches
                // the entire file to Latin-1.
                if (utf8.hasError()) texto = QString::fromLatin1(b);
                // CRLF, LF and CR all end a line. A final line break leaves an empty last entry,
                // which is dropped.
                p.Filas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
                if (!p.Filas.isEmpty() && p.Filas.last().isEmpty()) p.Filas.removeLast();
            },
            [&] { resultado = VentanasConsultaActuales().Opciones(p).ValorDevuelto.toString(); },
        },
        [](const ErrorVB& e) { return ReportarError(e); });
    return resultado;
}

Lib_ClsCons3& ConsultasCompartidas() {
    // One engine per process, built on first use, so its settings are read once.
    static Lib_ClsCons3 motor;
    return motor;
}
