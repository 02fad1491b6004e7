#pragma once
// Drawing Cursor mode's cursors, exclusive-or on the screen so that drawing
// them twice removes them: the left cursor dotted, the right one dashed, each
// a vertical line at its X (on a polar chart the ring of its magnitude, on a
// Smith chart its resistance circle), a horizontal line at the selected
// curve's Y when the Horizontal Cursor option is on, and a small box where
// the cursor meets the selected curve.

#include <span>

#include "analysis/plot_group.h"
#include "plots/plot_layout.h"
#include "shell/draw_context.h"

// The device point of a cursor: the group's cursor X on its X axis, the
// selected curve's cursor Y on that curve's Y axis.
DrawPoint CursorScreenPoint(const PlotGroup& group, const GroupLayout& g, const PlotGroup& selected,
                            const GroupLayout& s, int cursor);

struct CursorPaint {
  int selected = 0;         // the selected curve
  bool horizontal = false;  // the Horizontal Cursor option of the analysis
};

// Both cursors of the group's plot area (the selected curve's, when the area
// holds it).
void DrawCursor(DrawContext& dc, std::span<const PlotGroup> groups, const PlotLayout& layout, int group,
                const CursorPaint& paint);
