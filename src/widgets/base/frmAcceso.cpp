/*
 * Runs the connection dialog. Each of the four text boxes shows a green hint while it is empty.
 * Picking an entry in the list of registered connections fills the server and database boxes. The
 * platform combo and the port box rewrite the server text through ConexionesRegistradas. The
 * constructor fills ayudas_ and paletas_ once, and every hint check reads them. A box holding
 * exactly its hint reads as empty through valor, so Parametros and registrar never pass a hint on.
 * The caller may load values with Cargar before showing the dialog, and reads Parametros and
 * Aceptar after it closes.
 */
#include "frmAcceso.h"

#include "AccesoDirecto.h"
#include "EjecutorPasos.h"
#include "ReportarError.h"
#include "ui_frmAcceso.h"

#include <QKeyEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

namespace {
// Text colour 2 of the suite's palette: dark green.
const QColor kColorAyuda(0x00, 0x80, 0x00);
} // namespace

frmAcceso::frmAcceso(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmAcceso>()) {
    ui->setupUi(this);
    // The password box has an empty hint: while empty it only takes the hint colour, and
    // muestraAyuda never counts it as showing a hint.
    ayudas_ = {
        {ui->TxtUserId, QStringLiteral("Ingrese el usuario")},
        {ui->TxtUserPassword, QString()},
        {ui->TxtDbName, QStringLiteral("ingrese el nombre de la base de datos")},
        {ui->TxtServidor, QStringLiteral("ingrese el nombre del servidor e instancia")},
    };
    // Each box's own palette is saved before any hint colour is applied, so aplicarAyuda can put
    // it back exactly.
    for (auto it = ayudas_.cbegin(); it != ayudas_.cend(); ++it) {
        auto* caja = const_cast<QLineEdit*>(it.key());
        paletas_.insert(caja, caja->palette());
        caja->installEventFilter(this);
    }
    // TxtUserId is left out here; its hint is refreshed only when it gets the focus, in
    // eventFilter.
    for (QLineEdit* caja : {ui->TxtUserPassword, ui->TxtDbName, ui->TxtServidor})
        connect(caja, &QLineEdit::textChanged, this, [this, caja] { aplicarAyuda(caja); });

    ui->lstBases->installEventFilter(this);
    // Moving through the list, clicking and double-clicking all fill the boxes from the current
    // entry; a double click also accepts the dialog.
    connect(ui->lstBases, &QListWidget::currentRowChanged, this, [this] { elegirConexion(); });
    connect(ui->lstBases, &QListWidget::itemClicked, this, [this] { elegirConexion(); });
    connect(ui->lstBases, &QListWidget::itemDoubleClicked, this, [this] {
        elegirConexion();
        aceptarVentana();
    });
    // activated fires only on a user's choice, so the setCurrentIndex calls in Cargar and
    // elegirConexion do not rewrite the port and the server.
    connect(ui->CboPlataformaDB, &QComboBox::activated, this, &frmAcceso::plataformaElegida);
    // textEdited ignores setText, so filling the port box from code never calls puertoEditado.
    connect(ui->TxtPuerto, &QLineEdit::textEdited, this, &frmAcceso::puertoEditado);
    connect(ui->bcAceptar, &QPushButton::clicked, this, &frmAcceso::aceptarVentana);
    connect(ui->bcCancelar, &QPushButton::clicked, this, &frmAcceso::cancelarVentana);
    connect(ui->CmdRegistrar, &QPushButton::clicked, this, &frmAcceso::registrar);
    connect(ui->CmdLineaComando, &QPushButton::clicked, this, &frmAcceso::crearAccesoDirecto);

    // The list is filled with its signals blocked, so selecting row 0 there does not fill the
    // boxes; the hints are then applied to all four boxes.
    LlenarLista();
    for (QLineEdit* caja : {ui->TxtUserId, ui->TxtUserPassword, ui->TxtDbName, ui->TxtServidor})
        aplicarAyuda(caja);
    adjustSize();
}

frmAcceso::~frmAcceso() = default;

void frmAcceso::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Centres only on the first show; later shows keep the place where the user left the window.
    if (centrada_) return;
    centrada_ = true;
    if (const QScreen* pantalla = screen()) {
        // frameGeometry includes the title bar, so the whole window, not just its client area, is
        // centred on the screen's available area.
        QRect r = frameGeometry();
        r.moveCenter(pantalla->availableGeometry().center());
        move(r.topLeft());
    }
}

void frmAcceso::Cargar(const ParametrosConexion& p) {
    // A platform index of 0 or less counts as unset, and the platform is judged from the server
    // text instead.
    ui->CboPlataformaDB->setCurrentIndex(
        p.Plataforma > 0 ? p.Plataforma : ConexionesRegistradas::PlataformaDeServidor(p.Servidor));
    ponerTexto(ui->TxtServidor, p.Servidor);
    ponerTexto(ui->TxtDbName, p.BaseDatos);
    ponerTexto(ui->TxtUserId, p.Usuario);
    ponerTexto(ui->TxtUserPassword, p.Password);
    const auto sp = ConexionesRegistradas::SepararPuerto(p.Servidor);
    // The port box is filled only when the server is a URL carrying a port; otherwise it keeps its
    // text.
    if (ConexionesRegistradas::EsServidorUrl(p.Servidor) && sp.ConPuerto) ui->TxtPuerto->setText(sp.Puerto);
    for (QLineEdit* caja : {ui->TxtUserId, ui->TxtUserPassword, ui->TxtDbName, ui->TxtServidor})
        aplicarAyuda(caja);
}

ParametrosConexion frmAcceso::Parametros() const {
    ParametrosConexion p;
    p.Plataforma = ui->CboPlataformaDB->currentIndex();
    // a registered "SRV01:1500" shows 1500 in the port box: the connection must use it
    p.Servidor =
        ConexionesRegistradas::ServidorConPuerto(p.Plataforma, valor(ui->TxtServidor), ui->TxtPuerto->text());
    p.BaseDatos = valor(ui->TxtDbName);
    p.Usuario = valor(ui->TxtUserId);
    p.Password = valor(ui->TxtUserPassword);
    return p;
}

void frmAcceso::LlenarLista() {
    // Blocking the list's signals keeps clear and setCurrentRow(0) from calling elegirConexion,
    // which would overwrite the boxes and empty the user and password.
    const QSignalBlocker bloqueo(ui->lstBases);
    ui->lstBases->clear();
    for (const QString& nombre : ConexionesRegistradas::NombresParaLista()) {
        // a long name is cut in the list and shown whole in its tooltip
        auto* item = new QListWidgetItem(nombre, ui->lstBases);
        item->setToolTip(nombre);
    }
    if (ui->lstBases->count() > 0) ui->lstBases->setCurrentRow(0);
}

void frmAcceso::DatosBase(const QString& Nombre) {
    // A name with no registered connection leaves elegida_ as it was.
    if (const auto c = ConexionesRegistradas::DatosBase(Nombre)) elegida_ = *c;
}

bool frmAcceso::muestraAyuda(const QLineEdit* caja) const {
    const QString ayuda = ayudas_.value(caja);
    return !ayuda.isEmpty() && caja->text() == ayuda;
}

QString frmAcceso::valor(const QLineEdit* caja) const {
    return muestraAyuda(caja) ? QString() : caja->text();
}

void frmAcceso::ponerTexto(QLineEdit* caja, const QString& texto) {
    if (caja->text() != texto) caja->setText(texto);
}

// An empty box (or one holding its hint) shows the hint in colour 2, all selected,
// so that typing replaces it.
void frmAcceso::aplicarAyuda(QLineEdit* caja) {
    const QString ayuda = ayudas_.value(caja);
    // A box holding only spaces also counts as empty and gets its hint; for example, "  " in the
    // server box becomes the server hint.
    if (caja->text().trimmed().isEmpty() || caja->text() == ayuda) {
        if (caja->text() != ayuda) {
            // Blocked so that writing the hint emits no textChanged and does not call aplicarAyuda
            // again.
            const QSignalBlocker bloqueo(caja);
            caja->setText(ayuda);
        }
        // The colour goes on a copy of the saved palette, so restoring it later gives back the
        // box's own colours.
        QPalette p = paletas_.value(caja);
        p.setColor(QPalette::Text, kColorAyuda);
        caja->setPalette(p);
        // selected where it can be typed over; a box without the focus shows no selection
        // and selects its hint when it gets the focus
        if (caja->hasFocus())
            caja->selectAll();
        else
            caja->deselect();
    } else {
        caja->setPalette(paletas_.value(caja));
    }
}

bool frmAcceso::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ui->lstBases && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // any key but those that leave the list picks the entry under the cursor
        if (tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab && tecla != Qt::Key_Escape &&
            tecla != Qt::Key_Shift && tecla != Qt::Key_Control && tecla != Qt::Key_Alt &&
            tecla != Qt::Key_Meta)
            elegirConexion();
    } else if (evento->type() == QEvent::FocusIn) {
        if (auto* caja = qobject_cast<QLineEdit*>(objeto); caja && ayudas_.contains(caja)) {
            // Refreshing here also selects the hint, since the box now has the focus.
            if (caja == ui->TxtUserId) aplicarAyuda(caja);
            // a click would drop the selection: select the hint again once the click is done
            if (muestraAyuda(caja))
                QTimer::singleShot(0, caja, [this, caja] {
                    if (muestraAyuda(caja)) caja->selectAll();
                });
        }
    }
    // No event is consumed: the list and the boxes still get every key and focus event.
    return QDialog::eventFilter(objeto, evento);
}

void frmAcceso::elegirConexion() {
    // With no current item, for example on an empty list, the boxes are left as they are.
    const QListWidgetItem* item = ui->lstBases->currentItem();
    if (!item) return;
    DatosBase(item->text());
    // A registered server may carry a port: the port goes to the port box, and the platform is
    // judged from the server without it.
    const auto sp = ConexionesRegistradas::SepararPuerto(elegida_.Servidor);
    if (sp.ConPuerto) ui->TxtPuerto->setText(sp.Puerto);
    ui->CboPlataformaDB->setCurrentIndex(ConexionesRegistradas::PlataformaDeServidor(sp.Servidor));
    ponerTexto(ui->TxtServidor, sp.Servidor);
    ponerTexto(ui->TxtDbName, elegida_.BaseDatos);
    // User and password are cleared on every pick, so the previous connection's credentials are
    // not carried over.
    ui->TxtUserId->clear();
    ui->TxtUserPassword->clear();
    // ponerTexto emits nothing when the text is unchanged, so the server and database hints are
    // applied here directly.
    aplicarAyuda(ui->TxtServidor);
    aplicarAyuda(ui->TxtDbName);
}

void frmAcceso::plataformaElegida(int indice) {
    // The port is worked out from the new platform and the port box's text, and the server box is
    // rebuilt with it; a server box showing its hint counts as empty.
    const QString puerto = ConexionesRegistradas::PuertoParaPlataforma(indice, ui->TxtPuerto->text());
    ponerTexto(ui->TxtPuerto, puerto);
    ponerTexto(ui->TxtServidor,
               ConexionesRegistradas::ServidorParaPlataforma(indice, valor(ui->TxtServidor), puerto));
    aplicarAyuda(ui->TxtServidor);
}

void frmAcceso::puertoEditado() {
    // Only platform index 2 rebuilds the server from the port as the user types; on other
    // platforms, editing the port changes nothing else.
    if (ui->CboPlataformaDB->currentIndex() == 2) plataformaElegida(2);
}

void frmAcceso::aceptarVentana() {
    aceptar_ = true;
    QDialog::accept();
}

void frmAcceso::cancelarVentana() {
    aceptar_ = false;
    QDialog::reject();
}

// Escape and the title bar's close call reject, which goes through cancelarVentana so that Aceptar
// reads false.
void frmAcceso::reject() {
    cancelarVentana();
}

void frmAcceso::registrar() {
    ParametrosConexion datos = Parametros();
    // Registrar may change datos (the boxes then get the trimmed values) and answers whether a
    // connection was registered.
    const bool registrada = ConexionesRegistradas::Registrar(datos);
    // the boxes keep the trimmed values
    const ParametrosConexion antes = Parametros();
    if (antes.Servidor != datos.Servidor) ponerTexto(ui->TxtServidor, datos.Servidor);
    if (antes.BaseDatos != datos.BaseDatos) ponerTexto(ui->TxtDbName, datos.BaseDatos);
    if (antes.Usuario != datos.Usuario) ponerTexto(ui->TxtUserId, datos.Usuario);
    if (antes.Password != datos.Password) ponerTexto(ui->TxtUserPassword, datos.Password);
    // The list is reread only when something was registered; refilling selects row 0 without
    // filling the boxes.
    if (registrada) LlenarLista();
}

void frmAcceso::crearAccesoDirecto() {
    // The shortcut step runs under EjecutorPasos. A failure goes to ReportarError with abort,
    // retry and ignore choices, and its answer goes back to the runner.
    EjecutorPasos::Ejecutar({[] { AccesoDirecto::Crear(QStringLiteral("Cronel")); }}, [](const ErrorVB& e) {
        return ReportarError(e, Msg::CriticoAbortarReintentarIgnorar,
                             QStringLiteral("CmdLineaComando_Click"));
    });
}
