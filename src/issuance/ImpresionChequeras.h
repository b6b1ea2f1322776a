#pragma once

#include <QString>
#include <QStringList>

// The printing window's command: the vouchers of a range of checkbooks (printed once,
// then marked) or the certificates of the printed checkbooks of a range, through the
// report engine. The window and the command line drive the same object; every dialog
// goes through Operador.
class ImpresionChequeras {
public:
    // The "Desde" and "Hasta" boxes and the option chosen.
    QString Desde, Hasta;
    bool Certificados = false;

    // "[F3] Reporte". True when the report was printed (and, for the vouchers, its checkbooks
    // marked printed; annulled ones are left out); false when it was refused, had nothing to
    // print, failed, or its preview was closed unprinted.
    bool Reporte();

    // The edit window's "REPORTE": the vouchers of one checkbook, refused when it is printed
    // or annulled.
    static bool ReporteChequera(qint64 numero);

    // The record-selection formulas as handed to the engine (the bounds already checked).
    static QString FormulaChequeras(const QString& desde, const QString& hasta);
    static QString FormulaCertificados(const QString& desde, const QString& hasta);
    // The company's name, address and town for the certificates, plus the empty fourth text.
    static QStringList TextosCertificado();

    // A range bound is empty or a whole number (digits, an optional minus).
    static bool EsNumero(const QString& texto);

private:
    bool rangoValido(const QString& d, const QString& h);
};
