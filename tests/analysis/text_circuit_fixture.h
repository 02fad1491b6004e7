#pragma once
// A text circuit taken into analysis mode and run without windows: the
// headless windows record what the core asked of them; the numeric output
// goes to the test's own folder beside the document path.

#include <string>
#include <string_view>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_mode.h"
#include "analysis/curve_rows.h"
#include "deck_view_fixture.h"
#include "tests/core/temp_folder.h"

class TextCircuitAnalysis : public DeckViewFixture {
 protected:
  TextCircuitAnalysis() { CurrentAnalysisKind = kNoAnalysis; }
  ~TextCircuitAnalysis() override {
    if (CurrentAnalysisKind != kNoAnalysis) mode.ExitAnalysis(true);
  }
  void Deck(std::string deck) {
    circuit.deck.SetText("analysis mode\n" + std::move(deck));
    circuit.title = "deck.cir";
    InitNewDocumentCurveRows(analysis());
  }
  int Calls(std::string_view what) const {
    int n = 0;
    for (const auto& call : analysisWindows.calls) n += call.what == what;
    return n;
  }

  TempFolder files;
  CircuitAnalysis mode{circuit, view};
};
