#pragma once
// The old line layout of circuit files (versions 5.00 to 5.03).

#include <string_view>

class CircuitDocument;
class CircuitFileStream;
struct CircuitViewState;

// Reads the body after the header lines: the fonts block, the components
// block and the layout blocks.
int ReadOldCircuitBody(CircuitFileStream& stream);
// Writes the document as version 5.03.
int SaveCircuitFileQV5Ver1(CircuitDocument& document, CircuitViewState& view, std::string_view path);
