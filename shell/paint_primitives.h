#pragma once
// The drawing primitives of the circuit painters, all in logical units: arrow
// heads, resize handles and outlines, junction dots, boxes around texts, text
// blocks of one or several lines (rotated by the font), and the colour rules
// of a paint.

#include <array>
#include <string_view>

#include "core/rect.h"
#include "shell/draw_context.h"

// The three corners of an arrow head of size a at the tip of a line: the tip
// and the two wings; the head is 2a long and 2a wide.
struct ArrowHead {
  DrawPoint tip;
  DrawPoint wing1;
  DrawPoint wing2;
};
ArrowHead ArrowHeadPoints(DrawPoint from, DrawPoint tip, int size);
// Filled: the polygon tip, wing, wing; else the two open strokes.
void DrawArrowHead(DrawContext& context, DrawPoint from, DrawPoint tip, bool filled, int size);

// A colour slot that shows as the background gets slot xor 15; true when it
// was replaced.
bool AdjustColorAgainstBackground(int backgroundSlot, int& slot);
// Pen widths of the output: 0 or less gives 1; 1 stays unless forced.
int ScalePenWidth(const DrawContext& context, int width, bool force);

// One handle at (x, y) in the slot; off the normal pass in the background.
void DrawHandle(DrawContext& context, int x, int y, int slot, int pass, int backgroundSlot);
// The handles of the mask (bit 0x100: set outside the rectangle by 3).
void DrawResizeHandles(DrawContext& context, const Rect& rect, int mask, int slot, int pass, int backgroundSlot);
// Flag 1 the outline, flag 2 the handles.
void DrawShapeInRect(DrawContext& context, const Rect& rect, int flags, int slot, int mask, int pass,
                     int backgroundSlot);
// The dot of pin marks and junctions (a square in the erase pass).
void DrawJunctionDot(DrawContext& context, int x, int y, int pass);
// A box in the line colour and fill colour (74: none) of the width.
void DrawBox(DrawContext& context, const Rect& rect, int lineSlot, int fillSlot, int width);

// DrawText format bits of the painters.
inline constexpr int kFormatSingleLine = 0x20;
inline constexpr int kFormatCentre = 0x01;

// A text at the rectangle's top-left (bottom-left when turned by 180 degrees),
// lines broken at CR unless single-line, each a font height further in the
// direction of the font's rotation bits (0x10, 0x20, 0x40).
void DrawTextLines(DrawContext& context, const Rect& rect, std::string_view text, int format, int style);
// A text in a paint pass: erased as its rectangle grown by margin + 3,
// exclusive-or in the ghost pass (drawing it twice restores the picture).
void DrawTextBlock(DrawContext& context, const Rect& rect, std::string_view text, int pass, int format, int style,
                   int margin);
