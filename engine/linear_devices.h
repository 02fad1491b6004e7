#pragma once
// The families the engine loads itself: resistors, capacitors, the four linear
// controlled sources, op-amps of levels 1 and 2, smooth voltage- and
// current-controlled switches and range switches.

#include <memory>
#include <string>

#include "engine/device_lists.h"
#include "expr/compiled_expression.h"
#include "expr/complex_value.h"

// Resistors, capacitors and inductors begin alike: first the values every
// load reads or writes, so that a load pass over many devices touches few
// cache lines of each, then the expressions.
struct TwoTerminalRecord : DeviceRecord {
  int NodePlus = 0;
  int NodeMinus = 0;
  double NominalValue = 0;
  double Value = 0;
  int ValueStepped = 0;  // a stepping slot of the present analysis drives Value
  double EffectiveValue = 0;
  double LastEffectiveValue = 0;
  double TemperatureFactor = 1;
  const double* ModelValues = nullptr;  // the model's parameter values, or null
  CompiledExpression ValueExpression;  // no tokens when the value is a plain number
  // The value in AC analyses (the FREQ attribute; only an AC build has one):
  // evaluated at each frequency, it replaces the effective value there.
  std::string FrequencyText;
  CompiledExpression FrequencyExpression;
};

struct ResistorRecord : TwoTerminalRecord {
  double Current = 0;
  double Power = 0;
  int IsPart = 1;  // 0 for a resistor that the netlist builder adds on its own
  double Tc1 = 0;  // temperature coefficients of a TC= value
  double Tc2 = 0;
  int Tc1Given = 0;
  int Tc2Given = 0;
};

struct CapacitorRecord : TwoTerminalRecord {
  double Power = 0;
  double IcVoltage = 0;
  int IcGiven = 0;
  int IsLinear = 1;
  int Ordinal = 0;  // position in the capacitor list, from 1
  ComplexValue AcCurrent;  // of the last AC solution
};

struct InductorRecord : TwoTerminalRecord {
  double IcCurrent = 0;
  int IcGiven = 0;
  int Ordinal = 0;                        // position in the inductor list, from 1
  const DeviceRecord* Core = nullptr;     // the coupling part whose model is the magnetic core
  const DeviceRecord* Coupling = nullptr; // the coupling of a transformer's winding
  double Turns = 0;
  // Kept by the inductor load.
  int ConstantInductance = 1;  // 0: the IL1/IL2 polynomial of the model applies
  double Power = 0;
  double TerminalVoltage = 0;  // of a core winding, for its convergence test
  double FluxCopy = 0;
  int FieldAdded = 0;  // per load pass, for core windings
  int WindingUpdated = 0;
};

struct ControlledSourceRecord : DeviceRecord {
  int ControlPlus = 0;
  int ControlMinus = 0;
  double Gain = 0;
  double OutputValue = 0;
  int OutputPlus = 0;
  int OutputMinus = 0;
  int SourceKind = 26;  // 26 VCCS, 27 CCCS, 28 VCVS, 29 CCVS; BranchRow from numbering
  double Power = 0;
  ComplexValue AcCurrent;  // the output current of a VCCS or CCCS in the last AC solution
};

struct OpampMacroElements;

struct OpampRecord : DeviceRecord {
  const double* ModelValues = nullptr;  // OPA model parameters
  int InPlus = 0;
  int InMinus = 0;
  int StageNode1 = 0;
  int StageNode2 = 0;
  int Output = 0;
  double StageGain = 0;
  const CapacitorRecord* CompensationCapacitor = nullptr;
  const double* ClampCurrent1 = nullptr;  // currents of the level-3 clamp diodes
  const double* ClampCurrent2 = nullptr;
  int LimitState = 6;
  // Level 2: the two pole capacitors and the three stage resistors whose
  // values the model update derives.
  CapacitorRecord* PoleCapacitors[2] = {};
  ResistorRecord* StageResistors[3] = {};
  // Level 3: the saturation current of the first input transistor's model,
  // null when the op-amp has none, and the macro model's elements.
  const double* FirstInputIs = nullptr;
  std::shared_ptr<OpampMacroElements> Macro;
};

// Region codes of switches.
constexpr int kSwitchOn = 2;
constexpr int kSwitchOff = 3;
constexpr int kSwitchTransition = 8;

struct SmoothSwitchRecord : DeviceRecord {
  const double* ModelValues = nullptr;  // RON, ROFF, VON (ION), VOFF (IOFF)
  int OutputPlus = 0;
  int OutputMinus = 0;
  int LastRegion = 0;
  double Resistance = 0;
  int Region = 0;
  double Power = 0;
  double Current = 0;
};

struct VoltageSwitchRecord : SmoothSwitchRecord {
  int ControlPlus = 0;
  int ControlMinus = 0;
};

struct CurrentSwitchRecord : SmoothSwitchRecord {
  const DeviceRecord* ControlSource = nullptr;  // the source whose branch current controls it
};

struct RangeSwitchRecord : DeviceRecord {
  int ControlA = 0;
  const DeviceRecord* ControlInductor = nullptr;  // control kind 3
  int ControlB = 0;
  int OutputPlus = 0;
  int OutputMinus = 0;
  int ControlKind = 1;  // 1 time, 2 voltage, 3 inductor current
  double Threshold1 = 0;
  double Threshold2 = 0;
  double OnConductance = 0;
  double OffConductance = 0;
  int LastRegion = 0;
  double Resistance = 0;
  int Region = 0;
  double Power = 0;
  double Current = 0;
};

// Positions of the parameters read here in their model types' tables.
namespace linear_model {
constexpr int kResistorR = 0;
constexpr int kResistorNm = 4, kResistorTAbs = 6, kResistorTRelGlobal = 7;
constexpr int kCapacitorC = 0;
constexpr int kCapacitorVc1 = 1;
constexpr int kCapacitorVc2 = 2;
constexpr int kSwitchRon = 0;
constexpr int kSwitchRoff = 1;
constexpr int kSwitchOnThreshold = 2;
constexpr int kSwitchOffThreshold = 3;
constexpr int kOpampLevel = 0;
constexpr int kOpampA = 3;
constexpr int kOpampSrp = 8;
constexpr int kOpampSrn = 9;
}  // namespace linear_model

int SetupResistors();
int LoadResistors();
int SetupCapacitors();
int LoadCapacitors();
int SetupControlledSources();
void LoadControlledSources();
int SetupOpamps();
void LoadOpamps();
int SetupVoltageSwitches();
int SetupCurrentSwitches();
int SetupSwitches();
void LoadVoltageSwitches();
void LoadCurrentSwitches();
void LoadSwitches();

// Value := NominalValue for every resistor, capacitor and inductor.
void ResetToNominalValues();
