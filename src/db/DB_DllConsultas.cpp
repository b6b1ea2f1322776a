/*
 * Runs statements and reads on the connection and turns driver failures into ErrorVB. It also
 * fills recordsets, opens and ends transactions, and writes edited recordset rows back.
 * EjecutaConsultaSQL and AbrirRecordset choose a route by the engine (text dialect, no translator,
 * or translator), and these routes end in ejecutarTraducida. That call checks the connection is
 * open, applies the timeout, runs the statement and fills the recordset through llenar. Each
 * public call clears errores_, and every failure pushes an entry there before it throws.
 * enTransaccion_ and tiempoAplicado_ carry state between calls, and AbrirRecordset and
 * CierraRecordset run their steps under EjecutorPasos with a handler that answers Retry or Abort.
 */
#include "DB_Dll.h"

#include "EjecutorPasos.h"
#include "ErroresNativos.h"
#include "InformeError.h"
#include "LexicoSql.h"
#include "Operador.h"
#include "Sesion.h"
#include "UtilGeneral.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

QString DB_Dll::Traducir(const QString& sentencia) const {
    // Text-dialect engines go through ORACLE_Dicc; the others use the engine's translator, which
    // may throw an ErrorVB that the callers pass to fallarTraduccion.
    if (motor_->DialectoDeTexto()) return ORACLE_Dicc(sentencia);
    return motor_->Traducir(sentencia);
}

void DB_Dll::fallar(const QSqlError& error, const QString& sentencia) {
    ErrorAdo e = motor_->Error(error);
    // A lost connection is reported as E_FAIL, and the entry is pushed before the throw, because
    // AbrirRecordset's handler reconnects only on E_FAIL or ConexionCerrada with a non-empty
    // errores_.
    if (conexionPerdida()) e.Number = NumerosError::E_FAIL;
    errores_.push_back(e);
    Q_UNUSED(sentencia);
    throw ErrorVB(e.Number, e.Description, e.Source, e.NativeError, e.SQLState);
}

void DB_Dll::fallarTraduccion(const ErrorVB& x) {
    // Translation failures are recorded with the syntax-error native number and SQLSTATE 42000,
    // and the ErrorVB itself is rethrown unchanged.
    errores_.push_back(
        {x.Number, ErroresNativos::ErrorDeSintaxis, x.Description, QStringLiteral("42000"), x.Source});
    throw x;
}

bool DB_Dll::conexionPerdida() const {
    return !db_.isValid() || !db_.isOpen() || motor_->ConexionCaida(db_);
}

void DB_Dll::llenar(QSqlQuery& q, Recordset& rs, const std::function<bool()>* porFila) {
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    // A driver length of zero or less is stored as 0.
    rs.campos_.assign(n, CampoRecordset());
    std::vector<bool> inferir(n, false);
    for (int i = 0; i < n; ++i) {
        const QSqlField f = rec.field(i);
        CampoRecordset& c = rs.campos_[i];
        c.Name = f.name();
        c.DefinedSize = f.length() > 0 ? f.length() : 0;
    }
    // The engine sets each column's type and marks the columns whose type has to be learned from
    // their values; AjustarLeido may convert a value and clear that mark.
    motor_->TiposDeCampos(q, rs.campos_, inferir);
    rs.filas_.clear();
    while (q.next()) {
        QVector<QVariant> fila(n);
        for (int i = 0; i < n; ++i) {
            QVariant v = q.value(i);
            bool porInferir = inferir[i];
            motor_->AjustarLeido(v, rs.campos_[i], porInferir);
            inferir[i] = porInferir;
            fila[i] = v;
        }
        if (porFila) {
            // During a walk the recordset holds only the current row, replaced on each pass.
            rs.filas_.assign(1, std::move(fila));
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
        if (q.lastError().isValid()) fallar(q.lastError(), rs.Source);
    }
    // A column still marked after every row, for example one whose values were all NULL, is typed
    // as VarWChar.
    for (int i = 0; i < n; ++i)
        if (inferir[i]) rs.campos_[i].Type = TipoAdo::VarWChar;
    rs.pos_ = 0;
    rs.abierto_ = true;
}

// A statement on a closed connection is refused the way the driver refuses it, and collected.
void DB_Dll::exigirAbierta() {
    // A closed or invalid connection is refused with ConexionCerrada and the driver's own text,
    // recorded before the throw.
    if (!db_.isValid() || !db_.isOpen()) {
        errores_.push_back({NumerosError::ConexionCerrada, 0,
                            QStringLiteral("Operation is not allowed when the object is closed."), QString(),
                            QStringLiteral("ADODB.Connection")});
        throw ErrorVB(NumerosError::ConexionCerrada, errores_.back().Description, QStringLiteral("DB_Dll"));
    }
    aplicarTiempoEspera();
}

void DB_Dll::aplicarTiempoEspera() {
    // a setting changed inside a transaction would be undone with it on PostgreSQL: it waits
    if (tiempoAplicado_ == CommandTimeout || enTransaccion_ || !db_.isValid() || !db_.isOpen()) return;
    // A negative timeout is taken as 0: a CommandTimeout of 30 sends 30000, and -5 sends 0.
    const qint64 milisegundos = qint64(std::max(0, CommandTimeout)) * 1000;
    const QString sentencia = motor_->SentenciaTiempoEspera(milisegundos);
    if (sentencia.isEmpty()) {
        // An empty statement means the engine has no per-session setting, and marking it applied
        // keeps it from being asked again.
        tiempoAplicado_ = CommandTimeout;
        return;
    }
    QSqlQuery q(db_);
    if (q.exec(sentencia)) tiempoAplicado_ = CommandTimeout;
}

qint32 DB_Dll::ejecutarTraducida(const QString& traducida, Recordset* rs) {
    exigirAbierta();
    QSqlQuery q(db_);
    // The query is read once, front to back, and HighPrecision makes Qt return numeric values as
    // strings so decimals keep their digits.
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(traducida)) fallar(q.lastError(), traducida);
    // Reads report 0 affected rows, and a driver's -1 is raised to 0.
    const qint32 afectadas = q.isSelect() ? 0 : std::max(0, q.numRowsAffected());
    if (rs) {
        rs->conexion_ = this;
        rs->Source = traducida;
        if (q.isSelect())
            llenar(q, *rs);
        else {
            // A statement that is not a read leaves the recordset closed with no fields or rows.
            rs->campos_.clear();
            rs->filas_.clear();
            rs->abierto_ = false;
        }
    }
    return afectadas;
}

void DB_Dll::comenzar() {
    // The timeout goes first, because once enTransaccion_ is set aplicarTiempoEspera no longer
    // sends it.
    aplicarTiempoEspera();
    const QString comienzo = motor_->SentenciaComenzar();
    // Engines with no BEGIN statement of their own use Qt's transaction calls; the same test
    // chooses the commit and rollback path.
    if (comienzo.isEmpty()) {
        if (!db_.transaction()) fallar(db_.lastError(), QStringLiteral("BEGIN"));
    } else {
        QSqlQuery q(db_);
        if (!q.exec(comienzo)) fallar(q.lastError(), QStringLiteral("BEGIN"));
    }
    enTransaccion_ = true;
}

void DB_Dll::confirmar() {
    if (!enTransaccion_) {
        // A commit with no transaction is refused with native number 3902 and SQLSTATE 25000, as
        // the server reports it.
        errores_.push_back(
            {NumerosError::E_FAIL, 3902,
             QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."),
             QStringLiteral("25000"), QStringLiteral("DB_Dll")});
        throw ErrorVB(NumerosError::E_FAIL, errores_.back().Description, QStringLiteral("DB_Dll"), 3902);
    }
    // The flag is cleared before the commit, so a failed commit still leaves the connection out of
    // a transaction.
    enTransaccion_ = false;
    if (motor_->SentenciaComenzar().isEmpty()) {
        if (!db_.commit()) fallar(db_.lastError(), QStringLiteral("COMMIT"));
        return;
    }
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("COMMIT"))) fallar(q.lastError(), QStringLiteral("COMMIT"));
}

void DB_Dll::deshacer() {
    if (!enTransaccion_) {
        // A rollback with no transaction is refused with native number 3903.
        errores_.push_back(
            {NumerosError::E_FAIL, 3903,
             QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."),
             QStringLiteral("25000"), QStringLiteral("DB_Dll")});
        throw ErrorVB(NumerosError::E_FAIL, errores_.back().Description, QStringLiteral("DB_Dll"), 3903);
    }
    enTransaccion_ = false;
    if (motor_->SentenciaComenzar().isEmpty()) {
        if (!db_.rollback()) fallar(db_.lastError(), QStringLiteral("ROLLBACK"));
        return;
    }
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("ROLLBACK"))) fallar(q.lastError(), QStringLiteral("ROLLBACK"));
}

void DB_Dll::EjecutaConsultaSQL(QString& SentenciaSQL, qint32& RecordsAffected, Recordset* Lrcs) {
    errores_.clear();
    auto contiene = [&](QLatin1String palabra) {
        return SentenciaSQL.contains(palabra, Qt::CaseInsensitive);
    };
    // These are case-insensitive substring tests, so "DROPPED" counts as DROP. For example, "DROP
    // VIEW v; CREATE VIEW v AS ..." gets its synonyms, while any other text only loses its
    // "@Admin_" markers.
    if (contiene(QLatin1String("DROP")) && contiene(QLatin1String("CREATE")) &&
        !contiene(QLatin1String("DELETE")) && !contiene(QLatin1String("@ADMIN_")))
        SentenciaSQL = SS_TSinonimos(SentenciaSQL);
    else
        SentenciaSQL.remove(QStringLiteral("@Admin_"), Qt::CaseInsensitive);
    // Any text containing TRANS, such as BEGIN TRANSACTION, keeps its errors.
    const bool trans = contiene(QLatin1String("TRANS"));
    auto borrar8152 = [&] {
        // a truncation warning on its own leaves nothing behind
        if (!errores_.isEmpty() && errores_.size() < 3 && !trans &&
            errores_.front().NativeError == ErroresNativos::Truncado)
            errores_.clear();
    };
    try {
        if (motor_->DialectoDeTexto()) {
            EjecutaScript(SentenciaSQL, RecordsAffected);
        } else if (!motor_->Traductor()) {
            RecordsAffected = ejecutarTraducida(SentenciaSQL, Lrcs);
        } else if (Lrcs) {
            // With a recordset, the text is translated and run as a single statement.
            QString t;
            try {
                t = Traducir(SentenciaSQL);
            } catch (const ErrorVB& e) {
                fallarTraduccion(e);
            }
            RecordsAffected = ejecutarTraducida(t, Lrcs);
        } else {
            const QString original = SentenciaSQL;
            qint32 afectadas = 0;
            // Without a recordset, ejecutarLote handles the batch first, and the single translated
            // run happens only when it reports false for non-empty text.
            if (!ejecutarLote(SentenciaSQL, afectadas, false) && !original.trimmed().isEmpty()) {
                // a statement that is no batch keyword (a SELECT, a WITH) is still run, never dropped
                QString t;
                try {
                    t = Traducir(original);
                } catch (const ErrorVB& e) {
                    fallarTraduccion(e);
                }
                afectadas = ejecutarTraducida(t, nullptr);
            }
            RecordsAffected = afectadas;
        }
    } catch (const ErrorVB&) {
        // The truncation cleanup runs on both the failing and the succeeding path.
        borrar8152();
        throw;
    }
    borrar8152();
}

void DB_Dll::abrirRecordsetUnaVez(const QString& sentencia, Recordset& rs, DB_Dll* otra, bool convOracle) {
    // With another connection, all the work happens there: its errors, its translation, and the
    // recordset's owner.
    DB_Dll& c = otra ? *otra : *this;
    c.errores_.clear();
    QString enviada = sentencia;
    if (c.motor_->DialectoDeTexto()) {
        // In the text dialect a read is translated only when the engine's TraduceLectura allows it
        // for this convOracle flag and connection text.
        if (c.motor_->TraduceLectura(convOracle, c.gConnString)) enviada = c.ORACLE_Dicc(sentencia);
    } else if (c.motor_->Traductor()) {
        try {
            enviada = c.Traducir(sentencia);
        } catch (const ErrorVB& e) {
            c.fallarTraduccion(e);
        }
    }
    c.ejecutarTraducida(enviada, &rs);
    rs.conexion_ = &c;
    // an updatable recordset writes back to the table it reads
    if (rs.LockType != 1) {
        // The table is taken from the text as given, before translation, and only the first FROM
        // is looked at. For "SELECT * FROM dbo.TA_X" tabla_ becomes "TA_X"; when no name follows,
        // tabla_ is left as it was.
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

void DB_Dll::AbrirRecordset(QString& SentenciaSQL, Recordset& Lrcs, DB_Dll* Conexionactiva, int CursorType,
                            int LockType, int Options, bool ConvOracle) {
    Q_UNUSED(Options);
    // A lost connection is reconnected once per call; any later failure goes to
    // TratamientoErrores.
    int reconexiones = 0;
    EjecutorPasos::Ejecutar(
        {
            [&] { CierraRecordset(Lrcs); },
            [&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); },
            [&] {
                Lrcs.CursorType = CursorType;
                Lrcs.LockType = LockType;
                abrirRecordsetUnaVez(SentenciaSQL, Lrcs, Conexionactiva, ConvOracle);
            },
        },
        [&](const ErrorVB& e) {
            DB_Dll& c = Conexionactiva ? *Conexionactiva : *this;
            const bool perdida =
                (e.Number == NumerosError::E_FAIL || e.Number == NumerosError::ConexionCerrada) &&
                !c.errores_.isEmpty() && c.conexionPerdida();
            if (perdida && reconexiones == 0) {
                ++reconexiones;
                c.ReintentaConectar();
                // The operator is asked until the connection opens; No ends the program with code
                // 1.
                while (!c.gOpenFlag) {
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
                    c.ReintentaConectar();
                }
                return Msg::Retry;
            }
            return TratamientoErrores(e, InformeError::BotonesPorDefecto, QStringLiteral("AbrirRecordset"));
        });
}

void DB_Dll::CierraRecordset(Recordset& LrcsTemp) {
    EjecutorPasos::Ejecutar({[&] {
                                // A recordset that is already closed is left alone.
                                if (LrcsTemp.State() != Recordset::adStateClosed) LrcsTemp.Close();
                            }},
                            [&](const ErrorVB& e) {
                                if (e.Number == NumerosError::EdicionPendiente) {
                                    // A pending edit is cancelled and the close is tried once more
                                    // with its failure ignored, and the closing is then abandoned
                                    // with Abort.
                                    LrcsTemp.CancelUpdate();
                                    try {
                                        if (LrcsTemp.State() != Recordset::adStateClosed) LrcsTemp.Close();
                                    } catch (...) {
                                    }
                                    return Msg::Abort;
                                }
                                return TratamientoErrores(e, InformeError::BotonesPorDefecto,
                                                          QStringLiteral("CierraRecordset"));
                            });
}

// Writes a recordset's new or changed row with bound values: the values never become statement text.
void DB_Dll::escribirFila(Recordset& rs) {
    // Column and table names are written the way the engine wants them.
    auto nombre = [&](const QString& n) { return motor_->NombreEscrito(n); };
    auto valor = [](const QVariant& v) -> QVariant {
        // date-times travel as text so no driver shifts them by the zone offset
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        return v;
    };
    aplicarTiempoEspera();
    QSqlQuery q(db_);
    QStringList columnas, marcas;
    QVariantList valores;
    if (rs.nuevo_) {
        // An insert names only the fields that were set, each with its own placeholder.
        for (int i = 0; i < rs.FieldCount(); ++i) {
            if (!rs.fijado_.value(i)) continue;
            columnas << nombre(rs.campos_[i].Name);
            marcas << QStringLiteral("?");
            valores << valor(rs.pendiente_[i]);
        }
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(nombre(rs.tabla_), columnas.join(QStringLiteral(", ")),
                           marcas.join(QStringLiteral(", "))));
    } else {
        QStringList condiciones;
        QVariantList claves;
        // The WHERE matches every column's original value and uses IS NULL for NULLs, since "=
        // NULL" matches nothing. For A set to 5 with an original value of 1, and B originally
        // NULL, the statement is "UPDATE t SET A = ? WHERE A = ? AND B IS NULL", bound as 5, 1.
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
        // The SET values come first and the keys after them, the order of the placeholders.
        valores += claves;
    }
    for (const QVariant& v : valores)
        q.addBindValue(v);
    // Clearing errores_ just before the exec makes a failure of this write the only error
    // recorded.
    errores_.clear();
    if (!q.exec()) fallar(q.lastError(), q.lastQuery());
}
