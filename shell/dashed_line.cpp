/*
 * Draws a patterned line as separate solid strokes. BuildDashPattern turns a style into run
 * lengths, and LineTo walks the pixels, counting the current run down and calling Advance where it
 * ends. Even positions are dashes and odd ones gaps, so a pattern needs an even length to wrap
 * from its last gap to its first dash. The context is only borrowed and must outlive the drawing.
 */
#include "shell/dashed_line.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

enum DashElement { kDash, kDot, kGap };

// The number of elements of styles 0-5; any other style takes the last row.
constexpr int kStyleElementCount[] = {0, 2, 2, 4, 6, 8};
constexpr int kLastTableStyle = 5;
constexpr int kWideGapStyles = 5;

}  // namespace

std::vector<int> BuildDashPattern(bool roundEnds, int width, int style) {
  // A width below one pixel would give runs of no length, which never end.
  const int w = std::max(width, 1);
  // Round caps add half the width at both ends of a stroke, so the runs allow for it: at width 4
  // they are dash 8, gap 8, dot 1, against 12, 4, 4 with flat ends.
  int gap = roundEnds ? 2 * w : w;
  const int dot = roundEnds ? 1 : w;
  const int dash = roundEnds ? 2 * w : 3 * w;
  if (style > kLastTableStyle && style <= kLastTableStyle + kWideGapStyles) {
    gap *= 2;
    // Style 8 becomes style 3 with doubled gaps.
    style -= kWideGapStyles;
  }
  if (style == 0) return {};
  if (style < 0 || style > kLastTableStyle) style = kLastTableStyle;
  const int count = kStyleElementCount[style];
  std::vector<int> pattern;
  pattern.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Only the first element can be a dash: style 4 at width 2 with flat ends gives 6, 2, 2, 2, 2,
    // 2.
    const DashElement element = i % 2 ? kGap : (i == 0 && style != 2 ? kDash : kDot);
    pattern.push_back(element == kGap ? gap : element == kDash ? dash : dot);
  }
  return pattern;
}

DrawPen DashedLine::CreatePen(DrawContext& context, bool roundEnds, int width, int style, int slot) {
  context_ = &context;
  SetPattern(BuildDashPattern(roundEnds, width, style));
  return SlotPen(slot, width, PenStyle::kSolid, roundEnds ? PenCap::kRound : PenCap::kFlat);
}

void DashedLine::SetPattern(std::vector<int> pattern) {
  pattern_ = std::move(pattern);
  position_ = 0;
  remaining_ = pattern_.empty() ? 0 : pattern_.front();
}

void DashedLine::MoveTo(int x, int y) {
  position_ = 0;
  remaining_ = pattern_.empty() ? 0 : pattern_.front();
  x_ = x;
  y_ = y;
  if (context_) context_->MoveTo(x, y);
}

void DashedLine::Advance() {
  position_ = (position_ + 1) % static_cast<int>(pattern_.size());
  remaining_ = pattern_[static_cast<std::size_t>(position_)];
  // Entering a gap ends a dash; entering a dash starts one here.
  if (position_ % 2) context_->LineTo(x_, y_);
  else context_->MoveTo(x_, y_);
}

void DashedLine::LineTo(int x, int y) {
  if (!context_) return;
  if (pattern_.empty()) {
    context_->LineTo(x, y);
    x_ = x;
    y_ = y;
    return;
  }
  const int dx = x - x_;
  const int dy = y - y_;
  const bool yMajor = std::abs(dx) < std::abs(dy);
  // References, so the loop below moves x_ and y_ themselves and Advance sees the current pixel.
  int& major = yMajor ? y_ : x_;
  int& minor = yMajor ? x_ : y_;
  const int majorDelta = yMajor ? dy : dx;
  const int minorDelta = yMajor ? dx : dy;
  const int majorStep = majorDelta < 0 ? -1 : 1;
  const int minorStep = minorDelta < 0 ? -1 : 1;
  const int steps = std::abs(majorDelta);
  // The minor axis steps each time its sum reaches steps: for dx 4 and dy 2, y moves at pixels 2
  // and 4, and the walk ends exactly on the target.
  int error = steps;
  for (int i = 1; i <= steps; ++i) {
    error -= std::abs(minorDelta);
    if (error <= 0) {
      minor += minorStep;
      error += steps;
    }
    major += majorStep;
    if (--remaining_ > 0) continue;
    Advance();
    // Advance has just drawn or moved to the end point, so nothing is left to draw.
    if (i == steps) return;
  }
  // The line ends inside a dash: draw what there is of it, and the next LineTo goes on with the
  // rest of the run.
  if (position_ % 2 == 0) context_->LineTo(x, y);
}
