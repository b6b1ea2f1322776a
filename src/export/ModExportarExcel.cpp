/*
 * Writes the records of a query into a workbook, one record per row, and then saves it or opens
 * it. ExportarConsulta builds an Exportacion, and its Correr runs fixed steps in order: remove an
 * existing target file, count the records for progress, read the server date for the title, walk
 * the records, add the totals row, close the banner and present the workbook. The workbook, its
 * header and the column data are created from the first record, so a query without records leaves
 * nothing written. ReglaCelda decides each cell's kind, column widths grow with the longest
 * content seen, and each column keeps a running sum for its total. ExportarLista counts first,
 * asks the operator for a file and then exports with preview.
 */
#include "ModExportarExcel.h"

#include "BombaEventos.h"
#include "DB_Dll.h"
#include "DibujarProgreso.h"
#include "Dll_Display.h"
#include "EjecutorPasos.h"
#include "FechasOperativas.h"
#include "Operador.h"
#include "Reloj.h"
#include "Sentencias.h"
#include "SentenciasGrilla.h"
#include "UtilGeneral.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryFile>
#include <QUrl>
#include <cmath>
#include <memory>

namespace ModExportarExcel {

namespace {

const QString kExportando = QStringLiteral("Exportando a Excel");
constexpr qint32 kErrorArchivo = 75; // "Path/File access error"
// The number of columns in a sheet; LetraColumna returns empty at this index and beyond.
constexpr int kMaxColumnas = 16384;

// The process-wide opener that FijarAbridor sets; when it is empty, presentar falls back to the
// desktop's program.
Abridor& abridor() {
    static Abridor a;
    return a;
}

// Whether the desktop names a program for the file's type. The opener starts even when
// none is installed and then fails where nobody sees it, so the desktop is asked first;
// a desktop that cannot be asked is trusted.
bool hayPrograma(const QString& ruta) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Asks xdg-mime for the default application of the MIME type guessed from the file's extension
    // alone, so the file's contents are never read.
    QProcess consulta;
    consulta.start(QStringLiteral("xdg-mime"),
                   {QStringLiteral("query"), QStringLiteral("default"),
                    QMimeDatabase().mimeTypeForFile(ruta, QMimeDatabase::MatchExtension).name()});
    // After ten seconds without an answer the query is killed and the desktop is trusted, as it is
    // after a crash; only a normal exit with a nonzero code or an empty answer means no program.
    if (!consulta.waitForFinished(10000)) {
        consulta.kill();
        consulta.waitForFinished();
        return true;
    }
    if (consulta.exitStatus() != QProcess::NormalExit) return true;
    return consulta.exitCode() == 0 && !consulta.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(ruta);
    return true;
#endif
}

// The preview flag is not used here: the desktop's program only opens the file, and nothing is
// opened when hayPrograma finds no program.
bool abrirConEscritorio(const QString& ruta, bool) {
    return hayPrograma(ruta) && QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

// Removes one enclosing pair of brackets and the blanks around it, so " [Monto Total] " becomes
// "Monto Total"; a name with only one bracket comes back trimmed.
QString sinCorchetes(const QString& nombre) {
    QString n = nombre.trimmed();
    if (n.startsWith(u'[') && n.endsWith(u']')) n = n.mid(1, n.size() - 2).trimmed();
    return n;
}

// A column's name as the grid compares names: no brackets, no blanks, any case.
bool mismoNombre(const QString& a, const QString& b) {
    return sinCorchetes(a).remove(u' ').compare(sinCorchetes(b).remove(u' '), Qt::CaseInsensitive) == 0;
}

// Only these arithmetic types count as numbers; ReglaCelda handles Bool separately, and every
// other type is not numeric.
bool esNumerico(int id) {
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Text that reads as a date or a time, in the forms the suite's data carry.
bool leerFecha(const QString& t, QDateTime& d) {
    // Cheap checks come before any parse: four to 23 characters, a leading digit and at least one
    // separator. Plain words and long texts therefore never reach the format loop.
    if (t.size() < 4 || t.size() > 23 || !t.at(0).isDigit()) return false;
    if (!t.contains(u'/') && !t.contains(u'-') && !t.contains(u':')) return false;
    static const char* const formas[] = {"dd/MM/yyyy",
                                         "d/M/yyyy",
                                         "dd/MM/yyyy HH:mm:ss",
                                         "d/M/yyyy H:mm:ss",
                                         "dd/MM/yyyy HH:mm",
                                         "dd/MM/yy",
                                         "yyyy-MM-dd",
                                         "yyyy-MM-dd HH:mm:ss",
                                         "yyyy-MM-ddTHH:mm:ss",
                                         "yyyy/MM/dd",
                                         "yyyy-MM-dd HH:mm:ss.zzz"};
    for (const char* f : formas) {
        // The first format that parses wins, so the day-first forms are tried before the
        // year-first ones and the order of the list matters.
        d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid()) return true;
    }
    // Text holding only a time is placed on the same base day that ReglaCelda uses for QTime
    // values, so the cell carries just the time.
    for (const char* f : {"HH:mm:ss", "H:mm:ss", "HH:mm"}) {
        const QTime h = QTime::fromString(t, QLatin1String(f));
        if (h.isValid()) {
            d = QDateTime(QDate(1899, 12, 30), h);
            return true;
        }
    }
    return false;
}

// Characters a value takes on screen, for fitting the columns.
int largoNumero(double v, LibroExcel::Formato f) {
    // The money form counts the digits, one separator for each full group of three, three more
    // characters for the decimals, and the sign. For -1234.5: 1234 has four digits, plus one
    // separator, plus three, plus the minus, giving 9.
    if (f == LibroExcel::fMoneda) {
        double entero = std::floor(std::fabs(v) + 0.005);
        int cifras = entero < 1 ? 1 : int(std::floor(std::log10(entero))) + 1;
        return cifras + (cifras - 1) / 3 + 3 + (v < 0 ? 1 : 0);
    }
    // Whole numbers below 1e15 count their digits and sign, so -42 takes 3; any other value takes
    // the length of its 15-significant-digit text.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        const double a = std::fabs(v);
        return (a < 1 ? 1 : int(std::floor(std::log10(a))) + 1) + (v < 0 ? 1 : 0);
    }
    return int(QString::number(v, 'g', 15).size());
}

} // namespace

// Replaces the shared opener; exports started afterwards use it in presentar.
void FijarAbridor(Abridor a) {
    abridor() = std::move(a);
}

// Bijective base 26: each step takes (n-1)%26 as the next letter from the right and moves on to
// (n-1)/26. Index 27 gives n=28 and the letter B, then n=1 and the letter A, so "AB"; index 0 is
// "A" and 16383 is the last index allowed.
QString LetraColumna(int indice) {
    if (indice < 0 || indice >= kMaxColumnas) return QString();
    QString letras;
    for (int n = indice + 1; n > 0; n = (n - 1) / 26)
        letras.prepend(QChar(u'A' + (n - 1) % 26));
    return letras;
}

// Decides a cell in three tiers: a nonzero number formatted by the field's type, then a date or a
// time, then the value as it stands. Null, invalid and binary values stay empty cells.
Celda ReglaCelda(const QVariant& v, int tipo, const QString& campo) {
    Celda x;
    if (!v.isValid() || v.isNull()) return x;
    const int id = v.typeId();
    if (id == QMetaType::QByteArray) return x; // binary data: nothing a cell shows
    const bool numerico = esNumerico(id);
    QString texto;
    bool distintoDeCero = false;
    if (numerico) {
        x.numero = v.toDouble();
        // Zero is judged on the value's ten-thousandths as Moneda gives them, not on the raw
        // double.
        distintoDeCero = Moneda::DesdeDoble(x.numero).diezmilesimos() != 0;
    } else if (id == QMetaType::QString) {
        texto = v.toString();
        // Text that Moneda reads as a nonzero amount becomes a number. The plain text conversion
        // is used when it parses and Moneda's value otherwise, while the text itself is kept for
        // the text-formatted case.
        if (const std::optional<Moneda> m = Moneda::Leer(texto); m && m->diezmilesimos() != 0) {
            distintoDeCero = true;
            bool ok = false;
            x.numero = texto.trimmed().toDouble(&ok);
            if (!ok) x.numero = m->aDoble();
        }
    }
    // 1. a number other than 0
    if (distintoDeCero) {
        // For example, 12.5 from a Currency field becomes a money-formatted number. From a field
        // of another type, the same double stays a number in text format, while a numeric string
        // there is written as text.
        if (tipo == TipoAdo::Integer) {
            x.clase = Celda::Numero;
        } else if (tipo == TipoAdo::Numeric || tipo == TipoAdo::Currency) {
            x.clase = Celda::Numero;
            x.formato = LibroExcel::fMoneda;
        } else {
            x.formato = LibroExcel::fTexto;
            x.clase = numerico ? Celda::Numero : Celda::Texto;
            x.texto = texto;
        }
        return x;
    }
    // 2. a date: without a time part as a date, with one as the time only
    QDateTime d;
    bool conHora = false;
    // A date-time at midnight reads as a date only; any other time of day makes it a time cell.
    if (id == QMetaType::QDateTime) {
        d = v.toDateTime();
        conHora = d.time() != QTime(0, 0);
    } else if (id == QMetaType::QDate) {
        d = QDateTime(v.toDate(), QTime(0, 0));
    } else if (id == QMetaType::QTime) {
        d = QDateTime(QDate(1899, 12, 30), v.toTime());
        conHora = true;
    } else if (id == QMetaType::QString && leerFecha(texto.trimmed(), d)) {
        conHora = texto.contains(u':');
    }
    if (d.isValid()) {
        x.fecha = d;
        // The field FhUltimoCosto is always shown as a date, even when it has a time part.
        if (campo == u"FhUltimoCosto" || !conHora) {
            x.clase = Celda::Fecha;
            x.formato = LibroExcel::fFecha;
        } else {
            x.clase = Celda::Hora;
            x.formato = LibroExcel::fHora;
        }
        return x;
    }
    // 3. the value trimmed
    if (id == QMetaType::Bool) {
        // Booleans keep 1 or 0 in numero, and the writer turns that back into true or false.
        x.clase = Celda::Booleano;
        x.numero = v.toBool() ? 1 : 0;
    } else if (numerico) {
        // Nonzero numbers returned in tier one, so a number reaching this point is zero and gets
        // the general format.
        x.clase = Celda::Numero;
    } else if ((DB_Dll::ADONumeric(tipo) || DB_Dll::ADOCurrency(tipo)) && Moneda::Leer(texto)) {
        // a zero amount the server sent as text
        x.clase = Celda::Numero;
        x.numero = 0;
    } else {
        x.clase = Celda::Texto;
        // Strings are trimmed; other types are written as their QVariant text.
        x.texto = id == QMetaType::QString ? texto.trimmed() : v.toString().trimmed();
    }
    return x;
}

namespace {

// One export under way: the module's state while it runs.
class Exportacion {
public:
    // Keeps the connection by reference, so it must outlive the export; nothing runs until Correr.
    Exportacion(const QString& consulta, bool vistaPrevia, const QString& titulo, const QString& subtitulo,
                const QString& archivo, CajaImagen* picture, const QString& totales, DB_Dll& conexion,
                const QStringList& columnas)
        : c_(conexion), consulta_(consulta), vistaPrevia_(vistaPrevia), titulo_(titulo),
          subtitulo_(subtitulo), archivo_(archivo), picture_(picture), totales_(totales),
          columnas_(columnas) {}

    Resultado Correr() {
        // Every failure in a step goes to the operator through MostrarError, and the answer
        // decides whether the steps go on.
        const auto informe = [](const ErrorVB& e) {
            return UtilGeneral::MostrarError(e, QString(), QString());
        };
        const bool seguido = EjecutorPasos::Ejecutar(
            {
                [&] {
                    // A target that exists and cannot be removed stops the export with error 75
                    // before anything is read.
                    if (!archivo_.isEmpty() && ExisteArchivo(archivo_) && !QFile::remove(archivo_))
                        throw ErrorVB(kErrorArchivo, QStringLiteral("Path/File access error: ") + archivo_,
                                      QStringLiteral("ModExportarExcel"));
                },
                [&] { contar(); },
                [&] {
                    // read before the rows: the connection runs nothing else while they come
                    if (!titulo_.isEmpty()) fechaTitulo_ = FechaServidor().toString(QStringLiteral("dd/MM"));
                },
                [&] { recorrer(); },
                [&] {
                    // Totals are written only on a workbook that was started, was not left after
                    // an error and was not cancelled.
                    if (!dejar_ && libro_ && !resultado_.cancelado) Totales();
                },
                [&] { cerrarCartel(); },
                [&] {
                    // A query without records never created a workbook, so nothing is saved or
                    // opened.
                    if (!dejar_ && libro_) presentar();
                },
            },
            informe);
        if (!seguido || dejar_) {
            // left where it stands: the banner goes, the unfinished workbook too
            cerrarCartel();
            libro_.reset();
            resultado_.archivo.clear();
        }
        return resultado_;
    }

private:
    void contar() {
        total_ = 0;
        // Queries starting with exec cannot be wrapped for counting. Their total stays 0, so the
        // progress shows no percentage.
        if (consulta_.trimmed().startsWith(QLatin1String("exec "), Qt::CaseInsensitive)) return;
        Recordset rs;
        QString s = SentenciasGrilla::SentenciaConteo(consulta_);
        c_.AbrirRecordset(s, rs);
        // A count that does not open or returns no row leaves the total at 0.
        if (rs.State() == Recordset::adStateOpen && !rs.Eof()) total_ = rs.Valor(0).toLongLong();
        c_.CierraRecordset(rs);
    }

    // The fields' names as the query writes them (PostgreSQL answers them in lower case).
    QString nombreVisible(const QString& nombre) const {
        return c_.motorDatos().NombreVisible(nombre, {consulta_});
    }

    void recorrer() {
        if (dejar_) return;
        // a repeated walk goes on after the records already written
        saltar_ = resultado_.registros;
        Recordset rs;
        QString s = consulta_;
        // Each record goes to registro, which returns false once the export is cancelled or left.
        c_.RecorrerRecordset(s, rs, [&] { return registro(rs); });
        c_.CierraRecordset(rs);
    }

    bool registro(const Recordset& rs) {
        // Records already written by an earlier walk are passed over one at a time, with nothing
        // written.
        if (saltar_ > 0) {
            --saltar_;
            return true;
        }
        // The first record to be written starts the workbook, because the column layout needs the
        // recordset's fields.
        if (!libro_) empezar(rs);
        BombaEventos::ProcessEvents();
        int c = 0;
        // Column j writes field campos_[j] into sheet column j+1 of the row after r_. The row
        // counts only when all its cells are written, so stopping midway leaves registros at the
        // last whole record.
        for (int j = 0; j < k_; ++j) {
            if (avisar()) return false;
            ++c;
            celda(r_ + 1, c, rs.Valor(campos_[j]), j);
            if (dejar_) return false;
            if (avisar()) return false;
        }
        ++r_;
        ++resultado_.registros;
        return true;
    }

    // Maps the requested columns to fields by name, falling back to every field when none matches.
    // It then creates the workbook and header and starts the progress display.
    void empezar(const Recordset& rs) {
        QStringList visibles;
        for (int i = 0; i < rs.FieldCount(); ++i)
            visibles << nombreVisible(rs.Field(i).Name);
        // the columns asked for, in their order and with their headers; a name the query
        // lacks has nothing to write
        QStringList encabezados;
        for (const QString& columna : columnas_) {
            for (int i = 0; i < visibles.size(); ++i)
                if (mismoNombre(visibles[i], columna)) {
                    campos_ << i;
                    encabezados << sinCorchetes(columna);
                    break;
                }
        }
        // When no requested name matched, or no names were given, every field is written under its
        // own visible name.
        if (campos_.isEmpty()) {
            for (int i = 0; i < visibles.size(); ++i)
                campos_ << i;
            encabezados = visibles;
        }
        k_ = int(campos_.size());
        QVector<qint32> anchos;
        for (int i : std::as_const(campos_)) {
            const CampoRecordset& f = rs.Field(i);
            nombres_ << visibles[i];
            tipos_ << f.Type;
            // Widths are the defined size, at least 500, divided by 90 in ArmarEncabezado: a size
            // of 900 gives a width of 10, and anything up to 500 gives about 5.6.
            anchos << std::max(f.DefinedSize, 500);
        }
        const QStringList& nombres = encabezados;
        largos_.fill(0, k_);
        sumas_.fill(0, k_);
        NuevoLibro(0);
        ArmarEncabezado(k_ + 1, nombres, anchos);
        // Data rows start directly below the header row h_.
        r_ = h_;
        // Without a picture box, the banner, which can be cancelled, shows progress instead.
        if (!picture_) {
            DisplayActual().CartelInicio(kExportando, true);
            cartel_ = true;
        }
        reloj_.start();
        informar();
    }

    void NuevoLibro(int hojas) {
        Q_UNUSED(hojas); // the workbook has the one sheet the export writes
        QString ruta = archivo_;
        if (ruta.isEmpty()) {
            // Without a target file, a uniquely named .xlsx in the temporary folder is kept after
            // the export so that the desktop's program can open it.
            QTemporaryFile t(QDir::tempPath() + QStringLiteral("/Exportacion_XXXXXX.xlsx"));
            t.setAutoRemove(false);
            if (!t.open())
                throw ErrorVB(kErrorArchivo, QStringLiteral("Path/File access error: ") + t.fileTemplate(),
                              QStringLiteral("ModExportarExcel"));
            ruta = t.fileName();
        }
        libro_ = std::make_unique<LibroExcel>(ruta);
        // The path is recorded at once; Correr clears it when the export ends early.
        resultado_.archivo = ruta;
    }

    // n is one more than the column count. With a title and a subtitle, row 1 holds the title in
    // column 2 and the server date in the last column, and row 2 holds the subtitle. The header
    // then goes in row 3, which becomes h_; with neither, the header is row 1.
    void ArmarEncabezado(int n, const QStringList& nombres, const QVector<qint32>& anchos) {
        int fila = 1;
        if (!titulo_.isEmpty()) {
            escribirTitulo(fila, 2, titulo_);
            escribirTitulo(fila, n - 1, fechaTitulo_);
            ++fila;
        }
        if (!subtitulo_.isEmpty()) {
            escribirTitulo(fila, 1, subtitulo_);
            ++fila;
        }
        for (int i = 1; i <= n - 1; ++i) {
            libro_->Encabezado(fila, i, nombres.at(i - 1));
            largo(i, int(nombres.at(i - 1).size()));
            // This is only the starting width; presentar may fit the columns to their content
            // later.
            libro_->Columna(i, anchos.at(i - 1) / 90.0);
        }
        h_ = fila;
    }

    void escribirTitulo(int fila, int columna, const QString& texto) {
        // With no columns the date would go to column 0, and this check skips it.
        if (columna < 1) return;
        libro_->Titulo(fila, columna, texto);
        largo(columna, int(texto.size()));
    }

    void largo(int columna, int n) {
        // Keeps the longest length per column; columns outside the data columns, such as a title
        // past the last one, are not tracked.
        if (columna >= 1 && columna <= largos_.size() && largos_[columna - 1] < n) largos_[columna - 1] = n;
    }

    void celda(qint64 filaLarga, int c, const QVariant& v, int j) {
        // Row numbers beyond the int range are clamped to the largest int.
        const int fila = int(std::min<qint64>(filaLarga, std::numeric_limits<int>::max()));
        // Odd rows are shaded, giving alternate bands.
        const bool sombra = fila % 2 == 1;
        const Celda x = ReglaCelda(v, tipos_[j], nombres_[j]);
        const auto escribir = [&] {
            switch (x.clase) {
            case Celda::Vacia:
                libro_->Vacia(fila, c, sombra);
                break;
            case Celda::Numero:
                libro_->Numero(fila, c, x.numero, x.formato, sombra);
                largo(c, largoNumero(x.numero, x.formato));
                // The running sum goes to Total as the value shown next to the formula.
                sumas_[j] += x.numero;
                break;
            case Celda::Texto:
                libro_->Texto(fila, c, x.texto, x.formato, sombra);
                largo(c, int(x.texto.size()));
                break;
            case Celda::Booleano:
                libro_->Booleano(fila, c, x.numero != 0, sombra);
                largo(c, 5);
                break;
            case Celda::Fecha:
            case Celda::Hora:
                libro_->FechaHora(fila, c, x.fecha, x.clase == Celda::Hora, sombra);
                libro_->Columna(c, -1, x.formato);
                largo(c, x.clase == Celda::Hora ? 8 : 10);
                // One date or time cell anywhere makes presentar fit every column to its content.
                ajustar_ = true;
                break;
            }
        };
        try {
            escribir();
        } catch (const ErrorVB& e) {
            const auto informe = [](const ErrorVB& x) {
                return UtilGeneral::MostrarError(x, QString(), QString());
            };
            // The operator's answer decides what happens. Retry writes the cell again under
            // EjecutorPasos, and the export is left if that run fails; Ignore skips the cell; any
            // other answer leaves the export.
            const Msg::Respuesta respuesta = informe(e);
            if (respuesta == Msg::Retry) {
                if (!EjecutorPasos::Ejecutar({escribir}, informe)) dejar_ = true;
            } else if (respuesta != Msg::Ignore) {
                dejar_ = true;
            }
        }
    }

    // Progress, at most every few milliseconds; true when the operator cancelled.
    bool avisar() {
        // Only every 32nd call reads the clock, and progress is drawn only once kIntervaloMs has
        // passed since the last drawing.
        if (++contador_ < 32) return false;
        contador_ = 0;
        if (reloj_.elapsed() < BombaEventos::kIntervaloMs) return false;
        reloj_.start();
        return informar();
    }

    bool informar() {
        if (picture_) {
            // The picture shows the record being written, one past those done, as a percentage of
            // the count when the count is known.
            const qint64 p = resultado_.registros + 1;
            DibujarProgreso(*picture_, total_ > 0 ? double(p) * 100.0 / double(total_) : 0, 255,
                            titulo_ + QStringLiteral(" Leidos: ") + QString::number(p) +
                                QStringLiteral(" DE ") + QString::number(total_) +
                                QStringLiteral(" Avance: "));
            BombaEventos::ProcessEvents();
            return false;
        }
        bool cancelado = false;
        // The banner reports its cancel button through cancelado, which also marks the result as
        // cancelled.
        DisplayActual().CartelMostrar(cancelado, kExportando, QStringLiteral("Espere Por Favor"),
                                      QString::number(r_) + QStringLiteral(" de ") + QString::number(total_));
        if (cancelado) resultado_.cancelado = true;
        return cancelado;
    }

    void Totales() {
        // Each comma-separated name is compared exactly with the visible field names, not with the
        // headers. A matching column gets a SUM formula in the row below the data: with the header
        // in row 1 and ten records, r_ is 11, so column C gets =SUM(C2:C11) in row 12.
        for (const QString& nombre : totales_.split(u',')) {
            for (int f = 0; f < k_; ++f) {
                if (nombres_.at(f) != nombre) continue;
                const QString L = LetraColumna(f);
                if (L.isEmpty()) continue;
                // the sum runs over the data rows, whatever heading rows there are
                libro_->Total(int(r_ + 1), f + 1,
                              QStringLiteral("=SUM(") + L + QString::number(h_ + 1) + u':' + L +
                                  QString::number(r_) + u')',
                              sumas_.at(f));
            }
        }
    }

    void cerrarCartel() {
        // The banner is closed once, although both the step list and the early-end path in Correr
        // call this.
        if (!cartel_) return;
        cartel_ = false;
        DisplayActual().CartelCerrar();
    }

    void presentar() {
        // The workbook is written once, even when presentar runs again.
        if (!escrito_) {
            if (ajustar_) {
                // a date or time fitted every column to its contents
                for (int i = 0; i < largos_.size(); ++i)
                    if (largos_[i] > 0) libro_->Columna(i + 1, std::min(255.0, largos_[i] + 1.0));
            }
            libro_->Cerrar();
            escrito_ = true;
        }
        // A saved file without preview counts as presented without anything being opened.
        if (!vistaPrevia_ && !archivo_.isEmpty()) {
            resultado_.presentado = true;
            return;
        }
        // Uses the opener set with FijarAbridor, or the desktop's program when none is set.
        const Abridor& a = abridor() ? abridor() : Abridor(abrirConEscritorio);
        if (!a(resultado_.archivo, vistaPrevia_)) {
            // For a temporary workbook a failed open is an error, because the operator has no
            // other way to reach the file.
            if (archivo_.isEmpty())
                throw ErrorVB(kErrorArchivo,
                              QStringLiteral("No se pudo abrir el libro con el programa de planillas: ") +
                                  resultado_.archivo,
                              QStringLiteral("ModExportarExcel"));
            // the workbook is where the operator saved it: it is only named, not refused
            OperadorActual().Mensaje(
                QStringLiteral("No hay un programa de planillas para abrir el libro.\r\nEl libro quedó "
                               "guardado en:\r\n") +
                    QDir::toNativeSeparators(resultado_.archivo),
                Msg::Information, QString());
        }
        resultado_.presentado = true;
    }

    DB_Dll& c_;
    const QString consulta_;
    const bool vistaPrevia_;
    const QString titulo_, subtitulo_, archivo_;
    CajaImagen* const picture_;
    const QString totales_;
    const QStringList columnas_;

    // Created by the first record; null means nothing has been written.
    std::unique_ptr<LibroExcel> libro_;
    Resultado resultado_;
    QString fechaTitulo_;
    QStringList nombres_; // the field names of the columns written
    QVector<int> campos_; // the field of each column written
    // The ADO type of each written column, as passed to ReglaCelda.
    QVector<int> tipos_;
    // The longest content per column, in characters, used when columns are fitted.
    QVector<int> largos_;
    // The running sum per column, used by Totales.
    QVector<double> sumas_;
    // The number of columns written.
    int k_ = 0;
    // The header row; data start at h_+1.
    int h_ = 1;
    // The last row written; it equals h_ until the first record arrives.
    qint64 r_ = 0;
    // The counted records, or 0 when the count is unknown.
    qint64 total_ = 0;
    // The records still to skip in the current walk.
    qint64 saltar_ = 0;
    int contador_ = 0;
    QElapsedTimer reloj_;
    // Whether the banner is shown and still needs closing.
    bool cartel_ = false;
    bool ajustar_ = false;
    bool escrito_ = false;
    // Set when the operator leaves the export after a write error; the remaining steps then skip
    // their work.
    bool dejar_ = false;
};

} // namespace

Resultado ExportarConsulta(const QString& consulta, bool vistaPrevia, const QString& titulo,
                           const QString& subtitulo, const QString& archivo, CajaImagen* picture,
                           const QString& totales, DB_Dll* conexion, const QStringList& columnas) {
    // Uses the session's connection when none is given; the export object lives only for this
    // call.
    Exportacion e(consulta, vistaPrevia, titulo, subtitulo, archivo, picture, totales,
                  conexion ? *conexion : ConexionPrincipal(), columnas);
    return e.Correr();
}

QString NombrePropuesto() {
    // Proposes Chequeras_ followed by today's date as eight digits and the .xlsx extension.
    return QStringLiteral("Chequeras_") + Reloj::Hoy().toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral(".xlsx");
}

Resultado ExportarLista(const QString& consulta, const QStringList& columnas, DB_Dll* conexion) {
    DB_Dll& c = conexion ? *conexion : ConexionPrincipal();
    // an empty list ends here, before anything is asked
    qint64 registros = -1;
    // The count runs with its failures ignored. -1 then stands for an unknown count and the export
    // goes on; only a count of 0 stops it.
    EjecutorPasos::Ignorando({[&] {
        if (consulta.trimmed().startsWith(QLatin1String("exec "), Qt::CaseInsensitive)) return;
        Recordset rs;
        QString s = SentenciasGrilla::SentenciaConteo(consulta);
        c.AbrirRecordset(s, rs);
        if (rs.State() == Recordset::adStateOpen) registros = rs.Eof() ? 0 : rs.Valor(0).toLongLong();
        c.CierraRecordset(rs);
    }});
    if (registros == 0) return Resultado();
    const std::optional<QString> elegido =
        OperadorActual().ElegirArchivo(QStringLiteral("Exportar a Excel"),
                                       QStringLiteral("Libro de Excel|*.xlsx"), false, NombrePropuesto());
    if (!elegido || elegido->trimmed().isEmpty()) return Resultado();
    QString archivo = *elegido;
    // Adds .xlsx when the operator typed another extension or none; a name already ending in
    // .xlsx, in any case, is kept as typed.
    if (!archivo.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) archivo += QStringLiteral(".xlsx");
    // Always exports with preview, so the saved workbook is opened, and with no title, subtitle,
    // totals or picture box.
    return ExportarConsulta(consulta, true, QString(), QString(), archivo, nullptr, QString(), &c, columnas);
}

} // namespace ModExportarExcel
