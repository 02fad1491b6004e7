#pragma once
// A part read from a QV4 circuit: its one value line is split into the
// attributes of its device kind.

#include <string>
#include <string_view>

class CircuitDocument;
class CircuitObject;

// For parts that have a component and whose device kind is not Short, Ground
// or Jumper: the value line's first word becomes PART (not for Blank), the
// kind's default attributes are made, the first attribute slot and the model
// attribute take the value, and a Subckt takes NAME and FILE from
// "file,subcircuit".
void ConvertQv4Component(CircuitDocument& document, CircuitObject& part, std::string_view valueLine);

// A QV4 Short part becomes a wire between its two pin positions: kind wire,
// no component, no attributes, orientation 0.
void ShortToWire(CircuitObject& part);

// The value of a QV4 polynomial controlled source up to its "IC" word (any
// case, at the start or after a blank, followed by the end, a blank or "="):
// the initial conditions are not part of the present value.
std::string CutQv4InitialCondition(std::string_view value);
