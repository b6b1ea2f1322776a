#pragma once

#include "DB_Dll.h"

// A transaction that lasts as long as this object: begun on construction, rolled
// back on destruction (an exception, an early return) unless confirmed before.
class TransaccionAcotada {
public:
    explicit TransaccionAcotada(DB_Dll& conexion);
    ~TransaccionAcotada();
    TransaccionAcotada(const TransaccionAcotada&) = delete;
    TransaccionAcotada& operator=(const TransaccionAcotada&) = delete;

    // Commits; after it the destructor leaves the connection alone.
    void Confirmar();

private:
    DB_Dll& conexion_;
    bool abierta_ = false;
};
