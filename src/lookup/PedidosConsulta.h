#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// What the lookup engine hands a lookup window and what it reads back. The
// windows live above the core; the engine reaches them through VentanasConsulta.

// The list window's properties, in the order the engine assigns them.
struct PedidoLista {
    QVariant StkNivel1 = 0, StkNivel2 = 0, StkNivel3 = 0, StkNivel4 = 0;
    QString MuestraStock;
    bool CfgUsaConsultaLIKE = false;
    bool OrdenarPorLwv = true; // the statement has no ORDER BY: the list sorts itself
    QString FiltroInicial;
    QString CampoBusqueda;
    QString gConnString;
    QString SQL;
    QString CampoDevuelto;
    bool CheckBoxes = false;
    bool UsaCantidades = false;
    QString ValoresDefault;
    QStringList CmpsDevueltos;
};

// The tree window's properties.
struct PedidoArbol {
    QString SQL;
    QString CampoDevuelto;
    bool CheckBoxes = false;
};

// An option list shown in the list window without a query.
struct PedidoOpciones {
    QString Titulo;
    QStringList Filas;
    QVector<bool> Marcadas; // one per row; empty when the rows carry no check boxes
    bool CheckBoxes = false;
};

// What a window leaves when it closes. Collections the window released read empty.
struct RespuestaConsulta {
    QVariant ValorDevuelto;
    QVariantList Valores;
    QVariantList Cantidades;
};

// Shows one lookup window modally and returns what the operator chose; each call
// creates its window and destroys it before returning.
class VentanasConsulta {
public:
    virtual ~VentanasConsulta() = default;
    virtual RespuestaConsulta Lista(const PedidoLista& pedido) = 0;
    virtual RespuestaConsulta Arbol(const PedidoArbol& pedido) = 0;
    virtual RespuestaConsulta Opciones(const PedidoOpciones& pedido) = 0;
};

// The windows the engine uses; without windows (the command line) every lookup
// returns an empty choice.
VentanasConsulta& VentanasConsultaActuales();
void FijarVentanasConsulta(VentanasConsulta* ventanas);
