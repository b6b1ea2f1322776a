#pragma once

#include "PedidosConsulta.h"

#include <QHash>
#include <QString>
#include <QVector>

class DB_Dll;

// One node of the lookup tree: key "A" + code (the root is "A"), its text
// code + " - " + description, its parent (-1 for the root) and its check mark.
struct NodoArbol {
    QString Clave;
    QString Texto;
    int Padre = -1;
    bool Marcado = false;
    QString Codigo() const { return Clave.mid(1); }
};

// What the tree lookup window shows and decides: the hierarchy of codes built
// from a statement (families by their parent column, anything else by code
// prefixes), searching, the new search on the server, check propagation and the
// values returned on accepting. The window only draws the nodes.
class ArbolConsulta {
public:
    explicit ArbolConsulta(const PedidoArbol& pedido);

    PedidoArbol& Pedido() { return p_; }
    // Nodes in the order they were added; node 0 is the root "Consulta...".
    const QVector<NodoArbol>& Nodos() const { return nodos_; }

    // Builds the tree from the statement: the family builder when it names
    // v_ta_familias, the general one otherwise (errors reported under their names).
    void Cargar(DB_Dll& conexion);
    // "&Nueva Busqueda": the first statement again, loaded again.
    void RestaurarPrimera();

    // The node the typed text selects: the first whose code or description begins with it.
    int Buscar(const QString& texto) const;
    // F5: the statement gets "Descripcion like '%text%'" before its ORDER BY.
    QString NuevaBusqueda(const QString& texto);

    // Checking or unchecking a node passes the state down to six levels below it.
    void Marcar(int nodo, bool marcado);

    // Accepting: the checked nodes' values, or the selected node's (-1 for none:
    // reported as an error). `anterior` is what ValorDevuelto held.
    RespuestaConsulta Aceptar(DB_Dll& conexion, int seleccionado, const QVariant& anterior);

    // The family statement: each family with its parent (`relative`).
    static QString SentenciaFamilias();
    // The parent of a new key by the longest key already in the tree that is a prefix of it.
    int PadrePorPrefijo(const QString& clave) const;

private:
    void armar(DB_Dll& conexion, bool familias);
    void agregar(const QString& clave, const QString& texto, int padre);
    QVariant buscarCodigo(DB_Dll& conexion, const QString& tabla, const QString& campo, const QString& codigo,
                          bool& hallado) const;

    PedidoArbol p_;
    QString primera_;
    bool cargado_ = false;
    QVector<NodoArbol> nodos_;
    QHash<QString, int> indice_; // key in lower case -> node
};
