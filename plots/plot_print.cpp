/*
 * Prints an analysis plot, either through the print-all sheet or alone on one page.
 * PrintPlotOnSheet opens the job, starts the page, paints and closes both in reverse order.
 */
#include "plots/plot_print.h"

#include <algorithm>

#include "analysis/analysis_view.h"
#include "plots/plot_display.h"
#include "plots/print_all_sheet.h"
#include "shell/shell_flags.h"
#include "shell/print_job.h"

int PrintAnalysisPlot(AnalysisView& view, PlotDisplay& display, std::string_view title, const LayoutFractions& place,
                      int windowHeight) {
  // Outside a batch run the plot prints with the windows of the print-all
  // sheet.
  if (BatchMode == 0) return PrintAnalysisSheet(view, display, title, windowHeight);
  return PrintPlotOnSheet(view, display, title, place, windowHeight);
}

int PrintPlotOnSheet(AnalysisView& view, PlotDisplay& display, std::string_view title, const LayoutFractions& place,
                     int windowHeight) {
  PrinterContext printer;
  if (!BeginPrintJob(printer, ActiveWindowHandle(), title, view.documentPath)) return 0;
  // The job is already open here, so it has to be ended even though no page started.
  if (!StartPrintPage(printer)) {
    EndPrintJob(printer);
    return 0;
  }
  const PageGeometry page = printer.device->Geometry();
  // The corners are inclusive: a printable width of 2400 gives a right edge of 2399.
  const Rect sheet{0, 0, page.printableWidth - 1, page.printableHeight - 1};
  const Rect rect = LayoutRect(sheet, DefaultFractions(place));
  if (DrawContext* dc = printer.device->Context()) display.PaintInRect(view, *dc, rect, PrintFontScale(rect, windowHeight));
  const bool pageDone = EndPrintPage(printer);
  // EndPrintJob stands first so that a failed page cannot skip it.
  return EndPrintJob(printer) && pageDone ? 1 : 0;
}
