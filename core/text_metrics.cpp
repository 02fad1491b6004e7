#include "core/text_metrics.h"

#include <algorithm>

#include "core/font_record.h"

namespace {

constexpr int kSeveralLinesExtraWidth = 5;

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

}  // namespace

TextMetrics FixedWidthMeasurer::GetMetrics() const {
  TextMetrics metrics = metrics_;
  metrics.maxCharWidth = charWidth_;
  return metrics;
}

int FixedWidthMeasurer::TextWidth(std::string_view text) const {
  return charWidth_ * static_cast<int>(std::count_if(text.begin(), text.end(),
                                                     [](char c) { return !IsUtf8Continuation(c); }));
}

int LineHeight(const TextMeasurer& measurer) {
  const TextMetrics metrics = measurer.GetMetrics();
  return metrics.height + metrics.externalLeading;
}

int MultiLineTextRect(const TextMeasurer& measurer, std::optional<std::string_view> text, Rect& rect,
                      int lineHeight) {
  if (!text) {
    rect.right = rect.left;
    rect.bottom = rect.top;
    return 0;
  }
  if (lineHeight == 0) lineHeight = measurer.GetMetrics().height;
  const char breakChar = text->find('\r') != std::string_view::npos ? '\r' : '\n';
  int lines = 0;
  int width = 0;
  std::string_view rest = *text;
  for (;;) {
    const std::size_t end = rest.find(breakChar);
    width = std::max(width, measurer.TextWidth(rest.substr(0, end)));
    ++lines;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
    if (breakChar == '\r' && !rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
  }
  if (lines > 1) width += kSeveralLinesExtraWidth;
  rect.right = rect.left + width;
  rect.bottom = rect.top + lines * lineHeight;
  return lines * lineHeight;
}

void RotatedTextRect(const TextMeasurer& measurer, std::string_view text, std::uint8_t style, Rect& rect) {
  Rect extent{rect.left, rect.top, rect.left, rect.top};
  const int h = MultiLineTextRect(measurer, text, extent, 0);
  const int w = extent.right - extent.left;
  const int left = rect.left;
  const int top = rect.top;
  if (style & kFontRotate180) {
    rect = {left - 1, top - h, left - w, top};
  } else if (style & kFontRotate90) {
    rect = {left, top, left + h, top - w - 1};
  } else if (style & kFontRotate270) {
    rect = {left, top, left - h, top + w + 1};
  } else {
    rect = {left, top - h, left + w + 1, top};
  }
}
