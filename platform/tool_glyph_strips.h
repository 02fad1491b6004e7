#pragma once
// The glyph strips of the tool buttons, built into the program from the
// readable pictures under data/icons/glyphs/: per strip its bitmap number,
// its glyph count and an XPM picture of its glyphs side by side, 16x15 each.

#include <span>

struct GlyphStrip {
  int bitmap;
  int glyphCount;
  const char* const* xpm;
};

std::span<const GlyphStrip> GlyphStrips();
