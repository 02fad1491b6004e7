#pragma once
// What the compiler and the evaluator read of the circuit and of the run. The
// netlist and the engine implement these interfaces over their node table,
// device records and run state; tests use small fakes. Compiled expressions
// keep the pointers these interfaces hand out, so the objects behind them must
// outlive the expressions compiled against them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/complex_value.h"
#include "expr/real_value_ref.h"

enum class DeviceQuantityKind {
  kCurrent,
  kCharge,
  kCapacitance,
  kFlux,
  kInductance,
  kResistance,
  kPowerGenerated,
  kPowerDissipated,
  kPowerStored,
};

// How a device quantity is read at run time.
struct DeviceQuantity {
  enum class Form {
    kNone,             // the part has no such quantity
    kRealValue,        // the double at `real` (a field of the device record)
    kComplexValue,     // the complex value at `complex` (a device record's AC current)
    kSolutionRow,      // the solution vector's entry `row` (a branch current)
    kResistorCurrent,  // (V(1) - V(2)) / R with R at `real`
  };
  Form form = Form::kNone;
  RealValueRef real;
  const ComplexValue* complex = nullptr;
  int row = 0;
};

// An inductor's magnetic core, read by B and H.
class MagneticCore {
 public:
  virtual ~MagneticCore() = default;
  virtual double FluxDensity() const = 0;
  virtual double FieldStrength() const = 0;
};

// A model parameter read as PART.PARAM.
struct ModelParameterRef {
  const double* value = nullptr;
  bool reciprocal = false;  // the model stores 1/value
};

// A built part of the netlist with its device record.
class ExpressionPart {
 public:
  virtual ~ExpressionPart() = default;
  virtual std::string_view Name() const = 0;
  // The variableMask of the part's device kind (device_bits).
  virtual uint32_t VariableMask() const = 0;
  // The device_bits class of the device list that holds the record (one bit).
  virtual uint32_t FamilyBit() const = 0;
  virtual bool Active() const { return true; }
  // The node of the terminal that the pin letters name: "1" and "2" the two
  // ends of a two-terminal part or the output of a controlled source; the pin
  // letters of transistors ("B", "C", "E", "S", "D", "G"), operational
  // amplifiers ("P", "M", "C", "E", "O") and transmission lines ("AP", "AM",
  // "BP", "BM"). -1 when the part has no such terminal.
  virtual int TerminalNode(std::string_view pins) const = 0;
  // A quantity of the record; `pins` is the pin letter of the pin forms (IC,
  // QBE, ...) or empty, `ac` says the compilation is for an AC analysis.
  virtual DeviceQuantity Quantity(DeviceQuantityKind kind, std::string_view pins, bool ac) const = 0;
  virtual const MagneticCore* Core() const { return nullptr; }
  virtual std::optional<ModelParameterRef> ModelParameter(std::string_view /*name*/) const {
    return std::nullopt;
  }
};

class ExpressionCircuit {
 public:
  virtual ~ExpressionCircuit() = default;
  // The node number of a node name in a scope; none when there is no such node.
  virtual std::optional<int> FindNode(std::string_view name, int scope, bool digital) const = 0;
  virtual int NodeCount(bool digital) const = 0;
  virtual std::string NodeName(int node) const = 0;
  // The engine's entry of a row of the solution (row 0 is ground; rows after
  // the nodes are branch currents).
  virtual RealValueRef NodeValue(int row) const = 0;
  // A digital node's 16-bit state word.
  virtual const uint16_t* DigitalState(int node) const = 0;
  virtual const ExpressionPart* FindPartByName(std::string_view name, int scope) const = 0;
  // The active and inactive records of one device list (a device_bits class).
  virtual void DevicesOfFamily(uint32_t familyBit, std::vector<const ExpressionPart*>& parts) const = 0;
  // Asks the engine to compute the quantities an expression reads.
  virtual void RequestDeviceOutputs(const ExpressionPart& /*part*/, uint32_t /*exprFlags*/) {}
};

// One noise source of an AC noise analysis: the adjoint responses of its two
// entries (0 for an entry that is not connected) and its noise density.
struct NoiseSourceTerm {
  ComplexValue adjoint1;
  ComplexValue adjoint2;
  double density = 0;
};

// The run as the evaluator sees it. The default answers describe no run.
class ExpressionRun {
 public:
  virtual ~ExpressionRun() = default;
  virtual bool AnalysisActive() const { return false; }
  virtual bool RunDataExist() const { return false; }
  virtual int AnalysisKind() const { return 0; }  // 0 transient, 1 AC, 2 DC
  // AC node values: the operating point's real value while the engine's
  // operating-point flag is set, else the complex AC solution.
  virtual ComplexValue AcNodeValue(int /*row*/) const { return {}; }
  // A value a device load has fixed for RND for the time being.
  virtual std::optional<double> FixedRandomValue() const { return std::nullopt; }
  virtual int NoiseSourceCount() const { return 0; }
  virtual NoiseSourceTerm NoiseSource(int /*index*/) const { return {}; }
  // The sum of the magnitudes of the transfer-vector products, and the input
  // source's magnitude, for INOISE.
  virtual double NoiseGain() const { return 0; }
  virtual double InputSourceMagnitude() const { return 0; }
  // A plotted curve's data value at a point.
  virtual double CurveValue(int /*curveReference*/, int /*pointIndex*/) const { return 0; }
  // Transient breakpoints: the time origin and tick length, and the event list.
  virtual double TimeOrigin() const { return 0; }
  virtual double TickLength() const { return 1e-15; }
  virtual int ScheduleEvent(long long /*tick*/) { return 0; }
};

// The circuit the compiler resolves names against (none: no nodes, no parts)
// and the run the evaluator reads. Both are program-wide.
ExpressionCircuit* CurrentExpressionCircuit();
void SetExpressionCircuit(ExpressionCircuit* circuit);
ExpressionRun& CurrentExpressionRun();
void SetExpressionRun(ExpressionRun* run);  // null restores the default (no run)
