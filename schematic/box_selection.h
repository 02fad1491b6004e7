#pragma once
// Which objects a region box holds: the rule that box selection with the
// mouse and the region commands share, and the flag byte it writes.

#include <cstdint>
#include <functional>

#include "core/rect.h"
#include "shell/circuit_redraw.h"

class CircuitDocument;
class CircuitObject;
class GridText;

// Bit of an object's flag byte: inside the box, to be copied.
inline constexpr std::uint8_t kStateMarked = 0x08;

// Flags of MarkObjectsInBox and UpdateBoxFlags.
inline constexpr int kBoxMark = 0x01;
inline constexpr int kBoxSelect = 0x02;
inline constexpr int kBoxToggle = 0x04;
inline constexpr int kBoxRedraw = 0x08;

// Redraw words the box rule asks for.
inline constexpr int kRedrawBoxDeselected = kRedrawLayout | kRedrawAll;
inline constexpr int kRedrawBoxChanged = kRedrawLayout | kRedrawWholeDocument | kRedrawPaint;
inline constexpr int kRedrawBoxOnly = kRedrawWholeDocumentAfter | kRedrawNoObjects | kRedrawPaint;

// Bounds in logical units (grid x 8): an object's from the view's bounds
// query, a grid text's from its measured text rectangle.
using ObjectBoundsQuery = std::function<Rect(CircuitObject&)>;
using GridTextBoundsQuery = std::function<Rect(GridText&)>;

struct BoxMarkResult {
  bool changed = false;
  // With kBoxRedraw: the redraw word for the view, 0 when nothing is to be
  // redrawn.
  int redrawFlags = 0;
};

// With bounds meeting the logical box: kBoxMark sets the marked bit,
// kBoxSelect the selected bit, kBoxToggle inverts the selected bit. Bounds
// outside it clear the whole byte unless kBoxToggle is given. Returns whether
// the byte changed.
bool UpdateBoxFlags(std::uint8_t& flagByte, const Rect& logicalBox, const Rect& bounds, int flags);

// Applies the rule to every circuit object and grid text of the page; the box
// is a region box in grid units. regionBoxSet tells whether the view keeps a
// region box (a redraw is asked for it when nothing changed).
BoxMarkResult MarkObjectsInBox(CircuitDocument& circuit, int page, const Rect& box, int flags,
                               const ObjectBoundsQuery& objectBounds, const GridTextBoundsQuery& textBounds,
                               bool regionBoxSet);
