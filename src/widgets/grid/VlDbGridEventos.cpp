// The inner grid's and editor's notifications, passed on to the host, with the
// control's own key paging, hidden-column skipping and cell highlight.
#include "RejillaFlex.h"
#include "VlDbGrid.h"
#include "ui_VlDbGrid.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// The colour a cell gets while it is current, and the colour the editor gets while it has the
// focus.
const QColor kResaltado(0, 255, 255);

// The key code the suite's controls report for a key.
int CodigoTecla(int tecla) {
    switch (tecla) {
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Space:
        return 32;
    default:
        // F1 to F12 map onto a run that starts at 112: F5 is four steps past F1, which gives 116.
        if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F12) return 112 + (tecla - Qt::Key_F1);
        if ((tecla >= Qt::Key_0 && tecla <= Qt::Key_9) || (tecla >= Qt::Key_A && tecla <= Qt::Key_Z))
            return tecla;
        // A key outside this table reports 0, and teclaGrilla's switch ignores it.
        return 0;
    }
}

// The result is a bit set with Shift 1, Ctrl 2 and Alt 4, so Shift+Ctrl gives 3.
int Mayusculas(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

int Boton(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// A mouse press as the suite's controls report it: buttons, shift keys and the point in twips.
struct Raton {
    int Button;
    int Shift;
    float X;
    float Y;
};

Raton DatosRaton(const QMouseEvent* m) {
    // The event position is in pixels and is scaled to twips by the grid's own factor.
    return {Boton(m->buttons()), Mayusculas(m->modifiers()),
            static_cast<float>(m->position().x() * RejillaFlex::kTwipsPorPixel),
            static_cast<float>(m->position().y() * RejillaFlex::kTwipsPorPixel)};
}

} // namespace

void VlDbGrid::entrarCelda() {
    if (pPintaFilaSel) {
        // This paints the cell the grid is now on; salirCelda undoes it with the coordinates it is
        // given.
        MsFlexGrid->setCellBackColor(MsFlexGrid->Row(), MsFlexGrid->Col(), kResaltado);
        MsFlexGrid->setCellFontBold(MsFlexGrid->Row(), MsFlexGrid->Col(), true);
    }
    Q_EMIT MsFlexGridEnterCell();
}

void VlDbGrid::salirCelda(int fila, int columna) {
    if (pPintaFilaSel) {
        MsFlexGrid->setCellBackColor(fila, columna, Qt::white);
        MsFlexGrid->setCellFontBold(fila, columna, false);
    }
    Q_EMIT MSFlexGridLeaveCell();
}

void VlDbGrid::mover(PaginacionClave::Movimiento movimiento) {
    // The page is saved first, so that after a move that keeps the page number the current rows
    // are reloaded instead of showing a page.
    const int antes = consulta_.PaginaActual;
    if (!consulta_.Mover(movimiento)) return;
    // the same number (the first or last page, reached before by a seek) is read again from its end
    if (consulta_.PaginaActual == antes)
        CargarGrid();
    else
        MostrarPagina();
}

bool VlDbGrid::teclaGrilla(QKeyEvent* e) {
    int KeyCode = CodigoTecla(e->key());
    int Shift = Mayusculas(e->modifiers());
    // The host hears every key before any paging, so what it sees comes from the grid before the
    // page changes.
    Q_EMIT MSFlexGridKeyDown(KeyCode, Shift);
    // The row is read before any paging, so the edge checks below test where the cursor was when
    // the key was pressed.
    const int fila = MsFlexGrid->Row();
    switch (KeyCode) {
    case 34:
        mover(PaginacionClave::Movimiento::Siguiente);
        break;
    case 33:
        mover(PaginacionClave::Movimiento::Anterior);
        break;
    case 40:
        contadorArriba_ = 0;
        // Paging needs a second Down on the last row. The first press sets the counter to 1, and
        // the next one moves a page and resets it to 0. Any Up clears this count.
        if (fila == MsFlexGrid->Rows() - 1) {
            if (contadorAbajo_ == 1) {
                mover(PaginacionClave::Movimiento::Siguiente);
                contadorAbajo_ = 0;
            } else {
                ++contadorAbajo_;
            }
        }
        break;
    case 38:
        contadorAbajo_ = 0;
        // Row 1 is the top row that Up can page from; it mirrors the last-row rule for Down.
        if (fila == 1) {
            if (contadorArriba_ == 1) {
                mover(PaginacionClave::Movimiento::Anterior);
                contadorArriba_ = 0;
            } else {
                ++contadorArriba_;
            }
        }
        break;
    default:
        break;
    }
    // Only Right and Left go on to the column walk; every other key returns false so the grid
    // handles it.
    const int paso = KeyCode == 39 ? 1 : KeyCode == 37 ? -1 : 0;
    if (paso != 0) {
        // a hidden column (20 twips or less) is never landed on
        for (int c = MsFlexGrid->Col(); c >= 0 && c < MsFlexGrid->Cols(); c += paso)
            if (MsFlexGrid->ColWidth(c) > 20) {
                // Column 0 is never chosen, and the column is set only when the walk moved past a
                // hidden one.
                if (c >= 1 && c != MsFlexGrid->Col()) MsFlexGrid->setCol(c);
                break;
            }
        entrarCelda();
        // nothing visible further that way: the cell stays (the view would step back
        // from a hidden column to a visible one behind it)
        for (int c = MsFlexGrid->Col() + paso; c >= 1 && c < MsFlexGrid->Cols(); c += paso)
            if (MsFlexGrid->ColWidth(c) > 20) return false;
        // Returning true swallows the arrow. Example: with 5 columns, current 3 and column 4
        // hidden, Right finds nothing visible further on, so the grid does not move.
        return true;
    }
    return false;
}

bool VlDbGrid::eventFilter(QObject* o, QEvent* e) {
    // The filter checks the combo's editor before the grid, the grid's viewport and the cell
    // editor, because each object is routed to its own handler.
    if (o == ui->CboRegistros->lineEdit() && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // what is typed is checked on Enter, where a wrong value gets its message
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            CboRegistros_Enter();
            return true;
        }
        return false;
    }
    if (o == MsFlexGrid) return eventoGrilla(e);
    // Mouse presses reach the grid's viewport rather than the grid itself, so they are caught
    // here.
    if (o == MsFlexGrid->viewport() && e->type() == QEvent::MouseButtonPress) {
        Raton r = DatosRaton(static_cast<QMouseEvent*>(e));
        Q_EMIT MSFlexGridMouseDown(r.Button, r.Shift, r.X, r.Y);
        return false;
    }
    if (o == txtEdit) return eventoEditor(e);
    return QWidget::eventFilter(o, e);
}

bool VlDbGrid::eventoGrilla(QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // The teclaGrilla result decides whether the grid still gets the key. The key-press signal
        // is sent afterwards, and only for keys that carry text.
        const bool quieta = teclaGrilla(k);
        if (!k->text().isEmpty()) {
            int KeyAscii = k->text().at(0).unicode();
            Q_EMIT MSFlexGridKeyPress(KeyAscii);
        }
        return quieta;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        int KeyCode = CodigoTecla(k->key()), Shift = Mayusculas(k->modifiers());
        Q_EMIT MSFlexGridKeyUp(KeyCode, Shift);
        return false;
    }
    case QEvent::FocusIn:
        Q_EMIT MsFlexGridGotFocus();
        return false;
    case QEvent::FocusOut:
        Q_EMIT MsFlexGridLostFocus();
        return false;
    default:
        return false;
    }
}

bool VlDbGrid::eventoEditor(QEvent* e) {
    switch (e->type()) {
    case QEvent::FocusIn:
        // The grid cell loses its highlight while the editor holds it, so only one of the two is
        // highlighted at a time.
        MsFlexGrid->setCellFontBold(MsFlexGrid->Row(), MsFlexGrid->Col(), false);
        MsFlexGrid->setCellBackColor(MsFlexGrid->Row(), MsFlexGrid->Col(), Qt::white);
        resaltarEditor(true);
        Q_EMIT txtEditGotFocus();
        return false;
    case QEvent::FocusOut:
        resaltarEditor(false);
        Q_EMIT txtEditLostFocus();
        return false;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        int KeyCode = CodigoTecla(k->key()), Shift = Mayusculas(k->modifiers());
        Q_EMIT txtEditKeyDown(KeyCode, Shift);
        if (!k->text().isEmpty()) {
            int KeyAscii = k->text().at(0).unicode();
            Q_EMIT txtEditKeyPress(KeyAscii);
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        // the editor's mouse-down comes from a button press, like the grid's
        Raton r = DatosRaton(static_cast<QMouseEvent*>(e));
        Q_EMIT txtEditMouseDown(r.Button, r.Shift, r.X, r.Y);
        Q_EMIT txtEditClick();
        return false;
    }
    case QEvent::MouseButtonDblClick:
        Q_EMIT txtEditDblClick();
        return false;
    default:
        return false;
    }
}

// The editor in the highlight's colour and in bold while it has the focus.
void VlDbGrid::resaltarEditor(bool resaltado) {
    QPalette p = txtEdit->palette();
    // A line edit paints its background from the Base role, so this colours the editor's box.
    p.setColor(QPalette::Base, resaltado ? kResaltado : QColor(Qt::white));
    txtEdit->setPalette(p);
    QFont f = txtEdit->font();
    f.setBold(resaltado);
    txtEdit->setFont(f);
}
