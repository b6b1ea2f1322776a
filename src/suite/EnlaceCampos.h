#pragma once

#include <QString>
#include <QVector>

class QObject;
class Recordset;

// One entry box of a record window bound to a field of a table: the window keeps
// its boxes in this form, the binding service reads and fills them.
struct CajaEnlazada {
    QString DataField; // the field of the table the box shows
    QString Texto;     // the box's text
    int Largo = 0;     // the most characters the field takes; 0 when not known
};
using CajasEnlazadas = QVector<CajaEnlazada>;

// The suite's field-binding service for the record windows: it binds an array of
// boxes to a table, fills them from a row and decides what the keys do in them.
class EnlaceCampos {
public:
    virtual ~EnlaceCampos() = default;

    // Prepares the window's bound boxes before they are bound.
    virtual void PrepararCampos(QObject* formulario) = 0;
    // Binds the boxes to the table on the connection the text names (field lengths).
    virtual void EnlazarTabla(CajasEnlazadas& cajas, const QString& tabla, const QString& cadenaConexion) = 0;
    // Fills every bound box from the recordset's current row.
    virtual void LlenarCampos(CajasEnlazadas& cajas, const Recordset& rs) = 0;

    // True when the key (with its shift state) completes the field being edited.
    virtual bool TeclaFormulario(int tecla, int shift) = 0;
    // The box that gets the focus after the key completed box `indice`; -1 for none.
    virtual int TeclaCampo(const CajasEnlazadas& cajas, int indice, int tecla) = 0;
    // Filters a typed character for the box: returns it, changed, or 0 to drop it.
    virtual int FiltrarTecla(const CajaEnlazada& caja, int caracter) = 0;

    // The index of the box bound to the field (case ignored); -1 when no box is.
    static int IndiceCampo(const QString& campo, const CajasEnlazadas& cajas);
};
