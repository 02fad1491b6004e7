/*
 * Prints a list of text lines over as many pages as it needs. The first line is a heading repeated
 * on each page below the page title, and the remaining lines are dealt out in order; a failed page
 * ends the run, but the job is still closed.
 */
#include "schematic/digital_path_print.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "shell/draw_context.h"
#include "shell/print_job.h"

namespace {

constexpr int kTextSlot = 0;

// The screen font at the printer's resolution, so that the text keeps its
// size in inches.
FontSpec PrinterFont(FontSpec font, int printerDpi) {
  const int height = font.height == 0 ? DefaultFontHeight() : font.height;
  const int screenDpi = std::max(1, ScreenPixelsPerInch());
  // 16 pixels at 96 per inch become 100 at 600 per inch. The sign is put back below, and the cap
  // keeps the result within 16 bits.
  const int scaled = std::max(1, std::abs(height) * printerDpi / screenDpi);
  font.height = static_cast<std::int16_t>(std::min(scaled, 32767) * (height < 0 ? -1 : 1));
  return font;
}

std::string PageTitle(int page, std::string_view path) {
  char number[24];
  // Padding the number to two places keeps the path in the same column up to page 99.
  std::snprintf(number, sizeof number, "Page %-2d  ", page);
  return number + std::string(path);
}

}  // namespace

int PathListLinesPerPage(int pageHeight, int lineHeight) {
  // Three lines hold the title, the heading and one list line; with fewer, no page would advance
  // the list and printing would never end.
  return std::max(3, pageHeight / std::max(1, lineHeight));
}

int PrintPathList(const std::vector<std::string>& lines, const PathListPrint& print) {
  // A heading alone starts no print job.
  if (lines.size() <= 1) return 0;
  PrinterContext printer;
  if (!BeginPrintJob(printer, print.owner, print.caption, print.documentPath)) return 0;
  const PageGeometry geometry = printer.device->Geometry();
  const FontSpec font = PrinterFont(print.font, geometry.dpiY);
  const TextMetrics metrics = printer.device->FontMetrics(font);
  const int lineHeight = std::max(1, metrics.height + metrics.externalLeading);
  const int perPage = PathListLinesPerPage(geometry.printableHeight, lineHeight);
  bool whole = true;
  size_t next = 1;
  for (int page = 1; next < lines.size() && whole; ++page) {
    whole = StartPrintPage(printer);
    if (!whole) break;
    DrawContext& context = *printer.device->Context();
    context.SelectFont(font);
    context.SetTransparentText(true);
    context.SetTextColor(kTextSlot);
    context.TextOut(0, 0, PageTitle(page, print.documentPath));
    context.TextOut(0, lineHeight, lines.front());
    // Rows 0 and 1 are taken, so 66 lines per page carry 64 list lines.
    for (int row = 2; row < perPage && next < lines.size(); ++row) context.TextOut(0, row * lineHeight, lines[next++]);
    whole = EndPrintPage(printer);
  }
  // EndPrintJob stands first so that it runs even after a failed page.
  return EndPrintJob(printer) == 1 && whole ? 1 : 0;
}
