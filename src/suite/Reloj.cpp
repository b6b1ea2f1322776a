/*
 * Keeps an optional fixed moment; while one is set, Ahora and Hoy return it instead of the system
 * time.
 */
#include "Reloj.h"

std::optional<QDateTime>& Reloj::fijado() {
    static std::optional<QDateTime> f;
    return f;
}

QDateTime Reloj::Ahora() {
    return fijado() ? *fijado() : QDateTime::currentDateTime();
}

void Reloj::Fijar(const QDateTime& momento) {
    fijado() = momento;
}

void Reloj::Liberar() {
    fijado().reset();
}
