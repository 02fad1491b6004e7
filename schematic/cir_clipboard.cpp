/*
 * Keeps the copied records, and the system clipboard text last noted, in static storage that all
 * windows share. Both conversions walk their text line by line with FindLineEnd and report through
 * CopyProgress. On the way out inner line breaks are marked with '+'; on the way in such lines are
 * gathered into one statement, which AddGridText turns into a record. Code that puts text on the
 * system clipboard has to pass the same text to NoteClipboardText, or IsForeignClipboardText takes
 * it for another program's.
 */
#include "schematic/cir_clipboard.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "circuit/circuit_object.h"
#include "circuit/grid_text.h"
#include "circuit/grid_text_ops.h"
#include "core/format_text.h"
#include "core/status_sink.h"
#include "schematic/copy_objects.h"

namespace {

LinkedList<CircuitObject> clipboardObjects;
LinkedList<GridText> clipboardTexts;
std::string notedClipboardText;

// Shows "copying %d%%." when the share reaches a new percentage.
class CopyProgress {
 public:
  // A total of 0 is raised to 1, so that Done never divides by zero.
  explicit CopyProgress(std::size_t total) : total_(total == 0 ? 1 : total) {}
  ~CopyProgress() { ShowStatusText({}); }
  CopyProgress(const CopyProgress&) = delete;
  CopyProgress& operator=(const CopyProgress&) = delete;

  void Done(std::size_t done) {
    // The product is formed in 64 bits, so that a long text cannot overflow it before the
    // division.
    const int percent = static_cast<int>(static_cast<std::uint64_t>(done) * 100 / total_);
    if (percent == shown_) return;
    shown_ = percent;
    ShowStatusText(FormatText("copying %d%%.", percent));
  }

 private:
  std::size_t total_;
  // No percentage equals -1, so the first report is shown even at 0.
  int shown_ = -1;
};

// The end of the line that starts at the offset, and the offset of the next.
struct LineEnd {
  std::size_t end;
  std::size_t next;
};
// Without a further break both offsets are the text's size, so end equal to next means that no
// break was found. For "ab\r\ncd" from 0 the result is {2, 4}.
LineEnd FindLineEnd(std::string_view text, std::size_t from) {
  const std::size_t end = text.find_first_of("\r\n", from);
  if (end == std::string_view::npos) return {text.size(), text.size()};
  const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
  return {end, end + (crlf ? 2 : 1)};
}

void AddGridText(std::string statement, int y, const GridTextLook& look, LinkedList<GridText>& into) {
  GridText& text = *into.AddNew(kGridTextListId);
  text.style.state = kStateSelected;
  text.style.weight = 1;
  text.style.colour = kNoColour;
  text.style.fillColour = kNoColour;
  text.x = 0;
  text.y = y;
  text.font = look.font;
  text.page = static_cast<std::int16_t>(look.page);
  text.text = std::move(statement);
  UpdateGridTextNodeFlag(text);
}

}  // namespace

LinkedList<CircuitObject>& ClipboardObjects() { return clipboardObjects; }

LinkedList<GridText>& ClipboardTexts() { return clipboardTexts; }

TransferLists ClipboardLists() { return {&clipboardObjects, &clipboardTexts}; }

void FreeClipboardLists() {
  clipboardObjects.Clear();
  clipboardTexts.Clear();
}

void NoteClipboardText(std::string_view text) { notedClipboardText = text; }

// Compares the whole text, so a single changed line break makes it foreign.
bool IsForeignClipboardText(std::string_view text) { return text != notedClipboardText; }

Point ClipboardMinimum() {
  // Without this return an empty clipboard would give INT_MAX for both coordinates.
  if (clipboardObjects.Empty() && clipboardTexts.Empty()) return {};
  Point minimum{INT_MAX, INT_MAX};
  const auto include = [&minimum](int x, int y) {
    minimum.x = std::min(minimum.x, x);
    minimum.y = std::min(minimum.y, y);
  };
  for (const CircuitObject& object : clipboardObjects) {
    include(object.x1, object.y1);
    if (object.IsWire() || object.IsGraphic()) include(object.x2, object.y2);
  }
  for (const GridText& text : clipboardTexts) include(text.x, text.y);
  return minimum;
}

std::string GridTextsToClipboardText(const LinkedList<GridText>& texts) {
  std::string out;
  CopyProgress progress(static_cast<std::size_t>(texts.Count()));
  std::size_t walked = 0;
  for (const GridText& text : texts) {
    // Counts the records walked, selected or not, because the total is the length of the list.
    progress.Done(++walked);
    if (!text.Selected()) continue;
    out += '\n';
    for (std::size_t at = 0; at < text.text.size();) {
      const LineEnd line = FindLineEnd(text.text, at);
      out.append(text.text, at, line.end - at);
      // The second test catches a break at the very end of a text, which also gets its '+':
      // "a\r\nb" is written as "\na\n+b", and "a\n" as "\na\n+".
      if (line.next < text.text.size() || line.end < line.next) out += "\n+";
      at = line.next;
    }
  }
  return out;
}

int ClipboardTextToGridTexts(std::string_view text, const GridTextLook& look, LinkedList<GridText>& into) {
  // Rounds the font's height up to whole grid units: 8 points give 1, 10 points give 2.
  const int step = (FontHeightToPoints(look.font.height) + 7) / 8;
  CopyProgress progress(text.size());
  int y = 1;
  int made = 0;
  std::string statement;
  // Closes the statement gathered so far; one of blanks moves neither y nor the count. With step 2
  // a first statement of one line lands at y 3, and a second one with one continuation line at 3 +
  // 2 * 2 = 7.
  const auto finish = [&] {
    // A circuit file keeps no blanks around a text: one of blanks alone
    // would read back as no text.
    if (statement.find_first_not_of(" \t") == std::string::npos) return statement.clear();
    // A text stands on its position and grows upwards: a statement with
    // continuation lines moves down by all its lines, so that it stays clear
    // of the one above.
    y += step * (1 + static_cast<int>(std::count(statement.begin(), statement.end(), '\n')));
    AddGridText(std::move(statement), y, look, into);
    // A string that was moved from has no defined content, so it is cleared before the next line
    // is tested against it.
    statement.clear();
    ++made;
  };
  for (std::size_t at = 0; at < text.size();) {
    const LineEnd line = FindLineEnd(text, at);
    const std::string_view content = text.substr(at, line.end - at);
    // A '+' line at the start of the text or after an empty line has nothing to continue. It
    // begins a statement of its own and keeps its '+'.
    if (content.starts_with('+') && !statement.empty()) {
      statement += "\r\n";
      statement += content.substr(1);
    } else {
      finish();
      statement = content;
    }
    at = line.next;
    progress.Done(at);
  }
  // No further line follows to close the last statement.
  finish();
  return made;
}

// In a view of 60 x 40 from (0, 0), a block of 20 x 10 pasted at (10, 5) is followed by (30, 5),
// then (50, 5). The next x would be 70, so the point goes to (0, 15).
Point AdvancePastePoint(Point paste, const Rect& bounds, Point leftTop, int width, int height) {
  const int x = paste.x + (bounds.right - bounds.left);
  if (x - leftTop.x <= width) return {x, paste.y};
  int y = paste.y + (bounds.bottom - bounds.top);
  if (y - leftTop.y > height) y = leftTop.y;
  return {leftTop.x, y};
}
