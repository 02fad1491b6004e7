#pragma once
// The program-wide default styles of new graphic objects, one entry per
// object kind (bits 8-11 of the style word): colour (-1 the window's drawing
// colour), fill colour (74 none), width (-1 means 1) and a default flag word
// (0 none). The graphic-object dialog's choices become the defaults of their
// kind.

#include <array>
#include <cstdint>

class CCirDraw;
class CircuitObject;

struct ObjectStyleDefault {
  int colour = -1;
  int fill = 74;
  int width = 1;
  std::uint16_t flags = 0;
};

std::array<ObjectStyleDefault, 16>& ObjectStyleDefaults();
ObjectStyleDefault& ObjectStyleDefaultOf(std::uint16_t styleWord);
void InitObjectStyleDefaults();
// The style word with its flag bits replaced by the kind's default flag word
// when that is not 0 (the kind bits kept).
std::uint16_t ObjectKindFlags(std::uint16_t styleWord);
// A new graphic object takes its kind's colour, fill and width, solid lines.
void ApplyDefaultObjectStyle(CCirDraw& view, CircuitObject& object);
