#pragma once
// The 16x15 pictures of the tool buttons: a user component button draws its
// glyph's bits in the button-text colour; every other button shows its glyph
// of the strip its row names.

#include <QIcon>
#include <QImage>

class QPainter;

#include "shell/tool_bar_sets.h"

inline constexpr int kGlyphWidth = 16;
inline constexpr int kGlyphHeight = 15;

// Bit i of row j set draws the pixel (i, j); bits above 15 draw nothing.
QImage UserGlyphImage(const ButtonGlyph& glyph);
// The picture of a table row.
QImage ButtonGlyphImage(int row);
QIcon ButtonIcon(int row);

inline constexpr int kButtonImageWidth = 23;
inline constexpr int kButtonImageHeight = 22;
// A bevel over the rectangle, filled with the button face: raised with the
// highlight and light grey above and left, shadow and black below and right;
// sunken the other way round.
void DrawBevelFrame(QPainter& painter, const QRect& rect, bool sunken);
// The 23x22 picture of a button: a raised bevel with the glyph at (3,3).
QImage ComposeButtonImage(const QImage& glyph);
