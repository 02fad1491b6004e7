/*
 * Puts the analysis plot and the circuit's pages together on one printed sheet. PrintAnalysisSheet
 * builds the layout, tiles it when automatic tiling is on and hands PrintLayout a painter, which
 * draws one entry at a time into that entry's rectangle.
 */
#include "plots/print_all_sheet.h"

#include <algorithm>
#include <cmath>

#include "analysis/analysis_view.h"
#include "plots/plot_display.h"
#include "shell/print_geometry.h"

namespace {
// A window hidden behind another one may report almost no height; it scales
// as one of 100 pixels, so that the label font stays within reason.
constexpr double kLeastWindowHeight = 100;
}  // namespace

double PrintFontScale(const Rect& rect, int windowHeight) {
  return (rect.bottom - rect.top) / std::max(kLeastWindowHeight, static_cast<double>(windowHeight));
}

// The sign of the height is kept: at scale 5 a height of -12 becomes -60.
FontSpec ScaledPrintFont(const FontSpec& font, double scale) {
  FontSpec scaled = font;
  const int height = font.height != 0 ? font.height : DefaultFontHeight();
  scaled.height = static_cast<std::int16_t>(std::clamp(std::lround(height * scale), -32767L, 32767L));
  // A height of 0 would select the default font height again, so a very small scale ends at 1.
  if (scaled.height == 0) scaled.height = 1;
  return scaled;
}

PrintAllPainter AnalysisSheetPainter(AnalysisView& view, PlotDisplay& display, int windowHeight) {
  // The painter keeps references, so the view and the display must outlive it.
  return [&view, &display, windowHeight](DrawContext& dc, const PrintAllEntry& entry, bool border) {
    if (entry.page >= 0) {
      const PrintAllCircuit& circuit = AnalysedCircuitPrint();
      if (circuit.paintPage) circuit.paintPage(dc, entry.rect, entry.page, border);
      return;
    }
    // The background goes first because the plot is drawn over it.
    PaintBackground(dc, entry.rect, view.Document().window.graphBackground, border);
    display.PaintInRect(view, dc, entry.rect, PrintFontScale(entry.rect, windowHeight));
  };
}

int PrintAnalysisSheet(AnalysisView& view, PlotDisplay& display, std::string_view title, int windowHeight) {
  PrintAllLayout layout = BuildPrintLayout(view.Document(), view.analysisKind, title, AnalysedCircuitPrint());
  if (layout.AutoTile()) TileSelected(layout);
  return PrintLayout(layout, AnalysisSheetPainter(view, display, windowHeight), title, view.documentPath);
}
