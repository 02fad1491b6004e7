/*
 * Works out width, then row counts, then height, and last the position, which needs both sizes.
 */
#include "plots/limits_placement.h"

#include <algorithm>

namespace {

constexpr int kMaxSpareWidth = 200;
constexpr int kMinLimitsRows = 2;

}  // namespace

LimitsPlacement PlaceLimitsWindow(const LimitsScreen& screen) {
  LimitsPlacement p;
  const int spare = std::clamp((screen.workWidth - screen.naturalWidth) / 2, 0, kMaxSpareWidth);
  // A spare of 200 gives X 66 and Y 134; taking the rest by subtraction keeps the sum exact.
  p.xColumnExtra = spare / 3;
  p.yColumnExtra = spare - p.xColumnExtra;
  p.width = screen.naturalWidth + spare;
  const int workBottom = screen.workTop + screen.workHeight;
  const int freeHeight = workBottom - screen.barsBottom - screen.fixedHeight;
  p.visibleRows = std::clamp(freeHeight / std::max(screen.rowPitch, 1), kMinLimitsRows, kMaxLimitsRows);
  p.shownRows = std::clamp(screen.rowCount, 1, p.visibleRows);
  p.height = screen.fixedHeight + p.shownRows * screen.rowPitch;
  p.x = screen.workLeft + (screen.workWidth - p.width) / 2;
  // The outer max comes last, so a window taller than the work area keeps its top edge on screen.
  p.y = std::max(std::min(screen.barsBottom, workBottom - p.height), screen.workTop);
  return p;
}
