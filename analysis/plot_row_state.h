#pragma once
// PlotRowState: the run selection of a stepped plot (performance, 3D and
// Monte Carlo plots): which run variable lies along the X axis (and the
// second axis of a 3D plot) and the index every other run variable is fixed
// at, or kAllValues for one curve per value.

#include <array>
#include <string>

#include "circuit/analysis_state.h"

// Run variable codes.
inline constexpr int kRunVariableTemperature = 1;
inline constexpr int kRunVariableOwnX = 2;  // the analysis's own X variable (3D plots)
inline constexpr int kRunVariableCase = 3;
inline constexpr int kRunVariableStepSlot = 1000;  // + slot 0..19

inline constexpr int kAllValues = -66;

class AnalysisView;

struct PlotRowState {
  std::string text;  // the expression plotted
  int temperatureIndex = 0;
  int caseIndex = 0;
  std::array<int, kStepSlotCount> stepIndex{};
  int xVariable = kRunVariableTemperature;
  int secondVariable = 0;  // 0: none

  // A fresh state for the analysis: the current performance call as its
  // text (none without curves), every index 0, no second variable, and along X the Monte Carlo case while Monte Carlo runs, else
  // the first enabled step slot, else the temperature.
  void Init(const AnalysisView& analysis);
  // The run variable that gives one curve per value (variable) and the
  // number of curves; the variable is left alone when there is only one.
  int GetCurveVariable(const AnalysisView& analysis, int& variable) const;
  // Sets the variable's index back to kAllValues; returns the variable.
  int ResetCurveVariable(int variable);
};
