/*
 * Writes the report to a workbook. Row 1 holds a title with the date and, when one was chosen, the
 * account. Row 3 holds the headers from Columnas. The cells from Filas follow from row 4 down,
 * each written according to its type. Every second data row is shaded, and the workbook is closed
 * at the end.
 */
#include "LibroExcel.h"
#include "Pendientes.h"
#include "PendientesSalida.h"

namespace Pendientes {

void EscribirLibro(const QString& ruta, const InformePendientes& informe) {
    LibroExcel libro(ruta);
    libro.Titulo(
        1, 1,
        QStringLiteral("Vales pendientes al %1").arg(informe.fecha.toString(QStringLiteral("dd/MM/yyyy"))) +
            (informe.cuenta.isEmpty() ? QString() : QStringLiteral(" — cuenta ") + informe.cuenta));
    const QStringList columnas = Columnas();
    for (int c = 0; c < columnas.size(); ++c) {
        libro.Encabezado(3, c + 1, columnas[c]);
        // the codes and names are wider than the figures
        libro.Columna(c + 1, c == 0 ? 16 : c == 1 ? 36 : 14);
    }
    const QVector<QVector<CeldaPendientes>> filas = Filas(informe);
    for (int f = 0; f < filas.size(); ++f) {
        // Odd rows are shaded: the first line (f = 0, sheet row 4) is plain and the second (row 5)
        // is shaded.
        const bool sombra = f % 2 == 1;
        for (int c = 0; c < filas[f].size(); ++c) {
            const CeldaPendientes& celda = filas[f][c];
            const int fila = f + 4, columna = c + 1;
            switch (celda.tipo) {
            case CeldaPendientes::Tipo::Texto:
                libro.Texto(fila, columna, celda.texto, LibroExcel::fTexto, sombra);
                break;
            case CeldaPendientes::Tipo::Cantidad:
                libro.Numero(fila, columna, double(celda.cantidad), LibroExcel::fGeneral, sombra);
                break;
            case CeldaPendientes::Tipo::Importe:
                libro.Numero(fila, columna, celda.importe.aDoble(), LibroExcel::fMoneda, sombra);
                break;
            case CeldaPendientes::Tipo::Vacia:
                libro.Vacia(fila, columna, sombra);
                break;
            }
        }
    }
    libro.Cerrar();
}

} // namespace Pendientes
