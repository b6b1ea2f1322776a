#pragma once

#include <QString>
#include <QStringList>

// The main window's list of checkbooks: the statement the "Ver Anuladas" box asks for,
// the page size it is loaded with, and which rows read as annulled. The window shows
// the list in the paged grid and shades what this says.
class ListaChequeras {
public:
    // The list with and without the annulled checkbooks.
    static const QString kConAnuladas;
    static const QString kSinAnuladas;
    static const QString& Sentencia(bool conAnuladas);

    // What a load sends to the grid: the statement and the rows a page.
    struct Carga {
        QString sentencia;
        qint32 tamano = 0;
    };
    // A load of the list as the box says: 2000 rows a page at first; afterwards the page
    // size the grid has (the operator may have changed it) stays.
    Carga Cargar(bool conAnuladas, qint32 tamanoGrilla);
    // True when the list on screen is the one the box asks for: after the edit window it is
    // read again as it stands (search, page, row) instead of loaded anew.
    bool EnPantalla(bool conAnuladas) const;
    // The list on screen shows the annulled checkbooks too, so its pages are shaded.
    bool ConAnuladas() const { return cargada_ == kConAnuladas; }

    // The column headed ANULADO among the grid's headers (the row numbers' column first, never
    // taken); 0 when the list does not show it.
    static int ColumnaAnulado(const QStringList& encabezados);
    // How the suite reads a cell as yes/no: a number is true unless 0, "True" and
    // "Verdadero" by name; anything else is not true.
    static bool ComoBooleano(const QString& texto);

private:
    QString cargada_; // empty before the first load
};
