#pragma once

// Reads a written workbook back with Debian's python3-openpyxl, a reader that did not
// write it: what every cell holds and looks like, and the column widths.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace LectorLibro {

// The first python3 that imports openpyxl (the one on the path may be another build).
inline QString Interprete() {
    static QString elegido;
    if (!elegido.isEmpty()) return elegido;
    for (const QString& p : {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
        QProcess x;
        x.start(p, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (x.waitForFinished(-1) && x.exitStatus() == QProcess::NormalExit && x.exitCode() == 0) {
            elegido = p;
            break;
        }
    }
    return elegido;
}

// The workbook as the reader sees it; an empty object (and the reason) when it could not.
inline QJsonObject Leer(const QString& ruta, QString* error = nullptr) {
    const QString py = Interprete();
    if (py.isEmpty()) {
        if (error) *error = QStringLiteral("no python3 with openpyxl");
        return {};
    }
    QProcess x;
    x.start(py, {QStringLiteral(CHEQUERAS_LECTOR_LIBRO), ruta});
    if (!x.waitForFinished(-1) || x.exitCode() != 0) {
        if (error) *error = QString::fromUtf8(x.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(x.readAllStandardOutput()).object();
}

inline QJsonObject Celda(const QJsonObject& libro, const QString& ref) {
    return libro.value(QStringLiteral("celdas")).toObject().value(ref).toObject();
}

inline QJsonValue Valor(const QJsonObject& libro, const QString& ref) {
    return Celda(libro, ref).value(QStringLiteral("v"));
}

} // namespace LectorLibro
