#pragma once

#include "PedidosConsulta.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The lookup engine: a caller names a table or view (or gives a SELECT), the
// engine builds the query, shows a modal list or tree window and leaves the
// operator's choice in ValorDevuelto, Valores and Cantidades. One instance lives
// for the whole process; the start-up hands it the connection text and the presets file.
class Lib_ClsCons3 {
public:
    // Reads the stock colours, the stock switch and the like-search switch from the settings.
    Lib_ClsCons3();

    QVariant StkNivel1 = 0, StkNivel2 = 0, StkNivel3 = 0, StkNivel4 = 0;
    QString MuestraStock;
    QStringList CmpsDevueltos;
    QVariantList Valores;
    QVariantList Cantidades;
    bool Checks = false; // the next lookup only
    QVariant ValorDevuelto;
    QString gConnString;
    QString gRutaMascaraConsultas;
    bool gUsarMascarasConsultas = false;
    bool UsaCantidades = false;
    QString CampoDevuelto; // the next lookup only
    bool UsaConsultaLike() const { return usaConsultaLike_; }

    // One lookup. `CampoBusqueda` may be filled in and `Where` rewritten; the
    // caller's CmpsDevueltos is emptied afterwards.
    void ConsultaSearch(const QString& SQL, QStringList& CmpsDevueltos, const QString& Clave,
                        QString& CampoBusqueda, QString& Where, const QString& SentenciaOpcional = QString(),
                        bool TreeView = false, const QString& ValoresDefault = QString());

    // The options with a check box each ("1" as first character marks one
    // checked); the checked ones are left in Valores.
    void CheckOpciones(const QString& Titulo, const QStringList& CmpsDevueltos, const QStringList& Opc);
    // The chosen option's text.
    QString MenuOpciones(const QString& Titulo, const QStringList& Opc);
    // The chosen line of a text file; empty when the file does not exist.
    QString ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo,
                                 const QString& Separador = QString());

    // The statement a lookup runs (steps 1 to 6 of ConsultaSearch), with the same
    // changes to CampoBusqueda and Where; empty when the preset asks to be configured.
    QString ArmarSentencia(const QString& SQL, QString& CampoBusqueda, QString& Where,
                           const QString& SentenciaOpcional, bool* faltaConfigurar = nullptr);

private:
    QString sentenciaPreset(const QString& SQL, int limite, QString& CampoBusqueda, const QString& Where,
                            bool& hallada, bool& faltaConfigurar);
    QString sentenciaAutomatica(const QString& SQL, int limite, QString& CampoBusqueda, const QString& Where);
    bool usaConsultaLike_ = false;
};

Lib_ClsCons3& ConsultasCompartidas();
