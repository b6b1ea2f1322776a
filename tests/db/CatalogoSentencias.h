#pragma once

#include <QFile>
#include <QString>
#include <QVector>

// The program's fixed statements with demo values (tests/data/sentencias_fijas.sql).
struct SentenciaFija {
    QString nombre;
    int filas = -1; // rows a read returns on the fresh demo data, -1 when not given
    QString texto;
};

inline QVector<SentenciaFija> LeerCatalogo() {
    QVector<SentenciaFija> r;
    QFile f(QStringLiteral(CHEQUERAS_DATOS_PRUEBA "/sentencias_fijas.sql"));
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (linea.startsWith(QLatin1String("-- nombre:"))) {
            r.push_back({linea.mid(10).trimmed(), -1, QString()});
        } else if (linea.startsWith(QLatin1String("-- filas:")) && !r.isEmpty()) {
            r.back().filas = linea.mid(9).trimmed().toInt();
        } else if (!r.isEmpty() && !linea.startsWith(QLatin1String("--"))) {
            r.back().texto += linea + u'\n';
        }
    }
    for (auto& s : r)
        s.texto = s.texto.trimmed();
    return r;
}
