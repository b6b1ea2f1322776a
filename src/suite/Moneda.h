#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

// A number typed with "," or "." for decimals (the last separator is the decimal one,
// the other kind groups thousands) as plain text with "." for decimals; nothing
// when it is not a number.
std::optional<QString> NormalizarNumero(const QString& texto);

// The system's currency number: a 64-bit count of ten-thousandths, so sums and
// comparisons of amounts are exact.
class Moneda {
public:
    static constexpr std::int64_t Escala = 10000;

    constexpr Moneda() = default;
    static constexpr Moneda DesdeDiezmilesimos(std::int64_t d) {
        Moneda m;
        m.d_ = d;
        return m;
    }
    static constexpr Moneda DesdeEntero(std::int64_t n) { return DesdeDiezmilesimos(n * Escala); }
    // Rounds a double to four decimals, halves to even.
    static Moneda DesdeDoble(double v);
    // Reads "1234,5", "1234.5", "1.234,56", " -12 "; nothing when it is not a number.
    static std::optional<Moneda> Leer(const QString& texto);

    constexpr std::int64_t diezmilesimos() const { return d_; }
    double aDoble() const { return static_cast<double>(d_) / Escala; }
    // Plain text with "." for decimals and no trailing zeros: 1234.5, 10, -0.0001.
    QString texto() const;
    // Text with a fixed number of decimals (0..4), halves rounded away from zero.
    QString texto(int decimales) const;

    constexpr Moneda operator+(Moneda o) const { return DesdeDiezmilesimos(d_ + o.d_); }
    constexpr Moneda operator-(Moneda o) const { return DesdeDiezmilesimos(d_ - o.d_); }
    constexpr Moneda operator-() const { return DesdeDiezmilesimos(-d_); }
    Moneda& operator+=(Moneda o) {
        d_ += o.d_;
        return *this;
    }
    Moneda& operator-=(Moneda o) {
        d_ -= o.d_;
        return *this;
    }
    Moneda por(std::int64_t n) const { return DesdeDiezmilesimos(d_ * n); }
    constexpr auto operator<=>(const Moneda&) const = default;

private:
    std::int64_t d_ = 0;
};
