/*
 * Turns assignment text into a list of programs once, at parse time, and runs that list when the
 * device is evaluated. ParseLogicexp declares the pins as the first variables, then LogicParser
 * appends temporaries and assignments to the same record. Evaluating output 1 reads the inputs and
 * runs the whole list; the other outputs only pick their level from the variable table. Output 1
 * therefore has to be evaluated before the others of the same device.
 */
#include "engine/digital/logic_expression.h"

#include <cctype>
#include <memory>

#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_engine.h"
#include "engine/engine_state.h"
#include "engine/digital/digital_text_parser.h"

namespace {

constexpr int kMustSpecifyLogic = 13221;
constexpr int kIllegalTemporary = 13243;

// The variable of the name: with `search` the first output or temporary
// match at once, else the last match; a new name is appended with the flag.
int FindOrAddVariable(VariableTable& table, std::string_view name, int flag, bool search) {
  const std::string upper = UpperName(name);
  int found = -1;
  for (size_t v = 0; v < table.names.size(); ++v) {
    if (table.names[v] != upper) continue;
    // If an input and an output share a name, the output wins here even though the input comes
    // first in the table.
    if (search && (table.flags[v] & (variable_flag::kOutput | variable_flag::kTemporary))) return static_cast<int>(v);
    found = static_cast<int>(v);
  }
  if (found >= 0) return found;
  table.names.push_back(upper);
  table.flags.push_back(flag);
  // The three vectors grow together, so one index is valid in each of them.
  table.values.push_back(digital_state::kUnknown);
  return static_cast<int>(table.names.size()) - 1;
}

class LogicParser : DigitalTextParser {
 public:
  LogicParser(const CircuitObject* part, std::string_view text, LogicexpRecord& record)
      : DigitalTextParser(part, text, record.variables, digital_context::kLogicExpression), record_(record) {}

  int Parse() {
    SkipBlanks();
    if (UpperName(text_.substr(pos_, 6)) != "LOGIC:") return Report(kMustSpecifyLogic);
    pos_ += 6;
    while (!AtEnd())
      if (const int status = Assignment()) return status;
    return 0;
  }

 private:
  int Assignment() {
    const std::string name = NextWord();
    LogicAssignment assignment;
    // The expression is read before the target is looked up, so a temporary first named here joins
    // the table only after its own expression.
    if (const int status = Braced(name, assignment.program)) return status;
    if (!IsPlainIdentifier(name)) return Report(kIllegalTemporary);
    assignment.target = FindOrAddVariable(record_.variables, name, variable_flag::kTemporary, true);
    if (record_.variables.flags[static_cast<size_t>(assignment.target)] & variable_flag::kInput)
      return Report(kAssignToInput, name);
    record_.assignments.push_back(std::move(assignment));
    return 0;
  }

  LogicexpRecord& record_;
};

}  // namespace

int LogicexpRecord::Evaluate(int dev, int outputIndex, int& node, int& driveLow, int& driveHigh) {
  DigitalCircuit& D = Digital;
  const int pins = D.Pins(dev);
  if (outputIndex == 1) {
    for (int p = 0; p < inputCount && p < pins; ++p) {
      // A negative pin node is read as node 0, which keeps the index in range.
      const int state = D.NodeState[static_cast<size_t>(std::max(D.Pin(dev, p), 0))];
      variables.values[static_cast<size_t>(p)] =
          static_cast<uint8_t>(StrengthOf(state) == 0 ? digital_state::kHighImpedance : LevelOf(state));
    }
    // Text order matters: a program sees the results of the assignments above it, while a variable
    // assigned further down still holds its value from the previous evaluation.
    for (const LogicAssignment& a : assignments)
      variables.values[static_cast<size_t>(a.target)] = static_cast<uint8_t>(EvaluateLogicProgram(variables.values, a.program));
  }
  node = D.OutputNode(dev, outputIndex);
  driveLow = D.NominalDriveLow[dev];
  driveHigh = D.NominalDriveHigh[dev];
  // Outputs count backward from the last pin: with 6 pins, output 1 is variable 5 and output 2 is
  // variable 4.
  const int level = variables.values[static_cast<size_t>(pins - outputIndex)];
  return MakeState(level, DigitalLevelIndex(level) != digital_state::kLow ? driveHigh : driveLow);
}

int ParseLogicexp(const CircuitObject* part, std::string_view text, int device, int inputCount,
                  const std::vector<std::string>& pinNames) {
  auto record = std::make_shared<LogicexpRecord>();
  record->device = device;
  record->inputCount = inputCount;
  if (const int status = DeclarePinVariables(part, pinNames, inputCount, record->variables)) return status;
  LogicParser parser(part, text, *record);
  if (const int status = parser.Parse()) return status;
  // Reached only after a complete parse, so a failed one leaves the device's entry as it was.
  Digital.DeviceAux[static_cast<size_t>(device)] = std::move(record);
  return 0;
}
