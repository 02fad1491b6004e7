#include "plots/print_all_sheet.h"

#include <algorithm>

#include "analysis/analysis_view.h"
#include "plots/plot_display.h"
#include "shell/print_geometry.h"

namespace {
// A window of no height scales as one of a pixel.
constexpr double kLeastWindowHeight = 1;
}  // namespace

PrintAllPainter AnalysisSheetPainter(AnalysisView& view, PlotDisplay& display, int windowHeight) {
  return [&view, &display, windowHeight](DrawContext& dc, const PrintAllEntry& entry, bool border) {
    if (entry.page >= 0) {
      const PrintAllCircuit& circuit = AnalysedCircuitPrint();
      if (circuit.paintPage) circuit.paintPage(dc, entry.rect, entry.page, border);
      return;
    }
    PaintBackground(dc, entry.rect, view.Document().window.graphBackground, border);
    const double scale =
        (entry.rect.bottom - entry.rect.top) / std::max(kLeastWindowHeight, static_cast<double>(windowHeight));
    display.PaintInRect(view, dc, entry.rect, scale);
  };
}

int PrintAnalysisSheet(AnalysisView& view, PlotDisplay& display, std::string_view title, int windowHeight) {
  PrintAllLayout layout = BuildPrintLayout(view.Document(), view.analysisKind, title, AnalysedCircuitPrint());
  if (layout.AutoTile()) TileSelected(layout);
  return PrintLayout(layout, AnalysisSheetPainter(view, display, windowHeight), title, view.documentPath);
}
