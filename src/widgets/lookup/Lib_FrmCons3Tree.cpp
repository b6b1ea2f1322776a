/*
 * Shows a tree lookup over a tree model. Cargar asks the model to load and dibujar then builds one
 * item per node. Each item stores its node index in UserRole and hangs under items_[Padre], so a
 * parent node must come before its children. Typing selects the node that the model's Buscar
 * returns, F5 sends a new search to the server, and check changes go to the model before all marks
 * are redrawn. aceptar hands the selected node to the model, and reject clears the answer.
 */
#include "Lib_FrmCons3Tree.h"
#include "ui_Lib_FrmCons3Tree.h"

#include "DB_Dll.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

Lib_FrmCons3Tree::Lib_FrmCons3Tree(const PedidoArbol& pedido, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::Lib_FrmCons3Tree>()), modelo_(pedido) {
    ui->setupUi(this);
    ui->CmbSearch->setProperty("Index", 0);
    ui->CmbSearch->installEventFilter(this);
    ui->CmbSearch->lineEdit()->installEventFilter(this);
    connect(ui->CmbSearch, &QComboBox::editTextChanged, this, &Lib_FrmCons3Tree::buscar);
    connect(ui->TreeV, &QTreeWidget::itemDoubleClicked, this, [this] { aceptar(); });
    // After Marcar, every check is redrawn from the model rather than only this item.
    connect(ui->TreeV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (llenando_) return;
        modelo_.Marcar(item->data(0, Qt::UserRole).toInt(), item->checkState(0) == Qt::Checked);
        pintarMarcas();
    });
    connect(ui->CmdAceptar, &QPushButton::clicked, this, &Lib_FrmCons3Tree::aceptar);
    connect(ui->CmdCancelar, &QPushButton::clicked, this, &Lib_FrmCons3Tree::reject);
    connect(ui->CmdNueva, &QPushButton::clicked, this, [this] {
        modelo_.RestaurarPrimera();
        Cargar();
    });
}

Lib_FrmCons3Tree::~Lib_FrmCons3Tree() = default;

// Clears the earlier values before the reload, but keeps ValorDevuelto because aceptar passes it
// to the model.
void Lib_FrmCons3Tree::Cargar() {
    respuesta_.Valores.clear();
    modelo_.Cargar(ConexionPrincipal());
    dibujar();
}

// Works only when each node's Padre is below its own index, since items_[n.Padre] must already
// exist. items_ keeps node order, so items_[i] is node i. Only the first item is expanded.
void Lib_FrmCons3Tree::dibujar() {
    llenando_ = true;
    ui->TreeV->clear();
    items_.clear();
    const bool checks = modelo_.Pedido().CheckBoxes;
    const QVector<NodoArbol>& nodos = modelo_.Nodos();
    for (qsizetype i = 0; i < nodos.size(); ++i) {
        const NodoArbol& n = nodos[i];
        auto* item = n.Padre < 0 ? new QTreeWidgetItem(ui->TreeV) : new QTreeWidgetItem(items_[n.Padre]);
        item->setText(0, n.Texto);
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        Qt::ItemFlags banderas = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (checks) {
            banderas |= Qt::ItemIsUserCheckable;
            item->setCheckState(0, n.Marcado ? Qt::Checked : Qt::Unchecked);
        }
        item->setFlags(banderas);
        items_ << item;
    }
    if (!items_.isEmpty()) items_.first()->setExpanded(true);
    llenando_ = false;
}

void Lib_FrmCons3Tree::pintarMarcas() {
    llenando_ = true;
    const QVector<NodoArbol>& nodos = modelo_.Nodos();
    for (qsizetype i = 0; i < nodos.size() && i < items_.size(); ++i)
        items_[i]->setCheckState(0, nodos[i].Marcado ? Qt::Checked : Qt::Unchecked);
    llenando_ = false;
}

// Ignores a negative index or one beyond the items, which also covers fills through llenando_.
void Lib_FrmCons3Tree::buscar(const QString& texto) {
    if (llenando_) return;
    const int i = modelo_.Buscar(texto);
    if (i < 0 || i >= items_.size()) return;
    ui->TreeV->setCurrentItem(items_[i]);
    ui->TreeV->scrollToItem(items_[i]);
}

void Lib_FrmCons3Tree::nuevaBusqueda() {
    modelo_.NuevaBusqueda(ui->CmbSearch->currentText());
    llenando_ = true;
    ui->CmbSearch->setEditText(QString());
    llenando_ = false;
    Cargar();
}

int Lib_FrmCons3Tree::seleccionado() const {
    const QList<QTreeWidgetItem*> elegidos = ui->TreeV->selectedItems();
    return elegidos.isEmpty() ? -1 : elegidos.first()->data(0, Qt::UserRole).toInt();
}

// A mouse press on the box searches again with its current text. Arrow and page keys only move the
// focus to the tree, without moving within it.
bool Lib_FrmCons3Tree::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ui->CmbSearch || objeto == ui->CmbSearch->lineEdit()) {
        if (evento->type() == QEvent::MouseButtonPress) buscar(ui->CmbSearch->currentText());
        if (evento->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(evento)->key()) {
            case Qt::Key_Down:
            case Qt::Key_Up:
            case Qt::Key_PageDown:
            case Qt::Key_PageUp:
                ui->TreeV->setFocus();
                return true;
            case Qt::Key_F5:
                nuevaBusqueda();
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// seleccionado gives -1 when nothing is selected, and the earlier ValorDevuelto goes to the model.
void Lib_FrmCons3Tree::aceptar() {
    respuesta_ = modelo_.Aceptar(ConexionPrincipal(), seleccionado(), respuesta_.ValorDevuelto);
    QDialog::accept();
}

void Lib_FrmCons3Tree::reject() {
    respuesta_.ValorDevuelto = QString();
    respuesta_.Valores.clear();
    QDialog::reject();
}

// Clears under llenando_ so the clear's itemChanged signals never reach Marcar.
void Lib_FrmCons3Tree::done(int resultado) {
    llenando_ = true;
    ui->TreeV->clear();
    items_.clear();
    llenando_ = false;
    QDialog::done(resultado);
}
