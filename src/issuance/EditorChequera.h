#pragma once

#include "EnlaceCampos.h"
#include "Moneda.h"
#include "Recordset.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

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

    // The text of a box found by its column (case ignored).
    QString& Texto(const QString& campo);
    QString& Texto(int indice) { return Campos[indice].Texto; }

    // The window's load: settings, Inicializa and the proposed number.
    void Cargar();
    void LeerAjustes();

    void Inicializa();
    void ProponerNumeroChequera();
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

    // ---- toolbar ----
    // Runs the toolbar's command word; true when the command did its work (a save or
    // annulment that went through, a cancel confirmed, ...).
    bool Comando(const QString& clave);
    // The AnulaBonos right of the signed-on user.
    static bool PuedeAnular();

    // Called when the editor moves the focus to a box (the window focuses and selects it).
    std::function<void(int)> AlEnfocar;

private:
    void enfocar(int indice);
    void rehusar(const QString& mensaje);
    void validarNumero(const QString& t);
    void validarCuentaCliente(QString t);
    void validarCuentaContable(int indice, const QString& t);
    void validarFecha(const QString& t);
    bool grabar();
    bool anular();
    bool cancelar();
    bool reporte();
    // The statements of the accounting entry; S, N and L receive the document number.
    void armarAsiento(QStringList& lista, const QString& prefijo, const QString& tc, QString& s, QString& n,
                      QString& l);
    // false (with the message shown) when the checkbook cannot be annulled.
    bool chequeraAnulable(qint64 numero);
    // false when there was nothing to run
    bool ejecutar(const QStringList& lista);

    QString pendiente_;
    // the account and total pairs already warned of in this checkbook
    QSet<QString> avisosCredito_;
};
