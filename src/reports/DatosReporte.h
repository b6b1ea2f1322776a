#pragma once

#include "Moneda.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class DB_Dll;

// One voucher as the voucher report prints it (never one of an annulled checkbook).
struct ValeReporte {
    qint64 Chequera = 0;
    qint64 Numero = 0;
    QString Ean13;
    Moneda Unitario;
    QDate Vencimiento; // load date plus days to expiry; null when the checkbook has no load date
    QString Cuenta;
    QString Descripcion;
};

// One checkbook as its certificate prints it.
struct ChequeraReporte {
    qint64 Numero = 0;
    QString Cuenta;
    QString Descripcion;
    qint64 Desde = 0, Hasta = 0;
    Moneda Unitario, Total;
    QDate Carga, Vencimiento;
    bool Anulado = false;
};

// The voucher report's rows as they are read: counted per checkbook when the report is loaded,
// then walked a chunk at a time in book order, so a 100,000-voucher checkbook never sits whole in
// memory. The walk prints exactly what was counted: the pages are numbered by it, and only the
// checkbooks read at the start are marked printed.
struct ValesReporte {
    DB_Dll* Conexion = nullptr;
    QString Condicion; // the formula's condition with the annulments left out, on Z and D
    qint64 Cantidad = 0;
    QHash<qint64, qint64> PorChequera; // vouchers of each checkbook
    int Tanda = 2000;                  // vouchers per read
};

// Walks the vouchers of a report from the first, one chunk at a time.
class CursorVales {
public:
    explicit CursorVales(const ValesReporte& vales) : vales_(vales) {}
    // The next chunk (empty after the last). Raises ErrorVB for a failed read, or when the
    // vouchers no longer match the count the pages were numbered by.
    QVector<ValeReporte> Siguientes();

private:
    // Counts a voucher read; raises ErrorVB when it is not one of those counted.
    void contar(qint64 chequera);

    const ValesReporte& vales_;
    qint64 chequera_ = 0, numero_ = 0, leidos_ = 0;
    qint64 enChequera_ = 0; // read so far of chequera_
    bool fin_ = false;
};

// What a report prints: its rows, chosen by the record-selection formula, and the texts
// it was handed.
struct DatosReporte {
    QString Reporte;
    ValesReporte Vales;
    QVector<ChequeraReporte> Chequeras;
    // the company's name, address and town ("NombreEmpresa = '...'", ... as handed over)
    QString Empresa, Direccion, Localidad;
    QDate Emision;
};

namespace Reportes {

inline const QString kDetalles = QStringLiteral("V_MV_ZEDRA_DETALLES");
inline const QString kConstancia = QStringLiteral("V_MV_ZEDRA_CONSTANCIA");

// The value of a handed-over text "Nombre = 'valor'" (the quotes are the first and the last
// one, so a value may hold quotes itself); the text itself when it has no such form.
QString ValorDeTexto(const QString& texto);

// Reads the report's rows through the connection: the formula is parsed and its fields
// checked against the checkbook table's columns. Raises ErrorVB for an unknown report,
// a refused formula or a failed read.
DatosReporte Cargar(DB_Dll& c, const QString& reporte, const QString& formula, const QStringList& textos);

// Amounts as the reports print them: "$ 1.234,50".
QString Importe(Moneda m);

} // namespace Reportes
