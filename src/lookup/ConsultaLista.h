#pragma once

#include "Moneda.h"
#include "PedidosConsulta.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class DB_Dll;
class Recordset;

// One column of the list: the field it shows, its header and its width in letters.
struct ColumnaLista {
    QString Campo;
    QString Encabezado;
    int Letras = 0;
};

// One row: the texts of its columns (column 0 is the row's own text), its check
// mark and, for articles, the stock colour (a platform colour number; null for none).
struct FilaLista {
    QStringList Textos;
    bool Marcada = false;
    QVariant Color;
};

// The program a "N&uevo" starts for a source and its extra parameter.
struct ProgramaMantenimiento {
    QString Programa;
    QString Parametro;
};

// What the list lookup window shows and decides: the statement it runs, its
// columns and rows, searching, the new search on the server, quantities, the
// values returned on accepting. The window only draws this and forwards events.
class ConsultaLista {
public:
    explicit ConsultaLista(const PedidoLista& pedido);

    PedidoLista& Pedido() { return p_; }
    const PedidoLista& Pedido() const { return p_; }
    bool GrabarCfg = true; // save the column widths when the window closes

    // Loads the statement: columns and rows (errors reported as "FORM_LOAD").
    // False when there is no statement (an option list: the caller fills the rows).
    bool Cargar(DB_Dll& conexion);
    // An option list: one column headed by the title, one row per option.
    void CargarOpciones(const PedidoOpciones& opciones);

    const QVector<ColumnaLista>& Columnas() const { return columnas_; }
    const QVector<FilaLista>& Filas() const { return filas_; }
    const QString& Origen() const { return origen_; }
    const QString& SentenciaPrimera() const { return primera_; }
    bool ModoArticulos() const { return articulos_; }

    // The 1-based row whose text in that column (0 for the first), trimmed, begins
    // with the value trimmed, ignoring case; 0 when none.
    int Busqueda(int Clave, const QString& QueValor) const;
    // The 1-based column whose header, trimmed, equals the name trimmed (ignoring case); 0 when none.
    int IndiceColumna(const QString& Columna) const;

    // F5 in box `columna`: the working statement gets the box's condition (its
    // text changed as the box should show it) and becomes the statement to load.
    QString NuevaBusqueda(int columna, QString& textoCaja);
    // "&Nueva Busqueda": the first statement is the statement again.
    void RestaurarPrimera();

    void Ordenar(int columna, bool ascendente);
    void Marcar(int fila, bool marcada);
    void InvertirMarcas();

    // The 0-based column headed "**Cantidad**", or -1.
    int ColumnaCantidad() const;
    // Insert adds one, Delete takes one (at 0 or below the row is unchecked and shows
    // "0.00"), a typed quantity replaces it; each checks the row it leaves above 0.
    void SumarCantidad(int fila, int delta);
    void FijarCantidad(int fila, const QString& texto);

    // Accepting: the values of the checked rows, or of the selected row (-1 for none).
    RespuestaConsulta Aceptar(int filaSeleccionada);
    static RespuestaConsulta Cancelar();

    // F12 on an article: the question, and the row that reports it as missing from stock.
    QString PreguntaFaltante(int fila) const;
    QString SentenciaFaltante(int fila, const QDateTime& momento, const QString& usuario) const;
    // Writes that row now, in the connection's user's name (errors are the caller's to report);
    // the rows the server says it wrote.
    qint32 InformarFaltante(int fila, DB_Dll& conexion) const;

    // The maintenance program of a source.
    static ProgramaMantenimiento Mantenimiento(const QString& origen);
    // The stock level (1 to 4) of an article by its reorder point and stock.
    static int NivelStock(Moneda puntoPedido, Moneda stock);
    // A column's value as the list shows it: short codes right-aligned in four characters.
    static QString TextoColumna(const QVariant& valor);

private:
    void encolumnar(const Recordset& rs);
    void leer(Recordset& rs);
    QString texto(int fila, int indiceColumna) const;

    PedidoLista p_;
    QVector<ColumnaLista> columnas_;
    QVector<FilaLista> filas_;
    QString primera_;
    QString cabeza_; // the working statement F5 adds its condition to
    QString origen_;
    bool articulos_ = false;
    bool cargada_ = false;
};
