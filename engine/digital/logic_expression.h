#pragma once
// LOGICEXP devices: outputs computed from Boolean assignments over the
// inputs, "LOGIC:" then name = { expression } in order, temporaries allowed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/digital/digital_circuit.h"
#include "expr/digital_program.h"

class CircuitObject;

namespace variable_flag {
constexpr int kInput = 1, kOutput = 2, kTemporary = 8;
}

// The device's variables: its pins first, in pin order, then the
// temporaries its text names; the local symbols of its expressions.
struct VariableTable {
  std::vector<std::string> names;  // upper-cased
  std::vector<int> flags;
  std::vector<uint8_t> values;  // a level code each
};

struct LogicAssignment {
  DigitalProgram program;
  int target = 0;  // variable index
};

struct LogicexpRecord : DigitalAux {
  int device = 0;
  int inputCount = 0;
  VariableTable variables;
  std::vector<LogicAssignment> assignments;

  int Evaluate(int device, int outputIndex, int& node, int& driveLow, int& driveHigh) override;
};

// 0, or 15055 after reporting the error with the part.
int ParseLogicexp(const CircuitObject* part, std::string_view text, int device, int inputCount,
                  const std::vector<std::string>& pinNames);
