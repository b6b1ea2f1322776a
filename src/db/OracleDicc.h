#pragma once

#include <QString>

// The Oracle translation of a statement written in the canonical (SQL Server)
// dialect: text rules applied in a fixed order (row limit, LEN, brackets, date
// literals, CHARINDEX, CONVERT, empty-text comparisons, date style 103,
// SUBSTRING, ISNULL). All searches and replacements ignore case. A statement of
// fewer than two words is only checked for the LEN function name.
//
// The caller decides whether the connection is an Oracle one; this function
// always translates. Raises ErrorVB when a quoted literal is not closed.
QString OracleDicc(const QString& sentencia);
