// SQL literals, ADO type classes and object-name helpers of DB_Dll.

#include "DB_Dll.h"
#include "UtilGeneral.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <initializer_list>

namespace {

[[noreturn]] void argumentoNoValido(const QString& rutina) {
    throw ErrorVB(5, QStringLiteral("Llamada a procedimiento o argumento no válido"), rutina);
}

bool entre(int tipo, std::initializer_list<int> tipos) {
    for (int t : tipos)
        if (t == tipo) return true;
    return false;
}

// The text of a value as the statements write it: dates as dd/mm/yyyy (with the
// time when there is one), everything else as its own text.
QString textoDe(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime f = valor.toDateTime();
        return f.time() == QTime(0, 0) ? f.date().toString(QStringLiteral("dd/MM/yyyy"))
                                       : f.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default:
        return valor.toString();
    }
}

} // namespace

// "@" numbers go through the currency conversion, so whatever the value was the
// literal is a number ("0" when it was not one). "'" texts and dates are quoted
// with their own quotes doubled, so the value is always one literal.
QVariant DB_Dll::SQLValue(const QVariant& Valor, TipoLiteral Tipo) {
    const bool numero = Tipo == TipoLiteral::Numero;
    QString delimitador;
    QString valor;
    if (numero) {
        valor = Valor.isNull() ? QStringLiteral("0")
                               : UtilGeneral::Reemplazar(UtilGeneral::AMoneda(textoDe(Valor)).texto(),
                                                         QStringLiteral(","), QStringLiteral("."));
    } else if (Valor.isNull()) {
        valor = QStringLiteral("NULL");
    } else {
        valor = textoDe(Valor);
        if (Tipo == TipoLiteral::Texto) {
            delimitador = QStringLiteral("'");
            valor.replace(QStringLiteral("'"), QStringLiteral("''"));
        }
    }
    return QVariant(delimitador + valor + delimitador);
}

bool DB_Dll::adodate(int Qtype) {
    return entre(Qtype, {TipoAdo::Date, TipoAdo::DBDate, TipoAdo::DBFileTime, TipoAdo::DBTime,
                         TipoAdo::DBTimeStamp, TipoAdo::FileTime});
}

bool DB_Dll::ADOText(int Qtype) {
    return entre(Qtype, {TipoAdo::BSTR, TipoAdo::LongVarChar, TipoAdo::LongVarWChar, TipoAdo::VarChar,
                         TipoAdo::VarWChar, TipoAdo::WChar, TipoAdo::Char});
}

bool DB_Dll::ADONumeric(int Qtype) {
    return entre(Qtype,
                 {TipoAdo::BigInt, TipoAdo::Decimal, TipoAdo::Double, TipoAdo::Integer, TipoAdo::Numeric,
                  TipoAdo::Single, TipoAdo::SmallInt, TipoAdo::TinyInt, TipoAdo::UnsignedBigInt,
                  TipoAdo::UnsignedInt, TipoAdo::UnsignedSmallInt, TipoAdo::UnsignedTinyInt});
}

bool DB_Dll::ADOCurrency(int Qtype) {
    return Qtype == TipoAdo::Currency;
}

bool DB_Dll::ADOBoolean(int Qtype) {
    return Qtype == TipoAdo::Boolean;
}

QString DB_Dll::ADOComilla(int Qtype) {
    return adodate(Qtype) || ADOText(Qtype) ? QStringLiteral("'") : QString();
}

QString DB_Dll::AddBrackets(const QString& rObjName) {
    if (rObjName.contains(u' ') && !rObjName.startsWith(u'[')) return u'[' + rObjName + u']';
    return rObjName;
}

QString DB_Dll::StripBrackets(const QString& rsObjName) {
    if (!rsObjName.startsWith(u'[')) return rsObjName;
    // a lone "[" has no first and last character to drop apart
    return rsObjName.size() < 2 ? QString() : rsObjName.mid(1, rsObjName.size() - 2);
}

QString DB_Dll::StripOwner(QString& rsTblName) {
    const qsizetype punto = rsTblName.indexOf(u'.');
    if (punto >= 0) rsTblName = rsTblName.mid(punto + 1);
    return rsTblName;
}

// The name keeps its first (position of "->" minus 2) characters, the position
// counted from 1: "TABLA ->ORIGEN" gives "TABLA". An arrow at the very start
// leaves no length and is an invalid argument.
QString DB_Dll::StripConnect(const QString& rsTblName) {
    const qsizetype flecha = rsTblName.indexOf(QStringLiteral("->"));
    if (flecha < 0) return rsTblName;
    const qsizetype largo = flecha + 1 - 2;
    if (largo < 0) argumentoNoValido(QStringLiteral("StripConnect"));
    return rsTblName.left(largo);
}

// The folder of a file name without its closing separator; both "\" and "/" separate.
QString DB_Dll::StripFileName(const QString& rsFileName) {
    const qsizetype barra = std::max(rsFileName.lastIndexOf(u'\\'), rsFileName.lastIndexOf(u'/'));
    return barra < 0 ? QString() : rsFileName.left(barra);
}

QString DB_Dll::stSTF(QString& rsName, bool rnPart) {
    if (rsName.count(u'.') >= 2) return StripOwner(rsName);
    const qsizetype punto = rsName.indexOf(u'.');
    if (rnPart) return punto < 0 ? rsName : rsName.mid(punto + 1);
    if (punto < 0) argumentoNoValido(QStringLiteral("stSTF"));
    return rsName.left(punto);
}
