#pragma once
// Print devices on Qt: a system printer (a QPrinter) or a PDF file (a
// QPdfWriter on a QSaveFile, so the file appears whole at the end and a
// thrown-away document leaves an earlier file of that name as it was). The
// pages are drawn through a QtDrawContext of the printer kind; its origin is
// the printable area's top-left corner.

#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <memory>

#include "platform/qt_draw_context.h"
#include "shell/print_device.h"

class QtPrintDevice : public PrintDevice {
 public:
  // A system printer.
  explicit QtPrintDevice(std::unique_ptr<QPrinter> printer);
  // A PDF file at the resolution (dots per inch), on the page layout.
  QtPrintDevice(const QString& pdfPath, const QPageLayout& layout, int resolution, bool grayscale);
  ~QtPrintDevice() override;

  std::string Name() const override;
  PageGeometry Geometry() const override;
  bool IsMonochrome() const override { return grayscale_; }
  TextMetrics FontMetrics(const FontSpec& font) const override;

  bool StartDoc(std::string_view name) override;
  DrawContext* Context() override { return context_.get(); }
  bool StartPage() override;
  bool EndPage() override;
  bool EndDoc() override;
  void AbortDoc() override;

  // The file a PDF device writes; empty for a system printer.
  const QString& PdfPath() const { return pdfPath_; }

 private:
  QPagedPaintDevice& Pages() const;

  std::unique_ptr<QPrinter> printer_;
  QString pdfPath_;
  std::unique_ptr<QSaveFile> file_;
  std::unique_ptr<QPdfWriter> writer_;
  bool grayscale_ = false;
  std::unique_ptr<QtDrawContext> context_;
  int pagesEnded_ = 0;
};
