#pragma once

#include "ArbolConsulta.h"

#include <QDialog>
#include <QVector>
#include <memory>

class QTreeWidgetItem;

namespace Ui {
class Lib_FrmCons3Tree;
}

// The tree lookup window: the rows of a statement as a hierarchy of codes under
// "Consulta...", search as you type, F5 for a new search on the server, check
// boxes passed down the branches, and the chosen code looked up again on
// accepting. A view over ArbolConsulta, which decides everything.
class Lib_FrmCons3Tree : public QDialog {
    Q_OBJECT

public:
    explicit Lib_FrmCons3Tree(const PedidoArbol& pedido, QWidget* parent = nullptr);
    ~Lib_FrmCons3Tree() override;

    // Form load: builds the tree (again after F5).
    void Cargar();

    ArbolConsulta& Modelo() { return modelo_; }
    const RespuestaConsulta& Respuesta() const { return respuesta_; }

public Q_SLOTS:
    void done(int resultado) override;
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void dibujar();
    void pintarMarcas();
    void buscar(const QString& texto);
    void nuevaBusqueda();
    void aceptar();
    int seleccionado() const;

    std::unique_ptr<Ui::Lib_FrmCons3Tree> ui;
    ArbolConsulta modelo_;
    RespuestaConsulta respuesta_;
    QVector<QTreeWidgetItem*> items_; // one per node, in the model's order
    bool llenando_ = false;
};
