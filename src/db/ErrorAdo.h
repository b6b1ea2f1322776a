#pragma once

#include <QString>

// One entry of the connection's error collection, as ADO keeps it.
struct ErrorAdo {
    qint32 Number = 0;
    qint32 NativeError = 0;
    QString Description;
    QString SQLState;
    QString Source;
};
