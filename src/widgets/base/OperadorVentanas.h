#pragma once

#include "Operador.h"

// The operator of the windows: real message boxes, input boxes, file dialogs and
// the access window.
class OperadorVentanas : public Operador {
public:
    Msg::Respuesta Mensaje(const QString& texto, Msg::Estilo estilo, const QString& titulo) override;
    std::optional<QString> PedirTexto(const QString& mensaje, const QString& titulo,
                                      const QString& defecto) override;
    std::optional<QString> ElegirArchivo(const QString& titulo, const QString& filtro, bool abrir,
                                         const QString& propuesto = QString()) override;
    bool PedirParametrosConexion(ParametrosConexion& parametros) override;

    // The suite's filter "Description|*.EXT;*.EX2|..." as a file dialog's filter.
    static QString FiltroDialogo(const QString& filtro);

    // The folder a file dialog opens in when it is given none: the one chosen last (kept per
    // user in the configuration folder), else the user's documents.
    static QString CarpetaRecordada();
    static void RecordarCarpeta(const QString& carpeta);
    static QString ArchivoCarpetas();
};
