#pragma once

#include "AccionBarra.h"
#include "DatosChequera.h"
#include "EnlaceCampos.h"
#include "Moneda.h"
#include "Recordset.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// The command toolbar's enabled flags as the editor sets them.
struct BarraComandos {
    bool NuevoEnabled = true;
    bool BorrarEnabled = true;
    bool ReporteEnabled = true;
    bool ConsultaEnabled = true;
    bool PlanillaEnabled = true;
    bool CancelarEnabled = true;
    bool GrabarEnabled = true;
    bool CerrarEnabled = true;
};

// The checkbook editor: the nine boxes of the edit window (indexed as the window's
// box array), its labels, state flags and toolbar flags, and every operation the
// window runs. The window shows what the editor holds and forwards its events;
// the command line drives the same object. Every dialog goes through Operador.
class EditorChequera {
public:
    // The boxes, by index.
    enum Caja {
        cIDBONO = 0,
        cUNITARIO = 1,
        cTOTAL = 2,
        cDESDE = 3,
        cCUENTADEBITO = 4,
        cCUENTACREDITO = 5,
        cFECHACARGA = 6,
        cDIASVENCIMIENTO = 7,
        cCUENTA = 8,
    };
    static constexpr int CantidadCajas = 9;
    // The boxes in the order the focus moves through them.
    static const std::array<int, CantidadCajas>& OrdenTabulacion();

    EditorChequera();

    // ---- what the window shows ----
    CajasEnlazadas Campos; // Texto of each box; DataField names the column
    QString lblHasta, lblCantidad, lblMsn;
    std::array<QString, 3> lbldesc; // debit, credit and customer account descriptions
    bool lblanuladaVisible = false;
    bool CamposEnabled = false;    // every box but box 0
    bool frmCuentasEnabled = true; // the debit and credit boxes
    BarraComandos Barra;
    int CampoActual = 0;
    // The box the editor put the focus on last (-1: none since the last read).
    int CampoEnfocado = -1;
    // Set when "CERRAR" hid the window.
    bool Oculto = false;
    // The command line sets it: a load date outside the operating window is refused naming the window.
    bool RangoFechasEnMensaje = false;

    // ---- state ----
    bool lEsNuevo = false;
    bool lEsModificacion = false;
    bool lEsAnulacion = false;
    bool lGrabando = false;
    bool lError = false;
    // The message the last refused field showed (kept for callers that report it again).
    QString UltimoMensaje;
    // What the last save or annulment that went through did, for the status line.
    QString UltimaNota;

    // ---- settings read at load ----
    QString tituloclientes, tituloproveedores, tituloPersonal, TituloClientesBonos, TituloClientesMutuales;
    QString DiasVencimientoBonos, PermiteCambiarCuentas, BONOSCuentaADebitar, BONOSCuentaAAcreditar,
        BONOSCuentaAsientoDirecto;

    // What the boxes' checks accepted, read once from their texts; what the editor writes into a
    // box itself (a proposal, a loaded checkbook, a padded code) it writes here too.
    DatosChequera Datos;

    // The text of a box found by its column (case ignored).
    QString& Texto(const QString& campo);
    QString& Texto(int indice) { return Campos[indice].Texto; }

    // The window's load: settings, Inicializa and the proposed number.
    void Cargar();
    void LeerAjustes();

    void Inicializa();
    void ProponerNumeroChequera();
    // The first voucher after the highest one issued (and at least `minimo`), and the range from it
    // for the same total.
    void ProponerPrimerVale(qint64 minimo = 0);
    void DetalleOn(bool on);
    void InicializaDetalle();
    void MostrarChequera();
    // The lookup offered for box CampoActual, then the box is validated as on Enter.
    void ConsultarCampo();
    // A key completed the box (Enter): it is validated and, when accepted, the focus
    // moves to the next box in tab order.
    void CampoCompletado(int indice);
    // The window opens the row of the checkbook or account it shows in it.
    Recordset Registro;

    // ---- field checks ----
    void CampoValida(int indice);
    // The refusal of a text that is no value for a number box (a word, a decimal or an out-of-range
    // number where a whole number goes); empty when the text is well formed or the box takes any text.
    static QString ErrorDeFormato(int indice, const QString& texto);
    bool Datosvalidos();
    bool BuscarCuenta(QString& codigo, Recordset& rs, bool soloLectura, bool& porOpcional);
    void CalcularRango();

    // ---- credit ----
    bool CreditoExcedido(QString& cuenta);
    Moneda SaldoCuenta(const QString& cuenta);

    // ---- saving ----
    void ActualizarDatos();
    // The statements the last ActualizarDatos ran (or would have run).
    QStringList UltimasSentencias;
    // What another workstation had saved first when the last save failed on a duplicate key;
    // the editor then proposes the next free number or range and keeps every other box.
    struct Colision {
        bool numero = false;
        bool vales = false;
        bool documento = false;
    };
    std::optional<Colision> UltimaColision;

    // ---- toolbar ----
    // Runs the toolbar's action; true when the command did its work (a save or
    // annulment that went through, a cancel confirmed, ...).
    bool Comando(AccionBarra accion);
    // The AnulaBonos right of the signed-on user.
    static bool PuedeAnular();

    // Called when the editor moves the focus to a box (the window focuses and selects it).
    std::function<void(int)> AlEnfocar;

private:
    void enfocar(int indice);
    void rehusar(const QString& mensaje);
    // The value of a box, read from its text: the one place a box's text becomes a number, an
    // amount or a code. Every check reads the boxes first; the date is read by its own check.
    void leerCaja(int indice);
    void validarNumero(const QString& t);
    void validarCuentaCliente(QString t);
    void validarCuentaContable(int indice, const QString& t);
    void validarFecha(const QString& t);
    bool grabar();
    bool anular();
    bool cancelar();
    bool reporte();
    // The number in box 0, or nothing (with the refusal shown) when it is no checkbook number.
    std::optional<qint64> numeroChequera();
    // The statements of the accounting entry; S, N and L receive the document number. False (with
    // the operator told) when the entry cannot be numbered: the checkbook is then not saved.
    bool armarAsiento(QStringList& lista, const QString& prefijo, const QString& tc, QString& s, QString& n,
                      QString& l);
    // What both lines of the entry carry.
    struct Asiento {
        const QString& fecha;
        int mes;
        qint32 numero;
        const QString& periodo;
        const QString& tc;
        const QString& tipoReg;
        const QString& s;
        const QString& n;
        const QString& l;
    };
    void lineasAsiento(QStringList& lista, const Asiento& a);
    // false (with the message shown) when the checkbook cannot be annulled.
    bool chequeraAnulable(qint64 numero);
    // ActualizarDatos in steps: the values read first, then the or the annulment's statements.
    struct Preparacion;
    void leerPreparacion(Preparacion& p);
    void pasosEmision(std::vector<std::function<void()>>& pasos, Preparacion& p);
    void pasosAnulacion(std::vector<std::function<void()>>& pasos, Preparacion& p);
    // The load date as the statements write it; empty when the box is.
    QString fechaCarga() const;
    // The row of the new checkbook.
    QString sentenciaChequera(const Preparacion& p);
    // The statement that zeroes the checkbook's entry, when it has one of the configured type.
    void anularAsiento(Preparacion& p);
    // Runs the preparation's list as one transaction, then the parts its `vales` gives (none when it
    // is empty); false when there was nothing to run.
    bool ejecutar(const Preparacion& p);
    // Tells the operator the checkbook cannot be annulled for its received vouchers.
    void rehusarPorRecibidos(qint64 numero, const QStringList& recibidos);
    // After a duplicate key: what was taken, told in the operator's terms, and the next free values.
    void informarColision(const QString& textoServidor);
    // The numbers the save of a new checkbook used, for the report of a collision.
    struct Grabacion {
        qint64 numero = 0, desde = 0, hasta = 0;
        QString tc, documento; // the document as stored: branch, number and letter
    } grabacion_;

    QString pendiente_;
    // the account and total pairs already warned of in this checkbook
    QSet<QString> avisosCredito_;
};
