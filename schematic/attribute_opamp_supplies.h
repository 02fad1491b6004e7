#pragma once
// The supply step of an op-amp part whose model is of level 3: the model's
// VCC and VEE become two batteries with grounds on the page "Power Supplies",
// named by node-name texts that are repeated at the op-amp's supply pins.
// Batteries already named VC... and VE... with the same values are used
// instead of new ones.

#include <functional>
#include <string>
#include <string_view>

class CircuitDocument;
class CircuitObject;

struct OpampSupplyValues {
  std::string vcc;  // the model's VCC text
  std::string vee;  // the model's VEE text
};

// The page of that name, made when the circuit has none; -1 when it cannot be made.
using SupplyPageFinder = std::function<int(std::string_view name)>;

// Adds or reuses the supplies unless another part touches the op-amp's VEE
// (pin 2) or VCC (pin 4) node. Returns whether the circuit changed.
bool AddOpampSupplies(CircuitDocument& circuit, CircuitObject& opamp, const OpampSupplyValues& values,
                      const SupplyPageFinder& supplyPage);
