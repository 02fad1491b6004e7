#pragma once
// Records of the behavioural sources: function sources (an expression of the
// solution), table sources (piecewise linear in one input), Laplace sources
// (a gain in S) and Laplace table sources (a gain by frequency), and the
// sample-and-hold. The netlist builder fills them; the device families load
// them.

#include <array>
#include <string>
#include <vector>

#include "engine/device_lists.h"
#include "expr/compiled_expression.h"
#include "expr/complex_value.h"

// Device kinds of the families.
inline constexpr int kFunctionCurrentKind = 35;  // NFI
inline constexpr int kFunctionVoltageKind = 37;  // NFV
inline constexpr int kFirstTableKind = 39;       // NTIofV .. NTVofI
inline constexpr int kFirstLaplaceKind = 31;     // LFIofV .. LFVofI
inline constexpr int kFirstZLaplaceKind = 131;   // ZLFIofV .. ZLFVofI
inline constexpr int kFirstLaplaceTableKind = 43;  // LTIofV .. LTVofI
inline constexpr int kSampleHoldKind = 135;

// Types of the four-terminal sources: the output and the control.
enum ControlledType : int { kIofV = 0, kIofI = 1, kVofV = 2, kVofI = 3 };

inline bool CurrentControlled(int type) { return type == kIofI || type == kVofI; }
inline bool VoltageOutput(int type) { return type == kVofV || type == kVofI; }
// The branch of a voltage-output source's own current: a current-controlled
// one has its control branch first and its own in the next row.
inline int OutputBranchRow(int type, int branchRow) { return type == kVofI ? branchRow + 1 : branchRow; }

// One solution variable a function source depends on.
struct FunctionDerivative {
  int Row = 0;        // a node row, or a branch row beyond the last node
  double Value = 0;   // the partial derivative at the present iterate
  CompiledExpression Expression;
  int HasExpression = 0;
  double Copy = 0;
};

struct FunctionSourceRecord : DeviceRecord {
  CompiledExpression ValueExpression;
  CompiledExpression FrequencyExpression;  // the AC expression (FREQ)
  CompiledExpression NoiseExpression;
  std::string ValueText;  // until the device-expression phase compiles them
  std::string FrequencyText;
  std::string NoiseText;
  int OutputPlus = 0;
  int OutputMinus = 0;
  int HasHistory = 0;  // the value reads a history function
  double Value = 0;
  double InputRaise = 0;  // added to the value while the transfer function raises this input
  std::vector<FunctionDerivative> Derivatives;           // of the value
  double LastLinearised = 0;
  double Power = 0;
  ComplexValue AcCurrent;  // an NFI's current in the last AC solution

  bool IsVoltageSource() const { return Kind == kFunctionVoltageKind; }
};

// The four-terminal sources begin alike: the controlling pair, then the output pair.
struct FourTerminalSourceRecord : DeviceRecord {
  int InputPlus = 0;
  int InputMinus = 0;
  int OutputPlus = 0;
  int OutputMinus = 0;
  int Type = kIofV;
  double PreviousOutput = 0;
  double PreviousInput = 0;
  double Power = 0;
  ComplexValue AcCurrent;  // the output current of the current-output types in the last AC solution
};

struct TableSourceRecord : FourTerminalSourceRecord {
  // The points in ascending input, with one sentinel at each end repeating
  // the first and the last given point.
  std::vector<std::array<double, 2>> Points;
  int Segment = 1;
  int SavedSegment = 1;
  double Input = 0;
  double SavedInput = 0;
  double Slope = 0;
};

// The frequency-domain sources keep the operating point's input sample and
// output, and during a transient run their impulse response and input
// history (N + 2 samples each).
struct FrequencySourceRecord : FourTerminalSourceRecord {
  double DcInput = 0;   // x0: the operating point's input sample
  double DcOutput = 0;  // y0
  std::vector<double> Response;
  std::vector<double> History;
};

struct LaplaceSourceRecord : FrequencySourceRecord {
  std::string GainText;  // until compiled
  CompiledExpression Gain;
};

// Magnitude and phase formats of a Laplace table.
enum LaplaceTableFormat : int { kMagnitudeLinear = 0, kMagnitudeDb = 1, kPhaseDegrees = 2, kPhaseRadians = 3,
                                kRealImaginary = 4 };

struct LaplaceTableRecord : FrequencySourceRecord {
  int MagnitudeFormat = kMagnitudeDb;
  int PhaseFormat = kPhaseDegrees;
  // Rows of frequency (Hz), magnitude or real part, phase or imaginary part,
  // with the sentinels of the table sources.
  std::vector<std::array<double, 3>> Rows;
};

struct SampleHoldRecord : DeviceRecord {
  int OutputPlus = 0;
  int OutputMinus = 0;
  double Held = 0;
  double SavedHeld = 0;
  std::string InputText;  // until compiled
  std::string SampleText;
  CompiledExpression Input;
  CompiledExpression Sample;  // empty: periodic sampling
  double Period = 0;
  double Power = 0;
};
