#pragma once
// Measures text in a real font, as a device draws it.

#include <QFont>
#include <QFontMetrics>

#include "core/text_metrics.h"

class QPaintDevice;

class QtTextMeasurer : public TextMeasurer {
 public:
  // On a device (a printer) the font is measured at its resolution.
  explicit QtTextMeasurer(const QFont& font, QPaintDevice* device = nullptr);
  int TextWidth(std::string_view text) const override;
  TextMetrics GetMetrics() const override;

 private:
  QFontMetrics metrics_;
};
