#pragma once
// ObjectStyle: the style bytes and state flags that open every schematic record
// and plot object.

#include <cstdint>

#include "core/font_record.h"

enum LinePattern : std::uint8_t {
  kLineSolid = 0,
  kLineDash = 1,
  kLineDot = 2,
  kLineDashDot = 3,
  kLineDashDotDot = 4,
};

// Fill patterns 0-5 are hatches; any other value is a solid fill.
inline constexpr std::uint8_t kSolidFillPattern = 10;

// Bit of ObjectStyle::state.
inline constexpr std::uint8_t kStateSelected = 0x01;

struct ObjectStyle {
  std::uint8_t weight = 1;  // line weight 1, 2 or 3
  std::uint8_t linePattern = kLineSolid;
  std::uint8_t colour = 0;               // line or border colour; kNoColour none
  std::uint8_t fillColour = kNoColour;   // kNoColour: not filled
  std::uint8_t fillPattern = kSolidFillPattern;
  std::uint8_t state = 0;  // kStateSelected
};
