#pragma once

// ADO field type numbers, as recordsets report a field's type and the program (and its
// users' presets) test it. The numbers are ADO's own, so a field's type stays a plain integer
// at the edges; the names are written TipoAdo::Integer and stay out of the global namespace.
namespace Ado {

enum TipoAdo : int {
    Empty = 0,
    SmallInt = 2,
    Integer = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    BSTR = 8,
    Boolean = 11,
    Decimal = 14,
    TinyInt = 16,
    UnsignedTinyInt = 17,
    UnsignedSmallInt = 18,
    UnsignedInt = 19,
    BigInt = 20,
    UnsignedBigInt = 21,
    FileTime = 64,
    Char = 129,
    WChar = 130,
    Numeric = 131,
    DBDate = 133,
    DBTime = 134,
    DBTimeStamp = 135,
    DBFileTime = 137,
    VarChar = 200,
    LongVarChar = 201,
    VarWChar = 202,
    LongVarWChar = 203,
    LongVarBinary = 205,
};

} // namespace Ado

using Ado::TipoAdo;
