#pragma once

#include "Moneda.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

// How a command writes its table: tab-separated (the default), CSV or JSON.
enum class FormatoSalida { Tsv, Csv, Json };

// `--formato tsv|csv|json`.
QCommandLineOption OpcionFormato();
// The format a --formato text names; nothing for any other text.
std::optional<FormatoSalida> LeerFormatoSalida(const QString& texto);
// The format of a command line with OpcionFormato() into `formato` (tsv when none is given); a text
// that names none is refused naming the option, before anything opens: the exit code (Salida::Uso).
std::optional<int> RevisarFormato(const QCommandLineParser& linea, FormatoSalida& formato);

// One value of a command's table: tsv and csv show it as the list does (dates dd/mm/yyyy,
// amounts with two decimals, flags 1/0); json keeps its type (numbers, ISO dates, true/false).
class Celda {
public:
    Celda() = default; // empty: null in json
    Celda(const QString& texto);
    Celda(const char* texto);
    Celda(qint64 numero);
    Celda(int numero) : Celda(qint64(numero)) {}
    Celda(const Moneda& importe);
    Celda(const QDate& fecha);
    Celda(bool si);

    QString texto() const { return texto_; }
    // The value as a JSON literal.
    QString json() const;

private:
    enum class Tipo { Nulo, Texto, Numero, Fecha, Logico };
    Tipo tipo_ = Tipo::Nulo;
    QString texto_;
    QString json_;
};

// A command's output: one header, then one row per line or object.
struct TablaSalida {
    QStringList columnas;
    QList<QList<Celda>> filas;
};

// tsv: the header and one line per row, tabs and line breaks inside a value become spaces;
// csv: RFC 4180 (comma, CRLF, quotes doubled, a value quoted when it needs it);
// json: an array of objects keyed by the header.
void EscribirTabla(QTextStream& salida, const TablaSalida& tabla, FormatoSalida formato);
