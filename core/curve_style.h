#pragma once
// How a curve is drawn: its colours, line width, line pattern and the rainbow
// flag, as the plot settings keep it; and the names of the line patterns, which
// keyed files store instead of the pattern numbers.

#include <cstdint>
#include <string_view>

// The widest curve pen a file may ask for: a wider one is drawn as width 1,
// since the pen is painted as that many one-pixel lines side by side.
inline constexpr int kMaxCurveLineWidth = 255;

struct CurveStyle {
  int textColor = 0;  // colour slots 0-63
  int lineColor = 0;
  int lineWidth = 0;
  int reserved = 0;   // cleared by a reset, never stored
  std::uint8_t linePattern = 0;  // 0 solid, 1-4 as LineStyleName
  int rainbow = 0;
  bool operator==(const CurveStyle&) const = default;
};

// "Dash" 1, "Dot" 2, "DashDot" 3, "DashDotDot" 4; empty for solid (0) and any
// other number.
std::string_view LineStyleName(int pattern);
// The pattern of a name (compared without regard to case); false, with the
// code unchanged, for any other name (solid has no name).
bool ParseLineStyle(int& pattern, std::string_view name);
