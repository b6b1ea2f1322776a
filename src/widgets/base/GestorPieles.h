#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// The skin control a window carries as its child "SkinFramework1". A skin is one of
// our style sheets: a file, or a folder whose INI file names the sheet ([Piel] Hoja=).
// Each skin is looked for at its path (under the program folder) and, when missing
// there, in the copy built into the program (":/Styles/...").
class GestorPieles : public QObject {
    Q_OBJECT
    Q_PROPERTY(int ApplyOptions READ ApplyOptions WRITE setApplyOptions)

public:
    // ApplyOptions bit: the sheet also paints the background of the window itself.
    static constexpr int AplicarMarco = 1;

    explicit GestorPieles(QObject* padre = nullptr);

    // Loads the skin; false (and the previous skin kept) when no sheet is found.
    Q_INVOKABLE bool LoadSkin(const QString& ruta, const QString& ini);
    // Applies the loaded skin to the window, now and whenever the skin or the options change.
    Q_INVOKABLE void ApplyWindow(QWidget* ventana);

    int ApplyOptions() const { return opciones_; }
    void setApplyOptions(int opciones);

    // The loaded style sheet; empty before the first load.
    QString Hoja() const { return hoja_; }

    // The style sheet of a skin, from its path or from the built-in copy; empty when neither exists.
    static QString LeerHoja(const QString& ruta, const QString& ini);

private:
    void aplicar(QWidget* ventana) const;

    QString hoja_;
    int opciones_ = 0;
    QList<QPointer<QWidget>> ventanas_;
};
