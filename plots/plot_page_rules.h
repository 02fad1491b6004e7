#pragma once
// The Plot page of a 2D plot's properties sheet, headless: the sheet edits
// two copies of the view's plotted records, the one taken at opening (Cancel
// writes it back) and the working one (OK and Apply write it). A waveform
// joins another graph only when every waveform already there agrees with it
// in chart type, log/linear axes and X expression; a chart type is set for
// the whole graph. Writing a copy gives the view's records their graph,
// hidden flag, chart type and expression texts; in AC the records' data
// extents and tick formats are rebuilt for their chart type.

#include <functional>
#include <vector>

#include "analysis/plot_group.h"

class AnalysisView;
class PlotView;
struct CurveRow;

inline constexpr int kPlotGroupChoices = 9;

struct PlotSheetRecords {
  std::vector<PlotGroup> opening;
  std::vector<PlotGroup> working;
  int selected = 0;  // the waveform the pages' lists show, shared by them
};

// Both copies from the view's plotted records.
void TakePlotSheetCopies(const AnalysisView& view, PlotSheetRecords& records);
// After Apply: the working copy from the view again.
void RefreshWorkingCopy(const AnalysisView& view, PlotSheetRecords& records);

// Polar and Smith charts can be chosen: a 2D analysis view of an AC analysis
// outside probe mode.
bool ChartTypesAvailable(const AnalysisView& view, bool probe);

// Puts record index into graph `group` (1-9) unless a record already there
// differs from it (chart type only when chart types are available; in probe
// mode the X texts compare without regard to case, as the compiled ones do
// otherwise). False, nothing changed, when refused. In probe mode the graph's
// auto-scale flags become common afterwards (Y only with alsoY).
bool MoveToPlotGroup(std::vector<PlotGroup>& records, int index, int group, bool chartTypes, bool probe,
                     bool alsoY);
// Every record of record index's graph takes the chart type.
void SetGraphChartType(std::vector<PlotGroup>& records, int index, int chartType);

// The copy into the view's records (same order and count).
void WritePlotPageCopy(AnalysisView& view, const std::vector<PlotGroup>& copy, bool chartTypes);
// The data extents over every stored point of the group's plotted pair, and
// the tick formats of both axes afresh. The run data store keeps the plotted
// X and |Y| pair for every chart type, and the real and imaginary parts that
// polar and Smith charts draw in columns of their own.
void RebuildChartData(PlotView& view, PlotGroup& group);
// Each plotted record of the view that has a curve row of the view's kind,
// with that row.
void ForEachRecordRow(AnalysisView& view, const std::function<void(const PlotGroup&, CurveRow&)>& act);
// After OK: each record with a curve row gives the row its graph ('0' +
// group) and, with chart types, its chart type.
void GivePlotNumbersToCurveRows(AnalysisView& view, bool chartTypes);

// The pages a sheet offers besides the Plot and Colors pages. A 2D analysis
// plot without records outside probe mode first builds them from its curve
// rows without run data (they exist for the sheet alone and go at close);
// the Scales page needs records, the header page is not offered in probe
// mode, the Save Waveform page needs records that were there before.
struct PlotSheetPlan {
  bool scales = false;
  bool header = false;
  bool saveWaveform = false;
  bool builtForSheet = false;
};
PlotSheetPlan PlanPlotSheet(AnalysisView& view, bool probe);
// At close: the records built for the sheet alone are dropped.
void DropSheetOnlyRecords(AnalysisView& view, const PlotSheetPlan& plan);

// Probe mode: an X (axis 0) or Y expression typed for record index, at most
// 200 characters. Taken when it expands and compiles for the view's
// analysis: the record gets the text when it differs without regard to case
// (changed), an X text every record of the graph too. False when refused:
// the field shows the record's text again.
bool TakeProbeExpression(AnalysisView& view, std::vector<PlotGroup>& records, int index, int axis,
                         std::string_view text, bool& changed);
