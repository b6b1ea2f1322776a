/*
 * Picks the engine object for a connection from its server text or its provider name, and holds
 * the behaviour the engines share unless they override it: translation through the engine's
 * lexical translator, turning a driver's code and message into an ADO-style error, typing read
 * columns from Qt's metatypes, and finding how a query spells a name. Error(QSqlError) feeds
 * Error(codigo, mensaje), which asks the overridable Nativo, EsConexionPerdida and EsTiempoAgotado
 * in that order. The batch methods here give nothing, so callers run statements one by one.
 */
#include "MotorBaseDatos.h"

#include "ErrorVB.h"
#include "ErroresNativos.h"
#include "MotorOracle.h"
#include "MotorPostgres.h"
#include "MotorSqlServer.h"
#include "MotorSqlite.h"
#include "TraductorLexico.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

namespace {

// When Qt reports no writable data location, the home folder's .local/share stands in;
// "/chequeras" is appended either way.
QString carpetaDatos() {
    QString d = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (d.isEmpty()) d = QDir::homePath() + QStringLiteral("/.local/share");
    return d + QStringLiteral("/chequeras");
}

} // namespace

std::unique_ptr<MotorBaseDatos> CrearMotor(const QString& servidor) {
    const QString s = servidor.trimmed();
    if (s.contains(u'#')) return std::make_unique<MotorOracle>();
    if (s.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive))
        return std::make_unique<MotorPostgres>();
    if (s.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) return std::make_unique<MotorSqlite>();
    return std::make_unique<MotorSqlServer>();
}

// Exact names are compared before the substring test for Oracle; anything unmatched, an empty
// provider included, gives SQL Server.
std::unique_ptr<MotorBaseDatos> CrearMotorDeProveedor(const QString& proveedor) {
    if (proveedor.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0)
        return std::make_unique<MotorPostgres>();
    if (proveedor.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        return std::make_unique<MotorSqlite>();
    // the provider names Oracle; a password that holds the word does not
    if (proveedor.contains(QLatin1String("oracle"), Qt::CaseInsensitive))
        return std::make_unique<MotorOracle>();
    return std::make_unique<MotorSqlServer>();
}

QString RutaSqlite(const QString& archivo) {
    // "a.db" becomes the data folder plus "/a.db".
    if (archivo.isEmpty() || QDir::isAbsolutePath(archivo) || archivo == u":memory:") return archivo;
    return carpetaDatos() + u'/' + archivo;
}

QString MotorBaseDatos::Traducir(const QString& sentencia) const {
    if (const TraductorLexico* t = Traductor()) return t->Traducir(sentencia);
    return sentencia;
}

ErrorAdo MotorBaseDatos::Error(const QString& codigo, const QString& mensaje) const {
    ErrorAdo e;
    e.Description = mensaje.trimmed();
    Nativo(codigo, mensaje, e);
    // A lost connection gets E_FAIL whatever its native code; a time-out then overrides both
    // number and description, e.g. code "1222" becomes TiempoAgotado with the standard time-out
    // text.
    e.Number = EsConexionPerdida(codigo) ? NumerosError::E_FAIL : ErroresNativos::NumeroAdo(e.NativeError);
    if (EsTiempoAgotado(codigo, mensaje)) {
        e.Number = NumerosError::TiempoAgotado;
        e.Description = ErroresNativos::TextoTiempoAgotado();
    }
    return e;
}

ErrorAdo MotorBaseDatos::Error(const QSqlError& error) const {
    // the rules look inside the text and the description is trimmed, so its outer blanks do not matter
    QString mensaje = error.databaseText();
    // The server's own text is preferred; the driver's text is used only when the server gave
    // none.
    if (mensaje.isEmpty()) mensaje = error.driverText();
    ErrorAdo e = Error(error.nativeErrorCode(), mensaje);
    // Qt's SQLite driver reports a busy wait that ran out as a connection error: it stays a time-out
    if (error.type() == QSqlError::ConnectionError && e.Number != NumerosError::TiempoAgotado)
        e.Number = NumerosError::E_FAIL;
    return e;
}

void MotorBaseDatos::Nativo(const QString& codigo, const QString& mensaje, ErrorAdo& e) const {
    Q_UNUSED(mensaje);
    // A code that is not a whole number gives 0.
    e.NativeError = codigo.toInt();
    e.Source = QStringLiteral("ODBC");
}

bool MotorBaseDatos::EsTiempoAgotado(const QString& codigo, const QString& mensaje) const {
    // 1222: the lock request time-out; HYT00: the driver's query time-out
    return codigo == u"1222" || mensaje.contains(QLatin1String("HYT00"));
}

void MotorBaseDatos::TiposDeCampos(const QSqlQuery& q, std::vector<CampoRecordset>& campos,
                                   std::vector<bool>& inferir) const {
    Q_UNUSED(inferir);
    const QSqlRecord rec = q.record();
    // Each field takes its type from its column's declared metatype by position; `inferir` is left
    // as it came.
    for (int i = 0; i < static_cast<int>(campos.size()); ++i)
        campos[i].Type = TipoDeValor(QVariant(rec.field(i).metaType()));
}

// The statements are taken by value: an engine that sends them keeps them until they are answered.
std::unique_ptr<EnvioSeguidas> MotorBaseDatos::PrepararSeguidas(
    const QSqlDatabase& db,
    QVector<SentenciaLista> s) const { // NOLINT(performance-unnecessary-value-param)
    Q_UNUSED(db);
    Q_UNUSED(s);
    // Null tells the caller this engine sends nothing ahead of its answer.
    return nullptr;
}

std::optional<int> MotorBaseDatos::EjecutarSeguidas(const QSqlDatabase& db, const QVector<SentenciaLista>& s,
                                                    qint32& afectadas, QVector<ErrorAdo>& errores) const {
    Q_UNUSED(db);
    Q_UNUSED(s);
    Q_UNUSED(afectadas);
    Q_UNUSED(errores);
    // Nothing means no batch path: `afectadas` and `errores` are left untouched.
    return std::nullopt;
}

// Unsigned values map to the signed ADO type of the same width; any other metatype becomes
// VarWChar.
int MotorBaseDatos::TipoDeValor(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
        return TipoAdo::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TipoAdo::BigInt;
    case QMetaType::Double:
        return TipoAdo::Double;
    case QMetaType::Bool:
        return TipoAdo::Boolean;
    case QMetaType::QDate:
        return TipoAdo::DBDate;
    case QMetaType::QDateTime:
        return TipoAdo::DBTimeStamp;
    case QMetaType::QTime:
        return TipoAdo::DBTime;
    case QMetaType::QByteArray:
        return TipoAdo::LongVarBinary;
    default:
        return TipoAdo::VarWChar;
    }
}

QString MotorBaseDatos::NombreComoSeEscribe(const QString& nombre, const QStringList& fuentes) {
    // The lookarounds make a whole-word match with the name escaped: for "id", "ID" in "SELECT ID
    // FROM t" matches, "IDX" does not.
    const QRegularExpression re(QStringLiteral("(?<![A-Za-z0-9_])") + QRegularExpression::escape(nombre) +
                                    QStringLiteral("(?![A-Za-z0-9_])"),
                                QRegularExpression::CaseInsensitiveOption);
    for (const QString& fuente : fuentes) {
        const QRegularExpressionMatch m = re.match(fuente);
        // The spelling comes from the first source that holds the name.
        if (m.hasMatch()) return m.captured(0);
    }
    return nombre;
}
