#include "BasePrueba.h"
#include "Configuracion.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "EditorChequera.h"
#include "OperadorGuion.h"
#include "Recordset.h"
#include "Sesion.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>
#include <vector>

// Saving a checkbook when several workstations issue at once, when the process dies before COMMIT, and
// when the boxes hold quotes, semicolons or comment markers: what the database keeps in each case.
namespace {

const QString kCuenta = QStringLiteral("1.1.2.02.0003"); // a customer whose checkbooks carry an entry
const QString kAviso = QStringLiteral("Pausa antes de confirmar");

// A new database with the schema and the demo business, as the command line creates it.
QString nuevaBase(const QString& motor) {
    QString conexion = BasePrueba::NuevaBase(motor) + QStringLiteral(" @Usuario=ANA;");
    QProcess p;
    p.start(QStringLiteral(CHEQUERAS_EJECUTABLE), {"crear-base", "--demo", "--conexion", conexion});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        qFatal("crear-base: %s", p.readAllStandardError().constData());
    return conexion;
}

// Where the workstations started by a test write their error log.
QTemporaryDir& carpetaLogs() {
    static QTemporaryDir d;
    return d;
}

QStringList lineasDelLog() {
    QFile f(carpetaLogs().filePath(QStringLiteral("VLERR.LOG")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// `chequeras emitir` with the customer, a unit value of 1 and the total; the rest as the editor proposes.
// With `senal` the save holds its transaction open before COMMIT until that file exists.
std::unique_ptr<QProcess> emitir(const QString& conexion, int total, const QStringList& mas = {},
                                 const QString& senal = QString()) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("CHEQUERAS_CONEXION"));
    e.insert(QStringLiteral("TMPDIR"), carpetaLogs().path());
    if (!senal.isEmpty()) e.insert(QStringLiteral("CHEQUERAS_CONFIRMAR_CON"), senal);
    p->setProcessEnvironment(e);
    p->start(QStringLiteral(CHEQUERAS_EJECUTABLE), QStringList{"emitir", "--cuenta", kCuenta, "--unitario",
                                                               "1", "--total", QString::number(total)} +
                                                       mas + QStringList{"--conexion", conexion});
    return p;
}

QStringList filas(DB_Dll& c, const QString& sentencia) {
    Recordset rs;
    QString s = sentencia;
    c.AbrirRecordset(s, rs);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList fila;
        for (int i = 0; i < rs.FieldCount(); ++i)
            fila << rs.Texto(rs.Field(i).Name).trimmed();
        r << fila.join(u'|');
    }
    rs.Close();
    return r;
}

qint64 numero(DB_Dll& c, const QString& sentencia) {
    return filas(c, sentencia).value(0).toLongLong();
}

// Reads the workstation's standard error until it announces the pause before COMMIT (or ends).
QByteArray esperarPausa(QProcess& p) {
    QByteArray err;
    // the announcement comes on standard error: that is the channel waited on
    p.setReadChannel(QProcess::StandardError);
    while (!err.contains(kAviso.toUtf8()) && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(-1);
        err += p.readAllStandardError();
    }
    p.setReadChannel(QProcess::StandardOutput);
    return err;
}

// Whether a session of the database waits on a lock another one holds; asked a bounded number of times.
bool esperaBloqueo(DB_Dll& c, QProcess& p) {
    constexpr int kConsultas = 3000;
    const QString s =
        QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND "
                       "datname = '%1'")
            .arg(c.gDBName);
    for (int k = 0; k < kConsultas && p.state() != QProcess::NotRunning; ++k) {
        if (numero(c, s) > 0) return true;
        QThread::msleep(20);
    }
    return false;
}

// A collision told in the operator's words: what was taken and the next free values proposed.
const QString kProponer = QStringLiteral("Se proponen los próximos números libres");

// An amount in hundredths, whatever decimals the engine returns.
qint64 centesimos(const QString& t) {
    return qRound64(t.toDouble() * 100);
}

// Everything a save writes, as counts: a save that did not go through leaves them all as they were.
QStringList huella(DB_Dll& c) {
    QStringList r;
    for (const char* s : {"SELECT COUNT(*) FROM V_MV_ZEDRA", "SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE",
                          "SELECT COUNT(*) FROM MV_ASIENTOS", "SELECT COUNT(*) FROM V_MV_CTROL_CPTE",
                          "SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'BONO' AND TALONARIO = 1"})
        r << QLatin1String(s) + QStringLiteral(" = ") + filas(c, QString::fromLatin1(s)).value(0);
    return r;
}

} // namespace

class TstConfiabilidad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dosPuestos_data();
    void dosPuestos();
    void ochoEmisores();
    void muerteAntesDeConfirmar_data() { BasePrueba::FilasPorMotor(); }
    void muerteAntesDeConfirmar();
    void textoEnCajas_data();
    void textoEnCajas();
    void cleanupTestCase() { BasePrueba::Limpiar(); }
};

// Two workstations read the same numbers, both pass every check and both save; the first holds its
// transaction open until the second waits on its rows. The constraints keep one checkbook of that number;
// the second save rolls back, is logged once and told to its operator as what was taken. With the numbers
// proposed it saves again on the next free ones; with the numbers given as options it is refused. On
// SQLite the second workstation's sign-on waits for the first one's save, so the collision is left to
// PostgreSQL, where it is certain.
void TstConfiabilidad::dosPuestos_data() {
    QTest::addColumn<QStringList>("opciones");
    QTest::addColumn<bool>("segundaGraba");
    QTest::newRow("numeros propuestos") << QStringList() << true;
    QTest::newRow("numeros dados") << QStringList{"--numero", "950", "--desde", "950001"} << false;
}

void TstConfiabilidad::dosPuestos() {
    QFETCH(QStringList, opciones);
    QFETCH(bool, segundaGraba);
    if (!BasePrueba::Motores().contains(QStringLiteral("postgresql")))
        QSKIP("needs a PostgreSQL server (CHEQUERAS_PG)");
    const QString conexion = nuevaBase(QStringLiteral("postgresql"));
    DB_Dll c;
    BasePrueba::Conectar(c, conexion);
    const qint64 antes = numero(c, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA"));
    const int lineasAntes = static_cast<int>(lineasDelLog().size());
    QTemporaryDir senales;
    const QString senal = senales.filePath(QStringLiteral("confirmar"));
    auto a = emitir(conexion, 4, opciones, senal);
    QVERIFY2(esperarPausa(*a).contains(kAviso.toUtf8()), a->readAllStandardError().constData());
    auto b = emitir(conexion, 4, opciones);
    // the second batch waits on the rows the first one holds
    QVERIFY2(esperaBloqueo(c, *b), b->readAllStandardError().constData());
    QFile(senal).open(QIODevice::WriteOnly);
    QVERIFY(a->waitForFinished(-1) && b->waitForFinished(-1));
    QCOMPARE(a->exitStatus(), QProcess::NormalExit);
    QCOMPARE(b->exitStatus(), QProcess::NormalExit);
    const QString errB = QString::fromUtf8(b->readAllStandardError());
    QVERIFY2(a->exitCode() == 0, a->readAllStandardError().constData());
    QCOMPARE(b->exitCode(), segundaGraba ? 0 : 1);

    const QStringList salidaA = QString::fromUtf8(a->readAllStandardOutput()).split(u'\n');
    QVERIFY2(salidaA.value(0).startsWith(QStringLiteral("Chequera: ")), qPrintable(salidaA.join(u'\n')));
    const QString numeroA = salidaA.value(0).mid(10).trimmed();
    // the operator reads what was taken, never the engine's text
    QVERIFY2(errB.contains(QStringLiteral("La Chequera Nro %1 fue grabada por otro puesto.").arg(numeroA)) &&
                 errB.contains(kProponer),
             qPrintable(errB));
    QVERIFY2(!errB.contains(u"2627") && !errB.contains(u"UNIQUE", Qt::CaseInsensitive) &&
                 !errB.contains(u"duplicate", Qt::CaseInsensitive),
             qPrintable(errB));
    // logged once: the script in AUX_ERR, the server's words in the error log
    const QStringList aux = filas(c, QStringLiteral("SELECT Error FROM AUX_ERR"));
    QCOMPARE(aux, QStringList{"2627"});
    const QStringList log = lineasDelLog().mid(lineasAntes);
    QCOMPARE(log.size(), 1);
    QVERIFY2(log[0].contains(QStringLiteral("Ha ocurrido el Siguiente Error (2627)")), qPrintable(log[0]));

    QCOMPARE(numero(c, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA")), antes + (segundaGraba ? 2 : 1));
    QCOMPARE(numero(c, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA WHERE IDBONO = %1").arg(numeroA)), 1);
    // no voucher and no document twice, each entry balanced by its own two lines
    QCOMPARE(numero(c, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT NUMERO) FROM V_MV_ZEDRA_DETALLE")),
             0);
    QCOMPARE(numero(c, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'BONO'")),
             segundaGraba ? 4 : 2);
    QCOMPARE(filas(c, QStringLiteral("SELECT NUMERO FROM V_MV_CTROL_CPTE WHERE TC = 'BONO' ORDER BY NUMERO")),
             (segundaGraba ? QStringList{"00000001", "00000002"} : QStringList{"00000001"}));
    if (!segundaGraba) return;
    const QStringList salidaB = QString::fromUtf8(b->readAllStandardOutput()).split(u'\n');
    QCOMPARE(salidaB.value(0),
             QStringLiteral("Chequera: %1").arg(numeroA.toLongLong() + 1, 8, 10, QLatin1Char('0')));
    QCOMPARE(salidaB.value(2), QStringLiteral("Comprobante: BONO 000100000002X"));
}

// Eight workstations issue 200 checkbooks with the numbers and ranges the editor proposes: collisions fail
// and roll back whole, and what is stored keeps every number, voucher and document once, every entry
// balanced.
void TstConfiabilidad::ochoEmisores() {
    if (!BasePrueba::Motores().contains(QStringLiteral("postgresql")))
        QSKIP("needs a PostgreSQL server (CHEQUERAS_PG)");
    const QString conexion = nuevaBase(QStringLiteral("postgresql"));
    DB_Dll c;
    BasePrueba::Conectar(c, conexion);
    const qint64 ultimaAntes = numero(c, QStringLiteral("SELECT MAX(IDBONO) FROM V_MV_ZEDRA"));
    QCOMPARE(numero(c, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'BONO'")), 0);

    // bounded by attempts, not by time: a busy machine only makes it slower
    constexpr int kPuestos = 8, kChequeras = 200, kIntentos = 1500;
    const int lineasAntes = static_cast<int>(lineasDelLog().size());
    int guardadas = 0, lanzados = 0, colisiones = 0, otrosRechazos = 0;
    std::vector<std::unique_ptr<QProcess>> puestos(kPuestos);
    bool quedan = true;
    while (quedan) {
        quedan = false;
        for (auto& p : puestos) {
            if (p) {
                if (p->state() != QProcess::NotRunning && !p->waitForFinished(10)) {
                    quedan = true;
                    continue;
                }
                const QByteArray err = p->readAllStandardError();
                QVERIFY2(p->exitStatus() == QProcess::NormalExit &&
                             (p->exitCode() == 0 || p->exitCode() == 1),
                         err.constData());
                if (p->exitCode() == 0) ++guardadas;
                // each refused save is told once: a collision in the operator's words, anything else as
                // the server gave it
                colisiones += int(err.count(kProponer.toUtf8()));
                otrosRechazos += int(err.count("Aviso al Operador!: "));
                QVERIFY2(!err.contains("2627") && !err.contains("UNIQUE"), err.constData());
                p.reset();
            }
            if (guardadas < kChequeras && lanzados < kIntentos) {
                // 4 vouchers each: the credit limit of the customer covers all of them
                p = emitir(conexion, 4);
                ++lanzados;
                quedan = true;
            }
        }
    }
    const QString cuenta = QStringLiteral("%1 saved in %2 runs, %3 collisions told, %4 other refusals")
                               .arg(guardadas)
                               .arg(lanzados)
                               .arg(colisiones)
                               .arg(otrosRechazos);
    qInfo("%s", qPrintable(cuenta));
    QVERIFY2(guardadas >= kChequeras, qPrintable(cuenta));
    // every save refused by the server left exactly one AUX_ERR row, and each collision one log line
    QCOMPARE(numero(c, QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")), qint64(colisiones + otrosRechazos));
    QCOMPARE(lineasDelLog().size() - lineasAntes, colisiones);

    struct Chequera {
        qint64 desde, hasta, total;
        QString documento;
    };
    QMap<qint64, Chequera> chequeras;
    for (const QString& f :
         filas(c, QStringLiteral("SELECT IDBONO, DESDE, HASTA, TOTAL, IDCOMPROBANTE FROM V_MV_ZEDRA WHERE "
                                 "IDBONO > %1")
                      .arg(ultimaAntes))) {
        const QStringList v = f.split(u'|');
        QVERIFY2(!chequeras.contains(v[0].toLongLong()), qPrintable(f));
        chequeras.insert(v[0].toLongLong(), {v[1].toLongLong(), v[2].toLongLong(), centesimos(v[3]), v[4]});
    }
    QCOMPARE(chequeras.size(), guardadas);

    // no two checkbooks share a voucher: ranges apart, each voucher stored once under its own checkbook
    QMap<qint64, qint64> porDesde;
    for (auto it = chequeras.cbegin(); it != chequeras.cend(); ++it)
        porDesde.insert(it->desde, it.key());
    qint64 hastaPrevio = -1;
    for (qint64 id : porDesde) {
        QVERIFY2(chequeras[id].desde > hastaPrevio, qPrintable(QString::number(id)));
        hastaPrevio = chequeras[id].hasta;
    }
    const qint64 primerVale = porDesde.firstKey();
    QHash<qint64, int> vales;
    for (const QString& f : filas(
             c,
             QStringLiteral("SELECT IDBONO, NUMERO FROM V_MV_ZEDRA_DETALLE WHERE IDBONO > %1 OR NUMERO >= %2")
                 .arg(ultimaAntes)
                 .arg(primerVale))) {
        const qint64 id = f.section(u'|', 0, 0).toLongLong(), v = f.section(u'|', 1, 1).toLongLong();
        QVERIFY2(chequeras.contains(id) && chequeras[id].desde <= v && v <= chequeras[id].hasta,
                 qPrintable(f));
        ++vales[id];
    }
    for (auto it = chequeras.cbegin(); it != chequeras.cend(); ++it)
        QCOMPARE(vales.value(it.key()), int(it->hasta - it->desde + 1));

    // every document once, its entry balanced at the checkbook's total, its control row written
    QHash<QString, qint64> documentos;
    for (auto it = chequeras.cbegin(); it != chequeras.cend(); ++it) {
        QVERIFY2(!it->documento.isEmpty() && !documentos.contains(it->documento), qPrintable(it->documento));
        documentos.insert(it->documento, it.key());
    }
    QHash<QString, std::pair<qint64, qint64>> saldos; // debit, credit
    for (const QString& f : filas(c, QStringLiteral("SELECT Sucursal, Numero, Letra, [Debe-Haber], Importe "
                                                    "FROM MV_ASIENTOS WHERE TC = 'BONO'"))) {
        const QStringList v = f.split(u'|');
        const QString doc = v[0] + v[1] + v[2];
        QVERIFY2(documentos.contains(doc), qPrintable(f)); // no line left by a save that failed
        (v[3] == u"D" ? saldos[doc].first : saldos[doc].second) += centesimos(v[4]);
    }
    QCOMPARE(saldos.size(), documentos.size());
    for (auto it = documentos.cbegin(); it != documentos.cend(); ++it) {
        const qint64 total = chequeras[it.value()].total;
        QVERIFY2(saldos[it.key()] == std::make_pair(total, total), qPrintable(it.key()));
    }
    QStringList controles =
        filas(c, QStringLiteral("SELECT SUCURSAL, NUMERO, LETRA FROM V_MV_CTROL_CPTE WHERE TC = 'BONO'"));
    QStringList esperados = documentos.keys();
    esperados.sort();
    QSet<QString> sinControl(esperados.cbegin(), esperados.cend());
    for (QString& f : controles) {
        f.remove(u'|');
        QVERIFY2(sinControl.remove(f), qPrintable(f)); // no control row of a save that failed, none twice
    }
    // every stored document keeps its control row: the freeing of a number another workstation is just
    // committing must not take the row away
    QVERIFY2(sinControl.isEmpty(), qPrintable(QStringLiteral("documents without control row: ") +
                                              QStringList(sinControl.values()).join(u' ')));
    // the book's numbers were used in order, none skipped, and the book points past the last one
    QCOMPARE(esperados.first(), QStringLiteral("000100000001X"));
    QCOMPARE(esperados.last(), QStringLiteral("0001%1X").arg(esperados.size(), 8, 10, QLatin1Char('0')));
    QCOMPARE(numero(c, QStringLiteral(
                           "SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'BONO' AND TALONARIO = 1")),
             qint64(esperados.size() + 1));
}

// The process dies after its batch and before COMMIT: nothing of the checkbook is stored, the book's number
// is unchanged, and the same checkbook saves afterwards.
void TstConfiabilidad::muerteAntesDeConfirmar() {
    QFETCH(QString, motor);
    const QString conexion = nuevaBase(motor);
    DB_Dll c;
    BasePrueba::Conectar(c, conexion);
    const QStringList antes = huella(c);
    const QStringList datos{"--numero", "950", "--desde", "950001"};
    QTemporaryDir senales;
    // the file is never made: the save waits before COMMIT until it is killed
    auto p = emitir(conexion, 2000, datos, senales.filePath(QStringLiteral("nunca")));
    const QByteArray err = esperarPausa(*p);
    QVERIFY2(err.contains(kAviso.toUtf8()), err.constData());
    // the batch ran: another workstation does not see it yet
    QCOMPARE(huella(c), antes);
    p->kill();
    QVERIFY(p->waitForFinished(-1));
    QCOMPARE(p->exitStatus(), QProcess::CrashExit);

    QCOMPARE(huella(c), antes);
    QCOMPARE(numero(c, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA WHERE IDBONO = 950")), 0);
    QCOMPARE(numero(c, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE WHERE IDBONO = 950 OR NUMERO "
                                      ">= 950001")),
             0);
    QCOMPARE(numero(c, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE Detalle LIKE '%Nro 00000950'")),
             0);

    // nothing is left locked or half written: the same checkbook goes through now
    auto otra = emitir(conexion, 2000, datos);
    QVERIFY(otra->waitForFinished(-1));
    QVERIFY2(otra->exitCode() == 0, otra->readAllStandardError().constData());
    QCOMPARE(numero(c, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE WHERE IDBONO = 950")), 2000);
    QCOMPARE(numero(c, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE Detalle LIKE '%Nro 00000950'")),
             2);
}

// Quotes, semicolons and comment markers typed into the boxes are refused as text or stored as text; no
// statement changes. The fixture has an account whose code and name hold them, and the signed-on user too.
void TstConfiabilidad::textoEnCajas_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<int>("caja");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("guardada");
    using E = EditorChequera;
    const std::tuple<const char*, int, const char*, bool> casos[] = {
        {"cuenta con comillas y comentario", E::cCUENTA, "1.1.2.02.9'; --", true},
        {"cuenta con OR", E::cCUENTA, "x' OR '1'='1", false},
        {"cuenta con segunda sentencia", E::cCUENTA, "1.1.2.02.0003'; DELETE FROM V_MV_ZEDRA; --", false},
        {"cuenta con comentario de bloque", E::cCUENTA, "1.1.2.02.0003' /*", false},
        {"debito con comentario", E::cCUENTADEBITO, "1.1.3.01' --", false},
        {"credito con punto y coma", E::cCUENTACREDITO, "2.1.3.01'; DROP TABLE MV_ASIENTOS", false},
        {"fecha con comilla", E::cFECHACARGA, "01/01/2026'; --", false},

        {"desde con comentario", E::cDESDE, "800001 --", false},
    };
    for (const QString& m : BasePrueba::Motores())
        for (const auto& [nombre, caja, texto, guardada] : casos)
            QTest::newRow(qPrintable(m + QStringLiteral(": ") + QLatin1String(nombre)))
                << m << caja << QString::fromUtf8(texto) << guardada;
}

void TstConfiabilidad::textoEnCajas() {
    QFETCH(QString, motor);
    QFETCH(int, caja);
    QFETCH(QString, texto);
    QFETCH(bool, guardada);
    const QString cuentaRara = QStringLiteral("1.1.2.02.9'; --");
    const QString nombreRaro = QStringLiteral("O'HIGGINS; /* SA */ --");
    const QString usuarioRaro = QStringLiteral("O'NEIL;--");
    static QHash<QString, QString> bases;
    if (!bases.contains(motor)) {
        bases.insert(motor, nuevaBase(motor));
        BasePrueba::Conectar(ConexionPrincipal(), bases[motor]);
        QString s =
            QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, TITULO, TipoVista, Limite_Credito, "
                           "Dada_De_Baja) VALUES (%1, %2, 0, 'CB', 20000, 0)")
                .arg(DB_Dll::SQLValue(cuentaRara, TipoLiteral::Texto).toString(),
                     DB_Dll::SQLValue(nombreRaro, TipoLiteral::Texto).toString());
        qint32 n = 0;
        ConexionPrincipal().EjecutaConsultaSQL(s, n);
        QCOMPARE(n, 1);
    }
    BasePrueba::Conectar(ConexionPrincipal(), bases[motor]);
    DB_Dll& c = ConexionPrincipal();
    // each row starts from a database without the checkbook a previous row saved
    for (const char* s :
         {"DELETE FROM V_MV_ZEDRA_DETALLE WHERE IDBONO = 900", "DELETE FROM V_MV_ZEDRA WHERE IDBONO = 900",
          "DELETE FROM MV_ASIENTOS WHERE TC = 'BONO'", "DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'BONO'",
          "UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 0 WHERE CODIGO = 'BONO'"}) {
        QString q = QString::fromLatin1(s);
        qint32 n = 0;
        c.EjecutaConsultaSQL(q, n);
    }
    TablaConfiguracion().clear();
    SesionActual().UsuarioSesion = usuarioRaro;
    SesionActual().CajaSesion = QStringLiteral("   1");
    SesionActual().UnidadNegocioSesion = QStringLiteral("   1");
    const QStringList antes = huella(c);
    const qint64 cuentas = numero(c, QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS"));

    OperadorGuion op;
    EditorChequera e;
    e.Cargar();
    e.Comando(AccionBarra::Nuevo);
    const QPair<int, QString> cajas[] = {{EditorChequera::cIDBONO, QStringLiteral("900")},
                                         {EditorChequera::cCUENTA, kCuenta},
                                         {EditorChequera::cUNITARIO, QStringLiteral("1")},
                                         {EditorChequera::cTOTAL, QStringLiteral("4")},
                                         {EditorChequera::cDESDE, QStringLiteral("800001")}};
    for (const auto& [k, t] : cajas) {
        e.Texto(k) = t;
        e.CampoValida(k);
        QVERIFY2(!e.lError, qPrintable(e.UltimoMensaje));
    }
    op.mostrados.clear();
    e.Texto(caja) = texto;
    e.CampoValida(caja);
    if (!guardada) {
        QVERIFY2(e.lError, qPrintable(e.Texto(caja)));
        QCOMPARE(op.mostrados.size(), 1);
        QCOMPARE(huella(c), antes);
        QCOMPARE(numero(c, QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), cuentas);
        return;
    }
    QVERIFY2(!e.lError, qPrintable(e.UltimoMensaje));
    QVERIFY2(e.Comando(AccionBarra::Grabar), qPrintable(e.UltimoMensaje));
    QCOMPARE(filas(c, QStringLiteral(
                          "SELECT CUENTA, DESCRIPCIONCUENTA, USUARIO FROM V_MV_ZEDRA WHERE IDBONO = 900")),
             QStringList{texto + u'|' + nombreRaro + u'|' + usuarioRaro});
    // the entry is posted to the checkbook's own account code and names the same user
    QCOMPARE(
        filas(c, QStringLiteral("SELECT Cuenta, USUARIO_LOGEADO FROM MV_ASIENTOS WHERE [Debe-Haber] = 'D' "
                                "AND Detalle LIKE '%Nro 00000900'")),
        QStringList{texto + u'|' + usuarioRaro});
    QCOMPARE(numero(c, QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE WHERE IDBONO = 900")), 4);
}

QTEST_GUILESS_MAIN(TstConfiabilidad)
#include "tst_confiabilidad.moc"
