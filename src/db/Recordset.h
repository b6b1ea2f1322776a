#pragma once

#include "TiposAdo.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <vector>

class LecturasBase;

struct CampoRecordset {
    QString Name;
    int Type = TipoAdo::VarWChar;
    int DefinedSize = 0;
};

// What the program uses of an ADO recordset: a client-side cursor over the rows
// of a statement, fields by name without regard to case, null-aware values, and
// add-new/update for the two updatable uses (the error table and the settings writer).
class Recordset {
public:
    static constexpr int adStateClosed = 0, adStateOpen = 1;

    int State() const { return abierto_ ? adStateOpen : adStateClosed; }
    bool Bof() const { return !abierto_ || filas_.empty() || pos_ < 0; }
    bool Eof() const { return !abierto_ || filas_.empty() || pos_ >= static_cast<int>(filas_.size()); }
    void MoveNext();
    void MovePrevious();
    void MoveFirst();
    void MoveLast();
    int RecordCount() const { return abierto_ ? static_cast<int>(filas_.size()) : -1; }
    int AbsolutePosition() const { return pos_ + 1; }
    void Close();

    int FieldCount() const { return static_cast<int>(campos_.size()); }
    const CampoRecordset& Field(int i) const { return campos_.at(i); }
    // -1 when there is no such field
    int IndiceCampo(const QString& nombre) const;
    // The value of the current row; a missing field or no current row raises ErrorVB 3265 / 3021.
    QVariant Valor(int i) const;
    QVariant Valor(const QString& nombre) const;
    // The current row's value without a copy, for a reader that walks every cell; the
    // position is the caller's to keep within the rows (no pending edit is seen).
    const QVariant& ValorActual(int i) const { return filas_[pos_][i]; }
    // NuloAVacio of the value, as text
    QString Texto(const QString& nombre) const;

    int CursorType = 0;
    int LockType = 1;
    QString Source; // the statement as sent

    // Updating: AddNew starts a row, Fijar sets its fields (or the current row's), Update writes it.
    void AddNew();
    void Fijar(const QString& nombre, const QVariant& valor);
    void Update();
    void CancelUpdate();
    bool EditandoNuevo() const { return nuevo_; }

private:
    friend class LecturasBase;
    void exigirFila() const;

    bool abierto_ = false;
    std::vector<CampoRecordset> campos_;
    std::vector<QVector<QVariant>> filas_;
    int pos_ = 0;
    LecturasBase* lecturas_ = nullptr; // the reads of the connection that filled it
    QString tabla_;                    // the table an updatable recordset writes to
    bool nuevo_ = false;
    bool editado_ = false;
    QVector<QVariant> pendiente_;
    QVector<bool> fijado_;
};
