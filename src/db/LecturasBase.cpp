/*
 * Runs read statements on a ConexionBase and turns their results into Recordset fields and rows.
 * AbrirRecordset wraps abrirRecordsetUnaVez in EjecutorPasos steps and allows one reconnect on a
 * lost connection. abrirRecordsetUnaVez translates for the engine, runs through ejecutarTraducida,
 * which fills through llenar, and for an updatable recordset notes the table after FROM.
 * escribirFila later writes a new or changed row back to that table with bound values.
 * conexion_.errores_ is cleared before each run, so the lost-connection check sees only that run's
 * errors.
 */
#include "LecturasBase.h"

#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "InformeError.h"
#include "LexicoSql.h"
#include "Operador.h"
#include "Sesion.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

LecturasBase::LecturasBase(ConexionBase& conexion) : conexion_(conexion) {}

// Each column starts with its type unsettled. TiposDeCampos may settle some, and AjustarLeido may
// settle the rest from the values read. Any column still unsettled after the last row becomes
// VarWChar.
void LecturasBase::llenar(QSqlQuery& q, Recordset& rs, const std::function<bool()>* porFila) {
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    rs.campos_.assign(n, CampoRecordset());
    std::vector<bool> inferir(n, false);
    for (int i = 0; i < n; ++i) {
        const QSqlField f = rec.field(i);
        CampoRecordset& c = rs.campos_[i];
        c.Name = f.name();
        c.DefinedSize = f.length() > 0 ? f.length() : 0;
    }
    conexion_.motor_->TiposDeCampos(q, rs.campos_, inferir);
    rs.filas_.clear();
    while (q.next()) {
        QVector<QVariant> fila(n);
        for (int i = 0; i < n; ++i) {
            QVariant v = q.value(i);
            bool porInferir = inferir[i];
            conexion_.motor_->AjustarLeido(v, rs.campos_[i], porInferir);
            inferir[i] = porInferir;
            fila[i] = std::move(v);
        }
        if (porFila) {
            // the walk holds only the current row
            rs.filas_.clear();
            rs.filas_.push_back(std::move(fila));
            // Position and open state are set before the callback so it can read the row; a false
            // answer stops fetching and leaves the later rows unread.
            rs.pos_ = 0;
            rs.abierto_ = true;
            if (!(*porFila)()) break;
            continue;
        }
        rs.filas_.push_back(std::move(fila));
    }
    if (porFila) {
        rs.filas_.clear();
        // a failure in the middle of the rows is not the end of them
        if (q.lastError().isValid()) conexion_.fallar(q.lastError(), rs.Source);
    }
    for (int i = 0; i < n; ++i)
        if (inferir[i]) rs.campos_[i].Type = TipoAdo::VarWChar;
    rs.pos_ = 0;
    rs.abierto_ = true;
}

qint32 LecturasBase::ejecutarTraducida(const QString& traducida, Recordset* rs) {
    conexion_.exigirAbierta();
    QSqlQuery q(conexion_.db_);
    // Forward-only lets the driver skip keeping rows for backward moves. HighPrecision has Qt hand
    // numeric values over as strings, so no digits are lost before AjustarLeido.
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(traducida)) conexion_.fallar(q.lastError(), traducida);
    // A SELECT reports 0 rows affected, and an undetermined count (-1 from Qt) also becomes 0.
    const qint32 afectadas = q.isSelect() ? 0 : std::max(0, q.numRowsAffected());
    if (rs) {
        rs->lecturas_ = this;
        rs->Source = traducida;
        if (q.isSelect())
            llenar(q, *rs);
        else {
            // A statement that is not a SELECT leaves the recordset closed, with no fields or
            // rows.
            rs->campos_.clear();
            rs->filas_.clear();
            rs->abierto_ = false;
        }
    }
    return afectadas;
}

void LecturasBase::abrirRecordsetUnaVez(const QString& sentencia, Recordset& rs, LecturasBase* otra,
                                        bool convOracle) {
    LecturasBase& c = otra ? *otra : *this;
    c.conexion_.errores_.clear();
    QString enviada = sentencia;
    // A text dialect goes through ORACLE_Dicc only when TraduceLectura allows it for convOracle
    // and the connection string. Otherwise an engine with a Traductor gets the lexed translation,
    // and an engine with neither receives the text unchanged.
    if (c.conexion_.motor_->DialectoDeTexto()) {
        if (c.conexion_.motor_->TraduceLectura(convOracle, c.conexion_.gConnString))
            enviada = c.conexion_.ORACLE_Dicc(sentencia);
    } else if (c.conexion_.motor_->Traductor()) {
        try {
            enviada = c.conexion_.Traducir(sentencia);
        } catch (const ErrorVB& e) {
            c.conexion_.fallarTraduccion(e);
        }
    }
    c.ejecutarTraducida(enviada, &rs);
    rs.lecturas_ = &c;
    // an updatable recordset writes back to the table it reads
    if (rs.LockType != 1) {
        // The table comes from the untranslated text: the first significant Nombre after the first
        // FROM, taking the part after a dot, so "FROM esq.Clientes" gives Clientes. A FROM
        // followed by "(" leaves tabla_ as it was.
        const QVector<TokenSql> t = LexicoSql::Analizar(sentencia);
        for (int i = 0; i < t.size(); ++i) {
            if (t[i].esPalabra(u"FROM")) {
                int k = i + 1;
                while (k < t.size() && !t[k].esSignificativo())
                    ++k;
                if (k < t.size() && t[k].esNombre()) {
                    rs.tabla_ = t[k].valor();
                    if (k + 2 < t.size() && t[k + 1].esSimbolo(u".") && t[k + 2].esNombre())
                        rs.tabla_ = t[k + 2].valor();
                }
                break;
            }
        }
    }
}

void LecturasBase::AbrirRecordset(QString& SentenciaSQL, Recordset& Lrcs, LecturasBase* Conexionactiva,
                                  int CursorType, int LockType, int Options, bool ConvOracle) {
    Q_UNUSED(Options);
    // Counts reconnections across the whole call, so a second lost connection falls through to the
    // general error handling.
    int reconexiones = 0;
    // Steps: close what Lrcs held, rewrite synonyms into the caller's own SentenciaSQL, then set
    // the cursor and lock types and open.
    EjecutorPasos::Ejecutar(
        {
            [&] { CierraRecordset(Lrcs); },
            [&] { SentenciaSQL = conexion_.SS_TSinonimos(SentenciaSQL); },
            [&] {
                Lrcs.CursorType = CursorType;
                Lrcs.LockType = LockType;
                abrirRecordsetUnaVez(SentenciaSQL, Lrcs, Conexionactiva, ConvOracle);
            },
        },
        [&](const ErrorVB& e) {
            LecturasBase& c = Conexionactiva ? *Conexionactiva : *this;
            // The connection counts as lost only for E_FAIL or ConexionCerrada, when this run
            // recorded errors and conexionPerdida confirms it.
            const bool perdida =
                (e.Number == NumerosError::E_FAIL || e.Number == NumerosError::ConexionCerrada) &&
                !c.conexion_.errores_.isEmpty() && c.conexion_.conexionPerdida();
            if (perdida && reconexiones == 0) {
                ++reconexiones;
                c.conexion_.ReintentaConectar();
                // The operator is asked again after each failed attempt. No ends the program; once
                // connected, the handler answers Retry.
                while (!c.conexion_.gOpenFlag) {
                    const QString crlf = QStringLiteral("\r\n");
                    const QString texto =
                        crlf + crlf + crlf + QStringLiteral("Se perdio la conexion con la base de datos ") +
                        ConexionPrincipal().gDBName + crlf + QStringLiteral(" Servidor ") +
                        ConexionPrincipal().gServidor + crlf + crlf +
                        QStringLiteral("Elija SI para reintentar conectarse") + crlf +
                        QStringLiteral("Elija NO para cerrar la aplicacion") + crlf + crlf + crlf;
                    if (OperadorActual().Mensaje(texto, Msg::YesNo | Msg::Critical,
                                                 QStringLiteral("AVISO AL OPERADOR")) == Msg::No) {
                        TerminarPrograma(1);
                        return Msg::Abort;
                    }
                    c.conexion_.ReintentaConectar();
                }
                return Msg::Retry;
            }
            // Every other error goes to this object's TratamientoErrores, even when the statement
            // ran on Conexionactiva.
            return conexion_.TratamientoErrores(e, Msg::CriticoAbortarReintentarIgnorar,
                                                QStringLiteral("AbrirRecordset"));
        });
}

// Only an open recordset is closed. A close refused for a pending edit cancels the edit, tries
// once more while ignoring any error, and answers Abort.
void LecturasBase::CierraRecordset(Recordset& LrcsTemp) {
    EjecutorPasos::Ejecutar({[&] {
                                if (LrcsTemp.State() != Recordset::adStateClosed) LrcsTemp.Close();
                            }},
                            [&](const ErrorVB& e) {
                                if (e.Number == NumerosError::EdicionPendiente) {
                                    LrcsTemp.CancelUpdate();
                                    try {
                                        if (LrcsTemp.State() != Recordset::adStateClosed) LrcsTemp.Close();
                                    } catch (...) {
                                    }
                                    return Msg::Abort;
                                }
                                return conexion_.TratamientoErrores(e, Msg::CriticoAbortarReintentarIgnorar,
                                                                    QStringLiteral("CierraRecordset"));
                            });
}

// Writes a recordset's new or changed row with bound values: the values never become statement text.
void LecturasBase::escribirFila(Recordset& rs) {
    auto nombre = [&](const QString& n) { return conexion_.motor_->NombreEscrito(n); };
    auto valor = [](const QVariant& v) -> QVariant {
        // date-times travel as text so no driver shifts them by the zone offset
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        return v;
    };
    conexion_.aplicarTiempoEspera();
    QSqlQuery q(conexion_.db_);
    QStringList columnas, marcas;
    QVariantList valores;
    if (rs.nuevo_) {
        for (int i = 0; i < rs.FieldCount(); ++i) {
            // Example: with fields A, B and C and only B set, the text is "INSERT INTO t (B)
            // VALUES (?)"; fijado_.value gives false for an index it lacks.
            if (!rs.fijado_.value(i)) continue;
            columnas << nombre(rs.campos_[i].Name);
            marcas << QStringLiteral("?");
            valores << valor(rs.pendiente_[i]);
        }
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(nombre(rs.tabla_), columnas.join(QStringLiteral(", ")),
                           marcas.join(QStringLiteral(", "))));
    } else {
        // The row is matched on all its original values, with IS NULL for nulls, since "= ?" never
        // matches a null. Example: A was 1, B was null, and A is set to 2, giving "UPDATE t SET A
        // = ? WHERE A = ? AND B IS NULL", bound with 2 then 1.
        QStringList condiciones;
        QVariantList claves;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            if (rs.fijado_.value(i)) {
                columnas << nombre(rs.campos_[i].Name) + QStringLiteral(" = ?");
                valores << valor(rs.pendiente_[i]);
            }
            const QVariant original = rs.filas_[rs.pos_][i];
            if (original.isNull()) {
                condiciones << nombre(rs.campos_[i].Name) + QStringLiteral(" IS NULL");
            } else {
                condiciones << nombre(rs.campos_[i].Name) + QStringLiteral(" = ?");
                claves << valor(original);
            }
        }
        q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(nombre(rs.tabla_), columnas.join(QStringLiteral(", ")),
                           condiciones.join(QStringLiteral(" AND "))));
        // Key values follow the SET values, matching the order of the ? marks in the text.
        valores += claves;
    }
    for (const QVariant& v : valores)
        q.addBindValue(v);
    // Cleared so that the errors examined after a failure come only from this write.
    conexion_.errores_.clear();
    if (!q.exec()) conexion_.fallar(q.lastError(), q.lastQuery());
}
