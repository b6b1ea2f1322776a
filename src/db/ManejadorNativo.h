#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

// The engine's own handle under a Qt connection (sqlite3*, PGconn*), or null when the driver
// holds another kind: the paths that talk to the engine directly check before they use it.
template <typename T> T* ManejadorNativo(const QSqlDatabase& db, const char* nombre1, const char* nombre2) {
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), nombre1) != 0 && qstrcmp(h.typeName(), nombre2) != 0))
        return nullptr;
    return *static_cast<T* const*>(h.data());
}
