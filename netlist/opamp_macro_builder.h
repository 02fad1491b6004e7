#pragma once
// The level-3 op-amp: a macro model of ordinary devices (sources, polynomial
// sources, capacitors, resistors, diodes and an input pair of bipolar
// transistors or JFETs) between the op-amp's five pins.

#include <array>

class CircuitObject;
struct OpampRecord;

// Pins in the op-amp's order: plus input, minus input, VEE, output, VCC.
struct OpampPins {
  int plus, minus, vee, output, vcc;
};

// The elements with the 25 macro values of the op-amp's model; the record
// keeps them by role. 0, or the status after the report.
int BuildOpampMacro(const OpampPins& pins, OpampRecord& opamp, const std::array<double, 25>& v);
