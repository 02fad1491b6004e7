#pragma once
// AnalysisView: the data side of the 2D analysis plot view that every
// circuit document embeds. It reads the document's analysis settings (limit
// texts, curve rows, step slots), keeps the values the stepping gives each
// slot during a run, and holds the plot groups, the run data store and the
// run records of the present run sequence.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/plot_view.h"
#include "circuit/analysis_state.h"

class DefineTable;

// The values a step slot takes during a run sequence.
struct StepSlotValues {
  double value = 0;     // the present value
  int listIndex = 0;    // the present entry of a list
  int valueCount = 1;   // values the slot steps through
  std::vector<std::string> texts;  // the entries of a list of names
};

// The DC run's words that titles read.
struct DcSweepWords {
  bool secondSweep = false;        // a second swept variable exists
  bool sweepsTemperature = false;  // one of the swept variables is the temperature
  int secondValueCount = 1;        // values of the second source
  double source2Value = 1.0;       // its present value; 1.0 outside a two-source sweep
};

class AnalysisView : public PlotView {
 public:
  explicit AnalysisView(AnalysisState& document);

  AnalysisState& Document() { return *document_; }
  const AnalysisState& Document() const { return *document_; }
  const AnalysisKindState& KindState() const;
  const StepSlot& Slot(int s) const;
  const StepSlotValues& SlotValues(int s) const;
  StepSlotValues& SlotValues(int s);
  // Enabled in the view's analysis kind.
  bool SlotEnabled(int s) const;
  // The slot steps through a list of names.
  bool SlotStepsTexts(int s) const;
  bool Simultaneous() const;
  bool DcSweepsTemperature() const { return analysisKind == kDcAnalysis && dc.sweepsTemperature; }

  // The title text with every run variable replaced ($Temperature,
  // $TempLow, $mccase, $case, $Stepping, $StepName1 ...); range 1 shows the
  // low...high forms over all runs.
  std::string ExpandVariables(std::string_view text, int range) const;
  // The legend of the present run (range 0) or of all runs (range 1).
  std::string BuildRunLegendText(int range, bool withTemperature) const;

  std::array<std::array<StepSlotValues, kStepSlotCount>, kAnalysisKindCount> stepValues{};
  DcSweepWords dc;
  // The evaluated temperature list (list mode) and the present run's entry.
  std::vector<double> temperatureList;
  int temperatureIndex = 0;
  int displayedRun = -1;  // the run whose curves are shown; -1 the last one
  std::string circuitName;
  // The current circuit's .define symbols, written $NAME$ in titles.
  const DefineTable* defines = nullptr;
  // The program's global macros ($date, $user, $name, ...); none headless.
  std::function<void(std::string& text, std::string_view circuitName)> expandGlobalMacros;

 protected:
  int PlannedRunCount() const override;
  void FillRunInfo(RunInfo& info) const override;

 private:
  const RunInfo* DisplayedRunInfo() const;
  void ExpandDefines(std::string& text) const;
  void ExpandTemperatures(std::string& text, int range) const;
  void ExpandCase(std::string& text, int range) const;
  void ExpandStepSlots(std::string& text, int range) const;

  AnalysisState* document_;
};

// A number as titles show it: engineering style with two decimals, without
// a trailing blank.
std::string FormatRunValue(double value);
