#pragma once
// HistogramView: the data side of a Monte Carlo histogram window. It holds
// the value of one performance expression per Monte Carlo run of one
// temperature group, the interval count and the displayed range with the
// texts of their edits, the number format with its common scale, the
// colours and the title.

#include <string>
#include <vector>

#include "analysis/monte_carlo_statistics.h"
#include "analysis/plot_row_state.h"
#include "core/font_record.h"
#include "core/number_format.h"
#include "plots/histogram_counts.h"

class AnalysisView;
struct MonteCarloWindow;

// The colour slots of the chart.
struct HistogramColours {
  int background = 15;  // the graph area
  int grid = 8;         // lines and axes
  int front = 15;       // bar fronts
  int side = 7;         // bar tops and sides
  int windowBackground = 15;  // around the chart, the statics and edits
};

class HistogramView {
 public:
  // Evaluates the expression once per run of the temperature group the row
  // state's temperature index names; nothing without results, without an
  // expression or when Monte Carlo did not run. Values that do not evaluate
  // or are not finite are left out. Sets the title, the edit texts, the
  // common scale and the fresh flag.
  void PrepareData(AnalysisView& analysis);

  // A value as the list, the statics and the edits show it: in the common
  // scale with its letter, without blanks at the ends.
  std::string FormatValue(double value) const;
  MonteCarloStatistics Statistics() const { return ComputeMonteCarloStatistics(values); }

  // The interval edit lost the focus: a count in 2 ... 200 other than the
  // present one is taken (true); anything else keeps the count. The edit
  // text is rewritten from the count either way.
  bool TypeIntervals(const std::string& text);
  // The range the chart shows now (ResolveHistogramRange); stores it, clears
  // the fresh flag and rewrites the Low and High texts.
  HistogramRange TakeDisplayedRange();

  // The window's title: "Monte Carlo:" and the window text.
  std::string Caption() const { return "Monte Carlo:" + windowText; }

  std::vector<double> values;  // in run order
  int intervals = kHistogramInitialIntervals;
  double low = 0, high = 0;
  bool fresh = false;
  std::string intervalsText, lowText, highText;
  PlotRowState expression;  // its temperature index is the group shown
  NumberFormat format;
  double scale = 1;    // the common scale's multiplier
  char suffix = 0;     // its letter, 0 for none
  FontSpec font;
  FontSpec objectDefaultFont;
  HistogramColours colours;
  int selectColour = 9, selectBoxColour = 0;
  std::string titleTemplate;  // shown instead of the expression when not automatic
  bool autoTitle = true;
  std::string windowText;  // the expression (and temperature) or the expanded template

 private:
  void SetWindowText(const AnalysisView& analysis, int firstRun);
  void ChooseCommonScale();
  void EvaluateRuns(AnalysisView& analysis, int first, int last);
};

// A window's view from the record the circuit file keeps, and back.
void LoadHistogramView(HistogramView& view, const MonteCarloWindow& record);
void StoreHistogramView(const HistogramView& view, MonteCarloWindow& record);
