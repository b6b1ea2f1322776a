/*
 * Reads and appends the connection list in BASES.TXT, and turns server texts into the forms the
 * access window shows for each database platform. Leer splits each line with CamposDeLinea, and
 * RegistrarConexion writes lines through LineaDeCampos, so the two must stay inverse. Passwords
 * pass through Codificar on the way in and Decodificar on the way out. Registrar is the one entry
 * point that combines a connection test on the shared main connection with appending a line. Its
 * steps run under EjecutorPasos, and its captured flags carry results from one step to the next.
 */
#include "ConexionesRegistradas.h"

#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "ReportarError.h"
#include "Sesion.h"
#include "UtilGeneral.h"
#include "VlmenuIni.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QUrl>

namespace ConexionesRegistradas {

namespace {

constexpr qint32 ErrorAccesoArchivo = 75; // "Path/File access error"

const QString kPostgres = QStringLiteral("postgresql://");
const QString kSqlite = QStringLiteral("sqlite:");

// NULs are dropped and trailing CR/LF removed before decoding. If any byte is invalid UTF-8, the
// whole line is read as Latin-1 instead.
QString decodificarLinea(QByteArray b) {
    b.replace('\0', QByteArray());
    while (b.endsWith('\n') || b.endsWith('\r'))
        b.chop(1);
    // written in UTF-8 here; the suite's own files come in the workstation's 8-bit code page
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(b);
    if (utf8.hasError()) s = QString::fromLatin1(b);
    return s;
}

[[noreturn]] void fallarArchivo(const QFile& f, const QString& accion) {
    throw ErrorVB(
        ErrorAccesoArchivo,
        QStringLiteral("No se pudo %1 el archivo %2: %3").arg(accion, f.fileName(), f.errorString()),
        SesionActual().NombreEjecutable);
}

// Line breaks inside a field would split the record when it is read back, so each becomes a blank
// before trimming.
QString campoLimpio(QString c) {
    c.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    c.replace(u'\r', u' ');
    c.replace(u'\n', u' ');
    return c.trimmed();
}

bool esBlanco(QChar c) {
    return c == u' ' || c == u'\t';
}

} // namespace

QString Archivo() {
    return SesionActual().CarpetaPrograma + QStringLiteral("BASES.TXT");
}

// Example: `  "a,""b"" " x , c` gives `a,"b" x` and `c`. An empty line gives one empty field, and
// a trailing comma adds an empty last field.
QStringList CamposDeLinea(const QString& linea) {
    QStringList campos;
    const qsizetype n = linea.size();
    qsizetype i = 0;
    for (;;) {
        while (i < n && esBlanco(linea[i]))
            ++i;
        QString campo;
        if (i < n && linea[i] == u'"') {
            ++i;
            while (i < n) {
                if (linea[i] == u'"') {
                    if (i + 1 < n && linea[i + 1] == u'"') {
                        campo += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                campo += linea[i++];
            }
            // anything written after the closing quote belongs to the same field
            const qsizetype coma = linea.indexOf(u',', i);
            const qsizetype fin = coma < 0 ? n : coma;
            campo += linea.mid(i, fin - i).trimmed();
            i = fin;
        } else {
            const qsizetype coma = linea.indexOf(u',', i);
            const qsizetype fin = coma < 0 ? n : coma;
            campo = linea.mid(i, fin - i).trimmed();
            i = fin;
        }
        campos << campo;
        if (i >= n) break;
        ++i; // the comma
    }
    return campos;
}

QString LineaDeCampos(const QStringList& campos) {
    QStringList r;
    for (QString c : campos) {
        // Unquoted fields are trimmed on reading, so a leading or trailing blank needs quotes to
        // survive; " x" is written as `" x"`.
        if (c.contains(u',') || c.contains(u'"') ||
            (!c.isEmpty() && (esBlanco(c.front()) || esBlanco(c.back())))) {
            c.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            c = u'"' + c + u'"';
        }
        r << c;
    }
    return r.join(u',');
}

QVector<ConexionRegistrada> Leer() {
    QVector<ConexionRegistrada> r;
    QFile f(Archivo());
    if (!f.exists()) return r;
    if (!f.open(QIODevice::ReadOnly)) fallarArchivo(f, QStringLiteral("leer"));
    while (!f.atEnd()) {
        // A line longer than the limit comes back without '\n'. Such a line is skipped, except at
        // the end of the file, where a final line with no line end is kept.
        QByteArray linea = f.readLine(LargoMaximoLinea + 2);
        if (linea.isEmpty() && f.error() != QFileDevice::NoError) fallarArchivo(f, QStringLiteral("leer"));
        if (!linea.endsWith('\n') && !f.atEnd()) {
            // an over-long line: pass over the rest of it
            while (!f.atEnd()) {
                // The rest of the long line is consumed in 64 KiB chunks until one ends in '\n'.
                // An empty read (end of file or a failure) stops the loop.
                const QByteArray resto = f.readLine(qint64{64} * 1024);
                if (resto.isEmpty() || resto.endsWith('\n')) break;
            }
            continue;
        }
        const QStringList campos = CamposDeLinea(decodificarLinea(std::move(linea)));
        ConexionRegistrada c;
        c.Nombre = campos.value(0).trimmed();
        // A line with an empty name is not a connection. Missing trailing fields come out empty
        // through value().
        if (c.Nombre.isEmpty()) continue;
        c.BaseDatos = campos.value(1);
        c.Usuario = campos.value(2);
        c.Password = UtilGeneral::Decodificar(campos.value(3));
        c.Servidor = campos.value(4);
        r << c;
    }
    return r;
}

QStringList NombresParaLista() {
    QStringList nombres;
    EjecutorPasos::Ejecutar({[&] {
                                // The list is cleared at the start of the step, so that running
                                // the step again does not duplicate names.
                                nombres.clear();
                                for (const ConexionRegistrada& c : Leer())
                                    nombres << c.Nombre;
                            }},
                            [](const ErrorVB& e) {
                                return ReportarError(e, Msg::CriticoAbortarReintentarIgnorar,
                                                     QStringLiteral("FormLoad"));
                            });
    return nombres;
}

std::optional<ConexionRegistrada> DatosBase(const QString& Nombre) {
    const QString buscado = Nombre.trimmed();
    try {
        // The first match wins when names repeat. A read failure is shown through MostrarError and
        // gives no result.
        for (const ConexionRegistrada& c : Leer())
            if (c.Nombre.compare(buscado, Qt::CaseInsensitive) == 0) return c;
    } catch (...) {
        UtilGeneral::MostrarError(EjecutorPasos::ComoErrorVB(std::current_exception()), QString(),
                                  QStringLiteral("DatosBase"));
    }
    return std::nullopt;
}

void RegistrarConexion(const QString& nombre, const QString& baseDatos, const QString& usuario,
                       const QString& password, const QString& servidor) {
    QFile f(Archivo());
    // a file whose last line has no line end gets one first, so the new line stands on its own
    bool saltoPrevio = false;
    // Only the last byte is checked: a file ending in a lone '\r' also gets a CRLF first.
    if (f.exists() && f.size() > 0) {
        if (!f.open(QIODevice::ReadOnly)) fallarArchivo(f, QStringLiteral("leer"));
        f.seek(f.size() - 1);
        saltoPrevio = f.read(1) != "\n";
        f.close();
    }
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) fallarArchivo(f, QStringLiteral("escribir"));
    QByteArray linea;
    if (saltoPrevio) linea += "\r\n";
    // The password is trimmed and encoded but not passed through campoLimpio; the other fields
    // have their line breaks turned into blanks.
    linea += LineaDeCampos({campoLimpio(nombre), campoLimpio(baseDatos), campoLimpio(usuario),
                            UtilGeneral::Codificar(password.trimmed()), campoLimpio(servidor)})
                 .toUtf8();
    linea += "\r\n";
    if (f.write(linea) != linea.size() || !f.flush()) fallarArchivo(f, QStringLiteral("escribir"));
    f.close();
}

bool EsServidorUrl(const QString& servidor) {
    const QString s = servidor.trimmed();
    // The check is on the trimmed text and ignores case, so " SQLite:x" counts as a URL.
    return s.startsWith(kPostgres, Qt::CaseInsensitive) || s.startsWith(kSqlite, Qt::CaseInsensitive);
}

QString NombreConexion(const QString& baseDatos, const QString& servidor) {
    QString s = servidor.trimmed();
    if (!EsServidorUrl(s)) {
        const qsizetype p = s.indexOf(u':');
        if (p >= 0) s = s.left(p).trimmed();
    }
    return baseDatos.trimmed().toUpper() + QStringLiteral(" / ") + s.toUpper();
}

ServidorYPuerto SepararPuerto(const QString& servidor) {
    ServidorYPuerto r;
    if (EsServidorUrl(servidor)) {
        r.Servidor = servidor.trimmed();
        if (r.Servidor.startsWith(kPostgres, Qt::CaseInsensitive)) {
            // QUrl gives -1 when the URL has no port, and then ConPuerto stays false. An sqlite:
            // text never yields a port.
            const int puerto = QUrl(r.Servidor).port();
            if (puerto >= 0) {
                r.Puerto = QString::number(puerto);
                r.ConPuerto = true;
            }
        }
        return r;
    }
    const qsizetype p = servidor.indexOf(u':');
    // With no colon, the text is returned exactly as given, neither trimmed nor upper-cased.
    if (p < 0) {
        r.Servidor = servidor;
        return r;
    }
    r.Servidor = servidor.left(p).trimmed().toUpper();
    r.Puerto = servidor.mid(p + 1).trimmed();
    r.ConPuerto = true;
    return r;
}

int PlataformaDeServidor(const QString& servidor) {
    return CrearMotor(servidor)->Plataforma();
}

QString HostDeServidor(const QString& servidor) {
    QString s = servidor.trimmed();
    if (s.startsWith(kSqlite, Qt::CaseInsensitive)) return QString();
    if (s.startsWith(kPostgres, Qt::CaseInsensitive)) {
        QString host = QUrl(s).host();
        if (!host.isEmpty()) return host;
        // When QUrl finds no host, the text between the scheme and the first '/' is used instead,
        // and the steps below then strip it.
        s = s.mid(kPostgres.size()).section(u'/', 0, 0);
    }
    // Example: "ORA1#:1521" loses '#' and then ":1521", leaving "ORA1".
    s.remove(u'#');
    const qsizetype p = s.indexOf(u':');
    if (p >= 0) s = s.left(p);
    return s.trimmed();
}

QString PuertoParaPlataforma(int plataforma, const QString& puerto) {
    QString p = puerto.trimmed();
    // Only an empty port or the other platform's default is swapped: (2, "1433") gives "5432",
    // while (2, "6000") stays "6000".
    if (plataforma == 2 && (p.isEmpty() || p == u"1433")) return QStringLiteral("5432");
    if (plataforma == 0 && (p.isEmpty() || p == u"5432")) return QStringLiteral("1433");
    return p;
}

QString ServidorParaPlataforma(int plataforma, const QString& servidor, const QString& puerto) {
    switch (plataforma) {
    case 1: {
        QString s = EsServidorUrl(servidor) ? HostDeServidor(servidor) : servidor;
        // A URL text is reduced to its host first. "ORA1" becomes "ORA1#", and a text that already
        // holds '#' is kept.
        if (!s.contains(u'#')) s += u'#';
        return s;
    }
    case 2: {
        QString host = HostDeServidor(servidor);
        if (host.isEmpty()) host = QStringLiteral("localhost");
        return kPostgres + host + u':' + PuertoParaPlataforma(2, puerto);
    }
    case 3:
        // Only the scheme is returned; any path after "sqlite:" in the given text is dropped.
        return kSqlite;
    default:
        return HostDeServidor(servidor);
    }
}

QString ServidorConPuerto(int plataforma, const QString& servidor, const QString& puerto) {
    const QString s = servidor.trimmed(), p = puerto.trimmed();
    // Every unchanged case returns the original, untrimmed argument. A server text that names
    // another engine is never given a ",PORT".
    if (plataforma != 0 || s.isEmpty() || p.isEmpty() || p == u"1433" || s.contains(u'\\') ||
        s.contains(u',') || PlataformaDeServidor(s) != 0)
        return servidor;
    // Example: "SRV01" with port "1500" gives "SRV01,1500".
    return s + u',' + p;
}

bool ExisteBaseDeDatos(const QString& Servidor, const QString& Dbname, const QString& Usuario,
                       const QString& Password, const QString& Proveedor) {
    try {
        DB_Dll d;
        d.gServidor = Servidor;
        d.gDBName = Dbname;
        d.gUsuario = Usuario;
        d.gUserPassWord = Password;
        d.gProveedor = Proveedor;
        // the engines named by the server text build their own connection text
        const auto v = &DB_Dll::ValorConexion;
        // A connection string is built only when the server text names platform 0. For the other
        // engines it stays empty, and the DB_Dll fields set above are all it gets.
        const QString cadena = PlataformaDeServidor(Servidor) == 0
                                   ? QStringLiteral("PROVIDER=") + v(Proveedor) + QStringLiteral(";Server=") +
                                         v(Servidor) + QStringLiteral(";Database =") + v(Dbname) +
                                         QStringLiteral(";UId=") + v(Usuario) + QStringLiteral(";Pwd=") +
                                         v(Password) + QStringLiteral(";")
                                   : QString();
        // The connection is checked, closed, and only then reported. Any exception while trying
        // counts as "does not exist".
        d.OpenServerADODB(false, 3, cadena, false, false);
        const bool abierta = d.gOpenFlag;
        d.Cerrar();
        return abierta;
    } catch (...) {
        return false;
    }
}

bool RegistrarProbandoUsuarioBase() {
    // on unless the workstation turns it off: the login named like the database is how the
    // suite's databases are set up; its password is that name, nothing is kept in the program
    const QString v = LectorIni::LeerIni(RutaVlmenuIni(), QStringLiteral("Chequeras"),
                                         QStringLiteral("RegistrarProbandoUsuarioBase"))
                          .trimmed();
    // The value is trimmed first. Only NO (in any case) or 0 turns this off; every other value
    // leaves it on.
    return v.compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0 && v != u"0";
}

bool Registrar(ParametrosConexion& datos) {
    const QString nombre = NombreConexion(datos.BaseDatos, datos.Servidor);
    // An existing line with a blank server does not block a new one with the same name.
    if (const auto existente = DatosBase(nombre); existente && !existente->Servidor.trimmed().isEmpty()) {
        OperadorActual().Mensaje(QStringLiteral("La conexion que intenta registrar ya existe "),
                                 Msg::Information, QStringLiteral("Atencion"));
        return false;
    }
    datos.Servidor = datos.Servidor.trimmed();
    datos.Usuario = datos.Usuario.trimmed();
    datos.Password = datos.Password.trimmed();
    datos.BaseDatos = datos.BaseDatos.trimmed();

    DB_Dll& c = ConexionPrincipal();
    bool conecta = false, seguir = true, registrada = false;
    // The listed error numbers are passed over silently. Any other error is shown to the operator,
    // and only the Retry answer is passed back; everything else becomes Abort.
    const auto informe = [](const ErrorVB& e) {
        switch (e.Number) {
        case NumerosError::ObjetoCerrado:
        case -2147023840:
        case 1056:
        case 440:
        case 20480:
            return Msg::Ignore;
        default:
            break;
        }
        const Msg::Respuesta r = OperadorActual().Mensaje(
            QStringLiteral("SQL Server start failed.  ") + u'\r' + QStringLiteral("SQL-DMO error:  ") +
                QString::number(e.Number) + u' ' + e.Description,
            Msg::RetryCancel, QString());
        return r == Msg::Retry ? Msg::Retry : Msg::Abort;
    };
    EjecutorPasos::Ejecutar(
        {
            [&] {
                // the login named like the database, only where the workstation asks for it
                if (!RegistrarProbandoUsuarioBase()) return;
                const QString base = datos.BaseDatos.toUpper();
                // The database name, upper-cased, serves as database, login and password. conecta
                // records whether that opened, so the next steps can skip the typed values.
                conecta = ExisteBaseDeDatos(datos.Servidor, base, base, base, DB_Dll::pSQLOLEDB());
            },
            [&] {
                // When the base-named login failed, the main connection is closed before it is
                // reopened with the typed values.
                if (!conecta) c.Cerrar();
            },
            [&] {
                if (conecta) return;
                c.gServidor = datos.Servidor;
                c.gUsuario = datos.Usuario;
                c.gUserPassWord = datos.Password;
                c.gDBName = datos.BaseDatos;
                c.OpenServerADODB(false, 3, QString(), true, true);
                if (c.gOpenFlag) return;
                // seguir false makes every later step return at once, so nothing is registered and
                // no connection is closed.
                seguir = false;
                OperadorActual().Mensaje(
                    QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + datos.Servidor +
                        QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"),
                    Msg::Information, QStringLiteral("AVISO AL OPERADOR"));
            },
            [&] {
                if (!seguir) return;
                // the typed user and password are never stored: the database name stands for both
                RegistrarConexion(nombre, datos.BaseDatos, datos.BaseDatos, datos.BaseDatos, datos.Servidor);
                // This is set only once RegistrarConexion returns, since that call raises on
                // failure; that makes registrada the function's result.
                registrada = true;
            },
            [&] {
                if (!seguir) return;
                const QString odbc = SesionActual().CarpetaPrograma + QStringLiteral("ODBC.exe");
                // The helper is started only when it is a file in the program folder, and it runs
                // detached, so its outcome does not affect the result.
                if (QFileInfo(odbc).isFile())
                    QProcess::startDetached(odbc, {QStringLiteral("Server=") + datos.Servidor +
                                                   QStringLiteral(";DB=") + c.gDBName + QStringLiteral(";")});
            },
            [&] {
                if (seguir) c.Cerrar();
            },
        },
        informe);
    return registrada;
}

} // namespace ConexionesRegistradas
