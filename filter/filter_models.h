#pragma once
// The model statements a generated filter needs in the circuit's text area
// (the step source, the opamp, the tolerance models of its resistors,
// capacitors and inductors), and the commenting-out of the older statements
// of the same names when a filter is added to an existing circuit.

#include <string>
#include <string_view>

#include "filter/filter_design.h"

class CircuitDocument;

namespace filter {

// Puts "*" in place of the "." of the first line of the text that reads
// ".MODEL <name> <type>" (any case, blanks between); when the text has none,
// the first grid text of the circuit that does gets "*" as its first
// character.
void CommentOutModel(CircuitDocument& circuit, std::string& text, std::string_view name, std::string_view type);

// For a text that begins with ".define <name>": every grid text and every
// text-area line of the circuit that defines that name is commented out.
void CommentOutDefine(CircuitDocument& circuit, std::string_view text);

// Appends the models to the main circuit's text area (the step source) and
// the target's (the rest; the same circuit unless a macro is built).
void WriteModelStatements(const FilterDesign& design, CircuitDocument& main, CircuitDocument& target);

}  // namespace filter
