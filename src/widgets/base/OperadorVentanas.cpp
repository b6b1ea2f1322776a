/*
 * Implements the operator with Qt dialogs: message boxes, text input, a file chooser and the
 * access window, each parented to the active modal widget or the active window. Untitled dialogs
 * borrow a window caption, falling back to a fixed program caption. ElegirArchivo builds its own
 * QFileDialog so it can propose a folder and name, add the filter's extension on save, and store
 * the folder last chosen in an INI file under the user's configuration folder, which
 * CarpetaRecordada reads back for the next dialog.
 */
#include "OperadorVentanas.h"

#include "frmAcceso.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Null when the application has no active window; the dialogs are then shown without a parent.
QWidget* ventanaActiva() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}

// The single key, in the settings file ArchivoCarpetas names, that holds the folder last chosen.
const QString kClaveCarpeta = QStringLiteral("Archivos/Carpeta");

// The extension of a filter's first pattern ("Libro|*.xlsx" gives "xlsx"); empty for "*".
QString extensionDe(const QString& filtro) {
    const QString patron = filtro.section(u'|', 1, 1).section(u';', 0, 0).trimmed();
    const qsizetype punto = patron.lastIndexOf(u'.');
    const QString ext = punto < 0 ? QString() : patron.mid(punto + 1);
    return ext.contains(u'*') || ext.contains(u'?') ? QString() : ext;
}

QString sinRetornos(QString t) {
    // CR LF is replaced before a lone CR, so "a\r\nb" keeps one line break instead of two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

// The program's caption, for a dialog without a title of its own shown over no window.
const QString kTituloPrograma = QStringLiteral("Pradelo (Chequeras)");

// A dialog without a title of its own takes the caption of the window it is shown over.
QString tituloVentana(const QString& titulo) {
    if (!titulo.isEmpty()) return titulo;
    if (const QWidget* w = ventanaActiva(); w && !w->window()->windowTitle().isEmpty())
        return w->window()->windowTitle();
    // With no titled active window, the first visible top-level window that has a caption, in the
    // order Qt lists them.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && !w->windowTitle().isEmpty()) return w->windowTitle();
    return kTituloPrograma;
}

// The buttons of a style in the order the style names them.
QList<QMessageBox::StandardButton> botonesDeEstilo(Msg::Estilo estilo) {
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

QMessageBox::Icon iconoDeEstilo(Msg::Estilo estilo) {
    switch (Msg::icono(estilo)) {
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

Msg::Respuesta codigoDeBoton(QMessageBox::StandardButton b) {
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

Msg::Respuesta OperadorVentanas::Mensaje(const QString& texto, Msg::Estilo estilo, const QString& titulo) {
    QMessageBox m(ventanaActiva());
    m.setWindowTitle(tituloVentana(titulo));
    m.setTextFormat(Qt::PlainText);
    m.setText(sinRetornos(texto));
    m.setIcon(iconoDeEstilo(estilo));
    const QList<QMessageBox::StandardButton> botones = botonesDeEstilo(estilo);
    for (QMessageBox::StandardButton b : botones)
        m.addButton(b);
    const int defecto = Msg::botonPorDefecto(estilo);
    // An index past the list falls back to the first button: a default index of 2 on an OK/Cancel
    // box makes OK the default.
    m.setDefaultButton(botones.value(defecto, botones.front()));
    // Esc answers Cancel where there is one and closes a single-button box on its button; Yes/No
    // and Abort/Retry/Ignore boxes get no escape button.
    if (botones.contains(QMessageBox::Cancel))
        m.setEscapeButton(QMessageBox::Cancel);
    else if (botones.size() == 1)
        m.setEscapeButton(botones.front());
    m.exec();
    const QMessageBox::StandardButton elegido = m.standardButton(m.clickedButton());
    // Closing without any click yields no button: OK for a one-button box, Cancel for the rest.
    if (elegido == QMessageBox::NoButton) return botones.size() == 1 ? Msg::Ok : Msg::Cancel;
    return codigoDeBoton(elegido);
}

std::optional<QString> OperadorVentanas::PedirTexto(const QString& mensaje, const QString& titulo,
                                                    const QString& defecto) {
    bool ok = false;
    const QString r = QInputDialog::getText(ventanaActiva(), tituloVentana(titulo), sinRetornos(mensaje),
                                            QLineEdit::Normal, defecto, &ok);
    // Cancel gives no value, unlike an accepted empty entry, which returns an empty string.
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
                                                       bool abrir, const QString& propuesto) {
    QFileDialog d(ventanaActiva(), titulo, QString(), FiltroDialogo(filtro));
    d.setAcceptMode(abrir ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    d.setFileMode(abrir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QFileInfo nombre(propuesto);
    // A proposal containing a separator starts in its own folder; a bare name such as
    // "informe.xlsx" opens in the remembered folder and is only pre-selected.
    const bool conCarpeta = propuesto.contains(u'/') || propuesto.contains(QDir::separator());
    d.setDirectory(conCarpeta ? nombre.absolutePath() : CarpetaRecordada());
    if (!nombre.fileName().isEmpty()) d.selectFile(nombre.fileName());
    // a name typed without the extension gets the filter's
    if (!abrir) d.setDefaultSuffix(nombre.suffix().isEmpty() ? extensionDe(filtro) : nombre.suffix());
    // Cancel, or an accept with nothing selected, gives no value and leaves the remembered folder
    // unchanged.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    const QString r = d.selectedFiles().constFirst();
    if (r.isEmpty()) return std::nullopt;
    // The folder of each accepted file becomes the starting folder of the next dialog given no
    // folder of its own.
    RecordarCarpeta(QFileInfo(r).absolutePath());
    return r;
}

QString OperadorVentanas::ArchivoCarpetas() {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Without a configuration location the file goes under the home folder's .config, so the path
    // still has a folder.
    if (carpeta.isEmpty()) carpeta = QDir::homePath() + QStringLiteral("/.config");
    return carpeta + QStringLiteral("/chequeras/dialogos.ini");
}

QString OperadorVentanas::CarpetaRecordada() {
    const QSettings ajustes(ArchivoCarpetas(), QSettings::IniFormat);
    QString carpeta = ajustes.value(kClaveCarpeta).toString();
    // A remembered folder that no longer exists is ignored; then the documents folder if it
    // exists, else home.
    if (!carpeta.isEmpty() && QFileInfo(carpeta).isDir()) return carpeta;
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documentos.isEmpty() && QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
}

void OperadorVentanas::RecordarCarpeta(const QString& carpeta) {
    QSettings ajustes(ArchivoCarpetas(), QSettings::IniFormat);
    ajustes.setValue(kClaveCarpeta, carpeta);
}

bool OperadorVentanas::PedirParametrosConexion(ParametrosConexion& parametros) {
    frmAcceso ventana(ventanaActiva());
    ventana.Cargar(parametros);
    ventana.exec();
    // Only an accepted access window overwrites the parameters.
    if (!ventana.Aceptar()) return false;
    parametros = ventana.Parametros();
    return true;
}
