#pragma once
// DashedLine draws dashed and dotted lines in software, stepping pixel by
// pixel and drawing the dashes with a solid pen, so that wide dashed lines look
// the same on every device. The pattern's phase carries over from one LineTo
// to the next, so a polyline keeps one continuous pattern.

#include <vector>

#include "shell/draw_context.h"

// The dash pattern of a line style (0 solid, 1 dash, 2 dot, 3 dash-dot, 4
// dash-dot-dot, 5 and up dash-dot-dot-dot; 6-10 are 1-5 with gaps twice as
// wide) for a pen of a width: dash and gap lengths in turn, empty for solid.
std::vector<int> BuildDashPattern(bool roundEnds, int width, int style);

class DashedLine {
 public:
  DashedLine() = default;
  // Takes the pattern of the style and width and returns the solid pen to
  // select for it: round ends and joins, or flat ends and mitred joins.
  DrawPen CreatePen(DrawContext& context, bool roundEnds, int width, int style, int slot);
  void SetPattern(std::vector<int> pattern);
  void SetContext(DrawContext* context) { context_ = context; }
  // Restarts the pattern at the point.
  void MoveTo(int x, int y);
  void LineTo(int x, int y);

 private:
  void Advance();

  DrawContext* context_ = nullptr;
  std::vector<int> pattern_;  // dash, gap, dash, ...
  int position_ = 0;          // even inside a dash, odd inside a gap
  int remaining_ = 0;
  int x_ = 0;
  int y_ = 0;
};
