#pragma once
// The 16x15 pictures of the tool buttons: a user component button draws its
// glyph's bits in the button-text colour; every other button shows a small
// picture of its own, the first letters of its key on a tint of its bar.

#include <QIcon>
#include <QImage>

#include "shell/tool_bar_sets.h"

inline constexpr int kGlyphWidth = 16;
inline constexpr int kGlyphHeight = 15;

// Bit i of row j set draws the pixel (i, j); bits above 15 draw nothing.
QImage UserGlyphImage(const ButtonGlyph& glyph);
// The picture of a table row.
QImage ButtonGlyphImage(int row);
QIcon ButtonIcon(int row);
