/*
 * Keeps a client-side cursor over rows held in memory and stages edits before they are written.
 * AddNew or the first Fijar on the current row fills pendiente_, and fijado_ marks which fields
 * were set. Valor reads a staged value in preference to the stored row. Update hands the whole
 * recordset to the connection's reader to write, then copies the staged row into filas_. Close
 * refuses while an edit is pending, and CancelUpdate discards one.
 */
#include "Recordset.h"

#include "LecturasBase.h"
#include "UtilGeneral.h"

// MoveNext may step one past the last row, which Eof reports; a second call from there raises
// 3021.
void Recordset::MoveNext() {
    if (Eof())
        throw ErrorVB(3021,
                      QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                      QStringLiteral("Recordset"));
    ++pos_;
}

// pos_ may reach -1, which Bof reports; stepping back from there raises.
void Recordset::MovePrevious() {
    if (Bof())
        throw ErrorVB(3021,
                      QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                      QStringLiteral("Recordset"));
    --pos_;
}

void Recordset::MoveFirst() {
    pos_ = 0;
}

// On an empty set pos_ stays 0; Eof and Bof are still true because filas_ is empty.
void Recordset::MoveLast() {
    pos_ = filas_.empty() ? 0 : static_cast<int>(filas_.size()) - 1;
}

// A row begun with AddNew or edited with Fijar must first go through Update or CancelUpdate.
void Recordset::Close() {
    if (nuevo_ || editado_)
        throw ErrorVB(NumerosError::EdicionPendiente,
                      QStringLiteral("Operation is not allowed in this context."),
                      QStringLiteral("Recordset"));
    abierto_ = false;
    campos_.clear();
    filas_.clear();
    pos_ = 0;
    tabla_.clear();
}

// Trims the name and compares it ignoring case; with two fields of the same name the first one
// wins.
int Recordset::IndiceCampo(const QString& nombre) const {
    const QString n = nombre.trimmed();
    for (int i = 0; i < static_cast<int>(campos_.size()); ++i)
        if (campos_[i].Name.compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void Recordset::exigirFila() const {
    if (Bof() || Eof())
        throw ErrorVB(3021,
                      QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                      QStringLiteral("Recordset"));
}

QVariant Recordset::Valor(int i) const {
    if (i < 0 || i >= FieldCount())
        throw ErrorVB(3265,
                      QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                     "name or ordinal."),
                      QStringLiteral("Recordset"));
    // During AddNew every field reads from pendiente_, so an unset field gives a null QVariant.
    // During an edit only fields set by Fijar read from pendiente_, and the rest still come from
    // the stored row.
    if (nuevo_ || (editado_ && fijado_.value(i))) return pendiente_.value(i);
    exigirFila();
    return filas_[pos_][i];
}

QVariant Recordset::Valor(const QString& nombre) const {
    const int i = IndiceCampo(nombre);
    if (i < 0)
        throw ErrorVB(3265,
                      QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                     "name or ordinal (%1).")
                          .arg(nombre),
                      QStringLiteral("Recordset"));
    return Valor(i);
}

QString Recordset::Texto(const QString& nombre) const {
    return UtilGeneral::NuloAVacio(Valor(nombre));
}

void Recordset::AddNew() {
    // A closed recordset, a LockType of 1 or no target table raises 3251.
    if (!abierto_ || LockType == 1 || tabla_.isEmpty())
        throw ErrorVB(3251, QStringLiteral("Current Recordset does not support updating."),
                      QStringLiteral("Recordset"));
    nuevo_ = true;
    editado_ = false;
    pendiente_ = QVector<QVariant>(FieldCount());
    fijado_ = QVector<bool>(FieldCount(), false);
}

void Recordset::Fijar(const QString& nombre, const QVariant& valor) {
    const int i = IndiceCampo(nombre);
    // For a missing field Valor raises, so pendiente_[-1] is never reached.
    if (i < 0) Valor(nombre); // raises the missing-field error
    if (!nuevo_) {
        if (!abierto_ || LockType == 1 || tabla_.isEmpty())
            throw ErrorVB(3251, QStringLiteral("Current Recordset does not support updating."),
                          QStringLiteral("Recordset"));
        exigirFila();
        // The first Fijar on a stored row copies the whole row, so Update writes the unset fields
        // back unchanged.
        if (!editado_) {
            pendiente_ = filas_[pos_];
            fijado_ = QVector<bool>(FieldCount(), false);
            editado_ = true;
        }
    }
    pendiente_[i] = valor;
    fijado_[i] = true;
}

void Recordset::Update() {
    if (!nuevo_ && !editado_) return;
    // The write comes before the local change; if escribirFila raises, filas_ and the pending edit
    // are left as they were.
    lecturas_->escribirFila(*this);
    if (nuevo_) {
        filas_.push_back(pendiente_);
        // A new row is appended at the end and becomes the current one.
        pos_ = static_cast<int>(filas_.size()) - 1;
    } else {
        filas_[pos_] = pendiente_;
    }
    CancelUpdate();
}

void Recordset::CancelUpdate() {
    nuevo_ = false;
    editado_ = false;
    pendiente_.clear();
    fijado_.clear();
}
