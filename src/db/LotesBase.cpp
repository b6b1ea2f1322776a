#include "LotesBase.h"

#include "ErroresNativos.h"
#include "FormaInsercion.h"
#include "LecturasBase.h"
#include "LoteSql.h"
#include "MotorBaseDatos.h"
#include "SentenciaLista.h"
#include "TraductorLexico.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVarLengthArray>
#include <algorithm>

namespace {

// The word (ASCII) anywhere in the text in any case, as Qt's case-insensitive search finds it,
// in a fraction of its time: a checkbook's batch runs to more than a megabyte, and that search
// took milliseconds for each word looked for.
bool contieneSinCaso(QStringView texto, QLatin1StringView palabra) {
    QVarLengthArray<char16_t, 16> p;
    for (const char c : palabra)
        p.push_back(c >= 'A' && c <= 'Z' ? char16_t(c + 32) : char16_t(c));
    auto igual = [](char16_t c, char16_t minuscula) {
        if (c < 128) return (c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) == minuscula;
        return QChar::toCaseFolded(char32_t(c)) == char32_t(minuscula); // the Kelvin sign is a k
    };
    const qsizetype m = p.size();
    auto aqui = [&](qsizetype i) {
        qsizetype k = 1;
        while (k < m && igual(texto[i + k].unicode(), p[k]))
            ++k;
        return k == m;
    };
    // a first letter nothing but itself folds to is found with the library's fast search, once in
    // each case
    if (p[0] != u'k' && p[0] != u's') {
        const QChar minuscula(p[0]), mayuscula = minuscula.toUpper();
        qsizetype a = texto.indexOf(minuscula), b = mayuscula == minuscula ? -1 : texto.indexOf(mayuscula);
        while (a >= 0 || b >= 0) {
            const qsizetype i = b < 0 || (a >= 0 && a < b) ? a : b;
            if (i + m > texto.size()) return false;
            if (aqui(i)) return true;
            if (i == a)
                a = texto.indexOf(minuscula, a + 1);
            else
                b = texto.indexOf(mayuscula, b + 1);
        }
        return false;
    }
    for (qsizetype i = 0; i + m <= texto.size(); ++i)
        if (igual(texto[i].unicode(), p[0]) && aqui(i)) return true;
    return false;
}

bool enBlanco(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

LotesBase::LotesBase(ConexionBase& conexion, LecturasBase& lecturas)
    : conexion_(conexion), lecturas_(lecturas) {}

void LotesBase::EjecutaConsultaSQL(QString& SentenciaSQL, qint32& RecordsAffected, Recordset* Lrcs) {
    conexion_.errores_.clear();
    auto contiene = [&](QLatin1String palabra) { return contieneSinCaso(SentenciaSQL, palabra); };
    const bool admin = contiene(QLatin1String("@ADMIN_"));
    if (contiene(QLatin1String("DROP")) && contiene(QLatin1String("CREATE")) &&
        !contiene(QLatin1String("DELETE")) && !admin)
        SentenciaSQL = conexion_.SS_TSinonimos(SentenciaSQL);
    else if (admin)
        SentenciaSQL.remove(QStringLiteral("@Admin_"), Qt::CaseInsensitive);
    // inside a transaction a failed statement is never dropped: the transaction would be committed
    // without its row
    const bool trans = contiene(QLatin1String("TRANS")) || conexion_.enTransaccion_;
    auto borrar8152 = [&] {
        // a truncation warning on its own leaves nothing behind
        if (!conexion_.errores_.isEmpty() && conexion_.errores_.size() < 3 && !trans &&
            conexion_.errores_.front().NativeError == ErroresNativos::Truncado)
            conexion_.errores_.clear();
    };
    try {
        if (conexion_.motor_->DialectoDeTexto()) {
            EjecutaScript(SentenciaSQL, RecordsAffected);
        } else if (!conexion_.motor_->Traductor()) {
            RecordsAffected = lecturas_.ejecutarTraducida(SentenciaSQL, Lrcs);
        } else if (Lrcs) {
            QString t;
            try {
                t = conexion_.Traducir(SentenciaSQL);
            } catch (const ErrorVB& e) {
                conexion_.fallarTraduccion(e);
            }
            RecordsAffected = lecturas_.ejecutarTraducida(t, Lrcs);
        } else {
            const QString original = SentenciaSQL;
            qint32 afectadas = 0;
            if (!ejecutarLote(SentenciaSQL, afectadas, false) && !original.trimmed().isEmpty()) {
                // a statement that is no batch keyword (a SELECT, a WITH) is still run, never dropped
                QString t;
                try {
                    t = conexion_.Traducir(original);
                } catch (const ErrorVB& e) {
                    conexion_.fallarTraduccion(e);
                }
                afectadas = lecturas_.ejecutarTraducida(t, nullptr);
            }
            RecordsAffected = afectadas;
        }
    } catch (const ErrorVB&) {
        borrar8152();
        throw;
    }
    borrar8152();
}

int LotesBase::ejecutarSeguidas(const QVector<SentenciaLista>& s, qint32& afectadas) {
    if (const std::optional<int> fallida =
            conexion_.motor_->EjecutarSeguidas(conexion_.db_, s, afectadas, conexion_.errores_))
        return *fallida;
    for (int i = 0; i < s.size(); ++i) {
        try {
            afectadas += lecturas_.ejecutarTraducida(s[i].Texto(), nullptr);
        } catch (const ErrorVB&) {
            return i;
        }
    }
    return -1;
}

// A batch on SQLite and PostgreSQL (and Oracle): split by the lexer, every
// statement translated before anything is sent, transaction words run as
// transaction calls. On a failure the text keeps the failing statement and what follows.
bool LotesBase::ejecutarLote(QString& texto, qint32& afectadas, bool oracle) {
    LoteAnalizado lote;
    try {
        lote = LoteSql::Analizar(texto);
    } catch (const ErrorVB& e) {
        // collected like any failure: the caller reads the outcome from the errors, and a batch
        // that never ran must not be taken for one that did
        conexion_.fallarTraduccion(e);
    }
    if (lote.piezas.isEmpty()) return false;
    QVector<SentenciaLista> listas = traducirLote(lote, texto, oracle);
    int i = 0;
    const int n = static_cast<int>(lote.piezas.size());
    while (i < n) {
        const PiezaLote& p = lote.piezas[i];
        if (p.clase != PiezaLote::Clase::Sentencia) {
            try {
                ejecutarPalabraTransaccion(p);
            } catch (const ErrorVB&) {
                texto = texto.mid(p.inicio);
                throw;
            }
            ++i;
            continue;
        }
        i = ejecutarTramo(lote, listas, i, texto, afectadas, oracle);
    }
    texto.clear();
    return true;
}

// Every statement of a batch as the engine receives it: text rules one by one on Oracle,
// otherwise one translation per INSERT shape (each row binds its values) or the lexer's.
QVector<SentenciaLista> LotesBase::traducirLote(const LoteAnalizado& lote, QString& texto, bool oracle) {
    const TraductorLexico* traductorMotor = oracle ? nullptr : conexion_.motor_->Traductor();
    QVector<SentenciaLista> listas(lote.piezas.size());
    for (int i = 0; i < lote.piezas.size(); ++i) {
        const PiezaLote& p = lote.piezas[i];
        SentenciaLista& x = listas[i];
        x.pieza = i;
        if (p.clase != PiezaLote::Clase::Sentencia || lote.EsGuarda(p)) continue;
        try {
            if (oracle) {
                QString s = lote.Texto(texto, p);
                FiltraSentencia(s);
                x.sql = s.trimmed().isEmpty() ? QString() : conexion_.ORACLE_Dicc(s);
            } else if (auto forma = FormaInsercion::De(texto, lote.tokens, p.desdeToken, p.hastaToken)) {
                auto it = conexion_.plantillas_.constFind(forma->clave);
                if (it == conexion_.plantillas_.constEnd()) {
                    if (conexion_.plantillas_.size() > 512) conexion_.plantillas_.clear();
                    it = conexion_.plantillas_.insert(forma->clave,
                                                      traductorMotor->Traducir(forma->Plantilla()));
                }
                x.forma = true;
                x.clave = forma->clave;
                x.sql = it.value();
                x.valores = std::move(forma->valores);
                conexion_.motor_->AjustarValores(x.valores);
            } else if (traductorMotor) {
                x.sql = traductorMotor->Traducir(lote.tokens, p.desdeToken, p.hastaToken);
            } else {
                x.sql = lote.Texto(texto, p);
            }
        } catch (const ErrorVB& e) {
            texto = texto.mid(p.inicio);
            conexion_.fallarTraduccion(e);
        }
    }
    return listas;
}

void LotesBase::ejecutarPalabraTransaccion(const PiezaLote& pieza) {
    switch (pieza.clase) {
    case PiezaLote::Clase::Comenzar:
        conexion_.comenzar();
        break;
    case PiezaLote::Clase::Confirmar:
        conexion_.confirmar();
        break;
    case PiezaLote::Clase::Deshacer:
        conexion_.deshacer();
        break;
    case PiezaLote::Clase::Sentencia:
        break;
    }
}

// Runs the statements that follow one another from piece `desde` (inside a transaction, in
// few calls); the piece after them. On a failure the text keeps the failing statement on.
int LotesBase::ejecutarTramo(const LoteAnalizado& lote, QVector<SentenciaLista>& listas, int desde,
                             QString& texto, qint32& afectadas, bool oracle) {
    const int n = static_cast<int>(lote.piezas.size());
    int j = desde;
    QVector<SentenciaLista> seguidas;
    while (j < n && lote.piezas[j].clase == PiezaLote::Clase::Sentencia) {
        if (!listas[j].sql.isEmpty()) seguidas.push_back(std::move(listas[j]));
        ++j;
    }
    int fallida = -1;
    if (conexion_.enTransaccion_ && seguidas.size() > 1 && !oracle) {
        fallida = ejecutarSeguidas(seguidas, afectadas);
    } else {
        for (int k = 0; k < seguidas.size() && fallida < 0; ++k) {
            try {
                afectadas += lecturas_.ejecutarTraducida(seguidas[k].Texto(), nullptr);
            } catch (const ErrorVB&) {
                fallida = k;
            }
        }
    }
    if (fallida >= 0) {
        texto = texto.mid(lote.piezas[seguidas[fallida].pieza].inicio);
        const ErrorAdo& e = conexion_.errores_.back();
        throw ErrorVB(e.Number, e.Description, e.Source, e.NativeError, e.SQLState);
    }
    return j;
}

struct LotesBase::Pendiente {
    QString texto;
    QVector<qsizetype> inicios; // where each statement sent starts in the text
    QVector<SentenciaLista> sentencias;
    std::unique_ptr<EnvioSeguidas> envio;
};

bool LotesBase::prepararParte(const QString& texto, Pendiente& pendiente) {
    const MotorBaseDatos& motor = *conexion_.motor_;
    if (!conexion_.enTransaccion_ || !motor.EnviaSeguidas() || motor.DialectoDeTexto() || !motor.Traductor())
        return false;
    auto contiene = [&](QLatin1String palabra) { return contieneSinCaso(texto, palabra); };
    // texts EjecutaConsultaSQL would rewrite go its way
    if (contiene(QLatin1String("@ADMIN_")) ||
        (contiene(QLatin1String("DROP")) && contiene(QLatin1String("CREATE")) &&
         !contiene(QLatin1String("DELETE"))))
        return false;
    QString copia = texto;
    try {
        const LoteAnalizado lote = LoteSql::Analizar(copia);
        for (const PiezaLote& p : lote.piezas)
            if (p.clase != PiezaLote::Clase::Sentencia) return false;
        QVector<SentenciaLista> listas = traducirLote(lote, copia, false);
        for (SentenciaLista& x : listas) {
            if (x.sql.isEmpty()) continue;
            pendiente.inicios.push_back(lote.piezas[x.pieza].inicio);
            pendiente.sentencias.push_back(std::move(x));
        }
    } catch (const ErrorVB&) {
        // told again, the same way, when the part goes through EjecutaConsultaSQL
        conexion_.errores_.clear();
        return false;
    }
    if (pendiente.sentencias.size() < 2) return false;
    pendiente.texto = texto;
    return true;
}

// The outcome of a part sent; false when it failed.
bool LotesBase::terminarParte(Pendiente& pendiente, QString& fallida) {
    qint32 afectadas = 0;
    const int f = pendiente.envio->Terminar(afectadas, conexion_.errores_);
    pendiente.envio.reset();
    if (f < 0) return true;
    // a part runs inside the transaction the batch opened: its failure stands, whatever it is
    if (conexion_.errores_.isEmpty()) return true;
    fallida = pendiente.texto.mid(pendiente.inicios.value(f));
    return false;
}

void LotesBase::EjecutaPartes(const std::function<bool(QStringList&)>& siguientes, bool sinLecturas,
                              QString& fallida) {
    auto& errores = conexion_.errores_;
    std::unique_ptr<Pendiente> enviada;
    auto terminar = [&] {
        if (!enviada) return true;
        const bool bien = terminarParte(*enviada, fallida);
        enviada.reset();
        return bien;
    };
    QStringList parte;
    while (siguientes && errores.isEmpty()) {
        if (!sinLecturas && !terminar()) return;
        if (!siguientes(parte)) break;
        QString texto;
        for (const QString& s : std::as_const(parte))
            if (!enBlanco(s)) {
                texto += u'\r';
                texto += s;
            }
        parte.clear();
        if (texto.isEmpty()) continue;
        // made ready while the server runs the part before
        auto lista = std::make_unique<Pendiente>();
        if (prepararParte(texto, *lista))
            lista->envio = conexion_.motor_->PrepararSeguidas(conexion_.db_, std::move(lista->sentencias));
        if (!terminar()) return;
        if (lista->envio && lista->envio->Enviar()) {
            enviada = std::move(lista);
            continue;
        }
        qint32 afectadas = 0;
        try {
            EjecutaConsultaSQL(texto, afectadas, nullptr);
        } catch (const ErrorVB&) {
        }
        if (!errores.isEmpty()) fallida = texto;
    }
    terminar();
}

void LotesBase::EjecutaScript(QString& SentenciaSQL, qint32& RecordsAffected) {
    ejecutarLote(SentenciaSQL, RecordsAffected, conexion_.motor_->DialectoDeTexto());
    if (conexion_.errores_.size() == 1 && conexion_.errores_.front().Number == 265929)
        conexion_.errores_.clear();
}

QString LotesBase::FiltraSentencia(QString& sentencia) {
    if (sentencia.contains(QLatin1String("SET NOCOUNT"), Qt::CaseInsensitive) ||
        sentencia.contains(QLatin1String("IF NOT EXIST"), Qt::CaseInsensitive))
        sentencia.clear();
    return sentencia;
}
