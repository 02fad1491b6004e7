#pragma once
// The run options of the limits window: its combo boxes (run mode, state
// variables, point step or sweep methods, temperature method) and check
// boxes (Auto Scale, Operating Point, Operating Point Only), each bound to
// bits of the kind's option word or to one of its methods. A table row per
// control; the window builds its controls from it and stores through it.

#include <span>
#include <string_view>
#include <vector>

#include "circuit/analysis_state.h"

enum class LimitsControlKind { kCombo, kCheck };

struct LimitsOptionControl {
  int id;
  LimitsControlKind type;
  std::string_view label;
  std::span<const std::string_view> items;  // combo boxes: the choices in order
};

// The controls a kind's window shows (fewer in probe mode).
std::vector<LimitsOptionControl> LimitsOptionControls(int kind, bool probe);

// The control's present value: a combo's selection or a check box's state.
int LimitsOptionValue(const AnalysisKindState& state, int id);

struct LimitsOptionChange {
  bool changed = false;               // the stored value moved
  bool marksModified = false;         // the circuit counts as modified (not for check boxes)
  bool stateVariablesChanged = false;  // the state variables must be read again
};
LimitsOptionChange SetLimitsOptionValue(AnalysisKindState& state, int id, int value);

// A transient option word never set runs as the default word (with the
// operating point): the window shows and edits that word, so that clearing
// Operating Point is not undone by the default.
void SettleLimitsOptionWord(AnalysisKindState& state, int kind);

inline constexpr int kLimitsAutoScale = 17110;
inline constexpr int kLimitsRunMode = 17117;
inline constexpr int kLimitsStateVariables = 17118;
inline constexpr int kLimitsPointStep = 17119;
inline constexpr int kLimitsOperatingPoint = 17120;
inline constexpr int kLimitsOperatingPointOnly = 17121;
inline constexpr int kLimitsSweep2Method = 17122;
inline constexpr int kLimitsTemperatureMethod = 17123;
