#pragma once

// How DB_Dll::SQLValue writes a value into a statement. The suite's code marked it with one
// character: "@" a number, "'" a text; anything else left the value as it stands.
enum class TipoLiteral {
    Numero,       // money notation with a decimal point; empty or not a number is 0, Null is 0
    Texto,        // between single quotes, each quote doubled; Null is NULL
    SinDelimitar, // the value's text as it stands; Null is NULL
};
