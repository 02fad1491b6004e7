#pragma once
// Wires in normal form: every connection is a shared wire end. A wire passing
// through a point where another wire ends, a pin lies or a node label sits is
// split there; straight wires of one row or column that overlap, or meet end to
// end at a free point, are merged.

#include <cstdint>

class CircuitDocument;
class CircuitObject;

// A new wire with these ends, unselected, node field 0.
CircuitObject* NewWire(CircuitDocument& circuit, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2);
// Null when both ends are equal; else a new selected wire, the circuit marked
// modified and normalisation pending.
CircuitObject* AddWireSegment(CircuitDocument& circuit, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                              std::int32_t y2);
void MarkWiresDirty(CircuitDocument& circuit);
// Normalises all wires (object null) or the wires at one object's points. In
// old-circuit mode a straight wire joins the wires it crosses.
void NormaliseWires(CircuitDocument& circuit, CircuitObject* object, bool oldCircuit);
