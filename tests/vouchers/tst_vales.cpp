/*
 * Checks vouchers on each database engine: how a typed or scanned code is read, the status a
 * voucher shows, and its reception and reversal at the counter. It also checks that two counters
 * never both take one voucher, and that annulling a checkbook and taking one of its vouchers never
 * both succeed. Each test seeds its database, either through sembrar or ChequerasPrueba::Preparar
 * or by creating a fresh one, and pins the clock with Reloj::Fijar. cleanup releases the clock
 * after every row so a fixed time never leaks into the next row. The concurrent tests open extra
 * DB_Dll connections inside their own threads and line the threads up with std::barrier.
 */
#include "BasePrueba.h"
#include "ChequerasPrueba.h"
#include "CodigoVale.h"
#include "CreadorBase.h"
#include "DB_Dll.h"
#include "EditorChequera.h"
#include "EstadoVale.h"
#include "OperadorGuion.h"
#include "RecepcionVale.h"
#include "Reloj.h"
#include "ScriptTransaccional.h"
#include "Sesion.h"
#include "TransaccionAcotada.h"
#include "ValesPrueba.h"

#include <QSqlQuery>

#include "Esperas.h"

#include <QTest>
#include <barrier>
#include <thread>

// A voucher's life at the counter on real databases: its status read from the code on it, its
// reception and reversal, two counters taking one voucher at once, and the annulment of a
// checkbook whose vouchers were taken.
namespace {

using ValesPrueba::kHoy;
using ValesPrueba::sembrar;

// Reception options for station CAJA1 with reversal always allowed, so tests that call Revertir do
// not depend on the session user's right; `vencidos` becomes recibirVencidos.
OpcionesRecepcion opciones(const QString& usuario = QStringLiteral("ANA"), bool vencidos = false) {
    OpcionesRecepcion o;
    o.usuario = usuario;
    o.estacion = QStringLiteral("CAJA1");
    o.recibirVencidos = vencidos;
    o.puedeRevertir = true;
    return o;
}

// Parses first; a parsed code is looked up on the main connection and its status text returned,
// otherwise the parse error itself, so a test compares one string whichever way the code ends.
QString estadoDe(const QString& codigo) {
    const LecturaCodigoVale l = LeerCodigoVale(codigo);
    return l.codigo ? ConsultarVale(ConexionPrincipal(), *l.codigo).TextoEstado() : l.error;
}

// A second connection on the session's database (opened in the thread that uses it).
void conectarOtra(DB_Dll& c) {
    // Server, database and password come from the main connection; the user comes from
    // CHEQUERAS_PG_USUARIO on PostgreSQL and is empty on other engines.
    const DB_Dll& principal = ConexionPrincipal();
    const bool pg = principal.motor() == Motor::PostgreSQL;
    BasePrueba::Conectar(c, QStringLiteral("@Server=%1; @DbName=%2; @Usuario=%3; @Password=%4;")
                                .arg(principal.gServidor, principal.gDBName,
                                     pg ? qEnvironmentVariable("CHEQUERAS_PG_USUARIO") : QString(),
                                     principal.gUserPassWord));
}

// Waits, a bounded number of checks, until some session of the PostgreSQL server waits for a row lock
// another holds; false on SQLite, where a writer waits for the other's whole transaction instead.
bool esperarBloqueo(DB_Dll& c) {
    if (c.motor() != Motor::PostgreSQL) return false;
    QSqlQuery q(c.Base());
    // Polls at most kChequeosDeEspera times, sleeping 10 ms between checks; any ungranted lock on
    // the server counts, whichever session it belongs to. The callers ignore the result, so this
    // mainly delays a commit until the other side is blocked, or until the bound runs out.
    for (int k = 0; k < kChequeosDeEspera; ++k) {
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")) && q.next() &&
            q.value(0).toInt() > 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}

// One string per reception row of the voucher, in ID order, with fields joined by '|'. For example
// "ANA|CAJA1|10/12/2026|0|-" is user, station, date as dd/mm/yyyy (style 103), reverted flag, and
// the reverting user, or '-' while it is NULL.
QStringList recepciones(qint64 numero) {
    return ChequerasPrueba::Filas(
        QStringLiteral("SELECT USUARIO, ESTACION, CONVERT(NVARCHAR(10), FECHARECEPCION, 103), REVERTIDO, "
                       "ISNULL(REVERTIDOPOR, '-') FROM V_MV_ZEDRA_RECEPCION WHERE NUMERO = %1 ORDER BY ID")
            .arg(numero));
}

// The editor on checkbook `numero`, the operator's confirmation of the annulment queued; false
// when the checkbook did not load for a change.
bool abrirParaAnular(EditorChequera& e, OperadorGuion& op, const QString& numero) {
    // Validating the number field loads that checkbook. The shown messages are cleared so later
    // checks read only what the annulment shows, and a Yes is queued to answer its confirmation.
    // lEsModificacion is true only when an existing checkbook was loaded.
    e.Cargar();
    e.Texto(EditorChequera::cIDBONO) = numero;
    e.CampoValida(EditorChequera::cIDBONO);
    op.mostrados.clear();
    op.respuestas.enqueue(Msg::Yes);
    return e.lEsModificacion;
}

} // namespace

class TstVales : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after every data row, so a clock fixed by one row never reaches the next.
    void cleanup() { Reloj::Liberar(); }
    void codigo_data();
    void codigo();
    void estado_data();
    void estado();
    // One row per database engine; the test fetches it as "motor".
    void campos_data() { BasePrueba::FilasPorMotor(); }
    void campos();
    void recepcion_data();
    void recepcion();
    void reversion_data() { BasePrueba::FilasPorMotor(); }
    void reversion();
    void dosMostradores_data() { BasePrueba::FilasPorMotor(); }
    void dosMostradores();
    void demoMuestraCadaEstado_data() { BasePrueba::FilasPorMotor(); }
    void demoMuestraCadaEstado();
    void anulacionConRecibidos_data() { BasePrueba::FilasPorMotor(); }
    void anulacionConRecibidos();
    void anulacionContraRecepcion_data();
    void anulacionContraRecepcion();
    void cleanupTestCase() { BasePrueba::Limpiar(); }
};

// `uso` is the expected LecturaCodigoVale::uso flag: true for the rows refused for their form
// (letters, a quote, blanks only, 14 digits), false for the accepted ones and for the wrong check
// digit.
void TstVales::codigo_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint64>("numero"); // 0: refused
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("uso");
    const QString ean = Ean13DeVale(9231);
    // Same first twelve digits as a valid EAN-13, with the last digit raised by one mod 10, so the
    // check digit is always wrong; a final 9 becomes 0.
    const QString mal = ean.left(12) + QString::number((ean.right(1).toInt() + 1) % 10);
    // The EAN-13, the bare number, the number with leading zeros and blanks, and twelve digits all
    // read as voucher 9231.
    QTest::newRow("EAN-13") << ean << qint64(9231) << "" << false;
    QTest::newRow("número") << "9231" << qint64(9231) << "" << false;
    QTest::newRow("número con ceros y blancos") << " 00009231 " << qint64(9231) << "" << false;
    QTest::newRow("doce dígitos") << "000000009231" << qint64(9231) << "" << false;
    QTest::newRow("dígito verificador errado")
        << mal << qint64(0) << "Código EAN-13 inválido: el dígito verificador debe ser " + ean.right(1)
        << false;
    QTest::newRow("letras") << "92A1" << qint64(0) << "El código del vale lleva sólo dígitos" << true;
    QTest::newRow("comilla") << "1' OR '1'='1" << qint64(0) << "El código del vale lleva sólo dígitos"
                             << true;
    QTest::newRow("vacío") << "  " << qint64(0) << "Falta el código del vale." << true;
    // Appending one digit to the 13-digit code gives 14; only the part of the message naming that
    // count is matched.
    QTest::newRow("catorce dígitos") << ean + u'0' << qint64(0) << "tiene 14 dígitos" << true;
}

void TstVales::codigo() {
    QFETCH(QString, texto);
    QFETCH(qint64, numero);
    QFETCH(QString, error);
    QFETCH(bool, uso);
    const LecturaCodigoVale l = LeerCodigoVale(texto);
    QCOMPARE(l.codigo ? l.codigo->numero : 0, numero);
    // An empty expected error requires no error at all; otherwise the expected text may open the
    // message or sit inside it.
    QVERIFY2(error.isEmpty() ? l.error.isEmpty() : l.error.startsWith(error) || l.error.contains(error),
             qPrintable(l.error));
    QCOMPARE(l.uso, uso);
}

void TstVales::estado_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<QString>("estado");
    struct Caso {
        const char* nombre;
        QString codigo;
        QDate hoy;
        const char* estado;
    };
    // These rest on the seeded data. 9233 is valid on its expiry day and expired the next, so
    // expiry is inclusive. 9232 still reads as received five days later, so a reception outranks
    // expiry. 9601, with no expiry, is valid three years on. From the messages, kHoy is
    // 13/12/2026.
    const Caso casos[] = {
        {"vigente por EAN-13", Ean13DeVale(9231), kHoy, "vigente"},
        {"vigente por número", QStringLiteral("9231"), kHoy, "vigente"},
        {"vigente el día que vence", QStringLiteral("9233"), kHoy, "vigente"},
        {"vencido al día siguiente", QStringLiteral("9233"), kHoy.addDays(1), "vencido"},
        {"recibido", Ean13DeVale(9232), kHoy, "recibido 10/12/2026 ANA"},
        {"recibido y vencido", QStringLiteral("9232"), kHoy.addDays(5), "recibido 10/12/2026 ANA"},
        {"no impreso", QStringLiteral("9301"), kHoy, "no impreso"},
        {"anulado", Ean13DeVale(9401), kHoy, "anulado"},
        {"vencido", QStringLiteral("9501"), kHoy, "vencido"},
        {"sin vencimiento", QStringLiteral("9601"), kHoy.addYears(3), "vigente"},
        {"impreso el vale, no la chequera", QStringLiteral("9701"), kHoy, "vigente"},
        {"inexistente", Ean13DeVale(777), kHoy, "inexistente"},
        {"sin código de barras guardado", Ean13DeVale(9234), kHoy, "vigente"},
    };
    // Every case on every engine, each row named "engine case".
    for (const QString& m : BasePrueba::Motores())
        for (const Caso& c : casos)
            QTest::addRow("%s %s", qPrintable(m), c.nombre)
                << m << c.codigo << c.hoy << QString::fromUtf8(c.estado);
}

void TstVales::estado() {
    QFETCH(QString, motor);
    QFETCH(QString, codigo);
    QFETCH(QDate, hoy);
    QFETCH(QString, estado);
    sembrar(motor);
    // Clears the stored barcode of 9234, so the "sin código de barras guardado" row shows a lookup
    // by EAN-13 still finds a voucher that has none stored.
    ChequerasPrueba::Ejecutar(
        QStringLiteral("UPDATE V_MV_ZEDRA_DETALLE SET EAN13 = NULL WHERE NUMERO = 9234"));
    // 23:59 is the last minute of the day, so a voucher that expires that day must still be valid
    // at that time.
    Reloj::Fijar(QDateTime(hoy, QTime(23, 59)));
    QCOMPARE(estadoDe(codigo), estado);
}

// What the counter shows of a voucher, field by field; an unknown one shows only its code.
void TstVales::campos() {
    QFETCH(QString, motor);
    sembrar(motor);
    // Builds the code directly, without parsing; the second member is left empty.
    const EstadoVale e = ConsultarVale(ConexionPrincipal(), CodigoVale{9233, QString()});
    // The order is part of the contract; index 6, "Vence", is read by position below.
    const QList<QPair<QString, QString>> esperado{
        {"Vale", "00009233"},     {"EAN13", Ean13DeVale(9233)},
        {"Chequera", "00000412"}, {"Cuenta", "1.1.2.01.0002 CLIENTE DE PRUEBA"},
        {"Valor", "25.50"},       {"Emitido", "01/12/2026"},
        {"Vence", "13/12/2026"},  {"Impreso", "Sí"},
        {"Estado", "vigente"}};
    QCOMPARE(e.Campos(), esperado);
    QVERIFY(e.SePuedeRecibir());
    const EstadoVale sinVencimiento = ConsultarVale(ConexionPrincipal(), CodigoVale{9601, QString()});
    QCOMPARE(sinVencimiento.Campos().value(6), qMakePair(QStringLiteral("Vence"), QString()));
    // 777 does not exist: only three fields are shown, the second being the EAN-13 computed from
    // the number.
    const EstadoVale nada = ConsultarVale(ConexionPrincipal(), CodigoVale{777, QString()});
    QCOMPARE(nada.Campos().size(), 3);
    QCOMPARE(nada.Campos().value(1).second, Ean13DeVale(777));
    QVERIFY(!nada.SePuedeRecibir());
}

void TstVales::recepcion_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("vencidos");    // BONOSRecibirVencidos
    QTest::addColumn<QDate>("fecha");      // --fecha; invalid: today
    QTest::addColumn<QString>("mensaje");  // empty: taken
    QTest::addColumn<QString>("recibido"); // FECHARECEPCION after it, dd/mm/yyyy or "-"
    struct Caso {
        const char* nombre;
        QString codigo;
        bool vencidos;
        QDate fecha;
        QString mensaje;
        const char* recibido;
    };
    // "vencido recibido el día que vencía" passes although 9501 expired on 01/12/2026: expiry is
    // judged against the reception date given, not today. "fecha futura" is kHoy plus one day,
    // 14/12/2026.
    const Caso casos[] = {
        {"vigente", Ean13DeVale(9231), false, {}, {}, "13/12/2026"},
        {"vigente con fecha", QStringLiteral("9231"), false, QDate(2026, 12, 12), {}, "12/12/2026"},
        {"ya recibido",
         QStringLiteral("9232"),
         false,
         {},
         "El vale 00009232 ya fue recibido el 10/12/2026 por ANA.",
         "10/12/2026"},
        {"anulado",
         QStringLiteral("9401"),
         false,
         {},
         "El vale 00009401 está anulado: no se puede recibir.",
         "-"},
        {"no impreso",
         QStringLiteral("9301"),
         false,
         {},
         "El vale 00009301 no fue impreso: no se puede recibir hasta que se imprima su chequera.",
         "-"},
        {"vencido",
         QStringLiteral("9501"),
         false,
         {},
         "El vale 00009501 venció el 01/12/2026: no se puede recibir.",
         "-"},
        {"vencido con el ajuste", QStringLiteral("9501"), true, {}, {}, "13/12/2026"},
        {"vencido recibido el día que vencía",
         QStringLiteral("9501"),
         false,
         QDate(2026, 12, 1),
         {},
         "01/12/2026"},
        {"fecha futura", QStringLiteral("9231"), false, kHoy.addDays(1),
         "La fecha de recepción 14/12/2026 es posterior a hoy.", "-"},
        {"fecha anterior a la emisión", QStringLiteral("9231"), false, QDate(2026, 11, 30),
         "La fecha de recepción 30/11/2026 es anterior a la emisión del vale 00009231 (01/12/2026).", "-"},
        {"inexistente",
         QStringLiteral("777"),
         false,
         {},
         "No existe el vale 00000777 (código 0000000007771).",
         "-"},
        {"dígito verificador errado",
         Ean13DeVale(9231).left(12) + u'0',
         false,
         {},
         "Código EAN-13 inválido: el dígito verificador debe ser " + Ean13DeVale(9231).right(1),
         "-"},
    };
    // Cross product of engines and cases, as in estado_data.
    for (const QString& m : BasePrueba::Motores())
        for (const Caso& c : casos)
            QTest::addRow("%s %s", qPrintable(m), c.nombre)
                << m << c.codigo << c.vencidos << c.fecha << c.mensaje << QString::fromUtf8(c.recibido);
}

// Each refusal leaves the voucher and the reception rows as they were; a reception writes both.
void TstVales::recepcion() {
    QFETCH(QString, motor);
    QFETCH(QString, codigo);
    QFETCH(bool, vencidos);
    QFETCH(QDate, fecha);
    QFETCH(QString, mensaje);
    QFETCH(QString, recibido);
    sembrar(motor);
    const LecturaCodigoVale l = LeerCodigoVale(codigo);
    // A code that does not parse (the wrong check digit row) falls back to 9231, whose code it
    // garbles, so the row checks that this voucher stayed untaken.
    const qint64 numero = l.codigo ? l.codigo->numero : 9231;
    // Snapshot of the reception rows, compared afterwards to prove a refusal wrote nothing.
    const QStringList antes = recepciones(numero);
    // An invalid date means no date passed, and Recibir takes today.
    const ResultadoRecepcion r =
        RecepcionVale::Recibir(ConexionPrincipal(), codigo, opciones(QStringLiteral("ANA"), vencidos),
                               fecha.isValid() ? std::optional(fecha) : std::nullopt);
    // On success the message is built from NumeroVale, which pads to eight digits (00009231), and
    // the expected reception date.
    QCOMPARE(r.mensaje,
             mensaje.isEmpty()
                 ? QStringLiteral("Vale %1 recibido el %2 por ANA.").arg(NumeroVale(numero), recibido)
                 : mensaje);
    QCOMPARE(r.hecho, mensaje.isEmpty());
    QCOMPARE(r.uso, false);
    // ISNULL covers an untaken voucher; value(0, "-") covers a voucher with no row at all, such as
    // 777.
    QCOMPARE(ChequerasPrueba::Columna(
                 QStringLiteral("SELECT ISNULL(CONVERT(NVARCHAR(10), FECHARECEPCION, 103), '-') FROM "
                                "V_MV_ZEDRA_DETALLE WHERE NUMERO = %1")
                     .arg(numero))
                 .value(0, QStringLiteral("-")),
             recibido);
    if (r.hecho) {
        // Exactly one row appended, not reverted and with no reverting user.
        QCOMPARE(recepciones(numero), antes + QStringList{"ANA|CAJA1|" + recibido + "|0|-"});
        QVERIFY(r.estado.TextoEstado().startsWith(QStringLiteral("recibido ") + recibido));
    } else {
        QCOMPARE(recepciones(numero), antes);
    }
}

// A reversal needs the right, keeps the reception row marked, and the voucher can be taken again.
void TstVales::reversion() {
    QFETCH(QString, motor);
    OperadorGuion op;
    sembrar(motor);
    // the right is the user's AnulaBonos, as the database holds it
    SesionActual().UsuarioSesion = QStringLiteral("JPEREZ");
    // DeLaSesion reads the right from the user's AnulaBonos in the database; this user lacks it.
    const OpcionesRecepcion jperez = OpcionesRecepcion::DeLaSesion();
    QVERIFY(!jperez.puedeRevertir);
    QCOMPARE(jperez.usuario, QStringLiteral("JPEREZ"));
    SesionActual().UsuarioSesion = QStringLiteral("ANA");
    const OpcionesRecepcion ana = OpcionesRecepcion::DeLaSesion();
    QVERIFY(ana.puedeRevertir);
    QVERIFY(!ana.recibirVencidos);

    // The refusal leaves the voucher received.
    ResultadoRecepcion r = RecepcionVale::Revertir(ConexionPrincipal(), QStringLiteral("9232"), jperez);
    QVERIFY(!r.hecho);
    QCOMPARE(r.mensaje,
             QStringLiteral("El usuario JPEREZ no tiene permiso para revertir la recepción de vales."));
    QCOMPARE(estadoDe(QStringLiteral("9232")), QStringLiteral("recibido 10/12/2026 ANA"));

    // Pins 11:00 so the stored reversal time can be checked below.
    Reloj::Fijar(QDateTime(kHoy, QTime(11, 0)));
    r = RecepcionVale::Revertir(ConexionPrincipal(), Ean13DeVale(9232), ana);
    QVERIFY2(r.hecho, qPrintable(r.mensaje));
    QCOMPARE(r.mensaje, QStringLiteral("Se revirtió la recepción del vale 00009232 del 10/12/2026."));
    QCOMPARE(r.estado.TextoEstado(), QStringLiteral("vigente"));
    // The reception row stays, flagged reverted by the reverting user, instead of being deleted.
    QCOMPARE(recepciones(9232), QStringList{"ANA|CAJA1|10/12/2026|1|ANA"});
    const QString revertida =
        ChequerasPrueba::Columna(QStringLiteral("SELECT CONVERT(NVARCHAR(20), FECHAREVERSION, 103) + "
                                                "' ' + CONVERT(NVARCHAR(8), FECHAREVERSION, 108) "
                                                "FROM V_MV_ZEDRA_RECEPCION WHERE NUMERO = 9232"))
            .value(0);
    // Only the prefix is compared, since how the time is rendered may vary past the minutes.
    QVERIFY2(revertida.startsWith(QStringLiteral("13/12/2026 11:00")), qPrintable(revertida));

    // nothing left to undo; then taken again by another user: the history holds both
    r = RecepcionVale::Revertir(ConexionPrincipal(), QStringLiteral("9232"), ana);
    QCOMPARE(r.mensaje, QStringLiteral("El vale 00009232 no está recibido: no hay recepción que revertir."));
    r = RecepcionVale::Recibir(ConexionPrincipal(), QStringLiteral("9232"),
                               opciones(QStringLiteral("JPEREZ")));
    QVERIFY2(r.hecho, qPrintable(r.mensaje));
    // A new reception appends a second row after the reverted one, in ID order.
    QCOMPARE(recepciones(9232), (QStringList{"ANA|CAJA1|10/12/2026|1|ANA", "JPEREZ|CAJA1|13/12/2026|0|-"}));
    QCOMPARE(estadoDe(QStringLiteral("9232")), QStringLiteral("recibido 13/12/2026 JPEREZ"));
    // Refusals and successes come back in the result; nothing was shown to the operator.
    QVERIFY(op.mostrados.isEmpty());
}

// Two counters on their own connections take the same vouchers at the same moment: each voucher
// is taken once, and the counter that lost is told who took it.
void TstVales::dosMostradores() {
    QFETCH(QString, motor);
    // A fresh database rather than the seeded one, so checkbook 500 and its twelve vouchers are
    // the only data in play.
    const QString parametros = BasePrueba::NuevaBase(motor);
    BasePrueba::Conectar(ConexionPrincipal(), parametros);
    CreadorBase::Crear(ConexionPrincipal(), true);
    constexpr int kVales = 12; // rounds: each one starts both counters together
    // Checkbook 500, printed and not annulled, with vouchers 1 to 12 each carrying its EAN-13.
    ChequerasPrueba::Ejecutar(
        QStringLiteral("INSERT INTO V_MV_ZEDRA (IDBONO, IDTIPOBONO, CUENTA, DESDE, HASTA, UNITARIO, TOTAL, "
                       "FECHACARGA, ANULADO, "
                       "IMPRESO) VALUES (500, '   1', '1.1.2.01.0002', 1, 12, 10, 120, '01/12/2026', 0, 1)"));
    for (int v = 1; v <= kVales; ++v)
        ChequerasPrueba::Ejecutar(
            QStringLiteral("INSERT INTO V_MV_ZEDRA_DETALLE (IDBONO, IDTIPOBONO, NUMERO, IMPRESO, "
                           "EAN13) VALUES (500, '   1', %1, 0, '%2')")
                .arg(v)
                .arg(Ean13DeVale(v)));
    // Both counters take vouchers on 13/12/2026, the date the loser's message must name.
    Reloj::Fijar(QDateTime(kHoy, QTime(12, 0)));

    // Both threads must reach the barrier before each voucher, so the two attempts on each voucher
    // start together.
    std::barrier juntos(2);
    // Each thread appends only to its own list, and the lists are read only after join.
    QList<ResultadoRecepcion> resultados[2];
    auto mostrador = [&](int i) {
        // The connection is opened inside the thread that uses it, as conectarOtra's comment
        // requires.
        DB_Dll c;
        BasePrueba::Conectar(c, parametros);
        OpcionesRecepcion o = opciones(i == 0 ? QStringLiteral("ANA") : QStringLiteral("JPEREZ"));
        for (int v = 1; v <= kVales; ++v) {
            juntos.arrive_and_wait();
            try {
                resultados[i] << RecepcionVale::Recibir(c, Ean13DeVale(v), o);
            } catch (const ErrorVB& e) {
                ResultadoRecepcion r;
                r.mensaje = QStringLiteral("error ") + e.Description;
                resultados[i] << r;
            }
        }
        c.Cerrar();
    };
    // Counter 1 runs in a new thread and counter 0 in the test's own thread; join comes before any
    // result is read.
    std::thread otro(mostrador, 1);
    mostrador(0);
    otro.join();

    for (int v = 1; v <= kVales; ++v) {
        const ResultadoRecepcion& a = resultados[0][v - 1];
        const ResultadoRecepcion& b = resultados[1][v - 1];
        // Exactly one side took each voucher; an error counts as not taken and then fails the
        // message check below.
        QVERIFY2(a.hecho != b.hecho, qPrintable(a.mensaje + u'/' + b.mensaje));
        const ResultadoRecepcion& perdio = a.hecho ? b : a;
        const QString ganador = a.hecho ? QStringLiteral("ANA") : QStringLiteral("JPEREZ");
        QCOMPARE(
            perdio.mensaje,
            QStringLiteral("El vale %1 ya fue recibido el 13/12/2026 por %2.").arg(NumeroVale(v), ganador));
        // A single reception row, belonging to the winner.
        QCOMPARE(recepciones(v).size(), 1);
        QVERIFY(recepciones(v).value(0).startsWith(ganador + u'|'));
    }
}

// A fresh demo database has a voucher of every status, and its received ones have their reception rows.
void TstVales::demoMuestraCadaEstado() {
    QFETCH(QString, motor);
    // A fresh database; the third argument of Crear loads the demo data this test inspects.
    BasePrueba::Conectar(ConexionPrincipal(), BasePrueba::NuevaBase(motor));
    CreadorBase::Crear(ConexionPrincipal(), true, true);
    // Each case picks the lowest voucher number matching its condition.
    const QString vale =
        QStringLiteral("SELECT MIN(D.NUMERO) FROM V_MV_ZEDRA_DETALLE D INNER JOIN V_MV_ZEDRA C ON "
                       "C.IDBONO = D.IDBONO WHERE ");
    const QPair<const char*, QString> casos[] = {
        {"vigente", vale + "C.IMPRESO = 1 AND C.ANULADO = 0 AND D.FECHARECEPCION IS NULL AND C.FECHACARGA = "
                           "(SELECT MAX(FECHACARGA) FROM V_MV_ZEDRA WHERE IMPRESO = 1 AND ANULADO = 0)"},
        {"anulado", vale + "C.ANULADO = 1"},
        {"no impreso", vale + "C.IMPRESO = 0"},
        {"vencido", vale + "C.IDBONO = 1"},
        {"recibido", vale + "D.FECHARECEPCION IS NOT NULL"},
    };
    for (const auto& [estado, sentencia] : casos) {
        const qint64 numero = ChequerasPrueba::Columna(sentencia).value(0).toLongLong();
        // MIN over no rows is NULL and reads as 0, failing with the case's name.
        QVERIFY2(numero > 0, estado);
        const QString dado = ConsultarVale(ConexionPrincipal(), CodigoVale{numero, QString()}).TextoEstado();
        QVERIFY2(dado.startsWith(QLatin1String(estado)), qPrintable(dado + u' ' + QString::number(numero)));
    }
    // No received voucher lacks a reception row that is not reverted.
    QCOMPARE(ChequerasPrueba::Columna(
                 QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_DETALLE D WHERE "
                                "D.FECHARECEPCION IS NOT NULL AND NOT EXISTS (SELECT R.ID FROM "
                                "V_MV_ZEDRA_RECEPCION R WHERE R.NUMERO = D.NUMERO AND "
                                "R.REVERTIDO = 0)")),
             QStringList{"0"});
    QVERIFY(ChequerasPrueba::Columna(QStringLiteral("SELECT COUNT(*) FROM V_MV_ZEDRA_RECEPCION"))
                .value(0)
                .toInt() > 10);
}

// A checkbook with vouchers taken at the counter cannot be annulled; the refusal names them.
void TstVales::anulacionConRecibidos() {
    QFETCH(QString, motor);
    OperadorGuion op;
    ChequerasPrueba::Preparar(motor);
    // Emitir returns an empty string on success; marking the checkbook printed is needed because
    // vouchers of an unprinted checkbook are refused.
    QCOMPARE(ChequerasPrueba::Emitir(412, 4, 9231), QString());
    ChequerasPrueba::Ejecutar(QStringLiteral("UPDATE V_MV_ZEDRA SET IMPRESO = 1 WHERE IDBONO = 412"));
    // Taken in the order 9232 then 9231; the refusal below still lists them ascending.
    for (const char* v : {"9232", "9231"})
        QVERIFY(RecepcionVale::Recibir(ConexionPrincipal(), QLatin1String(v), opciones()).hecho);

    EditorChequera e;
    QVERIFY(abrirParaAnular(e, op, QStringLiteral("412")));
    // Borrar returns false when the annulment is refused, and the refusal is the last message
    // shown.
    QVERIFY(!e.Comando(AccionBarra::Borrar));
    QCOMPARE(op.mostrados.back().texto,
             QStringLiteral(
                 "La chequera 00000412 tiene vales recibidos: 00009231, 00009232. No se puede anular."));
    // Neither the checkbook nor any voucher row was flagged annulled.
    QCOMPARE(ChequerasPrueba::Columna(QStringLiteral("SELECT ANULADO FROM V_MV_ZEDRA WHERE IDBONO = 412")),
             QStringList{"0"});
    QCOMPARE(ChequerasPrueba::Columna(QStringLiteral("SELECT DISTINCT ANULADO FROM V_MV_ZEDRA_DETALLE")),
             QStringList{"0"});

    // once the receptions are reversed the checkbook is annulled as any other
    for (const char* v : {"9231", "9232"})
        QVERIFY(RecepcionVale::Revertir(ConexionPrincipal(), QLatin1String(v), opciones()).hecho);
    // Leaves exactly one Yes queued for the second attempt's confirmation.
    op.respuestas.clear();
    op.respuestas.enqueue(Msg::Yes);
    QVERIFY(e.Comando(AccionBarra::Borrar));
    QCOMPARE(ChequerasPrueba::Columna(QStringLiteral("SELECT ANULADO FROM V_MV_ZEDRA WHERE IDBONO = 412")),
             QStringList{"1"});
}

// On each engine, one row holds the reception open first and the other holds the annulment open
// first.
void TstVales::anulacionContraRecepcion_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<bool>("recepcionPrimero");
    for (const QString& m : BasePrueba::Motores()) {
        QTest::newRow(qPrintable(m + QStringLiteral(" recepcion abierta"))) << m << true;
        QTest::newRow(qPrintable(m + QStringLiteral(" anulacion abierta"))) << m << false;
    }
}

// A counter takes a voucher while the checkbook is being annulled at another workstation, each on its
// own connection, one of them holding its transaction open while the other runs. Whichever gets in
// first wins whole: the voucher received and the checkbook not annulled (the annulment refused with
// its message), or the checkbook annulled and the reception refused; never a received voucher annulled.
void TstVales::anulacionContraRecepcion() {
    QFETCH(QString, motor);
    QFETCH(bool, recepcionPrimero);
    OperadorGuion op;
    ChequerasPrueba::Preparar(motor);
    QCOMPARE(ChequerasPrueba::Emitir(412, 4, 9231), QString());
    ChequerasPrueba::Ejecutar(QStringLiteral("UPDATE V_MV_ZEDRA SET IMPRESO = 1 WHERE IDBONO = 412"));

    EditorChequera e;
    QVERIFY(abrirParaAnular(e, op, QStringLiteral("412")));

    // Both sides meet here only once the first side has written and still holds its transaction.
    std::barrier abierta(2);
    ResultadoRecepcion recepcion;
    bool anulada = false;
    if (recepcionPrimero) {
        // the reception's own conditional update, its transaction held until the annulment waits on it
        std::thread mostrador([&] {
            DB_Dll c;
            conectarOtra(c);
            {
                // The update only takes a voucher that is unreceived and not annulled, and n
                // reports the rows changed, so n == 1 means this counter won. The barrier releases
                // the annulment while this write is uncommitted. The commit then waits until the
                // annulment blocks on the row, on PostgreSQL, or until the bound of esperarBloqueo
                // runs out.
                TransaccionAcotada t(c);
                QString s =
                    QStringLiteral("UPDATE V_MV_ZEDRA_DETALLE SET FECHARECEPCION = '13/12/2026' WHERE "
                                   "IDTIPOBONO = '   1' AND NUMERO = 9232 AND FECHARECEPCION IS NULL "
                                   "AND ANULADO = 0");
                qint32 n = 0;
                c.EjecutaConsultaSQL(s, n);
                recepcion.hecho = n == 1;
                abierta.arrive_and_wait();
                esperarBloqueo(c);
                t.Confirmar();
            }
            c.Cerrar();
        });
        abierta.arrive_and_wait();
        // The annulment on the main connection starts after the reception has written, and must
        // end up seeing it.
        anulada = e.Comando(AccionBarra::Borrar);
        mostrador.join();
    } else {
        // the annulment holds its transaction, all written, while a counter tries to take a voucher
        std::thread mostrador;
        // The hook runs while the annulment's transaction is open. It starts the counter, meets it
        // at the barrier, and holds the commit until the counter's attempt blocks on a lock or the
        // bound runs out.
        AntesDeConfirmar = [&] {
            mostrador = std::thread([&] {
                DB_Dll c;
                conectarOtra(c);
                abierta.arrive_and_wait();
                recepcion = RecepcionVale::Recibir(c, QStringLiteral("9232"), opciones());
                c.Cerrar();
            });
            abierta.arrive_and_wait();
            esperarBloqueo(ConexionPrincipal());
        };
        anulada = e.Comando(AccionBarra::Borrar);
        // Cleared so no later annulment runs this hook.
        AntesDeConfirmar = nullptr;
        // The thread exists only if the hook ran; an annulment refused before its commit never
        // starts it.
        if (mostrador.joinable()) mostrador.join();
    }

    const QStringList chequera =
        ChequerasPrueba::Columna(QStringLiteral("SELECT ANULADO FROM V_MV_ZEDRA WHERE IDBONO = 412"));
    // One row "ANULADO|received" for voucher 9232, with received as 0 or 1.
    const QStringList vale = ChequerasPrueba::Filas(QStringLiteral(
        "SELECT ANULADO, CASE WHEN FECHARECEPCION IS NULL THEN 0 ELSE 1 END FROM V_MV_ZEDRA_DETALLE "
        "WHERE NUMERO = 9232"));
    // Exactly one side wins: annulled exactly when the voucher was not received.
    QCOMPARE(anulada, !recepcion.hecho);
    if (recepcion.hecho) {
        // The reception won: the checkbook and all its vouchers stay unannulled, and the refusal
        // names 9232.
        QCOMPARE(chequera, QStringList{"0"});
        QCOMPARE(vale, QStringList{"0|1"});
        QCOMPARE(ChequerasPrueba::Columna(QStringLiteral("SELECT DISTINCT ANULADO FROM V_MV_ZEDRA_DETALLE")),
                 QStringList{"0"});
        QCOMPARE(op.mostrados.back().texto,
                 QStringLiteral("La chequera 00000412 tiene vales recibidos: 00009232. No se puede anular."));
    } else {
        // The annulment won: the voucher is annulled and never received.
        QCOMPARE(chequera, QStringList{"1"});
        QCOMPARE(vale, QStringList{"1|0"});
    }
    // the order the test forces: the transaction held open is the one that gets in first
    QCOMPARE(recepcion.hecho, recepcionPrimero);
}

QTEST_GUILESS_MAIN(TstVales)
#include "tst_vales.moc"
