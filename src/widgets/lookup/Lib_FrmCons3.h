#pragma once

#include "ConsultaLista.h"

#include <QDialog>
#include <QVector>
#include <memory>

class QComboBox;
class QTreeWidgetItem;

namespace Ui {
class Lib_FrmCons3;
}

// The list lookup window: one column per field with a search box over each,
// search as you type, F5 for a new search on the server, check boxes,
// quantities, and the choice handed back when the window closes. A view over
// ConsultaLista, which decides everything.
class Lib_FrmCons3 : public QDialog {
    Q_OBJECT

public:
    explicit Lib_FrmCons3(const PedidoLista& pedido, QWidget* parent = nullptr);
    ~Lib_FrmCons3() override;

    // Form load: runs the statement and shows its rows (again after F5).
    void Cargar();
    // An option list instead of a statement.
    void CargarOpciones(const PedidoOpciones& opciones);

    ConsultaLista& Modelo() { return modelo_; }
    // What the window leaves for the engine.
    const RespuestaConsulta& Respuesta() const { return respuesta_; }

    // Aligns the search boxes with the columns and sizes the list and the window.
    void CalcularAncho();
    int Busqueda(int Clave, const QString& QueValor) const { return modelo_.Busqueda(Clave, QueValor); }
    int IndiceColumna(const QString& Columna) const { return modelo_.IndiceColumna(Columna); }

public Q_SLOTS:
    void done(int resultado) override;
    // Esc and the title bar cancel like "&Cancelar".
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    // F12 from a control that does not take it (a button)
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QComboBox* caja(int indice);
    int indiceCaja(QObject* objeto) const;
    void encolumnar();
    void leer();
    void leerAnchos();
    void grabarAnchos();
    void acomodarPanel();
    void buscar(int indice, const QString& texto);
    void nuevaBusqueda(int indice);
    void ordenar(int columna);
    void elegirFila(int fila);
    int filaSeleccionada() const;
    void pintarMarcas();
    bool teclaLista(QKeyEvent* tecla);
    void faltante();
    void aceptar();
    void cancelar();
    void nuevo();
    void marcarTodas();
    void nuevaBusquedaCompleta();

    std::unique_ptr<Ui::Lib_FrmCons3> ui;
    ConsultaLista modelo_;
    RespuestaConsulta respuesta_;
    QVector<QComboBox*> cajas_;
    int cajaActual_ = 0;
    int columnaOrden_ = -1;
    bool ascendente_ = true;
    bool llenando_ = false;
};
