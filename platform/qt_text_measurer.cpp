/*
 * Answers text width and font metrics from a QFontMetrics fixed at construction, so a changed font
 * needs a new measurer.
 */
#include "platform/qt_text_measurer.h"

#include <QString>

QtTextMeasurer::QtTextMeasurer(const QFont& font, QPaintDevice* device)
    : metrics_(device ? QFontMetrics(font, device) : QFontMetrics(font)) {}

int QtTextMeasurer::TextWidth(std::string_view text) const {
  if (text.empty()) return 0;
  return metrics_.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

TextMetrics QtTextMeasurer::GetMetrics() const {
  // The first value excludes the leading: ascent 12 and descent 3 give 15.
  return {metrics_.ascent() + metrics_.descent(), metrics_.ascent(), metrics_.descent(), metrics_.leading(),
          metrics_.averageCharWidth(), metrics_.maxWidth()};
}
