#pragma once
// The conversion of a circuit read from a QV4 file into the present form:
// values split into the attributes of today's device kinds, defines
// expanded, parts given valid names, .MUTUAL lines made K parts, curve
// expressions in today's syntax, and statement texts moved into the text
// area.

class CircuitDocument;

// Runs after the QV4 layout was read into the document. 0, or 15055 after a
// report (the text move still runs when the definitions cannot be read).
int ConvertQv4Circuit(CircuitDocument& document);
