#pragma once
// The program's internal clipboard of schematic records, and the conversions
// between grid texts and the plain text of the system clipboard.
//
// The internal clipboard outlives windows: what one circuit window cuts or
// copies another can paste. Its coordinates are relative to the origin of the
// selection they were taken from. Selected grid texts reach other programs as
// SPICE text (one statement per text, a multi-line text continued with '+'),
// and SPICE text pasted into a schematic becomes one grid text per statement.

#include <string>
#include <string_view>

#include "core/font_record.h"
#include "core/linked_list.h"
#include "core/rect.h"
#include "shell/document_view.h"

class CircuitObject;
class GridText;
struct TransferLists;

LinkedList<CircuitObject>& ClipboardObjects();
LinkedList<GridText>& ClipboardTexts();
TransferLists ClipboardLists();
// Empties both lists.
void FreeClipboardLists();

// The system clipboard's text as the program last put it there or turned it
// into grid texts. A text that differs came from another program: a paste
// into a schematic turns it into grid texts first.
void NoteClipboardText(std::string_view text);
bool IsForeignClipboardText(std::string_view text);

// The smallest x and y of the clipboard's points (both ends of wires and
// graphic objects); (0, 0) for an empty clipboard.
Point ClipboardMinimum();

// The selected grid texts of the list as clipboard text: a leading line
// break, the texts separated by line breaks, and every line break inside a
// text followed by '+'. Line breaks are LF; empty when none is selected.
std::string GridTextsToClipboardText(const LinkedList<GridText>& texts);

// How grid texts made from clipboard text look and where they go.
struct GridTextLook {
  FontSpec font;
  int page = 0;
};

// Appends one selected grid text per statement of the text (LF, CR LF or CR
// line breaks; a line that begins with '+' continues the statement before,
// the '+' dropped and the break kept as CR LF), at x 0 and y 1 + step,
// 1 + 2 step, ... with step = (points + 7) / 8. Statements that are empty or
// hold blanks only are skipped.
// Returns the number of texts made. The progress goes to the status bar.
int ClipboardTextToGridTexts(std::string_view text, const GridTextLook& look, LinkedList<GridText>& into);

// The paste point after a block with the bounds was pasted at it, in a view
// whose visible area starts at (left, top) and is width x height grid units:
// one block to the right while that still starts inside the width, else back
// to the left edge one block lower, and back to the top past the bottom.
Point AdvancePastePoint(Point paste, const Rect& bounds, Point leftTop, int width, int height);

// A paste whose far corner would pass this coordinate is refused (13557).
inline constexpr int kMaxPasteCoordinate = 32000;
inline constexpr int kPasteOutsideDrawing = 13557;
