#pragma once
// What the pages of a 2D plot's properties sheet share: the analysis view,
// the window's plot state, the sheet's two copies of the records and the
// waveform selected in the pages' lists, probe mode and whether chart types
// can be chosen.

#include "analysis/analysis_view.h"
#include "plots/plot_page_rules.h"
#include "plots/plot_view_state.h"

class QListWidget;

struct PlotSheetContext {
  AnalysisView& view;
  PlotViewState& state;
  PlotSheetRecords records;
  bool probe = false;
  bool chartTypes = false;
  // The sheet ended with OK: the pages' Cancel leaves the view alone.
  bool endedOk = false;
  // Where the Scales page keeps Also Y: null, the analysis window's settings.
  int* sameYScales = nullptr;

  int& SameYScales() { return sameYScales != nullptr ? *sameYScales : view.Document().window.sameYScales; }
};

// Fills a list with the Y expression texts of the records and selects
// entry wanted (the list's present selection when -1; entry 0 when none).
void FillWaveformList(QListWidget& list, const std::vector<PlotGroup>& records, int wanted);
