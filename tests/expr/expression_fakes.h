/*
 * Supplies the circuit and run that the expression engine queries, so that tests work with known
 * numbers. FakeCircuit owns its FakePart objects, which answer from maps filled by their setters,
 * while FakeRun answers from public fields a test may change at any time. Tests pass the addresses
 * to SetExpressionCircuit and SetExpressionRun and put null back before the objects are destroyed.
 * CompileText and EvaluateText then take text through the engine and return status, message and
 * value.
 */
#pragma once
// Test fakes: a small netlist (named nodes, a few parts with device records)
// and a run whose analysis kind and AC values the test sets.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/message_text.h"
#include "expr/compile_request.h"
#include "expr/expression_circuit.h"
#include "expr/expression_engine.h"
#include "expr/expression_evaluator.h"
#include "expr/math_errors.h"

// The two constants differ, so an expression that reads the wrong one gives a different number.
class FakeCore : public MagneticCore {
 public:
  double FluxDensity() const override { return 2.0; }
  double FieldStrength() const override { return 3.0; }
};

class FakePart : public ExpressionPart {
 public:
  FakePart(std::string name, uint32_t variableMask, uint32_t family, std::map<std::string, int> terminals)
      : name_(std::move(name)), variableMask_(variableMask), family_(family), terminals_(std::move(terminals)) {}

  std::string_view Name() const override { return name_; }
  uint32_t VariableMask() const override { return variableMask_; }
  uint32_t FamilyBit() const override { return family_; }
  // Ground is node 0, so a missing pin has to be -1: asking Q2 for "S" gives -1, while Q1 gives 0.
  int TerminalNode(std::string_view pins) const override {
    auto it = terminals_.find(std::string(pins));
    return it == terminals_.end() ? -1 : it->second;
  }
  // The key is the kind together with the exact pin text, which is empty for D1's current and "C"
  // for Q1's. A pair that was not set yields a default DeviceQuantity.
  DeviceQuantity Quantity(DeviceQuantityKind kind, std::string_view pins, bool) const override {
    auto it = quantities_.find({kind, std::string(pins)});
    return it == quantities_.end() ? DeviceQuantity{} : it->second;
  }
  const MagneticCore* Core() const override { return core_.get(); }
  std::optional<ModelParameterRef> ModelParameter(std::string_view name) const override {
    auto it = parameters_.find(std::string(name));
    if (it == parameters_.end()) return std::nullopt;
    return it->second;
  }

  void SetQuantity(DeviceQuantityKind kind, std::string pins, DeviceQuantity q) { quantities_[{kind, pins}] = q; }
  void GiveCore() { core_ = std::make_unique<FakeCore>(); }
  void SetParameter(std::string name, ModelParameterRef ref) { parameters_[name] = ref; }

 private:
  // Name() returns a view into this string, so such a view is valid only as long as the part
  // lives.
  std::string name_;
  uint32_t variableMask_;
  uint32_t family_;
  std::map<std::string, int> terminals_;
  std::map<std::pair<DeviceQuantityKind, std::string>, DeviceQuantity> quantities_;
  std::unique_ptr<FakeCore> core_;
  std::map<std::string, ModelParameterRef> parameters_;
};

// Nodes "1", "2", "3", "OUT" (4) and the solution rows after them; digital
// nodes "A", "B", "C".
class FakeCircuit : public ExpressionCircuit {
 public:
  FakeCircuit();
  std::optional<int> FindNode(std::string_view name, int, bool digital) const override;
  int NodeCount(bool digital) const override { return digital ? 3 : 4; }
  std::string NodeName(int node) const override;
  RealValueRef NodeValue(int row) const override { return RealValueRef::Entry(values, row); }
  // Hands out an address inside states without a range check: node must be 0 to 3, and resizing
  // the vector invalidates the pointer.
  const uint16_t* DigitalState(int node) const override { return &states[node]; }
  const ExpressionPart* FindPartByName(std::string_view name, int) const override;
  void DevicesOfFamily(uint32_t family, std::vector<const ExpressionPart*>& parts) const override;

  std::vector<double> values;   // ground, nodes 1..4, branch rows 5..6
  std::vector<uint16_t> states;  // digital nodes 1..3
  // The constructor gives the parts the addresses of these fields. With diodePower at 2, the
  // history tests expect PD(D1) to be 2 at each point.
  double resistance = 1000;
  double capacitance = 1e-6;
  double diodeCurrent = 0.25;
  double diodePower = 2;
  double collectorCurrent = 0.01;
  double modelBeta = 100;
  double modelReciprocal = 4;
  // Holding the parts by unique_ptr keeps their addresses fixed while the vector grows, which the
  // constructor relies on when it goes on using the pointers.
  std::vector<std::unique_ptr<FakePart>> parts;
  FakePart* Part(std::string_view name) const;
};

class FakeRun : public ExpressionRun {
 public:
  bool AnalysisActive() const override { return active; }
  bool RunDataExist() const override { return active; }
  int AnalysisKind() const override { return kind; }
  // Rows 0 to 7 exist by default; at() throws std::out_of_range for a row beyond them.
  ComplexValue AcNodeValue(int row) const override { return acValues.at(row); }
  // Answers both AnalysisActive and RunDataExist, so a test cannot set the two apart.
  bool active = false;
  int kind = 0;
  std::vector<ComplexValue> acValues = std::vector<ComplexValue>(8);
};

// Compiles with the message kept pending; the status and, on failure, the
// message text as the user sees it.
struct CompileOutcome {
  int status = 0;
  std::string message;
};
CompileOutcome CompileText(std::string_view text, CompiledExpression& target, uint32_t mask = 8,
                           uint32_t option = 0x800, LocalSymbolTable* locals = nullptr);

// The text of the pending message (what a report of 15060 shows).
std::string TakePendingText();

struct Evaluated {
  int status = 0;
  // Can hold a number even when status reports an evaluation error; after a failed compile it
  // keeps its default.
  ComplexValue value;
  std::string message;
};
Evaluated EvaluateText(std::string_view text, uint32_t mask = 8, uint32_t option = 0x800);
