#pragma once
// The record of a SPICE-style independent source: a voltage (kind 30) or
// current (kind 11) between two nodes, with its DC value, its AC magnitude and
// phase and at most one transient form.

#include <array>
#include <string>
#include <vector>

#include "engine/device_lists.h"
#include "expr/complex_value.h"

enum SourceWaveformKind : int { kWaveNone = 0, kWavePulse = 1, kWaveSin = 2, kWaveExp = 3, kWavePwl = 4, kWaveSffm = 5 };

// One item of a PWL list; the value of a point stays text (it may be an expression).
struct PwlEntry {
  enum EntryKind : int { kRepeat = 1, kEndRepeat = 2, kPoint = 3 };
  int EntryKind = kPoint;
  double Time = 0;        // the point's time; for REPEAT the count token as a number
  std::string ValueText;  // points only
  int RepeatCount = 0;    // REPEAT only; -1 for FOREVER
};

struct SpiceSourceRecord : DeviceRecord {
  static constexpr int kParameterSlots = 7;
  int NodePlus = 0;
  int NodeMinus = 0;
  int WaveformKind = kWaveNone;
  double DcValue = 0;
  double NominalDcValue = 0;
  double AcMagnitude = 0;
  double AcPhase = 0;  // degrees
  double Parameters[kParameterSlots] = {};
  int LastParameterIndex = -1;  // index of the last parameter read, -1 none
  // PWL only.
  double TimeScale = 1.0;
  double ValueScale = 1.0;
  int RepeatDepth = 0;  // the deepest REPEAT nesting
  std::vector<PwlEntry> PwlEntries;
  // Kept by the device loads: the present value, the power, and the PWL
  // points unrolled for the run.
  double Value = 0;
  double Power = 0;
  ComplexValue AcCurrent;  // a current source's AC value
  std::vector<double> PwlTimes;
  std::vector<double> PwlValues;

  bool IsVoltageSource() const { return Kind == 30; }
};

// Slots of the SIN and PUL model blocks.
namespace sine_model {
inline constexpr int kF = 0, kA = 1, kDc = 2, kPh = 3, kRs = 4, kRp = 5, kTau = 6;
}
namespace pulse_model {
inline constexpr int kVzero = 0, kVone = 1, kP1 = 2, kP2 = 3, kP3 = 4, kP4 = 5, kP5 = 6;
}

// The sine (SIN model), pulse (PUL model) and user (table) sources.
struct SineSourceRecord : DeviceRecord {
  int NodePlus = 0;
  int NodeMinus = 0;
  int BranchNode = 0;  // the internal node after RS, else NodePlus
  const double* ModelValues = nullptr;
  double Value = 0;
  double Power = 0;
};

struct PulseSourceRecord : DeviceRecord {
  int NodePlus = 0;
  int NodeMinus = 0;
  double* ModelValues = nullptr;  // the model update widens zero edges in place
  double Value = 0;
  double Power = 0;
};

// The analog output of a D/A converter: a voltage source from the
// converter's output node to its ground node, driven by the converter's
// code (Dac indexes Interfaces.dacs).
struct DacOutputRecord : DeviceRecord {
  int Dac = 0;
};

struct UserSourceRecord : DeviceRecord {
  int NodePlus = 0;
  int NodeMinus = 0;
  // The expanded FILE and EXPRESSION attributes: the user waveform file and
  // the label of the waveform in it.
  std::string File;
  std::string Label;
  double Value = 0;
  std::vector<double> X;  // ascending
  std::vector<std::array<double, 2>> Values;
  int SearchStart = 0;
  int LastFound = 0;
  double Power = 0;
};
