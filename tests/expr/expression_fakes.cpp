/*
 * Builds the fixed netlist that the expression tests query and wraps the engine's compile and
 * evaluate steps. The constructor creates the parts and gives them addresses of the circuit's own
 * number fields; the lookup methods answer from small tables or by scanning the parts.
 * EvaluateText compiles through CompileText, evaluates only if that succeeded, and both fetch
 * error text through TakePendingText. A namespace-scope constant installs the engine during static
 * initialisation.
 */
#include "expression_fakes.h"

#include "core/message_args.h"
#include "expr/expression_bits.h"

// An entry's index is its node or solution row, so node 4 holds 5.0. The states 507 and 504 are
// what the literals '1 and '0 evaluate to in the reporting tests.
FakeCircuit::FakeCircuit() : values{0, 1.5, 0.5, 2.0, 5.0, 0.125, 0.0625}, states{0, 507, 504, 507} {
  using namespace device_bits;
  auto add = [&](std::string name, uint32_t mask, uint32_t family, std::map<std::string, int> terminals) {
    parts.push_back(std::make_unique<FakePart>(std::move(name), mask, family, std::move(terminals)));
    return parts.back().get();
  };
  FakePart* r1 = add("R1", kResistor | kTwoTerminal, kResistor, {{"1", 1}, {"2", 2}});
  // Both R1 entries point at the same field and differ in form: the current entry supplies a
  // resistance, not a current. The circuit must stay at its address while its parts are in use.
  r1->SetQuantity(DeviceQuantityKind::kCurrent, "", {DeviceQuantity::Form::kResistorCurrent, &resistance});
  r1->SetQuantity(DeviceQuantityKind::kResistance, "", {DeviceQuantity::Form::kRealValue, &resistance});
  FakePart* c1 = add("C1", kCapacitor | kTwoTerminal, kCapacitor, {{"1", 2}, {"2", 3}});
  c1->SetQuantity(DeviceQuantityKind::kCapacitance, "", {DeviceQuantity::Form::kRealValue, &capacitance});
  FakePart* d1 = add("D1", kDiode | kTwoTerminal, kDiode, {{"1", 3}, {"2", 0}});
  d1->SetQuantity(DeviceQuantityKind::kCurrent, "", {DeviceQuantity::Form::kRealValue, &diodeCurrent});
  d1->SetQuantity(DeviceQuantityKind::kPowerDissipated, "", {DeviceQuantity::Form::kRealValue, &diodePower});
  FakePart* l1 = add("L1", kInductor | kTwoTerminal, kInductor, {{"1", 4}, {"2", 0}});
  l1->SetQuantity(DeviceQuantityKind::kCurrent, "", {DeviceQuantity::Form::kSolutionRow, nullptr, nullptr, 5});
  l1->GiveCore();
  FakePart* q1 = add("Q1", kBipolar, kBipolar, {{"B", 1}, {"C", 4}, {"E", 2}, {"S", 0}});
  q1->SetQuantity(DeviceQuantityKind::kCurrent, "C", {DeviceQuantity::Form::kRealValue, &collectorCurrent});
  q1->SetParameter("BF", {&modelBeta, false});
  q1->SetParameter("RB", {&modelReciprocal, true});
  add("Q2", kBipolar, kBipolar, {{"B", 1}, {"C", 4}, {"E", 2}});  // no substrate pin
  add("X1", kOpAmp, kOpAmp, {{"P", 1}, {"M", 2}, {"C", 4}, {"E", 3}, {"O", 4}});
  add("T1", kTransmissionLine, kTransmissionLine, {{"AP", 1}, {"AM", 2}, {"BP", 3}, {"BM", 0}});
  add("U1", kDigital, kDigital, {});
  // Two resistors in parallel between nodes 3 and 4.
  add("R2", kResistor | kTwoTerminal, kResistor, {{"1", 3}, {"2", 4}});
  add("R3", kResistor | kTwoTerminal, kResistor, {{"1", 4}, {"2", 3}});
}

// Names match exactly, including case, in one table per node type: "1" exists only as analog, "A"
// only as digital. "9" resolves although it lies outside the four nodes NodeCount reports.
std::optional<int> FakeCircuit::FindNode(std::string_view name, int, bool digital) const {
  static const std::map<std::string, int> analog = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"OUT", 4},
                                                    {"9", 9}};
  static const std::map<std::string, int> digitalNodes = {{"A", 1}, {"B", 2}, {"C", 3}};
  const auto& table = digital ? digitalNodes : analog;
  auto it = table.find(std::string(name));
  if (it == table.end()) return std::nullopt;
  return it->second;
}

std::string FakeCircuit::NodeName(int node) const { return node == 4 ? "OUT" : std::to_string(node); }

FakePart* FakeCircuit::Part(std::string_view name) const {
  for (const auto& part : parts) {
    if (part->Name() == name) return part.get();
  }
  return nullptr;
}

const ExpressionPart* FakeCircuit::FindPartByName(std::string_view name, int) const { return Part(name); }

// Compares for equality, not by bits: R1 is found under kResistor although its variable mask also
// has kTwoTerminal. Matches are appended in creation order, and out is not cleared first.
void FakeCircuit::DevicesOfFamily(uint32_t family, std::vector<const ExpressionPart*>& out) const {
  for (const auto& part : parts) {
    if (part->FamilyBit() == family) out.push_back(part.get());
  }
}

std::string TakePendingText() {
  int code = 15060;
  return LoadMessageText(code).text;
}

CompileOutcome CompileText(std::string_view text, CompiledExpression& target, uint32_t mask, uint32_t option,
                           LocalSymbolTable* locals) {
  CompileRequest request;
  CompileRequest::Init(request, text, &target, mask, option);
  // Keeps the text of a failed compile pending for the load below. Where it is not set, the
  // reporting tests get 15055 and a dialog instead.
  request.keepMessage = true;
  CompileRequest::SetLocalSymbols(request, locals);
  CompileOutcome outcome;
  outcome.status = CompileExpression(request);
  if (outcome.status != 0) outcome.message = TakePendingText();
  return outcome;
}

Evaluated EvaluateText(std::string_view text, uint32_t mask, uint32_t option) {
  CompiledExpression expression;
  Evaluated result;
  CompileOutcome compiled = CompileText(text, expression, mask, option);
  result.status = compiled.status;
  result.message = compiled.message;
  if (compiled.status != 0) return result;
  // The value is passed on even when this fails: the SERIES test reads 1.0 beside status 15060.
  // Another nonzero status is returned without a message.
  result.status = EvaluateExpression(expression, &result.value);
  if (result.status == 15060) result.message = TakePendingText();
  return result;
}

namespace {
// Every test of this executable runs with the engine's hooks installed, as
// the program does at start-up.
const bool gEngineInstalled = (InstallExpressionEngine(), true);
}  // namespace
