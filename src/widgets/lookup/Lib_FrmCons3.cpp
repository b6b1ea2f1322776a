/*
 * Shows a list lookup dialog over a ConsultaLista model. The model runs the query and holds the
 * rows, marks, quantities, sort order and search. This window draws those rows into a tree widget
 * and lays one editable combo box over each column. Cargar builds the columns and rows, restores
 * saved widths and lines up the boxes through CalcularAncho. Typing in a box asks the model for a
 * matching row and selects it, and F5 sends a new search to the server. llenando_ is raised around
 * every refill, so signals fired by the code's own changes are not treated as user actions. done
 * saves the widths and clears the list, and respuesta_ keeps what aceptar or cancelar left.
 */
#include "Lib_FrmCons3.h"
#include "ui_Lib_FrmCons3.h"

#include "AnchosConsulta.h"
#include "DB_Dll.h"
#include "EjecutorPasos.h"
#include "InformeError.h"
#include "MenuExes.h"
#include "Operador.h"
#include "ReportarError.h"
#include "Sesion.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <cmath>

namespace {

// Widths are kept in twips, as the suite's other programs read them.
constexpr int kTwipsPorPixel = 15;

// Falls back to 1024 pixels when there is no primary screen.
int anchoPantalla() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().width() : 1024;
}

// The suite's colour numbers hold blue, green and red from the high byte down.
QColor colorSuite(const QVariant& valor) {
    // Red comes from the low byte and blue from the third byte. For example, 0x0000FF gives red
    // 255 and 0xFF0000 gives blue 255.
    const qint64 v = valor.toLongLong();
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

void colorearCaja(QComboBox* caja, const QColor& color) {
    // on the box, which hands its palette to its edit line
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, color);
    caja->setPalette(p);
}

} // namespace

// The form's search box becomes box 0, and caja creates the other boxes on demand.
Lib_FrmCons3::Lib_FrmCons3(const PedidoLista& pedido, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::Lib_FrmCons3>()), modelo_(pedido) {
    ui->setupUi(this);
    QFont letra = ui->ListView1->font();
    letra.setBold(true);
    letra.setPointSize(10);
    ui->ListView1->setFont(letra);
    ui->ListView1->installEventFilter(this);
    ui->ListView1->header()->setSectionsClickable(true);
    ui->ListView1->header()->setStretchLastSection(false);
    // A box's position in cajas_ must equal its column index, so caja(0) returns this form box.
    cajas_ << ui->CmbSearch;
    ui->CmbSearch->setProperty("Index", 0);
    // the box takes the focus and keys, its edit line the keys sent to it
    ui->CmbSearch->installEventFilter(this);
    // Both the box and its edit line are filtered, because focus events reach the box and key
    // events reach the line. indiceCaja maps either one back to the same index.
    ui->CmbSearch->lineEdit()->installEventFilter(this);
    connect(ui->CmbSearch, &QComboBox::editTextChanged, this, [this](const QString& t) { buscar(0, t); });

    // Only column 0 carries a check. A top-level index equals the model row because leer adds the
    // rows in model order.
    connect(ui->ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int columna) {
        if (llenando_ || columna != 0) return;
        modelo_.Marcar(ui->ListView1->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
    });
    connect(ui->ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { aceptar(); });
    // Sorting goes through the model, not the tree's own sorting, so list rows stay aligned with
    // modelo_.Filas().
    connect(ui->ListView1->header(), &QHeaderView::sectionClicked, this, &Lib_FrmCons3::ordenar);
    connect(ui->ListView1->header(), &QHeaderView::sectionResized, this, [this] {
        if (!llenando_) CalcularAncho();
    });
    // Scrolls by shifting picFields left by the bar value. acomodarPanel sets the bar's range.
    connect(ui->HScroll1, &QScrollBar::valueChanged, this, [this](int v) { ui->picFields->move(-v, 0); });
    connect(ui->CmdAceptar, &QPushButton::clicked, this, &Lib_FrmCons3::aceptar);
    connect(ui->CmdCancelar, &QPushButton::clicked, this, &Lib_FrmCons3::cancelar);
    connect(ui->CmdNuevo, &QPushButton::clicked, this, &Lib_FrmCons3::nuevo);
    connect(ui->CmdTodos, &QPushButton::clicked, this, &Lib_FrmCons3::marcarTodas);
    connect(ui->CmdNueva, &QPushButton::clicked, this, &Lib_FrmCons3::nuevaBusquedaCompleta);
}

Lib_FrmCons3::~Lib_FrmCons3() = default;

// Grows cajas_ until the index exists. caja(3) with only box 0 creates boxes 1, 2 and 3 in turn,
// each placed after the previous one in tab order. Each box captures its own k for buscar, and
// boxes are never deleted.
QComboBox* Lib_FrmCons3::caja(int indice) {
    while (cajas_.size() <= indice) {
        auto* c = new QComboBox(ui->picFields);
        const int k = static_cast<int>(cajas_.size());
        c->setObjectName(QStringLiteral("CmbSearch"));
        c->setProperty("Index", k);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setToolTip(ui->CmbSearch->toolTip());
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        connect(c, &QComboBox::editTextChanged, this, [this, k](const QString& t) { buscar(k, t); });
        setTabOrder(cajas_.last(), c);
        cajas_ << c;
    }
    return cajas_[indice];
}

// Returns -1 for anything that is not a box or its edit line, such as the list or the buttons.
int Lib_FrmCons3::indiceCaja(QObject* objeto) const {
    for (qsizetype i = 0; i < cajas_.size(); ++i)
        if (cajas_[i] == objeto || cajas_[i]->lineEdit() == objeto) return static_cast<int>(i);
    return -1;
}

// llenando_ spans the clear and the fill, so the setCheckState calls in leer never reach Marcar.
// When the model loads nothing, the sort state, filter and widths are left as they were.
void Lib_FrmCons3::Cargar() {
    llenando_ = true;
    ui->ListView1->clear();
    const bool hay = modelo_.Cargar(ConexionPrincipal());
    if (hay) {
        encolumnar();
        leer();
    }
    llenando_ = false;
    if (!hay) return;
    // -1 means no sort column. With OrdenarPorLwv, column 0 counts as already ascending, so the
    // first click on its header sorts descending.
    columnaOrden_ = modelo_.Pedido().OrdenarPorLwv ? 0 : -1;
    ascendente_ = true;
    // llenando_ is already false here, so the edit text change runs buscar(0, filter) and selects
    // the first row that matches.
    if (!modelo_.Pedido().FiltroInicial.trimmed().isEmpty())
        caja(0)->setEditText(modelo_.Pedido().FiltroInicial);
    // Saved widths replace the character-based widths set in encolumnar, and only then are the
    // boxes placed.
    leerAnchos();
    CalcularAncho();
}

// Keeps at least one column even when the model has none. Each width is the list font's width of
// Letras copies of 'X', so Letras 8 measures "XXXXXXXX". Each box stores its column's field in the
// "Tag" property.
void Lib_FrmCons3::encolumnar() {
    const QVector<ColumnaLista>& columnas = modelo_.Columnas();
    QStringList encabezados;
    for (const ColumnaLista& c : columnas)
        encabezados << c.Encabezado;
    ui->ListView1->setColumnCount(std::max<int>(1, static_cast<int>(columnas.size())));
    ui->ListView1->setHeaderLabels(encabezados);
    const QFontMetrics medida(ui->ListView1->font());
    for (qsizetype k = 0; k < columnas.size(); ++k) {
        QComboBox* c = caja(static_cast<int>(k));
        c->setProperty("Tag", columnas[k].Campo);
        c->show();
        ui->ListView1->setColumnWidth(static_cast<int>(k),
                                      medida.horizontalAdvance(QString(columnas[k].Letras, u'X')));
    }
    // Box 0 is never hidden, even when there are no columns.
    for (qsizetype k = columnas.size(); k < cajas_.size(); ++k)
        if (k > 0) cajas_[k]->hide();
}

// Stock colouring needs article mode, MuestraStock equal to "SI" (trimmed, any case) and a valid
// row colour. All items are added in one batch, in model row order.
void Lib_FrmCons3::leer() {
    const bool checks = modelo_.Pedido().CheckBoxes;
    const bool colorear = modelo_.ModoArticulos() && modelo_.Pedido().MuestraStock.trimmed().compare(
                                                         QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    QFont negrita = ui->ListView1->font();
    negrita.setBold(true);
    QList<QTreeWidgetItem*> items;
    items.reserve(modelo_.Filas().size());
    for (const FilaLista& f : modelo_.Filas()) {
        auto* item = new QTreeWidgetItem(f.Textos);
        Qt::ItemFlags banderas = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (checks) {
            banderas |= Qt::ItemIsUserCheckable;
            item->setCheckState(0, f.Marcada ? Qt::Checked : Qt::Unchecked);
        }
        item->setFlags(banderas);
        if (colorear && f.Color.isValid()) {
            const QColor color = colorSuite(f.Color);
            for (int k = 0; k < f.Textos.size(); ++k) {
                item->setForeground(k, color);
                item->setFont(k, negrita);
            }
        }
        items << item;
    }
    ui->ListView1->addTopLevelItems(items);
}

// Returns early when nothing was saved for this lookup's origin. Saved twips are divided by 15 and
// rounded, so 1500 becomes 100 px. Widths beyond the column count are ignored. llenando_ stops
// sectionResized from running CalcularAncho once per column, and Cargar runs it once afterwards.
void Lib_FrmCons3::leerAnchos() {
    const auto anchos = AnchosConsulta::Leer(SesionActual().CarpetaPrograma, modelo_.Origen());
    if (!anchos) return;
    llenando_ = true;
    for (qsizetype i = 0; i < anchos->size() && i < ui->ListView1->columnCount(); ++i)
        ui->ListView1->setColumnWidth(static_cast<int>(i),
                                      static_cast<int>(std::lround(anchos->at(i).aDoble() / kTwipsPorPixel)));
    llenando_ = false;
}

void Lib_FrmCons3::grabarAnchos() {
    // an option list, or a lookup whose statement could not be read, has no widths of its own
    if (modelo_.Origen().isEmpty() || modelo_.Columnas().isEmpty()) return;
    // Widths are written in twips, so 100 px is stored as 1500. A failed write only shows a
    // message naming the file.
    QVector<int> anchos;
    for (int i = 0; i < ui->ListView1->columnCount(); ++i)
        anchos << ui->ListView1->columnWidth(i) * kTwipsPorPixel;
    if (!AnchosConsulta::Grabar(SesionActual().CarpetaPrograma, modelo_.Origen(), anchos))
        OperadorActual().Mensaje(QStringLiteral("No se pudo grabar ") +
                                     AnchosConsulta::Ruta(SesionActual().CarpetaPrograma),
                                 Msg::Critical, QStringLiteral("Aviso al Operador"));
}

// Each box sits at its header section's position plus the list's x and frame. Its width is the
// column width minus 3 px (50/15 in integer division), but never below 10. Then list = sum of
// widths + 24 px, and window = list + 24 + layout margins, cut to screen width − 32 when it
// reaches the screen. For example, columns of 100 and 200 with margins of 18 give a list of 324
// and a window of 366.
void Lib_FrmCons3::CalcularAncho() {
    QHeaderView* h = ui->ListView1->header();
    const int x0 = ui->ListView1->x() + ui->ListView1->frameWidth();
    int suma = 0;
    for (int i = 0; i < ui->ListView1->columnCount() && i < cajas_.size(); ++i) {
        const int ancho = ui->ListView1->columnWidth(i);
        cajas_[i]->setGeometry(x0 + h->sectionPosition(i), 0, std::max(10, ancho - 50 / kTwipsPorPixel),
                               cajas_[i]->sizeHint().height());
    }
    for (int i = 0; i < ui->ListView1->columnCount(); ++i)
        suma += ui->ListView1->columnWidth(i);
    const int lista = suma + 360 / kTwipsPorPixel;
    ui->ListView1->resize(lista, ui->ListView1->height());
    ui->picFields->resize(lista, ui->picFields->height());
    const int margenes = layout()->contentsMargins().left() + layout()->contentsMargins().right();
    int ventana = lista + 360 / kTwipsPorPixel + margenes;
    if (ventana >= anchoPantalla()) ventana = anchoPantalla() - 480 / kTwipsPorPixel;
    resize(ventana, height());
    acomodarPanel();
}

// The list starts below the boxes (box height + 2) and is at least 40 px tall. The scroll maximum
// is how far picFields overflows marcoCampos, so it is 0, with no scrolling, when everything fits.
void Lib_FrmCons3::acomodarPanel() {
    const int alto = ui->marcoCampos->height();
    const int arriba = ui->CmbSearch->sizeHint().height() + 2;
    ui->picFields->resize(ui->picFields->width(), alto);
    ui->ListView1->setGeometry(0, arriba, ui->ListView1->width(), std::max(40, alto - arriba));
    ui->HScroll1->setMaximum(std::max(0, ui->picFields->width() - ui->marcoCampos->width()));
    ui->HScroll1->setPageStep(std::max(1, ui->marcoCampos->width()));
}

void Lib_FrmCons3::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    // marcoCampos changes size with the window, so the panel is laid out again on every resize.
    acomodarPanel();
}

// Builds a single-column list with no server search, so CmdNueva is hidden. The width allows 8 px
// per character of the longest title or row (120 twips / 15), so 30 characters give 240 px, capped
// at the screen width. The list is that width minus the margins, at least 120, and its column is
// the list minus both frames.
void Lib_FrmCons3::CargarOpciones(const PedidoOpciones& opciones) {
    modelo_.CargarOpciones(opciones);
    setWindowTitle(opciones.Titulo);
    ui->CmdNueva->hide();
    int letras = static_cast<int>(opciones.Titulo.size());
    for (const QString& f : opciones.Filas)
        letras = std::max(letras, static_cast<int>(f.size()));
    int ancho = letras * 120 / kTwipsPorPixel;
    if (ancho >= anchoPantalla()) ancho = anchoPantalla();
    const int margenes = layout()->contentsMargins().left() + layout()->contentsMargins().right();
    const int lista = std::max(ancho - margenes, 120);
    llenando_ = true;
    ui->ListView1->clear();
    ui->ListView1->setColumnCount(1);
    ui->ListView1->setHeaderLabels({opciones.Titulo});
    ui->ListView1->setColumnWidth(0, lista - 2 * ui->ListView1->frameWidth());
    ui->ListView1->resize(lista, ui->ListView1->height());
    ui->picFields->resize(lista, ui->picFields->height());
    leer();
    llenando_ = false;
    ui->CmbSearch->setGeometry(0, 0, lista, ui->CmbSearch->sizeHint().height());
    resize(std::max(ancho, lista + margenes), height());
    acomodarPanel();
}

// The model answers with a 1-based row, and 0 or less means no match. An answer of 3 selects the
// third row. Fills are skipped, so edit text the code sets itself does not move the selection.
void Lib_FrmCons3::buscar(int indice, const QString& texto) {
    if (llenando_) return;
    const int fila = modelo_.Busqueda(indice, texto.trimmed());
    if (fila > 0) elegirFila(fila - 1);
}

// Does nothing for a row out of range, because topLevelItem then returns null.
void Lib_FrmCons3::elegirFila(int fila) {
    QTreeWidgetItem* item = ui->ListView1->topLevelItem(fila);
    if (!item) return;
    ui->ListView1->setCurrentItem(item);
    ui->ListView1->scrollToItem(item);
}

int Lib_FrmCons3::filaSeleccionada() const {
    const QList<QTreeWidgetItem*> elegidos = ui->ListView1->selectedItems();
    return elegidos.isEmpty() ? -1 : ui->ListView1->indexOfTopLevelItem(elegidos.first());
}

// Reads the text before clearing the box. The clear runs under llenando_, so no search runs on the
// empty text. Cargar reloads with the model's new search, and focus goes back to the same box.
void Lib_FrmCons3::nuevaBusqueda(int indice) {
    QString texto = caja(indice)->currentText();
    modelo_.NuevaBusqueda(indice, texto);
    llenando_ = true;
    caja(indice)->setEditText(QString());
    llenando_ = false;
    Cargar();
    caja(indice)->setFocus();
}

// Clicking the same column flips the direction, and a new column starts ascending. The list is
// rebuilt from the model's sorted rows so indices keep matching.
void Lib_FrmCons3::ordenar(int columna) {
    ascendente_ = columna == columnaOrden_ ? !ascendente_ : true;
    columnaOrden_ = columna;
    modelo_.Ordenar(columna, ascendente_);
    llenando_ = true;
    ui->ListView1->clear();
    leer();
    llenando_ = false;
    ui->ListView1->header()->setSortIndicatorShown(true);
    ui->ListView1->header()->setSortIndicator(columna,
                                              ascendente_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Redraws only the check states from the model, for example after InvertirMarcas. It is guarded so
// itemChanged does not call Marcar back.
void Lib_FrmCons3::pintarMarcas() {
    if (!modelo_.Pedido().CheckBoxes) return;
    llenando_ = true;
    for (int i = 0; i < ui->ListView1->topLevelItemCount() && i < modelo_.Filas().size(); ++i)
        ui->ListView1->topLevelItem(i)->setCheckState(0, modelo_.Filas()[i].Marcada ? Qt::Checked
                                                                                    : Qt::Unchecked);
    llenando_ = false;
}

// k is -1 for the list, so it skips the focus handling. F12 is caught on the list and on every
// box. Focus-in records cajaActual_, which teclaLista uses to send typed keys to the last box.
bool Lib_FrmCons3::eventFilter(QObject* objeto, QEvent* evento) {
    const int k = objeto == ui->ListView1 ? -1 : indiceCaja(objeto);
    if (k >= 0 && evento->type() == QEvent::FocusIn) {
        cajaActual_ = k;
        colorearCaja(cajas_[k], QColor(0, 255, 255));
    } else if (k >= 0 && evento->type() == QEvent::FocusOut) {
        colorearCaja(cajas_[k], Qt::white);
    } else if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_F12) {
            faltante();
            return true;
        }
        // When teclaLista returns false, the key goes on to the tree widget's own handling.
        if (objeto == ui->ListView1) return teclaLista(tecla);
        if (k >= 0 && tecla->key() == Qt::Key_F5) {
            nuevaBusqueda(k);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void Lib_FrmCons3::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F12) {
        faltante();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Space passes through when there are check boxes, so the tree toggles the check. Enter accepts
// the choice.
bool Lib_FrmCons3::teclaLista(QKeyEvent* tecla) {
    const PedidoLista& p = modelo_.Pedido();
    const int fila = filaSeleccionada();
    if (tecla->key() == Qt::Key_Space && p.CheckBoxes) return false;
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        aceptar();
        return true;
    }
    // A quantity key needs a quantity column and a selected row. Insert adds 1, Delete subtracts
    // 1, and Shift+Insert asks for a value prefilled with the cell's text; cancelling that prompt
    // changes nothing. Afterwards the cell and its check are redrawn from the model.
    if (p.UsaCantidades && modelo_.ColumnaCantidad() >= 0 && fila >= 0 &&
        (tecla->key() == Qt::Key_Insert || tecla->key() == Qt::Key_Delete)) {
        const int c = modelo_.ColumnaCantidad();
        if (tecla->key() == Qt::Key_Insert && (tecla->modifiers() & Qt::ShiftModifier)) {
            const auto r = OperadorActual().PedirTexto(QStringLiteral("Ingrese la Cantidad del Articulo..."),
                                                       QStringLiteral("Carga de Datos"),
                                                       modelo_.Filas()[fila].Textos.value(c));
            if (r) modelo_.FijarCantidad(fila, *r);
        } else {
            modelo_.SumarCantidad(fila, tecla->key() == Qt::Key_Insert ? 1 : -1);
        }
        llenando_ = true;
        QTreeWidgetItem* item = ui->ListView1->topLevelItem(fila);
        item->setText(c, modelo_.Filas()[fila].Textos.value(c));
        if (p.CheckBoxes) item->setCheckState(0, modelo_.Filas()[fila].Marcada ? Qt::Checked : Qt::Unchecked);
        llenando_ = false;
        return true;
    }
    // Other keys go to the last focused box, with its index clamped into range. Backspace drops
    // one character, or none when the box is empty. A printable character is appended, and a space
    // only when there are no check boxes. The focus moves to the box, and the new text runs
    // buscar.
    QComboBox* actual = caja(std::clamp<int>(cajaActual_, 0, static_cast<int>(cajas_.size()) - 1));
    if (tecla->key() == Qt::Key_Backspace) {
        actual->setEditText(actual->currentText().chopped(actual->currentText().isEmpty() ? 0 : 1));
        actual->setFocus();
        return true;
    }
    const QString texto = tecla->text();
    if (texto.size() == 1 && texto[0].isPrint() && (texto[0] != u' ' || !p.CheckBoxes)) {
        actual->setEditText(actual->currentText() + texto);
        actual->setFocus();
        return true;
    }
    return false;
}

// Acts only in article mode with a selected row, and only after the operator answers Yes. Errors
// from InformarFaltante go to ReportarError with abort, retry and ignore choices.
void Lib_FrmCons3::faltante() {
    const int fila = filaSeleccionada();
    if (!modelo_.ModoArticulos() || fila < 0) return;
    if (OperadorActual().Mensaje(modelo_.PreguntaFaltante(fila), Msg::YesNo | Msg::Question,
                                 QStringLiteral("Atención!")) != Msg::Yes)
        return;
    EjecutorPasos::Ejecutar(
        {[&] { modelo_.InformarFaltante(fila, ConexionPrincipal()); }}, [](const ErrorVB& e) {
            return ReportarError(e, Msg::CriticoAbortarReintentarIgnorar, QStringLiteral("Form_KeyDown"));
        });
}

// Runs as two steps: first it stores the answer for the selected row (-1 when none is selected),
// then it accepts.
void Lib_FrmCons3::aceptar() {
    EjecutorPasos::Ejecutar(
        {[&] { respuesta_ = modelo_.Aceptar(filaSeleccionada()); }, [&] { QDialog::accept(); }},
        [](const ErrorVB& e) {
            return ReportarError(e, Msg::CriticoAbortarReintentarIgnorar, QStringLiteral("CmdAceptar_Click"));
        });
}

// Sets the cancel answer before rejecting. The reject override sends Esc and the title bar here as
// well.
void Lib_FrmCons3::cancelar() {
    respuesta_ = ConsultaLista::Cancelar();
    QDialog::reject();
}

// Opens the maintenance program for this lookup's origin. Its result is thrown away and the list
// is not reloaded.
void Lib_FrmCons3::nuevo() {
    const ProgramaMantenimiento m = ConsultaLista::Mantenimiento(modelo_.Origen());
    QString parametro = m.Parametro;
    qint64 resultado = 0;
    MenuExes(m.Programa, parametro, resultado);
}

void Lib_FrmCons3::marcarTodas() {
    modelo_.InvertirMarcas();
    pintarMarcas();
}

void Lib_FrmCons3::nuevaBusquedaCompleta() {
    modelo_.RestaurarPrimera();
    Cargar();
    caja(0)->setFocus();
}

// Every close passes through here. An error while saving widths is shown and ignored so the close
// goes on. The list is cleared under llenando_ before QDialog::done.
void Lib_FrmCons3::done(int resultado) {
    EjecutorPasos::Ejecutar({[&] {
                                if (modelo_.GrabarCfg) grabarAnchos();
                            }},
                            [](const ErrorVB& e) {
                                OperadorActual().Mensaje(e.Description, Msg::Critical,
                                                         QStringLiteral("Aviso al Operador"));
                                return Msg::Ignore;
                            });
    llenando_ = true;
    ui->ListView1->clear();
    llenando_ = false;
    QDialog::done(resultado);
}

void Lib_FrmCons3::reject() {
    cancelar();
}
