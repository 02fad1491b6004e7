#pragma once
// An analysis view with stepped slots whose runs the test records one after
// the other, as the run sequence would, with the program-wide run state
// reset around every test.

#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis_view.h"
#include "analysis/run_state.h"

class RunLegendFixture : public ::testing::Test {
 protected:
  RunLegendFixture() : view(document) { AnalysisRun = AnalysisRunState(); }
  ~RunLegendFixture() override { AnalysisRun = AnalysisRunState(); }

  // Enables slot s stepping name.param through count values.
  void StepSlot(int s, std::string name, std::string param, int count, int extraFlags = 0) {
    ::StepSlot& slot = document.kinds[0].stepSlots[static_cast<std::size_t>(s)];
    slot.flags = kStepLinear | kStepEnabled | extraFlags;
    slot.name = std::move(name);
    slot.param = std::move(param);
    view.SlotValues(s).valueCount = count;
    AnalysisRun.SteppingActive = 1;
  }
  // Records one run at the present run state and slot values.
  void RecordRun() {
    ++AnalysisRun.RunCounter;
    view.RecordRunStart();
  }

  AnalysisState document;
  AnalysisView view;
};
