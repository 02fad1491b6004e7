#pragma once
// Where the user dragged the value labels of a circuit's parts (currents,
// powers, conditions): the circuit file's "Condition Offsets" section. The
// document holds them, so that a save without a window keeps them; the
// circuit window takes them as the places of its next labels and gives its
// labels' places back after a drag.

#include <string>
#include <string_view>
#include <vector>

class CircuitDocument;
class CircuitObject;
class CircuitFileStream;

struct ConditionOffset {
  std::string part;  // the part's PART attribute
  int flags = 0;     // the label's kind bits
  int anchorX = 0;   // logical point where the label starts before the offset
  int anchorY = 0;
  int offsetX = 0;
  int offsetY = 0;
};

// The lines "Offset=name,flags,ax,ay,ox,oy" of the offsets that are not
// (0, 0) and whose part is in the circuit, or, reading, the offsets of the
// section. A line with fewer than six fields, a field that is not an integer
// or a name no part of the circuit has is skipped.
int TransferConditionOffsetsSection(CircuitFileStream& stream);

// The circuit's top-level part whose PART attribute is the name (case-blind);
// null when none.
const CircuitObject* FindPartNamed(const CircuitDocument& circuit, std::string_view name);
