/*
 * Implements the operator's dialogs with Qt windows: message boxes, text input, open and save file
 * choosers and the access window. Each dialog is parented to the active modal widget, else the
 * active window, and takes the caller's title or, when that is empty, the session's executable
 * name. Mensaje turns a style number into buttons, icon, default and escape button, and turns the
 * clicked button back into a Msg answer code.
 */
#include "OperadorVentanas.h"

#include "Sesion.h"
#include "frmAcceso.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Prefers the modal dialog on top, so a box opened from inside another dialog stacks over it; null
// when the application has no active window.
QWidget* ventanaActiva() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}

// CR LF is replaced before a lone CR so that "a\r\nb" keeps one line break instead of becoming
// two.
QString sinRetornos(QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

QString tituloVentana(const QString& titulo) {
    return titulo.isEmpty() ? SesionActual().NombreEjecutable : titulo;
}

// The buttons of a style in the order the style names them.
QList<QMessageBox::StandardButton> botonesDeEstilo(int estilo) {
    switch (Msg::botones(estilo)) {
    case Msg::OkCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case Msg::AbortRetryIgnore:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case Msg::YesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case Msg::YesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case Msg::RetryCancel:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok};
    }
}

QMessageBox::Icon iconoDeEstilo(int estilo) {
    // Only the bits under 0x70 are compared with Msg's icon values; any other combination shows no
    // icon.
    switch (estilo & 0x70) {
    case Msg::Critical:
        return QMessageBox::Critical;
    case Msg::Question:
        return QMessageBox::Question;
    case Msg::Exclamation:
        return QMessageBox::Warning;
    case Msg::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int codigoDeBoton(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Ok:
        return Msg::Ok;
    case QMessageBox::Abort:
        return Msg::Abort;
    case QMessageBox::Retry:
        return Msg::Retry;
    case QMessageBox::Ignore:
        return Msg::Ignore;
    case QMessageBox::Yes:
        return Msg::Yes;
    case QMessageBox::No:
        return Msg::No;
    default:
        return Msg::Cancel;
    }
}

} // namespace

int OperadorVentanas::Mensaje(const QString& texto, int estilo, const QString& titulo) {
    QMessageBox m(ventanaActiva());
    m.setWindowTitle(tituloVentana(titulo));
    m.setTextFormat(Qt::PlainText);
    m.setText(sinRetornos(texto));
    m.setIcon(iconoDeEstilo(estilo));
    const QList<QMessageBox::StandardButton> botones = botonesDeEstilo(estilo);
    for (QMessageBox::StandardButton b : botones)
        m.addButton(b);
    // 256 and 512 make the second or third button the default one
    const int defecto = (estilo & 0x300) >> 8;
    // A default index past the list falls back to the first button: on an OK/Cancel box, 512 gives
    // index 2 and OK becomes the default.
    m.setDefaultButton(botones.value(defecto, botones.front()));
    // Esc answers Cancel where the box has one and closes a single-button box on its only button;
    // Yes/No and Abort/Retry/Ignore boxes get no escape button.
    if (botones.contains(QMessageBox::Cancel))
        m.setEscapeButton(QMessageBox::Cancel);
    else if (botones.size() == 1)
        m.setEscapeButton(botones.front());
    m.exec();
    const QMessageBox::StandardButton elegido = m.standardButton(m.clickedButton());
    // A box closed without any click yields no button: it counts as OK when OK was the only
    // choice, as Cancel otherwise.
    if (elegido == QMessageBox::NoButton) return botones.size() == 1 ? Msg::Ok : Msg::Cancel;
    return codigoDeBoton(elegido);
}

std::optional<QString> OperadorVentanas::PedirTexto(const QString& mensaje, const QString& titulo,
                                                    const QString& defecto) {
    bool ok = false;
    const QString r = QInputDialog::getText(ventanaActiva(), tituloVentana(titulo), sinRetornos(mensaje),
                                            QLineEdit::Normal, defecto, &ok);
    // Cancel gives no value, while an accepted empty entry returns an empty string, so callers can
    // tell the two apart.
    if (!ok) return std::nullopt;
    return r;
}

QString OperadorVentanas::FiltroDialogo(const QString& filtro) {
    if (filtro.trimmed().isEmpty()) return QString();
    const QStringList partes = filtro.split(u'|');
    QStringList r;
    for (qsizetype i = 0; i < partes.size(); i += 2) {
        const QString descripcion = partes[i].trimmed();
        QStringList patrones;
        for (const QString& p : partes.value(i + 1).split(u';', Qt::SkipEmptyParts))
            if (!p.trimmed().isEmpty()) patrones << p.trimmed();
        if (patrones.isEmpty()) patrones << QStringLiteral("*");
        r << (descripcion.isEmpty() ? patrones.join(u' ')
                                    : descripcion + QStringLiteral(" (") + patrones.join(u' ') + u')');
    }
    return r.join(QStringLiteral(";;"));
}

std::optional<QString> OperadorVentanas::ElegirArchivo(const QString& titulo, const QString& filtro,
                                                       bool abrir) {
    const QString f = FiltroDialogo(filtro);
    const QString r = abrir ? QFileDialog::getOpenFileName(ventanaActiva(), titulo, QString(), f)
                            : QFileDialog::getSaveFileName(ventanaActiva(), titulo, QString(), f);
    // The static dialogs return an empty name when cancelled, reported here as no value.
    if (r.isEmpty()) return std::nullopt;
    return r;
}

bool OperadorVentanas::PedirParametrosConexion(ParametrosConexion& parametros) {
    frmAcceso ventana(ventanaActiva());
    ventana.Cargar(parametros);
    ventana.exec();
    // A refused access window leaves the parameters as they came in; only an accepted one
    // overwrites them.
    if (!ventana.Aceptar()) return false;
    parametros = ventana.Parametros();
    return true;
}
