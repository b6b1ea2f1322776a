/*
 * Formats command output. Each Celda fixes its display text and its JSON literal once, at
 * construction. EscribirTabla sends a TablaSalida either to the JSON writer or to the tab/comma
 * writer, then flushes. RevisarFormato and LeerFormatoSalida turn the --formato text into a
 * FormatoSalida, refusing any other text.
 */
#include "SalidaTabla.h"

#include "Comando.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

QCommandLineOption OpcionFormato() {
    return QCommandLineOption(QStringLiteral("formato"),
                              QStringLiteral("Formato de la salida: tsv (predeterminado), csv o json."),
                              QStringLiteral("tsv|csv|json"), QStringLiteral("tsv"));
}

std::optional<FormatoSalida> LeerFormatoSalida(const QString& texto) {
    if (texto == u"tsv") return FormatoSalida::Tsv;
    if (texto == u"csv") return FormatoSalida::Csv;
    if (texto == u"json") return FormatoSalida::Json;
    return std::nullopt;
}

std::optional<int> RevisarFormato(const QCommandLineParser& linea, FormatoSalida& formato) {
    const std::optional<FormatoSalida> leido = LeerFormatoSalida(linea.value(QStringLiteral("formato")));
    if (!leido)
        return ValorRehusado(QStringLiteral("--formato"),
                             QStringLiteral("El formato debe ser tsv, csv o json."));
    formato = *leido;
    return std::nullopt;
}

namespace {

QString cadenaJson(const QString& texto) {
    // QJsonValue's own escaping, without building a whole document per value
    QByteArray arreglo = QJsonDocument(QJsonArray{QJsonValue(texto)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(arreglo.mid(1, arreglo.size() - 2));
}

} // namespace

Celda::Celda(const QString& texto) : tipo_(Tipo::Texto), texto_(texto), json_(cadenaJson(texto)) {}

Celda::Celda(const char* texto) : Celda(QString::fromUtf8(texto)) {}

// An integer's JSON literal is the same digits as its display text.
Celda::Celda(qint64 numero) : tipo_(Tipo::Numero), texto_(QString::number(numero)), json_(texto_) {}

// the exact decimal text: a double would turn cents into binary fractions
Celda::Celda(const Moneda& importe)
    : tipo_(Tipo::Numero), texto_(importe.texto(2)), json_(importe.texto(2)) {}

// An invalid date, including a default QDate, becomes Nulo: empty text, and null in JSON.
Celda::Celda(const QDate& fecha)
    : tipo_(fecha.isValid() ? Tipo::Fecha : Tipo::Nulo),
      texto_(fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString()),
      json_(fecha.isValid() ? cadenaJson(fecha.toString(Qt::ISODate)) : QStringLiteral("null")) {}

Celda::Celda(bool si)
    : tipo_(Tipo::Logico), texto_(si ? QStringLiteral("1") : QStringLiteral("0")),
      json_(si ? QStringLiteral("true") : QStringLiteral("false")) {}

QString Celda::json() const {
    // A default-constructed Celda has an empty json_, so Nulo must be answered here as the literal
    // null.
    return tipo_ == Tipo::Nulo ? QStringLiteral("null") : json_;
}

namespace {

QString campoTsv(QString texto) {
    // Replacing tabs and line breaks keeps each value on its own line and in its own column.
    return texto.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
}

QString campoCsv(const QString& texto) {
    // Example: a,b is written as "a,b", and the text say "hi" as "say ""hi"""; a value without a
    // comma, quote or line break is left unquoted.
    if (!texto.contains(u',') && !texto.contains(u'"') && !texto.contains(u'\r') && !texto.contains(u'\n'))
        return texto;
    QString doblado = texto;
    doblado.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + doblado + u'"';
}

void escribirSeparado(QTextStream& salida, const TablaSalida& tabla, FormatoSalida formato) {
    const bool csv = formato == FormatoSalida::Csv;
    const QChar separador = csv ? u',' : u'\t';
    const QString fin = csv ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const auto linea = [&](const QStringList& campos) {
        QStringList escritos;
        escritos.reserve(campos.size());
        for (const QString& c : campos)
            escritos << (csv ? campoCsv(c) : campoTsv(c));
        salida << escritos.join(separador) << fin;
    };
    // The header goes through the same escaping as the rows.
    linea(tabla.columnas);
    for (const QList<Celda>& fila : tabla.filas) {
        QStringList textos;
        textos.reserve(fila.size());
        for (const Celda& c : fila)
            textos << c.texto();
        linea(textos);
    }
}

void escribirJson(QTextStream& salida, const TablaSalida& tabla) {
    QStringList claves;
    claves.reserve(tabla.columnas.size());
    for (const QString& columna : tabla.columnas)
        claves << cadenaJson(columna);
    salida << '[';
    for (qsizetype f = 0; f < tabla.filas.size(); ++f) {
        const QList<Celda>& fila = tabla.filas[f];
        // Rows are separated by ",\n"; a table with no rows still writes a valid "[\n]\n".
        salida << (f ? ",\n" : "\n") << '{';
        // The loop stops at the shorter of the row and the header: extra cells are dropped, and a
        // short row simply omits the missing keys.
        for (qsizetype i = 0; i < fila.size() && i < claves.size(); ++i)
            salida << (i ? "," : "") << claves[i] << ':' << fila[i].json();
        salida << '}';
    }
    salida << "\n]\n";
}

} // namespace

void EscribirTabla(QTextStream& salida, const TablaSalida& tabla, FormatoSalida formato) {
    if (formato == FormatoSalida::Json)
        escribirJson(salida, tabla);
    else
        escribirSeparado(salida, tabla, formato);
    salida.flush();
}
