#pragma once
// Where the pins of a part lie and what they are: positions on the grid, the
// pins that numbering skips, analog or digital pins and hidden pins.

#include <cstdint>
#include <string>

#include "circuit/shape_geometry.h"

class CircuitObject;

// The unturned offset of pin i from the part's origin: the part's AutoMacro
// pin list when its component is drawn as an AutoMacro box, else the
// component's pin table.
ShapePoint PartPinOffset(const CircuitObject& part, int pin);
// The part's origin plus the turned offset; (0, 0) without component.
ShapePoint GetPinPosition(const CircuitObject* part, int pin);
// The component's pin count; 0 for kinds NULL and Blank and the kinds whose
// pins join nothing by position (Short, Ground, Jumper, Tie).
int PartPinCount(const CircuitObject& part);
// Sizes the node array to PartPinCount, every entry -1.
void InitPartNodeArray(CircuitObject& part);
// Sets the pin count and makes the array hold at least count entries; a count
// of 0 or less empties it.
void AllocPartNodeArray(CircuitObject& part, int count);
bool IsDigitalPin(const CircuitObject& part, int pin);
// A Macro or Subckt pin with an upper-case type letter: joined by its second
// name, not by its position.
bool IsHiddenPin(const CircuitObject& part, int pin);
bool IsMacroOrSubckt(const CircuitObject& part);
