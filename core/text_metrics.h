#pragma once
// Measuring text in the font currently selected for drawing. The window layer
// implements TextMeasurer on its drawing context; tests use FixedWidthMeasurer,
// never the installed fonts.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/rect.h"

struct TextMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int externalLeading = 0;
  int averageCharWidth = 0;
  int maxCharWidth = 0;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width of a single-line text; 0 for an empty text.
  virtual int TextWidth(std::string_view text) const = 0;
  virtual TextMetrics GetMetrics() const = 0;
};

// Every character (every UTF-8 sequence) is charWidth wide.
class FixedWidthMeasurer : public TextMeasurer {
 public:
  FixedWidthMeasurer(int charWidth, TextMetrics metrics) : charWidth_(charWidth), metrics_(metrics) {}
  int TextWidth(std::string_view text) const override;
  // The maximum character width is charWidth whatever the metrics give.
  TextMetrics GetMetrics() const override;

 private:
  int charWidth_;
  TextMetrics metrics_;
};

// Height plus external leading of the current font.
int LineHeight(const TextMeasurer& measurer);

// The rectangle of a text of several lines whose top-left is given in rect: the
// lines break at CR (with a following LF) when the text holds a CR, else at LF;
// right = left + the widest line (+5 for several lines), bottom = top + lines x
// lineHeight (the font's height when lineHeight is 0). Returns the height; a
// missing text gives an empty rectangle and 0.
int MultiLineTextRect(const TextMeasurer& measurer, std::optional<std::string_view> text, Rect& rect,
                      int lineHeight);

// The rectangle of a text anchored at rect's left and top, turned by the
// rotation bits of style (0x40 180, 0x10 90, 0x20 270 degrees, tested in that
// order).
void RotatedTextRect(const TextMeasurer& measurer, std::string_view text, std::uint8_t style, Rect& rect);
