#pragma once
// Part names (a SPICE device letter and a number, or "Part" and a number for
// kinds without letter), counted per letter in the circuit, and the default
// attributes of a new part.

#include <cstdint>
#include <string>
#include <string_view>

#include "circuit/component_entry.h"

class CircuitDocument;
class CircuitObject;

// Bits of the component's mask that placing a part reads.
inline constexpr std::uint16_t kMaskShowModel = 0x40;
inline constexpr std::uint16_t kMaskNameIsModel = 0x80;
inline constexpr std::uint16_t kMaskShowFirstAttribute = 0x800;
inline constexpr std::uint16_t kMaskShowPartName = 0x1000;
inline constexpr std::uint16_t kMaskShowPackagePins = 0x2000;
inline constexpr std::uint16_t kMaskShowPinNames = 0x4000;
// Bits 8-10: the default orientation of a new part.
inline constexpr int DefaultOrientationOfMask(std::uint16_t mask) { return (mask >> 8) & 7; }

struct PartName {
  std::string name;
  int counter = -1;  // the counter used (0-25 letters, 26 "Part"), -1 none
};

// The next name for the device kind; the letter's counter is increased, except
// for a Tie, which takes the last name numbered with its letter (1 when none).
PartName NextPartName(CircuitDocument& circuit, int deviceKind);
// Sets the part's PART attribute to its next name, shown (empty without
// component); returns the name made.
PartName AssignNewPartName(CircuitDocument& circuit, CircuitObject& part);
// Raises the counter of the part's letter to the number its name ends in.
void CountPartName(CircuitDocument& circuit, const CircuitObject& part);
// All counters to 0, then CountPartName for every part.
void RecountPartNames(CircuitDocument& circuit);

struct PartDefaults {
  std::string powerNode;
  std::string groundNode;
  std::string firstSlot;
  std::string model;
  std::string ioModel;
};

// Gives the part an (empty) PART attribute and one attribute per attribute slot
// of its kind, valued from the defaults and the component.
void SetDefaultPartAttributes(CircuitDocument& circuit, CircuitObject& part, const PartDefaults& defaults,
                              const ComponentEntry& component);

// The attribute dialog that a new part opens; false when it was cancelled.
class PartAttributeEditor {
 public:
  virtual ~PartAttributeEditor() = default;
  virtual bool EditNewPart(CircuitObject& part) = 0;
};

// A new selected part of the component at the point, node array sized; null
// (with 15055, silent) for a component without shape or a point outside
// 1..31999.
CircuitObject* CreatePartAt(CircuitDocument& circuit, const ComponentEntry& component, int x, int y);
// Names the new part and fills its attributes from the component and from like
// parts of the circuit; a cancelled dialog deletes the part and gives its name
// back. Returns whether the part stays.
bool PlaceNewComponent(CircuitDocument& circuit, CircuitObject& part, PartAttributeEditor* editor);
