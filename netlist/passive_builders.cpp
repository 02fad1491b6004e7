#include "netlist/passive_builders.h"

#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/part_attributes.h"
#include "core/analysis_kinds.h"
#include "core/char_classes.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/parse_number.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "engine/engine_state.h"
#include "expr/define_table.h"
#include "netlist/model.h"
#include "netlist/model_blocks.h"
#include "netlist/model_circuit.h"
#include "netlist/netlist_build.h"
#include "netlist/part_registration.h"
#include "netlist/spice_circuit.h"
#include "netlist/value_token.h"

namespace {

constexpr int kUnknownIdentifier = 10847;
constexpr std::size_t kWordLimit = 50;

// Where the parse of a passive value puts what it reads.
struct PassiveSlots {
  TwoTerminalRecord& record;
  int kind;
  double* initialValue = nullptr;  // capacitors and inductors
  int* initialGiven = nullptr;
  ResistorRecord* resistor = nullptr;  // TC= only for resistors
};

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && HasCharClass(text[pos], CC_SPACE)) ++pos;
  return pos;
}

int Fail(const CircuitObject& part, int code, std::string_view a = {}, std::string_view b = {}) {
  ReportMessage("NE", &part, code, a, b);
  return status::kAlreadyReported;
}

int ReadNumberOrExpression(const CircuitObject& part, std::string_view text, double& value) {
  int error = 0;
  value = ParseValueOrExpression(text, error);
  return error ? Fail(part, error) : status::kOk;
}

// The value token: a plain number is the value; any other text is compiled
// in the device-expression phase.
void SetValueToken(TwoTerminalRecord& record, const CircuitObject& part, const std::string& token) {
  const double value = ParseNumber(token);
  if (!NumberParseError) {
    record.Value = record.NominalValue = record.EffectiveValue = value;
    return;
  }
  NetlistBuild().pendingValues.push_back({&record, &part, token});
}

// Reads one coefficient token after a separator at `pos`; `pos` moves past it.
int ReadCoefficient(const CircuitObject& part, std::string_view text, std::size_t& pos, double& value, int& given) {
  std::string token;
  const std::size_t start = SkipBlanks(text, pos);
  pos = SkipBlanks(text, start + ScanValueToken(text.substr(start), &token, true));
  if (const int s = ReadNumberOrExpression(part, token, value)) return s;
  given = 1;
  return status::kOk;
}

// TC=tc1[,tc2].
int ReadTemperatureCoefficients(const CircuitObject& part, ResistorRecord& resistor, std::string_view rest) {
  std::size_t pos = SkipBlanks(rest, 0);
  if (pos >= rest.size() || rest[pos] != '=') return Fail(part, kExpectingToFollow, "=", "TC");
  ++pos;
  if (const int s = ReadCoefficient(part, rest, pos, resistor.Tc1, resistor.Tc1Given)) return s;
  if (pos < rest.size() && rest[pos] == ',') {
    ++pos;
    if (const int s = ReadCoefficient(part, rest, pos, resistor.Tc2, resistor.Tc2Given)) return s;
  }
  if (pos < rest.size()) return Fail(part, kUnknownIdentifier, rest.substr(pos));
  return status::kOk;
}

int ReadInitialCondition(const CircuitObject& part, const PassiveSlots& slots, std::string_view rest) {
  const std::size_t pos = SkipBlanks(rest, 0);
  if (pos >= rest.size() || rest[pos] != '=') return Fail(part, kExpectingToFollow, "=", "IC");
  *slots.initialGiven = 1;
  return ReadNumberOrExpression(part, rest.substr(pos + 1), *slots.initialValue);
}

// Only an AC build reads the FREQ attribute: the part's value at each
// frequency of the run.
int SetFrequencyExpression(CircuitObject& part, TwoTerminalRecord& record) {
  if (Engine.CurrentAnalysisKind != kAcAnalysis) return status::kOk;
  int status = status::kOk;
  record.FrequencyText = ExpandedAttribute(part, kAttrFreq, status);
  return status;
}

int ParsePassiveValue(CircuitObject& part, const PassiveSlots& slots, void* model) {
  SpiceCircuit& circuit = *NetlistBuild().circuit;
  int error = 0;
  const std::optional<std::string> expanded = ExpandPartAttribute(circuit, &part, kAttrValue, error);
  if (error) return error;
  if (const int s = RegisterNetlistPart(&slots.record, slots.kind, model, &slots.record.Value, part)) return s;
  const std::string text = expanded.value_or("");
  std::string token;
  std::size_t pos = ScanValueToken(text, &token, true);
  // Without a value the device would keep its placeholder (half an ohm, one
  // farad, no henry) and the run would go on as if nothing were wrong.
  if (token.empty()) return Fail(part, kMissingValue, GetPartAttribute(&part, kAttrPart));
  SetValueToken(slots.record, part, token);
  if (const int s = SetFrequencyExpression(part, slots.record)) return s;
  pos = SkipBlanks(text, pos);
  std::size_t wordEnd = pos;
  while (wordEnd < text.size() && wordEnd - pos < kWordLimit && HasCharClass(text[wordEnd], CC_UPPER | CC_LOWER))
    ++wordEnd;
  const std::string word = text.substr(pos, wordEnd - pos);
  if (slots.initialGiven) *slots.initialGiven = 0;
  if (word.empty()) return pos < text.size() ? Fail(part, kUnknownIdentifier, text.substr(pos)) : status::kOk;
  const std::string_view rest = std::string_view(text).substr(wordEnd);
  if (slots.resistor && word == "TC") return ReadTemperatureCoefficients(part, *slots.resistor, rest);
  if (slots.initialValue && word == "IC") return ReadInitialCondition(part, slots, rest);
  return Fail(part, kUnknownIdentifier, word);
}

// The model named by MODEL (or, for a part read from SPICE text, by its
// VALUE); null without one. `status` becomes 15055 when a named model is missing.
Model* PassiveModel(CircuitObject& part, int& status) {
  SpiceCircuit& circuit = *NetlistBuild().circuit;
  status = status::kOk;
  if (GetPartAttribute(&part, kAttrModel).empty()) return nullptr;
  const int index = FindPartModelStatement(circuit, &part, kAttrModel);
  Model* model = index < 0 ? nullptr : GetModel(circuit, -1, index);
  if (!model) status = status::kAlreadyReported;
  return model;
}

int BuildWithModel(PassiveSlots slots) {
  CircuitObject& part = *NetlistBuild().currentPart;
  int status = status::kOk;
  Model* model = PassiveModel(part, status);
  if (status) return status;
  // The device reads its model's values (R, C or L and the temperature
  // coefficients) from the model's block.
  if (model) slots.record.ModelValues = ModelBlock(*model, 0);
  return ParsePassiveValue(part, slots, model);
}

}  // namespace

int BuildResistor() {
  TakeTwoPinNodes();
  const NetlistBuildState& build = NetlistBuild();
  ResistorRecord* record = NewResistorDevice(build.pinNodes[0], build.pinNodes[1], 0.5, 1);
  return BuildWithModel(PassiveSlots{*record, 2, nullptr, nullptr, record});
}

int BuildCapacitor() {
  TakeTwoPinNodes();
  const NetlistBuildState& build = NetlistBuild();
  CapacitorRecord* record = NewCapacitorDevice(build.pinNodes[0], build.pinNodes[1], 1.0);
  return BuildWithModel(PassiveSlots{*record, 4, &record->IcVoltage, &record->IcGiven, nullptr});
}

int BuildInductor() {
  TakeTwoPinNodes();
  InductorRecord* record = NewInductorDevice(0.0);
  return BuildWithModel(PassiveSlots{*record, 3, &record->IcCurrent, &record->IcGiven, nullptr});
}
