/*
 * Runs a print job on a system printer or a PDF writer; printer_ or writer_ is set, and the
 * methods branch on printer_. StartDoc creates the drawing context, pages are started and ended on
 * it, and EndDoc or AbortDoc destroys it, so a context marks an open document.
 */
#include "platform/qt_print_device.h"

#include <QFileInfo>
#include <QFontMetrics>

#include "platform/qt_font.h"

QtPrintDevice::QtPrintDevice(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer)), grayscale_(printer_->colorMode() == QPrinter::GrayScale) {}

QtPrintDevice::QtPrintDevice(const QString& pdfPath, const QPageLayout& layout, int resolution, bool grayscale)
    : pdfPath_(pdfPath), file_(std::make_unique<QSaveFile>(pdfPath)),
      writer_(std::make_unique<QPdfWriter>(file_.get())), grayscale_(grayscale) {
  writer_->setResolution(resolution);
  writer_->setPageLayout(layout);
  writer_->setCreator(QStringLiteral("Quarvel"));
}

QtPrintDevice::~QtPrintDevice() {
  // A document still open here is thrown away, not finished.
  if (context_) AbortDoc();
}

QPagedPaintDevice& QtPrintDevice::Pages() const {
  if (printer_) return *printer_;
  return *writer_;
}

std::string QtPrintDevice::Name() const {
  return (printer_ ? printer_->printerName() : QFileInfo(pdfPath_).fileName()).toStdString();
}

PageGeometry QtPrintDevice::Geometry() const {
  const QPageLayout layout = Pages().pageLayout();
  const int resolution = printer_ ? printer_->resolution() : writer_->resolution();
  const QRect paper = layout.fullRectPixels(resolution);
  const QRect printable = layout.paintRectPixels(resolution);
  return {resolution, resolution, paper.width(), paper.height(), printable.width(), printable.height()};
}

TextMetrics QtPrintDevice::FontMetrics(const FontSpec& font) const {
  std::optional<QFont> made;
  ConstructFontFromSpec(made, font, kDefaultPitch);
  const QFontMetrics metrics(*made, &Pages());
  return {metrics.ascent() + metrics.descent(), metrics.ascent(), metrics.descent(), metrics.leading(),
          metrics.averageCharWidth(), metrics.maxWidth()};
}

bool QtPrintDevice::StartDoc(std::string_view name) {
  pagesEnded_ = 0;
  const QString title = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (printer_) {
    printer_->setDocName(title);
  } else {
    writer_->setTitle(title);
    // The file must be open before the context is made, because its painter begins writing to the
    // device at once.
    if (!file_->open(QIODevice::WriteOnly)) return false;
  }
  context_ = std::make_unique<QtDrawContext>(Pages());
  if (context_->Painter().isActive()) return true;
  AbortDoc();
  return false;
}

// The painter's start already opened the first page, so a new one is requested just after a page
// has ended; otherwise the document would begin with a blank page.
bool QtPrintDevice::StartPage() { return context_ && (pagesEnded_ == 0 || context_->NewPage()); }

bool QtPrintDevice::EndPage() {
  if (!context_) return false;
  ++pagesEnded_;
  return true;
}

bool QtPrintDevice::EndDoc() {
  if (!context_) return false;
  // Ending the painter completes the output and reports whether that worked, so it precedes the
  // commit.
  const bool drawn = context_->Painter().end();
  context_.reset();
  if (printer_) return drawn && printer_->printerState() != QPrinter::Error;
  if (drawn) return file_->commit();
  file_->cancelWriting();
  return false;
}

void QtPrintDevice::AbortDoc() {
  if (printer_) printer_->abort();
  // The painter has to end while its device and file still exist, hence before the file is
  // cancelled.
  context_.reset();
  if (file_ && file_->isOpen()) {
    file_->cancelWriting();
    file_->commit();  // a cancelled save file removes its temporary file and leaves the target
  }
}
