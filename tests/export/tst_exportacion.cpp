// The spreadsheet export on real databases, read back with a reader that did not
// write the workbook: values, number formats, fills, widths, heading rows, totals,
// nulls, the ID column and columns past the 52nd; how the result is presented; the
// progress banner's logic and the progress bar drawn on a picture box.
#include "BasePrueba.h"
#include "DibujarProgreso.h"
#include "Dll_Display.h"
#include "FechasOperativas.h"
#include "LectorLibro.h"
#include "ModExportarExcel.h"
#include "OperadorGuion.h"
#include "Reloj.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using LectorLibro::Celda;
using LectorLibro::Valor;

namespace {

void Sembrar(DB_Dll& c) {
    QSqlQuery q(c.Base());
    for (const char* s : {
             "CREATE TABLE EXPO (ID INTEGER, CODIGO VARCHAR(20), IMPORTE NUMERIC(12,2), CANTIDAD INTEGER, "
             "FECHA TIMESTAMP, NOTA VARCHAR(900), FhUltimoCosto TIMESTAMP)",
             "INSERT INTO EXPO VALUES (1, '00123', 1234.5, 7, '2024-07-15 00:00:00', '  hola  ', "
             "'2024-03-02 10:30:00')",
             "INSERT INTO EXPO VALUES (2, 'ABC', 0, NULL, '2024-07-16 08:05:09', NULL, NULL)",
             "INSERT INTO EXPO VALUES (3, '15/07/2024', -10.25, 0, NULL, 'x', '2024-03-05 00:00:00')",
         })
        QVERIFY2(q.exec(QString::fromLatin1(s)), qPrintable(q.lastError().text()));
}

// The banner as the tests see it: what it was told, and a cancel button they can press.
struct Cartel {
    int cargados = 0;
    bool abierto = false;
    QString titulo;
    bool cancelarVisible = false;
    QStringList lineas{QString(), QString(), QString()};
    QString boton = Dll_Display::kCancelar;
    int repintadas = 0;
};
Cartel& cartel() {
    static Cartel c;
    return c;
}
class VistaPrueba : public VistaCartel {
public:
    VistaPrueba() {
        ++cartel().cargados;
        cartel().boton = Dll_Display::kCancelar;
    }
    void FijarTitulo(const QString& t) override { cartel().titulo = t; }
    void MostrarCancelar(bool v) override { cartel().cancelarVisible = v; }
    void Mostrar() override { cartel().abierto = true; }
    void FijarLinea(int i, const QString& t) override { cartel().lineas[i] = t; }
    void Repintar() override { ++cartel().repintadas; }
    QString TextoCancelar() const override { return cartel().boton; }
    void Cerrar() override { cartel().abierto = false; }
};

// A picture box of the tests' own.
class CajaPrueba : public CajaImagen {
public:
    QImage imagen{200, 20, QImage::Format_RGB32};
    int refrescos = 0;
    QImage& Imagen() override { return imagen; }
    void Refrescar() override { ++refrescos; }
};

bool Vacia(const QJsonValue& v) {
    return v.isNull() || v.isUndefined();
}

// The width the sheet stores for a width in characters (default font, 7-pixel digits).
double AnchoGuardado(double caracteres) {
    return (std::floor(caracteres * 7 + 0.5) + 5) / 7;
}

struct Apertura {
    QString ruta;
    bool vistaPrevia = false;
    int veces = 0;
};

} // namespace

class TstExportacion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void letraColumna_data();
    void letraColumna();
    void libroCompleto_data();
    void libroCompleto();
    void anchosYColumnasPasadaLaAZ_data() { BasePrueba::FilasPorMotor(); }
    void anchosYColumnasPasadaLaAZ();
    void sinRegistros_data() { BasePrueba::FilasPorMotor(); }
    void sinRegistros();
    void presentacion_data();
    void presentacion();
    void exportarLista_data();
    void exportarLista();
    void cartelLineasYCancelacion();
    void animacion();
    void dibujarProgreso();

private:
    void abrir(const QString& motor);
    QTemporaryDir carpeta_;
    Apertura apertura_;
    QString abierta_;
};

void TstExportacion::initTestCase() {
    QVERIFY2(!LectorLibro::Interprete().isEmpty(), "python3-openpyxl is needed to read the workbooks back");
    Dll_Display::FijarFabrica([] { return std::make_unique<VistaPrueba>(); });
    ModExportarExcel::FijarAbridor([this](const QString& ruta, bool vistaPrevia) {
        apertura_.ruta = ruta;
        apertura_.vistaPrevia = vistaPrevia;
        ++apertura_.veces;
        return true;
    });
}

void TstExportacion::init() {
    apertura_ = Apertura();
    cartel() = Cartel();
}

void TstExportacion::cleanupTestCase() {
    ConexionPrincipal().Cerrar();
    BasePrueba::Limpiar();
}

void TstExportacion::abrir(const QString& motor) {
    if (abierta_ == motor) return;
    BasePrueba::Abrir(ConexionPrincipal(), motor, false, false);
    Sembrar(ConexionPrincipal());
    abierta_ = motor;
}

void TstExportacion::letraColumna_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("letras");
    QTest::newRow("primera") << 0 << "A";
    QTest::newRow("Z") << 25 << "Z";
    QTest::newRow("AA") << 26 << "AA";
    QTest::newRow("AZ") << 51 << "AZ";
    QTest::newRow("pasada la AZ") << 52 << "BA";
    QTest::newRow("ZZ") << 701 << "ZZ";
    QTest::newRow("AAA") << 702 << "AAA";
    QTest::newRow("ultima de la hoja") << 16383 << "XFD";
    QTest::newRow("fuera de la hoja") << 16384 << "";
    QTest::newRow("negativa") << -1 << "";
}

void TstExportacion::letraColumna() {
    QFETCH(int, indice);
    QFETCH(QString, letras);
    QCOMPARE(ModExportarExcel::LetraColumna(indice), letras);
}

void TstExportacion::libroCompleto_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("subtitulo");
    QTest::addColumn<int>("h");
    for (const QString& m : BasePrueba::Motores()) {
        QTest::addRow("%s sin titulos", qPrintable(m)) << m << QString() << QString() << 1;
        QTest::addRow("%s con titulo", qPrintable(m)) << m << QStringLiteral("Listado") << QString() << 2;
        QTest::addRow("%s con titulo y subtitulo", qPrintable(m))
            << m << QStringLiteral("Listado") << QStringLiteral("Sub") << 3;
    }
}

// Every cell rule, the heading rows, the header, the shading and the totals.
void TstExportacion::libroCompleto() {
    QFETCH(QString, motor);
    QFETCH(QString, titulo);
    QFETCH(QString, subtitulo);
    QFETCH(int, h);
    abrir(motor);
    const QString ruta = carpeta_.filePath(QStringLiteral("completo.xlsx"));
    {
        // an old workbook of that name is replaced
        QFile viejo(ruta);
        QVERIFY(viejo.open(QIODevice::WriteOnly));
        viejo.write("viejo");
    }
    const ModExportarExcel::Resultado r = ModExportarExcel::ExportarConsulta(
        QStringLiteral(
            "SELECT ID, CODIGO, IMPORTE, CANTIDAD, FECHA, NOTA, FhUltimoCosto FROM EXPO ORDER BY ID"),
        false, titulo, subtitulo, ruta, nullptr, QStringLiteral("IMPORTE,CANTIDAD,NOEXISTE"));
    QVERIFY(r.presentado);
    QCOMPARE(r.registros, qint64(3));
    QCOMPARE(apertura_.veces, 0);
    QString error;
    const QJsonObject libro = LectorLibro::Leer(ruta, &error);
    QVERIFY2(!libro.isEmpty(), qPrintable(error));
    auto ref = [](const char* col, int fila) { return QString::fromLatin1(col) + QString::number(fila); };

    // heading rows: red and bold; the server's day and month over the last column
    if (!titulo.isEmpty()) {
        QCOMPARE(Valor(libro, "B1").toString(), titulo);
        QCOMPARE(Celda(libro, "B1")["color"].toString(), QStringLiteral("FF0000"));
        QVERIFY(Celda(libro, "B1")["bold"].toBool());
        QCOMPARE(Valor(libro, "G1").toString(), FechaServidor().toString(QStringLiteral("dd/MM")));
    }
    if (!subtitulo.isEmpty()) {
        QCOMPARE(Valor(libro, ref("A", 2)).toString(), subtitulo);
        QCOMPARE(Celda(libro, ref("A", 2))["color"].toString(), QStringLiteral("FF0000"));
    }
    // the header, the ID field included, lines up with its data
    const QStringList nombres{"ID", "CODIGO", "IMPORTE", "CANTIDAD", "FECHA", "NOTA", "FhUltimoCosto"};
    const char* columnas[] = {"A", "B", "C", "D", "E", "F", "G"};
    for (int i = 0; i < nombres.size(); ++i) {
        const QJsonObject c = Celda(libro, ref(columnas[i], h));
        QCOMPARE(c["v"].toString(), nombres[i]);
        QCOMPARE(c["fill"].toString(), QStringLiteral("0000FF"));
        QCOMPARE(c["color"].toString(), QStringLiteral("FFFFFF"));
        QVERIFY(c["bold"].toBool());
        QCOMPARE(c["borde"].toString(), QStringLiteral("thin"));
    }
    const int f1 = h + 1, f2 = h + 2, f3 = h + 3;
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(Valor(libro, ref("A", h + i)).toDouble(), double(i));
    // a text that reads as a number other than 0 keeps its text, formatted as text
    QCOMPARE(Valor(libro, ref("B", f1)).toString(), QStringLiteral("00123"));
    QCOMPARE(Celda(libro, ref("B", f1))["fmt"].toString(), QStringLiteral("@"));
    QCOMPARE(Valor(libro, ref("B", f2)).toString(), QStringLiteral("ABC"));
    // a text that reads as a date is a date
    QCOMPARE(Valor(libro, ref("B", f3)).toString(), QStringLiteral("2024-07-15T00:00:00"));
    QCOMPARE(Celda(libro, ref("B", f3))["fmt"].toString(), QStringLiteral("dd/mm/yyyy"));
    // amounts
    QCOMPARE(Valor(libro, ref("C", f1)).toDouble(), 1234.5);
    QCOMPARE(Celda(libro, ref("C", f1))["fmt"].toString(), QStringLiteral("#,##0.00"));
    QCOMPARE(Valor(libro, ref("C", f2)).toDouble(), 0.0);
    QCOMPARE(Valor(libro, ref("C", f3)).toDouble(), -10.25);
    // integers; a null is an empty cell
    QCOMPARE(Valor(libro, ref("D", f1)).toDouble(), 7.0);
    QCOMPARE(Celda(libro, ref("D", f1))["fmt"].toString(), QStringLiteral("General"));
    QVERIFY(Vacia(Valor(libro, ref("D", f2))));
    QCOMPARE(Valor(libro, ref("D", f3)).toDouble(), 0.0);
    // a date without a time part is a date; with one, the time only
    QCOMPARE(Valor(libro, ref("E", f1)).toString(), QStringLiteral("2024-07-15T00:00:00"));
    QCOMPARE(Celda(libro, ref("E", f1))["fmt"].toString(), QStringLiteral("dd/mm/yyyy"));
    QVERIFY2(Valor(libro, ref("E", f2)).toString().endsWith(QStringLiteral("08:05:09")),
             qPrintable(Valor(libro, ref("E", f2)).toString()));
    QCOMPARE(Celda(libro, ref("E", f2))["fmt"].toString(), QStringLiteral("hh:mm:ss"));
    QVERIFY(Vacia(Valor(libro, ref("E", f3))));
    // texts are trimmed
    QCOMPARE(Valor(libro, ref("F", f1)).toString(), QStringLiteral("hola"));
    QVERIFY(Vacia(Valor(libro, ref("F", f2))));
    // FhUltimoCosto is always a date, its time part notwithstanding
    QCOMPARE(Valor(libro, ref("G", f1)).toString(), QStringLiteral("2024-03-02T00:00:00"));
    QCOMPARE(Celda(libro, ref("G", f1))["fmt"].toString(), QStringLiteral("dd/mm/yyyy"));
    // odd rows shaded with colour index 15, even rows not; empty cells too
    for (int fila = f1; fila <= f3; ++fila)
        for (const char* col : columnas) {
            const QJsonValue relleno = Celda(libro, ref(col, fila))["fill"];
            if (fila % 2 == 1)
                QCOMPARE(relleno.toString(), QStringLiteral("C0C0C0"));
            else
                QVERIFY2(relleno.isNull() || relleno.isUndefined(), qPrintable(ref(col, fila)));
        }
    // totals: bold formulas over the data rows, nothing for a name that is no field
    const int t = h + 4;
    QCOMPARE(Valor(libro, ref("C", t)).toString(), QStringLiteral("=SUM(C%1:C%2)").arg(f1).arg(f3));
    QCOMPARE(Valor(libro, ref("D", t)).toString(), QStringLiteral("=SUM(D%1:D%2)").arg(f1).arg(f3));
    QVERIFY(Celda(libro, ref("C", t))["bold"].toBool());
    QVERIFY(Valor(libro, ref("A", t)).isUndefined());
    QCOMPARE(libro["filas"].toInt(), t);
    // the dates fitted the columns to their contents: NOTA (900 wide) is narrow, FECHA holds a date
    const QJsonObject anchos = libro["anchos"].toObject();
    QVERIFY2(anchos["F"].toDouble() < AnchoGuardado(10), qPrintable(QString::number(anchos["F"].toDouble())));
    QVERIFY(anchos["E"].toDouble() >= AnchoGuardado(10));
}

// Without dates the widths are the fields' sizes (at least 500) / 90; the header is on
// row 1; a total past the 52nd column gets its letters.
void TstExportacion::anchosYColumnasPasadaLaAZ() {
    QFETCH(QString, motor);
    abrir(motor);
    QString sql = QStringLiteral("SELECT ID, NOTA");
    for (int i = 3; i <= 60; ++i)
        sql += QStringLiteral(", ID * %1 AS C%1").arg(i);
    sql += QStringLiteral(" FROM EXPO ORDER BY ID");
    const QString ruta = carpeta_.filePath(QStringLiteral("anchos.xlsx"));
    const ModExportarExcel::Resultado r = ModExportarExcel::ExportarConsulta(
        sql, false, QString(), QString(), ruta, nullptr, QStringLiteral("C60,C53"));
    QVERIFY(r.presentado);
    QString error;
    const QJsonObject libro = LectorLibro::Leer(ruta, &error);
    QVERIFY2(!libro.isEmpty(), qPrintable(error));
    QCOMPARE(Valor(libro, "A1").toString(), QStringLiteral("ID"));
    QCOMPARE(Valor(libro, "A2").toDouble(), 1.0);
    QCOMPARE(Celda(libro, "A3")["fill"].toString(), QStringLiteral("C0C0C0"));
    QVERIFY(Celda(libro, "A2")["fill"].isNull());
    QCOMPARE(Valor(libro, "BH1").toString(), QStringLiteral("C60"));
    QCOMPARE(Valor(libro, "BH4").toDouble(), 180.0);
    QCOMPARE(Valor(libro, "BH5").toString(), QStringLiteral("=SUM(BH2:BH4)"));
    QCOMPARE(Valor(libro, "BA5").toString(), QStringLiteral("=SUM(BA2:BA4)"));
    QCOMPARE(libro["columnas"].toInt(), 60);
    const QJsonObject anchos = libro["anchos"].toObject();
    // the sheet keeps widths in 1/256 of a character
    QVERIFY(std::fabs(anchos["A"].toDouble() - AnchoGuardado(500.0 / 90)) < 0.01);
    QVERIFY(std::fabs(anchos["B"].toDouble() - AnchoGuardado(10)) < 0.01);
    QVERIFY(std::fabs(anchos["BH"].toDouble() - AnchoGuardado(500.0 / 90)) < 0.01);
}

// A query without records writes nothing and shows nothing; the old file is gone.
void TstExportacion::sinRegistros() {
    QFETCH(QString, motor);
    abrir(motor);
    const QString ruta = carpeta_.filePath(QStringLiteral("vacio.xlsx"));
    {
        QFile viejo(ruta);
        QVERIFY(viejo.open(QIODevice::WriteOnly));
    }
    for (bool vistaPrevia : {false, true}) {
        const ModExportarExcel::Resultado r = ModExportarExcel::ExportarConsulta(
            QStringLiteral("SELECT * FROM EXPO WHERE ID > 99"), vistaPrevia, QStringLiteral("T"), QString(),
            ruta, nullptr, QStringLiteral("ID"));
        QVERIFY(!r.presentado);
        QVERIFY(r.archivo.isEmpty());
        QVERIFY(!QFile::exists(ruta));
    }
    // the list's export asks nothing for an empty list (the scripted operator has no file to give)
    OperadorGuion operador;
    const ModExportarExcel::Resultado r =
        ModExportarExcel::ExportarLista(QStringLiteral("SELECT * FROM EXPO WHERE ID > 99"), {});
    QVERIFY(!r.presentado && r.archivo.isEmpty());
    QVERIFY(operador.mostrados.isEmpty());
    QCOMPARE(apertura_.veces, 0);
    QCOMPARE(cartel().cargados, 0);
}

void TstExportacion::presentacion_data() {
    QTest::addColumn<bool>("vistaPrevia");
    QTest::addColumn<bool>("conArchivo");
    QTest::addColumn<bool>("conCaja");
    QTest::addColumn<bool>("abreBien");
    QTest::newRow("vista previa") << true << false << false << true;
    QTest::newRow("escrito y abierto") << false << false << false << true;
    QTest::newRow("guardado") << false << true << false << true;
    QTest::newRow("guardado y abierto") << true << true << false << true;
    QTest::newRow("progreso en una caja") << true << false << true << true;
    QTest::newRow("el programa no abre") << false << false << false << false;
    QTest::newRow("guardado sin programa") << true << true << false << false;
}

// With a file the workbook is saved there, without one it goes to a temporary file; with
// preview or without a file the desktop's program opens it. A temporary workbook no
// program opens is an error; a saved one is named to the operator. The banner shows
// unless a picture box takes the progress.
void TstExportacion::presentacion() {
    QFETCH(bool, vistaPrevia);
    QFETCH(bool, conArchivo);
    QFETCH(bool, conCaja);
    QFETCH(bool, abreBien);
    abrir(QStringLiteral("sqlite"));
    OperadorGuion operador;
    operador.respuestas.enqueue(Msg::Abort);
    if (!abreBien) ModExportarExcel::FijarAbridor([](const QString&, bool) { return false; });
    const QString ruta = conArchivo ? carpeta_.filePath(QStringLiteral("pedido.xlsx")) : QString();
    CajaPrueba caja;
    caja.imagen.fill(Qt::white);
    const ModExportarExcel::Resultado r = ModExportarExcel::ExportarConsulta(
        QStringLiteral("SELECT ID, CODIGO FROM EXPO ORDER BY ID"), vistaPrevia, QString(), QString(), ruta,
        conCaja ? &caja : nullptr, QString());
    if (!abreBien) initTestCase();
    if (!abreBien && !conArchivo) {
        QVERIFY(!r.presentado);
        QCOMPARE(operador.mostrados.size(), 1);
        QVERIFY(operador.mostrados[0].texto.contains(r.archivo));
        return;
    }
    QVERIFY(r.presentado);
    if (abreBien) {
        QVERIFY(operador.mostrados.isEmpty());
    } else {
        QCOMPARE(operador.mostrados.size(), 1);
        QCOMPARE(operador.mostrados[0].estilo, Msg::Information);
        QVERIFY2(operador.mostrados[0].texto.endsWith(QDir::toNativeSeparators(ruta)),
                 qPrintable(operador.mostrados[0].texto));
    }
    if (conArchivo) {
        QCOMPARE(r.archivo, ruta);
        QCOMPARE(apertura_.veces, vistaPrevia && abreBien ? 1 : 0);
        QCOMPARE(apertura_.ruta, vistaPrevia && abreBien ? ruta : QString());
    } else {
        QCOMPARE(apertura_.veces, 1);
        QCOMPARE(apertura_.ruta, r.archivo);
        QCOMPARE(apertura_.vistaPrevia, vistaPrevia);
        QVERIFY(r.archivo.startsWith(QDir::tempPath()));
    }
    QCOMPARE(Valor(LectorLibro::Leer(r.archivo), "B3").toString(), QStringLiteral("ABC"));
    if (conCaja) {
        QCOMPARE(cartel().cargados, 0);
        QVERIFY(caja.refrescos > 0);
    } else {
        QCOMPARE(cartel().cargados, 1);
        QCOMPARE(cartel().titulo, QStringLiteral("Exportando a Excel"));
        QVERIFY(cartel().cancelarVisible);
        QCOMPARE(cartel().lineas[1], QStringLiteral("Espere Por Favor"));
        QCOMPARE(cartel().lineas[2], QStringLiteral("1 de 3"));
        QVERIFY(!cartel().abierto);
    }
    if (r.archivo != ruta) QFile::remove(r.archivo);
}

void TstExportacion::exportarLista_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("elegido"); // empty: the dialog is cancelled
    QTest::addColumn<bool>("abreBien");
    for (const QString& m : BasePrueba::Motores()) {
        QTest::addRow("%s nombre sin extension", qPrintable(m)) << m << QStringLiteral("lista") << true;
        QTest::addRow("%s cancelado", qPrintable(m)) << m << QString() << true;
        QTest::addRow("%s sin programa de planillas", qPrintable(m))
            << m << QStringLiteral("otra.XLSX") << false;
    }
}

// The list's export: the save dialog proposes today's name, the workbook holds the columns
// asked for under their headers, and is opened or named to the operator.
void TstExportacion::exportarLista() {
    QFETCH(QString, motor);
    QFETCH(QString, elegido);
    QFETCH(bool, abreBien);
    abrir(motor);
    Reloj::Fijar(QDateTime(QDate(2024, 7, 5), QTime(23, 59)));
    OperadorGuion operador;
    const QString ruta = elegido.isEmpty() ? QString() : carpeta_.filePath(elegido);
    operador.archivos.enqueue(ruta.isEmpty() ? std::nullopt : std::optional<QString>(ruta));
    if (!abreBien) ModExportarExcel::FijarAbridor([](const QString&, bool) { return false; });
    const ModExportarExcel::Resultado r = ModExportarExcel::ExportarLista(
        QStringLiteral("SELECT ID, CODIGO AS [Codigo Cliente], IMPORTE FROM EXPO ORDER BY ID"),
        {QStringLiteral("IMPORTE"), QStringLiteral("CodigoCliente"), QStringLiteral("NOEXISTE"),
         QStringLiteral("id")});
    Reloj::Liberar();
    if (!abreBien) initTestCase();
    QVERIFY(!operador.mostrados.isEmpty());
    QCOMPARE(operador.mostrados[0].estilo, OperadorGuion::EleccionDeArchivo);
    QCOMPARE(operador.mostrados[0].titulo, QStringLiteral("Exportar a Excel"));
    QCOMPARE(operador.mostrados[0].texto, QStringLiteral("Chequeras_20240705.xlsx"));
    if (elegido.isEmpty()) {
        QVERIFY(!r.presentado);
        QVERIFY(r.archivo.isEmpty());
        QCOMPARE(operador.mostrados.size(), 1);
        QCOMPARE(apertura_.veces, 0);
        QCOMPARE(cartel().cargados, 0);
        return;
    }
    const QString esperado = elegido.contains(u'.') ? ruta : ruta + QStringLiteral(".xlsx");
    QVERIFY(r.presentado);
    QCOMPARE(r.archivo, esperado);
    QCOMPARE(r.registros, qint64(3));
    if (abreBien) {
        QCOMPARE(operador.mostrados.size(), 1);
        QCOMPARE(apertura_.veces, 1);
        QCOMPARE(apertura_.ruta, esperado);
    } else {
        QCOMPARE(operador.mostrados.size(), 2);
        QVERIFY(operador.mostrados[1].texto.contains(QDir::toNativeSeparators(esperado)));
    }
    // the columns asked for, in their order, under the names given; one the query lacks is left out
    QString error;
    const QJsonObject libro = LectorLibro::Leer(esperado, &error);
    QFile::remove(esperado);
    QVERIFY2(!libro.isEmpty(), qPrintable(error));
    QCOMPARE(libro["columnas"].toInt(), 3);
    QCOMPARE(Valor(libro, "A1").toString(), QStringLiteral("IMPORTE"));
    QCOMPARE(Valor(libro, "B1").toString(), QStringLiteral("CodigoCliente"));
    QCOMPARE(Valor(libro, "C1").toString(), QStringLiteral("id"));
    QCOMPARE(Valor(libro, "A2").toDouble(), 1234.5);
    QCOMPARE(Celda(libro, "A2")["fmt"].toString(), QStringLiteral("#,##0.00"));
    QCOMPARE(Valor(libro, "B2").toString(), QStringLiteral("00123"));
    QCOMPARE(Valor(libro, "C4").toDouble(), 3.0);
}

// Lines not given stay; the cancel state holds until the banner is closed; a banner that
// may not be cancelled hides its button.
void TstExportacion::cartelLineasYCancelacion() {
    Dll_Display d;
    bool cancelado = true;
    d.CartelInicio(QStringLiteral("Procesando"), true);
    QVERIFY(cartel().abierto && cartel().cancelarVisible);
    d.CartelMostrar(cancelado, QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres"));
    QVERIFY(!cancelado);
    d.CartelMostrar(cancelado, QStringLiteral("otra"));
    QCOMPARE(cartel().lineas, (QStringList{"otra", "dos", "tres"}));
    d.CartelMostrar(cancelado, std::nullopt, QVariant());
    QCOMPARE(cartel().lineas, (QStringList{"otra", "", "tres"}));
    cartel().boton = Dll_Display::kAbortado; // the operator pressed it
    for (int i = 0; i < 2; ++i) {
        d.CartelMostrar(cancelado);
        QVERIFY(cancelado);
    }
    d.CartelCerrar();
    QVERIFY(!d.Cargado());
    QVERIFY(!cartel().abierto);
    d.CartelInicio(QStringLiteral("Otra vez"), false);
    QCOMPARE(cartel().cargados, 2);
    QVERIFY(!cartel().cancelarVisible);
    d.CartelMostrar(cancelado, QStringLiteral("x"));
    QVERIFY(!cancelado);
    d.CartelCerrar();
    // closing a banner that is not loaded loads one and unloads it
    d.CartelCerrar();
    QCOMPARE(cartel().cargados, 3);
}

void TstExportacion::animacion() {
    AnimacionCartel a;
    QList<int> cuadros;
    for (int i = 0; i < 14; ++i)
        cuadros << a.Avanzar();
    QCOMPARE(cuadros, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}));
}

// The bar covers its percentage of the width, whatever the width; the text shows inverted under it.
void TstExportacion::dibujarProgreso() {
    QCOMPARE(TextoProgreso(0, QStringLiteral("Leidos")), QStringLiteral("Leidos %"));
    QCOMPARE(TextoProgreso(12.5, QStringLiteral("x")), QStringLiteral("x 13%"));
    for (int ancho : {100, 333}) {
        QImage img(ancho, 30, QImage::Format_RGB32);
        DibujarProgreso(img, 50, 255, QStringLiteral("Avance:"));
        QCOMPARE(QColor(img.pixel(2, 1)), QColor(255, 0, 0));
        QCOMPARE(QColor(img.pixel(ancho / 2 - 2, 1)), QColor(255, 0, 0));
        QCOMPARE(QColor(img.pixel(ancho / 2 + 2, 1)), QColor(Qt::white));
        QCOMPARE(QColor(img.pixel(ancho - 2, 1)), QColor(Qt::white));
    }
    CajaPrueba caja;
    DibujarProgreso(caja, 100, 0xFF0000, QString());
    QCOMPARE(QColor(caja.imagen.pixel(199, 0)), QColor(0, 0, 255));
    QCOMPARE(caja.refrescos, 1);
}

QTEST_MAIN(TstExportacion)
#include "tst_exportacion.moc"
