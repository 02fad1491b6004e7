#pragma once
// What printing needs of a printer, whatever it is (a system printer, a PDF
// file, a test's recording): its page in its own dots, its name, and the
// document and page brackets around the drawing. The window layer provides the
// devices through PrintServices.

#include <memory>
#include <string>
#include <string_view>

#include "core/font_record.h"
#include "core/text_metrics.h"

class DrawContext;

// A page in device dots. The printable area lies centred on the paper; the
// device's drawing origin is its top-left corner.
struct PageGeometry {
  int dpiX = 0;
  int dpiY = 0;
  int physicalWidth = 0;
  int physicalHeight = 0;
  int printableWidth = 0;
  int printableHeight = 0;
};

class PrintDevice {
 public:
  virtual ~PrintDevice() = default;
  virtual std::string Name() const = 0;
  virtual PageGeometry Geometry() const = 0;
  virtual bool IsMonochrome() const = 0;
  // The metrics of a font whose height is given in device dots, measured on
  // the device before or during the document.
  virtual TextMetrics FontMetrics(const FontSpec& font) const = 0;

  // The document: false when it cannot be started (nothing is written then).
  virtual bool StartDoc(std::string_view name) = 0;
  // The context of the pages; null outside StartDoc .. EndDoc or AbortDoc.
  virtual DrawContext* Context() = 0;
  virtual bool StartPage() = 0;
  virtual bool EndPage() = 0;
  // Completes the document; false when it could not be written.
  virtual bool EndDoc() = 0;
  // Throws the document away: nothing of it is printed or kept.
  virtual void AbortDoc() = 0;
};
