// Plot properties sheet figures: the Plot, Scales and Formats, Colors and
// header pages of a plot with 50 waveforms built, shown and applied; and an
// AC waveform of 10^6 points switched to a Smith chart and back, its data
// extents and tick formats rebuilt from the run data store each time.
//
//   QT_QPA_PLATFORM=offscreen build/optimised/bench/plot_sheets_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>

#include "analysis/analysis_view.h"
#include "circuit/analysis_state.h"
#include "plots/qt/numeric_output_pages.h"
#include "plots/qt/plot_color_page.h"
#include "plots/qt/plot_page.h"
#include "plots/qt/plot_sheet_context.h"
#include "plots/qt/scale_format_page.h"

namespace {

// Times two edits of plot records held in an AnalysisView: a whole property sheet opened and
// applied, and a chart type changed and restored. In the first, the view's records are copied into
// a context that the four pages share, and Apply runs before the working copy is refreshed. In the
// second, the run data store is filled once and only the record copies are written in the loop.
// Waveform supplies the records for both, spread over nine plot numbers: waveforms 0 and 9 both
// get plot 1.
PlotGroup Waveform(int i) {
  PlotGroup g;
  g.PlotNumber = 1 + i % 9;
  g.useFlags = kUsePlotted;
  g.xText = "T";
  g.yText = "V(" + std::to_string(i) + ")";
  g.AxisMax = {1e-3, 1};
  g.style.lineColor = i % 64;
  return g;
}

// The pages of the sheet in a plain sheet, as the plot's sheet adds them.
class BenchSheet : public CPropertySheet2 {
 public:
  // The pages are members added by reference and are built on the context, so the context must
  // outlive the sheet. The order here gives the indexes 0 to 3 that ShowEveryPage uses.
  explicit BenchSheet(PlotSheetContext& context)
      : CPropertySheet2("Properties", nullptr), plot_(context), format_(context), color_(&context, 5), header_(context) {
    for (CPropertyPage2* page : std::initializer_list<CPropertyPage2*>{&plot_, &format_, &color_, &header_})
      AddPage(*page);
  }
  void Apply() {
    for (CPropertyPage2* page : std::initializer_list<CPropertyPage2*>{&plot_, &format_, &color_, &header_})
      page->OnOK();
  }
  void ShowEveryPage() {
    for (int i = 0; i < 4; ++i) SetActivePage(i);
  }

 private:
  CG2DPlotPage plot_;
  CG2DFormatPage format_;
  CG2DColorPage color_;
  CG2DNumOutPage header_;
};

void SheetOfFiftyWaveformsOpensAndApplies(benchmark::State& state) {
  AnalysisState document;
  AnalysisView view(document);
  for (int i = 0; i < 50; ++i) view.plotGroups.push_back(Waveform(i));
  view.plottedCount = 50;
  PlotViewState plotState;
  for (auto _ : state) {
    // A fresh context in each pass makes the sheet start from the view's present records, as left
    // by the pass before.
    PlotSheetContext context{view, plotState, {}, false, false, false};
    TakePlotSheetCopies(view, context.records);
    BenchSheet sheet(context);
    sheet.show();
    sheet.ShowEveryPage();
    // Handles the pending show and paint events inside the timed pass; otherwise the window would
    // be built but not painted.
    QApplication::processEvents();
    sheet.Apply();
    RefreshWorkingCopy(view, context.records);
    benchmark::DoNotOptimize(view.plotGroups.front().style);
  }
}
BENCHMARK(SheetOfFiftyWaveformsOpensAndApplies)->Unit(benchmark::kMillisecond);

void MillionPointAcWaveformToSmithAndBack(benchmark::State& state) {
  AnalysisState document;
  AnalysisView view(document);
  view.analysisKind = kAcAnalysis;
  view.plotGroups.push_back(Waveform(0));
  view.plottedCount = 1;
  view.AllocateRunData();
  view.ResetRunDataStore();
  view.RecordRunStart();
  PlotGroup& g = view.plotGroups.front();
  constexpr int kPoints = 1'000'000;
  for (int p = 0; p < kPoints; ++p) {
    if (!view.NextPointIndex(g)) break;
    // Logarithmic sweep from 10 to just under 1e7: p = 500,000 gives 1e4. The 6.0 keeps the
    // division in floating point.
    const double f = std::pow(10.0, 1 + 6.0 * p / kPoints);
    // Real and imaginary parts of 1 / (1 + j f / 1e4). At f = 1e4 they are 0.5 and -0.5, a
    // magnitude of 0.707.
    const double re = 1 / (1 + f * f * 1e-8), im = -f * 1e-4 * re;
    const double values[6] = {f, std::hypot(re, im), f, 0, re, im};
    for (std::size_t slot = 0; slot < 6; ++slot) view.SetDataValue(g.Column[slot], g.LastPoint, values[slot]);
  }
  // Copied after the fill, so both carry the group's columns and last point and differ only in
  // chart type.
  std::vector<PlotGroup> smith = {g}, rectangular = {g};
  smith[0].ChartType = 2;
  for (auto _ : state) {
    WritePlotPageCopy(view, smith, true);
    // Puts the rectangular record back, so every pass begins alike and its time covers two
    // switches.
    WritePlotPageCopy(view, rectangular, true);
    benchmark::DoNotOptimize(view.plotGroups.front().DataMax);
  }
  state.counters["points"] = g.LastPoint + 1;
}
BENCHMARK(MillionPointAcWaveformToSmithAndBack)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
