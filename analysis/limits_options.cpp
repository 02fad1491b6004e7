/*
 * Binds the combo and check boxes of the limits window to bit fields in the limits words of an
 * analysis kind. One table holds the binding; listing the controls, reading a value and storing
 * one go through it, so they agree on where a value lives. Reading and storing find the row by
 * control id, while listing filters the rows by kind and probe mode. Nothing is cached here: the
 * values stay in the AnalysisKindState the caller passes in.
 */
#include "analysis/limits_options.h"

#include "analysis/analysis_kind.h"
#include "engine/transient_run.h"

namespace {

constexpr std::string_view kRunModes[] = {"Normal", "Save", "Retrieve"};
constexpr std::string_view kStateVariableModes[] = {"Zero", "Read", "Leave"};
constexpr std::string_view kStepMethods[] = {"Auto", "Linear", "Log", "List"};
constexpr std::string_view kSweep2Methods[] = {"None", "Linear", "Log", "List"};
constexpr std::string_view kTemperatureMethods[] = {"Linear", "List"};

// Kind numbers become bit positions, so one row can serve several kinds and a single AND tells
// whether it applies.
constexpr unsigned kTransient = 1u << kTransientAnalysis;
constexpr unsigned kAc = 1u << kAcAnalysis;
constexpr unsigned kDc = 1u << kDcAnalysis;
constexpr unsigned kAllKinds = kTransient | kAc | kDc;
constexpr int kPointStepMask = 0x3000;

using Combo = LimitsControlKind;

// A control, the kinds that show it, and where its value lives: the bits
// `mask` of one word of the limits, in steps of `unit`.
struct ControlRow {
  LimitsOptionControl control;
  unsigned kinds;
  bool inProbe;  // shown in probe mode too
  int AnalysisLimits::*word;
  int mask;
  int unit;
};

// The order of a row's items matters: the selection index times the unit is what gets stored, so
// reordering a list changes what stored words mean. The point step has two rows that differ only
// in label and kinds.
const ControlRow kControls[] = {
    {{kLimitsRunMode, Combo::kCombo, "Run Options", kRunModes}, kAllKinds, false, &AnalysisLimits::options, 0x300, 0x100},
    {{kLimitsStateVariables, Combo::kCombo, "State Variables", kStateVariableModes}, kTransient | kAc, true,
     &AnalysisLimits::options, 0xc00, 0x400},
    {{kLimitsPointStep, Combo::kCombo, "Frequency Step", kStepMethods}, kAc, true, &AnalysisLimits::sweep1Type,
     0x3000, 0x1000},
    {{kLimitsPointStep, Combo::kCombo, "Variable 1 Method", kStepMethods}, kDc, true, &AnalysisLimits::sweep1Type,
     0x3000, 0x1000},
    {{kLimitsSweep2Method, Combo::kCombo, "Variable 2 Method", kSweep2Methods}, kDc, true,
     &AnalysisLimits::sweep2Type, 0x3000, 0x1000},
    {{kLimitsTemperatureMethod, Combo::kCombo, "Temperature Method", kTemperatureMethods}, kAllKinds, true,
     &AnalysisLimits::temperatureList, 1, 1},
    {{kLimitsAutoScale, Combo::kCheck, "Auto Scale Ranges", {}}, kAllKinds, false, &AnalysisLimits::options, 0x8000,
     0x8000},
    {{kLimitsOperatingPoint, Combo::kCheck, "Operating Point", {}}, kTransient | kAc, true, &AnalysisLimits::options,
     0x40, 0x40},
    {{kLimitsOperatingPointOnly, Combo::kCheck, "Operating Point Only", {}}, kTransient, true,
     &AnalysisLimits::options, 0x80, 0x80},
};

const ControlRow* Row(int id) {
  // The first row with the id wins. For the point step that is the AC row, which serves DC too
  // because both bind the same bits.
  for (const ControlRow& row : kControls)
    if (row.control.id == id) return &row;
  return nullptr;
}

}  // namespace

std::vector<LimitsOptionControl> LimitsOptionControls(int kind, bool probe) {
  std::vector<LimitsOptionControl> controls;
  if (!IsAnalysisKind(kind)) return controls;
  for (const ControlRow& row : kControls)
    if ((row.kinds & (1u << kind)) && (row.inProbe || !probe)) controls.push_back(row.control);
  return controls;
}

int LimitsOptionValue(const AnalysisKindState& state, int id) {
  const ControlRow* row = Row(id);
  // With options 0x0a00 the state variables read (0x0a00 & 0xc00) / 0x400 = 2, "Leave". An id
  // without a row reads as 0.
  return row ? (state.limits.*row->word & row->mask) / row->unit : 0;
}

LimitsOptionChange SetLimitsOptionValue(AnalysisKindState& state, int id, int value) {
  const ControlRow* row = Row(id);
  if (!row) return {};
  int& word = state.limits.*row->word;
  // Choosing "Read" (1) with options 0x0840 clears 0xc00, leaving 0x0040, and adds 0x0400, which
  // gives 0x0440. Masking the new value keeps a selection that is too large out of the
  // neighbouring bits.
  const int next = (word & ~row->mask) | ((value * row->unit) & row->mask);
  LimitsOptionChange change;
  // Compared before the store, because word refers straight into the state.
  change.changed = next != word;
  word = next;
  // The check boxes change the run, not the circuit.
  change.marksModified = row->control.type == LimitsControlKind::kCombo;
  change.stateVariablesChanged = change.changed && (id == kLimitsStateVariables || id == kLimitsOperatingPoint);
  // The point step travels in the option word too.
  if (id == kLimitsPointStep) state.limits.options = (state.limits.options & ~kPointStepMask) | word;
  return change;
}

void SettleLimitsOptionWord(AnalysisKindState& state, int kind) {
  if (kind == kTransientAnalysis && state.limits.options == 0) state.limits.options = kDefaultOptionWord;
}
