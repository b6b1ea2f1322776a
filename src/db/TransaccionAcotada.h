#pragma once

#include "DB_Dll.h"

// A transaction that lasts as long as this object: begun on construction, rolled
// back on destruction (an exception, an early return) unless confirmed or undone before.
class TransaccionAcotada {
public:
    explicit TransaccionAcotada(DB_Dll& conexion);
    // For a batch that begins the transaction itself ("BEGIN TRANSACTION" at its head, so the
    // connection treats it as one): nothing is sent now, the guard ends what the batch begins.
    struct ComenzadaPorElLote {};
    TransaccionAcotada(DB_Dll& conexion, ComenzadaPorElLote);
    ~TransaccionAcotada();
    TransaccionAcotada(const TransaccionAcotada&) = delete;
    TransaccionAcotada& operator=(const TransaccionAcotada&) = delete;

    // Commits; after it the destructor leaves the connection alone.
    void Confirmar();
    // Rolls back now (a failure of the ROLLBACK itself is raised); after it the destructor leaves
    // the connection alone.
    void Deshacer();

private:
    DB_Dll& conexion_;
    bool abierta_ = false;
};
