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

  // Two temperatures and a resistor stepped 1k, 2k, 3k: six runs.
  void TemperaturesAndResistor() {
    StepSlot(0, "R1", "Value", 3);
    AnalysisRun.TemperatureChanges = 1;
    view.AllocateRunData();
    for (double t : {27.0, 50.0}) {
      AnalysisRun.Temperature = t;
      for (double r : {1e3, 2e3, 3e3}) {
        view.SlotValues(0).value = r;
        RecordRun();
      }
    }
  }

  AnalysisState document;
  AnalysisView view;
};
