#pragma once
// QV4 circuit files (version 4.00): the old line layout without block
// markers and fonts, with one value line per part and the QV4 forms of the
// grid texts, analysis options, curve rows, Monte Carlo codes and stepping.
// Read only; the circuit read is then converted by the netlist layer.

class CircuitDocument;
class CircuitFileStream;

// Reads the body after the header lines. 0 or the first failure.
int ReadQv4CircuitBody(CircuitFileStream& stream);

// The conversion a QV4 circuit gets once its layout is read; the netlist
// layer installs it (without one the circuit stays as read).
using Qv4Conversion = int (*)(CircuitDocument& document);
void SetQv4Conversion(Qv4Conversion conversion);
int ConvertReadQv4Circuit(CircuitDocument& document);
