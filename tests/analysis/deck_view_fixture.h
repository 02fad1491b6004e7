#pragma once
// A text circuit read and built, and the analysis view that runs it: the
// view is the run loop's host. The circuit's document path lies in the
// test's own folder, so save files land there.

#include <gtest/gtest.h>

#include <string>

#include "../netlist/spice_test_circuit.h"
#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "analysis/view_expression_run.h"
#include "core/status_codes.h"
#include "devices/device_families.h"
#include "engine/device_passes.h"
#include "engine/engine_state.h"
#include "engine/run_errors.h"
#include "engine/time_step_loop.h"
#include "engine/transient_run.h"
#include "expr/compile_request.h"
#include "expr/expression_bits.h"
#include "expr/expression_engine.h"
#include "expr/expression_evaluator.h"
#include "netlist/netlist_build.h"
#include "netlist/run_expression_circuit.h"
#include "store_fixture.h"
#include "tests/analysis/recording_analysis_windows.h"

class DeckViewFixture : public ::testing::Test, public SpiceReaderFixture {
 protected:
  DeckViewFixture() {
    InstallExpressionEngine();
    Reset();
    InstallDeviceFamilies();
    TransientRun = TransientRunValues();
    TimeLoop = TimeLoopCounts();
    AnalysisRun = AnalysisRunState();
    view.documentPath = folder.Path() + "/deck.cir";
    view.windows = &analysisWindows;
  }
  ~DeckViewFixture() override {
    Reset();
    AnalysisRun = AnalysisRunState();
  }
  static void Reset() {
    ResetSimulationData();
    ResetEngineState();
    Options = SimulatorOptions();
    ClearFamilyHooks();
  }

  // A plotted curve row of y against T, written to the numeric output too.
  static CurveRow TimeRow(std::string y) {
    CurveRow row;
    row.xExpression = "T";
    row.yExpression = std::move(y);
    row.plotGroup = '1';
    row.options = 0x20 | 0x40 | 0x80;
    row.xRange = "3m,0";
    row.yRange = "Auto";
    return row;
  }
  // Builds the deck with one curve row of y against T.
  int Build(std::string deck, std::string y = "V(2)") {
    circuit.deck.SetText("run hooks\n" + std::move(deck));
    circuit.title = "deck.cir";
    if (const int st = BuildNetlist(circuit, {})) return st;
    analysis().kinds[0].curveRows = {TimeRow(std::move(y))};
    return 0;
  }
  // Builds the deck and runs its transient analysis through the view.
  int Run(std::string deck, std::string y = "V(2)") {
    if (const int st = Build(std::move(deck), std::move(y))) return st;
    return view.RunAnalysisOfKind(kTransientAnalysis);
  }
  AnalysisState& analysis() { return circuit.document.analysis; }
  // The value of a performance text after the run of the kind, as the
  // optimizer and the performance plots read it (of the run that
  // view.performance.branch names, the last one by default).
  int Measure(const std::string& text, double& value, int kind = kTransientAnalysis) {
    ViewExpressionRunScope run(view, kind);
    RunExpressionCircuitScope names(kind);
    CompiledExpression compiled;
    CompileRequest request;
    CompileRequest::Init(request, text, &compiled, (1u << kind) | analysis_bits::kPlotted | analysis_bits::kPerformance,
                         0x800);
    if (const int st = CompileExpression(request)) return st;
    ComplexValue result;
    const int st = EvaluateExpression(compiled, &result);
    value = result.re;
    return st;
  }
  std::string MessageText() const {
    return dialog.Messages().empty() ? "(no message)" : dialog.Messages().front().text;
  }

  TmpDirFolder folder;
  RecordingAnalysisWindows analysisWindows;
  AnalysisView view{analysis()};
};

inline constexpr char kRcDeck[] =
    "V1 1 0 PULSE(0 1 0 1n 1n 1 2)\n"
    "R1 1 2 1k\n"
    "C1 2 0 1u\n"
    ".TRAN 10u 3m\n";

