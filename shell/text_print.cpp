/*
 * Lays out a text in pages and draws them with a header and footer, into a preview or to a
 * printer. Both ways paginate with printer metrics first and then share one page-drawing routine,
 * which differs only in the frame, line pitch and font it is given. Header and footer texts come
 * from the shared printer settings, where a line break is stored as a backslash and an n. Page
 * numbers count from 1 inside, while the preview's caller counts from 0.
 */
#include "shell/text_print.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/message_reporter.h"
#include "shell/draw_context.h"
#include "shell/print_geometry.h"
#include "shell/print_job.h"
#include "shell/printer_settings.h"
#include "shell/text_entry_request.h"
#include "shell/title_macros.h"

namespace {

constexpr std::size_t kMaxLineLength = 500;
constexpr double kTextMargin = 0.7;  // inch, left of the text
// Only their line counts matter when the pages are counted, so the header and
// footer are expanded for a page of ten.
constexpr int kCountingPageCount = 10;
constexpr int kNoPrinter = 14093;
constexpr int kTwoFieldEntry = 3100;

// |height| x numerator / denominator with the height's sign.
std::int16_t ScaledHeight(int height, std::int64_t numerator, std::int64_t denominator) {
  if (denominator <= 0) return static_cast<std::int16_t>(height);
  // The product is taken in 64 bits and the result held within 1..32767, so a small font never
  // becomes height 0. For example -12 at 600 / 96 gives 75, returned as -75.
  const std::int64_t scaled = std::abs(height) * numerator / denominator;
  const auto clamped = static_cast<std::int16_t>(std::clamp<std::int64_t>(scaled, 1, INT16_MAX));
  return height < 0 ? static_cast<std::int16_t>(-clamped) : clamped;
}

FontSpec ScaledFont(const PrintableText& text, std::int64_t numerator, std::int64_t denominator) {
  FontSpec font = text.Font();
  // Height 0 has nothing to scale, so the default height takes its place first.
  if (font.height == 0) font.height = DefaultFontHeight();
  font.height = ScaledHeight(font.height, numerator, denominator);
  return font;
}

std::string Expanded(std::string text, std::string_view path, int page, int pageCount) {
  return ExpandPageMacros(text, path, page, pageCount);
}

struct TextPages {
  int headerLines = 0;
  int footerLines = 0;
  int linesPerPage = 1;
  int pageCount = 0;
  int TotalLines() const { return headerLines + linesPerPage + footerLines; }
};

// The page number only feeds the macros of the header and footer, whose line counts reduce the
// room for text. The font is measured at the printer's resolution, to match the printable height
// it is divided into.
TextPages Paginate(const PrintableText& text, const PrintDevice& device, int page) {
  const PrintSettings& settings = PrinterSettings();
  const PageGeometry geometry = device.Geometry();
  TextPages pages;
  pages.headerLines = HeaderLineCount(Expanded(settings.header, text.Path(), page, kCountingPageCount));
  pages.footerLines = HeaderLineCount(Expanded(settings.footer, text.Path(), page, kCountingPageCount));
  const TextMetrics metrics = device.FontMetrics(ScaledFont(text, geometry.dpiY, ScreenPixelsPerInch()));
  const int lineHeight = std::max(1, metrics.height + metrics.externalLeading);
  // A header and footer that leave no room still print one line a page.
  pages.linesPerPage = std::max(1, geometry.printableHeight / lineHeight - pages.footerLines - pages.headerLines);
  // Rounds up: 58 lines at 57 a page give (58 + 56) / 57 = 2 pages.
  pages.pageCount = (text.LineCount() + pages.linesPerPage - 1) / pages.linesPerPage;
  return pages;
}

// The area of a page and the distance between its lines, in the units of the context drawn on.
struct PageFrame {
  Rect rect;
  int pitch = 1;
};

int TextSlot(const FontSpec& font) { return font.colour == kNoColour ? 0 : font.colour; }

// The caller selects the font beforehand, because the widths measured here depend on it. The page
// is 1-based and the clip is removed at the end.
void DrawTextPage(DrawContext& context, const PrintableText& text, const TextPages& pages, const PageFrame& frame,
                  int page) {
  const PrintSettings& settings = PrinterSettings();
  const Rect& r = frame.rect;
  context.ClipToRect(r);
  context.FillRect(r, SlotBrush(text.BackgroundSlot()));
  context.SetTransparentText(true);
  const int textSlot = TextSlot(text.Font());
  context.SetTextColor(textSlot);
  DrawHeaderText(context, r.left, r.top, r.right, Expanded(settings.header, text.Path(), page, pages.pageCount),
                 frame.pitch);
  // With 57 lines a page, page 2 starts at index 57. A last page that is not full stops at the
  // line count.
  const int firstLine = (page - 1) * pages.linesPerPage;
  for (int k = 0; k < pages.linesPerPage && firstLine + k < text.LineCount(); ++k) {
    const SplitLine parts = SplitTextLine(text.Line(firstLine + k));
    const int y = r.top + (pages.headerLines + k) * frame.pitch;
    // The previous line left the comment colour set, so it is switched back for each line's code.
    context.SetTextColor(textSlot);
    context.TextOut(r.left, y, parts.code);
    context.SetTextColor(text.CommentSlot());
    context.TextOut(r.left + context.TextWidth(parts.code), y, parts.comment);
  }
  context.SetTextColor(textSlot);
  // Placed by the full lines per page, not by the lines drawn, so the footer keeps its height on a
  // short last page.
  DrawHeaderText(context, r.left, r.top + (pages.headerLines + pages.linesPerPage) * frame.pitch, r.right,
                 Expanded(settings.footer, text.Path(), page, pages.pageCount), frame.pitch);
  context.ResetClip();
}

// Uses the printer's own pagination, so that the preview breaks the text at the printer's line
// counts however small the area is.
int PreviewTextPage(const PrintableText& text, const TextPreview& preview, int pageIndex) {
  const PrinterContext measuring = MeasuringPrinter();
  if (!measuring) return 0;
  const TextPages pages = Paginate(text, *measuring.device, pageIndex + 1);
  const PageGeometry geometry = measuring.device->Geometry();
  DrawContext& context = preview.context;
  const Rect outline = GetPreviewPageRect(geometry, preview.width, preview.height, true);
  DrawPreviewPageRect(context, outline);
  // One pixel inside the outline on each side, so filling the background does not paint over the
  // border.
  PageFrame frame{{outline.left + 1, outline.top + 1, outline.right - 1, outline.bottom - 1}, 1};
  // The pitch comes from the line total, not the font: 600 pixels for 60 lines give 10 each.
  frame.pitch = std::max(1, (frame.rect.bottom - frame.rect.top + 1) / pages.TotalLines());
  // Past the last page only the empty sheet is drawn, but the page count is still returned.
  if (pageIndex < pages.pageCount) {
    // The printer's font scale, dpiY over screen pixels per inch, times the preview's share of the
    // printable height; as one fraction it is rounded only once.
    context.SelectFont(ScaledFont(text, static_cast<std::int64_t>(preview.height + 1) * geometry.dpiY,
                                  static_cast<std::int64_t>(geometry.printableHeight) * ScreenPixelsPerInch()));
    DrawTextPage(context, text, pages, frame, pageIndex + 1);
  }
  return pages.pageCount;
}

int PrintTextPages(const PrintableText& text) {
  const PrinterContext measuring = MeasuringPrinter();
  if (!measuring) {
    ReportMessage("E", kNoPrinter);
    return 0;
  }
  // This first count gives the dialog its page range, before the job's printer is known.
  TextPages pages = Paginate(text, *measuring.device, 1);
  int first = 1, last = pages.pageCount;
  if (!RunPrintRangeDialog(first, last, pages.pageCount, text.Path())) return 0;
  PrinterContext printer;
  if (!BeginPrintJob(printer, ActiveWindowHandle(), text.Title(), text.Path())) return 0;
  // The printer chosen in the dialog may have another page.
  pages = Paginate(text, *printer.device, 1);
  const PageGeometry geometry = printer.device->Geometry();
  const int offsetY = GetPrintableOffsets(geometry).height;
  PageFrame frame{{static_cast<int>(kTextMargin * geometry.dpiX), 0, geometry.printableWidth, geometry.printableHeight},
                  1};
  // Twice the vertical offset is left out of the height shared among the lines; at least 1 keeps
  // the lines from all landing on one row.
  frame.pitch = std::max(1, (geometry.printableHeight + 1 - 2 * offsetY) / pages.TotalLines());
  const FontSpec font = ScaledFont(text, geometry.dpiY, ScreenPixelsPerInch());
  bool whole = true;
  // The range was chosen from the earlier count, so it is cut to the pages this printer gives.
  for (int page = first; page <= std::min(last, pages.pageCount) && whole; ++page) {
    whole = StartPrintPage(printer);
    if (!whole) break;
    DrawContext& context = *printer.device->Context();
    context.SelectFont(font);
    DrawTextPage(context, text, pages, frame, page);
    whole = EndPrintPage(printer);
  }
  // EndPrintJob stands first in the condition so that the job is ended even after a page failed.
  return EndPrintJob(printer) == 1 && whole ? 1 : 0;
}

// The part of a header line each marker starts.
enum HeaderPart { kLeftPart, kCentrePart, kRightPart };

}  // namespace

int TextPrint(const PrintableText& text, const TextPreview* preview, int pageIndex, bool print) {
  if (text.LineCount() == 0) return 0;
  if (print) return PrintTextPages(text);
  return preview ? PreviewTextPage(text, *preview, pageIndex) : 0;
}

SplitLine SplitTextLine(std::string_view line) {
  SplitLine parts;
  // The limit counts source characters, before tabs widen to two blanks.
  line = line.substr(0, kMaxLineLength);
  bool blanksOnly = true;
  std::string* part = &parts.code;
  for (const char c : line) {
    // The marker itself goes to the comment, and the rest of the line follows it. "R1 1 2 ;load"
    // splits into "R1 1 2 " and ";load", while the star in "a * b" stays in the code.
    if (part == &parts.code && (c == ';' || (c == '*' && blanksOnly))) part = &parts.comment;
    if (c != ' ' && c != '\t') blanksOnly = false;
    part->append(c == '\t' ? "  " : std::string_view(&c, 1));
  }
  return parts;
}

bool EditHeaderAndFooter() {
  PrintSettings& settings = PrinterSettings();
  TextEntryRequest request;
  request.templateId = kTwoFieldEntry;
  request.options = kEntrySecondEdit;
  request.text = HeaderTextToEdit(settings.header);
  request.secondText = HeaderTextToEdit(settings.footer);
  // The settings change only after OK; any other answer, Cancel or Delete, leaves both texts as
  // they were.
  if (request.Run() != 1) return false;
  settings.header = EditToHeaderText(request.text);
  settings.footer = EditToHeaderText(request.secondText);
  return true;
}

int HeaderLineCount(std::string_view text) {
  if (text.empty()) return 0;
  int lines = 1;
  // Steps over both characters of a pair; a pair at the very end still counts the empty line after
  // it.
  for (std::size_t at = text.find("\\n"); at != std::string_view::npos; at = text.find("\\n", at + 2)) ++lines;
  return lines;
}

void DrawHeaderText(DrawContext& context, int left, int top, int right, std::string_view text, int pitch) {
  int j = 0;
  // An empty text passes once, finds no pair and leaves by the break.
  while (!text.empty() || j == 0) {
    const std::size_t end = text.find("\\n");
    const std::string_view line = text.substr(0, end);
    std::string parts[3];
    HeaderPart part = kLeftPart;
    for (std::size_t i = 0; i < line.size(); ++i) {
      // A "$" before any other character, or at the end, is kept as text. Parts may be resumed:
      // "a$>b$<c" gives "ac" on the left and "b" on the right.
      if (line[i] == '$' && i + 1 < line.size() && std::string_view("<|>").find(line[i + 1]) != std::string_view::npos) {
        part = line[i + 1] == '<' ? kLeftPart : line[i + 1] == '|' ? kCentrePart : kRightPart;
        ++i;
        continue;
      }
      parts[part] += line[i];
    }
    const int y = top + j * pitch;
    if (!parts[kLeftPart].empty()) context.TextOut(left, y, parts[kLeftPart]);
    if (!parts[kCentrePart].empty())
      context.TextOut(left + (right - left - context.TextWidth(parts[kCentrePart])) / 2, y, parts[kCentrePart]);
    if (!parts[kRightPart].empty())
      context.TextOut(right - context.TextWidth(parts[kRightPart]), y, parts[kRightPart]);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
    ++j;
  }
}
