#pragma once
// The record of one run of an analysis: one stepping case, Monte Carlo case,
// temperature or value of the second DC source. Legends, titles and the run
// selection of stepped plots read the values back from it.

#include <array>

#include "circuit/analysis_state.h"

struct RunInfo {
  int CaseNumber = 0;       // the "$mccase" value of legends
  double Temperature = 27;  // degrees Celsius
  std::array<double, kStepSlotCount> StepValue{};
  std::array<int, kStepSlotCount> StepListIndex{};
  double DCSource2Value = 1.0;  // 1.0 outside a two-source sweep
};
