/*
 * Joins consecutive single-row INSERT statements of a batch into multi-row INSERTs. analizar
 * splits a template into its head, the row text between markers, and the value each marker names.
 * forma caches that result per template text. Fin walks forward until the shape, the head or a
 * limit ends the run. Texto then writes the run once with $1, $2, ... and appends each value to
 * ValoresEnviados in the same order. Texto does not check the shapes again, so its range should
 * come from Fin.
 */
#include "InsercionMultiple.h"

#include "ErrorVB.h"

#include <QStringEncoder>

namespace {

using Tipo = TokenSql::Tipo;

// Counts UTF-16 code units, not UTF-8 bytes, across all values of one statement; Fin weighs this
// total against kCaracteres.
qsizetype caracteres(const SentenciaLista& x) {
    qsizetype n = 0;
    for (const ValorParametro& v : x.valores)
        n += v.texto.size();
    return n;
}

} // namespace

// The buffer is first sized for the encoder's worst case plus one byte for the NUL, then cut back
// to what was written. Example: on an empty buffer, "añ" takes 3 bytes plus the NUL, so datos ends
// at size 4, inicios holds 0 and the next value starts at 4.
void ValoresEnviados::Agregar(QStringView texto) {
    // stateless: a stray half of a surrogate pair in one value never reaches into the next
    thread_local QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const qsizetype desde = datos.size();
    inicios.push_back(desde);
    datos.resize(desde + utf8.requiredSpace(texto.size()) + 1);
    char* fin = utf8.appendToBuffer(datos.data() + desde, texto);
    *fin = '\0';
    datos.truncate(fin + 1 - datos.constData());
}

// Pointers are built from the offsets at each call, because a later Agregar may move datos; call
// this after the last value is added.
QVector<const char*> ValoresEnviados::Punteros() const {
    QVector<const char*> r;
    r.reserve(inicios.size());
    for (qsizetype i : inicios)
        r.push_back(datos.constData() + i);
    return r;
}

InsercionMultiple::InsercionMultiple(const QVector<SentenciaLista>& sentencias) : s_(sentencias) {}

// Example: "chq_p3" gives 2. "chq_p0" gives -1 because n must be above 0, and "chq_px" gives -1
// because toInt fails.
int InsercionMultiple::MarcaDe(const TokenSql& t) {
    static constexpr QStringView prefijo = u"chq_p";
    if (t.tipo != TokenSql::Tipo::Nombre || !t.texto.startsWith(prefijo)) return -1;
    bool ok = false;
    const int n = t.texto.mid(prefijo.size()).toInt(&ok);
    return ok && n > 0 ? n - 1 : -1;
}

// The template as the translator wrote it: "<head> VALUES (<row>)", nothing after the row but a ";".
InsercionMultiple::Forma InsercionMultiple::analizar(const QString& plantilla) {
    Forma f;
    QVector<TokenSql> t;
    try {
        t = LexicoSql::Analizar(plantilla);
    } catch (const ErrorVB&) {
        return f;
    }
    const int n = static_cast<int>(t.size());
    auto siguiente = [&](int i) {
        while (i < n && !t[i].esSignificativo())
            ++i;
        return i;
    };
    int abre = -1;
    int profundidad = 0;
    // Only a VALUES at parenthesis depth zero counts, so one nested in parentheses is skipped;
    // abre becomes the "(" right after it.
    for (int i = 0; i < n && abre < 0; ++i) {
        if (t[i].esSimbolo(u"(")) ++profundidad;
        if (t[i].esSimbolo(u")")) --profundidad;
        if (profundidad == 0 && t[i].esPalabra(u"VALUES")) {
            const int k = siguiente(i + 1);
            if (k < n && t[k].esSimbolo(u"(")) abre = k;
        }
    }
    if (abre < 0) return f;
    qsizetype desde = t[abre].inicio;
    f.cabeza = plantilla.left(desde).trimmed().toUtf8();
    int cierra = -1;
    profundidad = 0;
    // Example: the row "(chq_p1, f(chq_p2))" gives the pieces "(" and ", f(" with marcas 0 and 1,
    // and a last piece "))". The depth count keeps the inner ")" from ending the row.
    for (int i = abre; i < n && cierra < 0; ++i) {
        if (t[i].esSimbolo(u"(")) ++profundidad;
        if (t[i].esSimbolo(u")") && --profundidad == 0) cierra = i;
        const int marca = MarcaDe(t[i]);
        if (marca >= 0) {
            f.trozos.push_back(plantilla.mid(desde, t[i].inicio - desde).toUtf8());
            f.marcas.push_back(marca);
            desde = t[i].inicio + t[i].largo;
        }
    }
    if (cierra < 0) return f;
    const int resto = siguiente(cierra + 1);
    // Anything after the row except one final ";" makes the shape invalid. The last piece ends at
    // the ")" so rows can be joined with ", ".
    if (resto < n && !(t[resto].esSimbolo(u";") && siguiente(resto + 1) == n)) return f;
    f.trozos.push_back(plantilla.mid(desde, t[cierra].inicio + t[cierra].largo - desde).toUtf8());
    f.valida = true;
    return f;
}

const InsercionMultiple::Forma& InsercionMultiple::forma(const SentenciaLista& x) {
    if (x.sql.constData() == ultimaPlantilla_) return *ultima_;
    auto it = formas_.find(x.sql);
    if (it == formas_.end()) {
        Forma f = analizar(x.sql);
        // The marker check uses the value count of the statement that first brings this template
        // in.
        for (int m : std::as_const(f.marcas))
            if (m >= x.valores.size()) f.valida = false;
        it = formas_.emplace(x.sql, std::move(f)).first;
    }
    // the rows of one shape share the cached template's text
    ultimaPlantilla_ = x.sql.constData();
    ultima_ = &it->second;
    return it->second;
}

int InsercionMultiple::Fin(int desde) {
    const SentenciaLista& primera = s_[desde];
    if (!primera.forma) return desde + 1;
    const Forma& f0 = forma(primera);
    if (!f0.valida) return desde + 1;
    qsizetype valores = primera.valores.size();
    qsizetype largo = caracteres(primera);
    int j = desde + 1;
    // A statement that pushes the totals past kValores or kCaracteres breaks the loop before j
    // advances, so it opens the next run. With 200 values per row, 163 rows fit (32,600 values),
    // since the 164th would make 32,800.
    for (; j < s_.size() && j - desde < kFilas; ++j) {
        const SentenciaLista& x = s_[j];
        if (!x.forma) break;
        const Forma& f = forma(x);
        // Different templates may share a run when their heads are byte-equal, because each row is
        // written with its own pieces.
        if (!f.valida || (&f != &f0 && f.cabeza != f0.cabeza)) break;
        valores += x.valores.size();
        largo += caracteres(x);
        if (valores > kValores || largo > kCaracteres) break;
    }
    return j;
}

QByteArray InsercionMultiple::Texto(int desde, int hasta, ValoresEnviados& valores) {
    QByteArray texto = forma(s_[desde]).cabeza;
    texto += ' ';
    int numero = 0;
    // Holds "$", the digits of an int and the NUL; snprintf's return value is the length appended.
    char marca[16];
    for (int k = desde; k < hasta; ++k) {
        const SentenciaLista& x = s_[k];
        const Forma& f = forma(x);
        if (k > desde) texto += ", ";
        for (int m = 0; m < f.marcas.size(); ++m) {
            texto += f.trozos[m];
            texto.append(marca, std::snprintf(marca, sizeof marca, "$%d", ++numero));
            valores.Agregar(x.valores[f.marcas[m]].texto);
        }
        texto += f.trozos.back();
    }
    return texto;
}
