#pragma once

// What the lookup tests share: the session's connection on a demo database of
// each engine (one per engine and test program), settings written on it, and a
// presets file written record by record.

#include "ArchivoConsultas.h"
#include "BasePrueba.h"
#include "CreadorBase.h"
#include "DB_Dll.h"

#include <QHash>

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace ApoyoConsultas {

// The session's connection on the engine's demo database: created on first use,
// connected to again (with what the test added) when the engine changes back.
inline DB_Dll& Base(const QString& motor) {
    static QHash<QString, QString> bases;
    static QString actual;
    DB_Dll& c = ConexionPrincipal();
    if (actual == motor && c.gOpenFlag) return c;
    actual = motor;
    if (bases.contains(motor)) {
        BasePrueba::Conectar(c, bases.value(motor));
    } else {
        bases.insert(motor, BasePrueba::NuevaBase(motor));
        BasePrueba::Conectar(c, bases.value(motor));
        CreadorBase::Crear(c, true);
    }
    return c;
}

// Runs a statement straight on the engine (no translation), failing the test when it fails.
inline void Ejecutar(DB_Dll& c, const QString& sql) {
    QSqlQuery q(c.Base());
    if (!q.exec(sql)) QFAIL(qPrintable(sql + QStringLiteral(": ") + q.lastError().text()));
}

// The setting's row, or none when the value is null.
inline void FijarCfg(DB_Dll& c, const QString& clave, const QVariant& valor) {
    Ejecutar(c, QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = '%1'").arg(clave));
    if (!valor.isNull())
        Ejecutar(c, QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('%1', '%2')")
                        .arg(clave, valor.toString()));
}

// Rows the statement returns through the program's own path (translation included); -1 when it failed.
inline int Filas(DB_Dll& c, const QString& sentencia) {
    QString s = sentencia;
    Recordset rs;
    c.AbrirRecordset(s, rs);
    const int n = rs.State() == Recordset::adStateOpen ? rs.RecordCount() : -1;
    c.CierraRecordset(rs);
    return n;
}

// A presets file holding these records (origin, fields, filter).
inline void EscribirPresets(const QString& ruta, const QVector<QStringList>& registros) {
    QFile::remove(ruta);
    for (const QStringList& r : registros)
        QVERIFY(ArchivoConsultas::Agregar(ruta, {r.value(0), r.value(0), r.value(1), r.value(2)}));
}

} // namespace ApoyoConsultas
