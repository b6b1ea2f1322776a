#pragma once

#include "Comando.h"
#include "ComandoEmitirLote.h"

#include <QList>
#include <QPair>

// `chequeras emitir --cuenta CODIGO --unitario U --total T [...]`: "NUEVO", the number confirmed, each
// given box entered in the edit window's tab order, then "GRABAR"; prints the checkbook, its vouchers
// and the entry's document.
class ComandoEmitir : public Comando {
public:
    // What it enters: the number (empty: the proposed one) and the boxes the options gave, by the
    // editor's box index.
    struct Datos {
        QString numero;
        QList<QPair<int, QString>> campos;
    };

    QString nombre() const override { return QStringLiteral("emitir"); }
    QString descripcion() const override;
    QList<QCommandLineOption> opciones() const override;
    QString ayuda() const override;
    std::optional<int> revisar(const QCommandLineParser& linea) override;
    int ejecutar(const QCommandLineParser& linea) override;

private:
    Datos datos_;
    // --lote: one checkbook per line of a file
    bool lote_ = false;
    ComandoEmitirLote porLote_;
};
