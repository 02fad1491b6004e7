/*
 * Turns the user's printing choices into print devices. A preset QPrinter passes through a dialog
 * where one is needed, ReadBack stores what the dialog changed, and DeviceOf makes the device.
 * ChoosePrinterAndRange leaves its device in chosen_, and the next ChoosePrinter hands that one
 * out without asking again. The rest serves a running job: one progress dialog, the enabling of
 * the owner window, the event pump and the wait cursor.
 */
#include "platform/qt_print_services.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/file_names.h"
#include "platform/print_progress_dialog.h"
#include "platform/qt_print_device.h"
#include "platform/window_handle.h"
#include "shell/print_job.h"
#include "shell/printer_settings.h"
#include "shell/shell_flags.h"

namespace {

constexpr int kPdfResolution = 300;
constexpr double kPdfMargin = 0.25;  // inch

QPageLayout::Orientation SettingsOrientation() {
  return PrinterSettings().orientation == kPortrait ? QPageLayout::Portrait : QPageLayout::Landscape;
}

// A document without a path prints to the name "print" with the extension pdf.
QString PdfPathOf(std::string_view documentPath) {
  std::string path(documentPath.empty() ? std::string_view("print") : documentPath);
  ReplaceExtension(path, "pdf");
  return QString::fromStdString(path);
}

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool RunPrintDialog(QPrinter& printer, int pageCount) {
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  // A count of 0 means that the number of pages is not known, so the dialog then offers no page
  // range.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, pageCount > 0);
  if (pageCount > 0) dialog.setMinMax(1, pageCount);
  return dialog.exec() == QDialog::Accepted;
}

bool RunPageSetupDialog(QPrinter& printer) {
  QPageSetupDialog dialog(&printer, QApplication::activeWindow());
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// previous_ is the last member declared and so the last one initialised: the object is installed
// only after its other members are ready.
QtPrintServices::QtPrintServices()
    : printDialog(RunPrintDialog), setupDialog(RunPageSetupDialog),
      pdfLayout_(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                 QMarginsF(kPdfMargin, kPdfMargin, kPdfMargin, kPdfMargin), QPageLayout::Inch),
      previous_(SetPrintServices(this)) {}

QtPrintServices::~QtPrintServices() {
  // The dialog and the cursor override would otherwise outlast the object that keeps track of
  // them.
  CloseProgress();
  SetWaitCursor(false);
  SetPrintServices(previous_);
}

bool QtPrintServices::HasSystemPrinter() const {
  return provider == PrinterProvider::kSystem && !QPrinterInfo::defaultPrinter().isNull();
}

std::unique_ptr<QPrinter> QtPrintServices::PresetPrinter(std::string_view documentPath) const {
  std::unique_ptr<QPrinter> printer;
  if (HasSystemPrinter()) {
    printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  } else {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageLayout(pdfLayout_);
    printer->setOutputFileName(PdfPathOf(documentPath));
  }
  // This has to follow setPageLayout, because pdfLayout_ brings its own orientation, which would
  // overwrite the one from the settings.
  printer->setPageOrientation(SettingsOrientation());
  return printer;
}

std::unique_ptr<PrintDevice> QtPrintServices::PdfDevice(const QString& path) const {
  QPageLayout layout = pdfLayout_;
  layout.setOrientation(SettingsOrientation());
  return std::make_unique<QtPrintDevice>(path, layout, kPdfResolution, false);
}

// A printer set to a file format other than PDF, or to a real printer, moves into the device. For
// PDF only the file name, the page layout and the grey setting are carried over, and the QPrinter
// ends with this call.
std::unique_ptr<PrintDevice> QtPrintServices::DeviceOf(std::unique_ptr<QPrinter> printer) const {
  if (printer->outputFormat() != QPrinter::PdfFormat) return std::make_unique<QtPrintDevice>(std::move(printer));
  return std::make_unique<QtPrintDevice>(printer->outputFileName(), printer->pageLayout(), kPdfResolution,
                                         printer->colorMode() == QPrinter::GrayScale);
}

bool QtPrintServices::ReadBack(const QPrinter& printer) {
  const int orientation = printer.pageLayout().orientation() == QPageLayout::Portrait ? kPortrait : kLandscape;
  // Only PDF output updates the kept layout, so the page of a real printer picked in the dialog
  // does not replace it.
  if (printer.outputFormat() == QPrinter::PdfFormat) pdfLayout_ = printer.pageLayout();
  // The comparison comes before the assignment, which would make it false every time. With
  // portrait stored and landscape chosen, the settings become landscape and the result is true.
  const bool changed = orientation != PrinterSettings().orientation;
  PrinterSettings().orientation = orientation;
  return changed;
}

// A null result has two meanings, told apart by cancelled: true when the user closed the dialog
// without OK, false when there is no device to print on.
std::unique_ptr<PrintDevice> QtPrintServices::ChoosePrinter(std::string_view documentPath, bool& cancelled) {
  cancelled = false;
  // Moving empties chosen_, so one range choice serves one job and the next call starts afresh.
  if (chosen_) return std::move(chosen_);
  if (provider == PrinterProvider::kNone) return nullptr;
  if (HasSystemPrinter()) return DeviceOf(PresetPrinter(documentPath));
  // Batch mode opens no dialog, so the file name must come from the document; without a path there
  // is no device.
  if (BatchMode != 0) return documentPath.empty() ? nullptr : PdfDevice(PdfPathOf(documentPath));
  std::unique_ptr<QPrinter> printer = PresetPrinter(documentPath);
  cancelled = !printDialog(*printer, 0);
  if (cancelled) return nullptr;
  if (ReadBack(*printer)) NotifyPrinterChanged();
  return DeviceOf(std::move(printer));
}

// Returns false only when the user cancels. With no provider it returns true and leaves the range
// alone.
bool QtPrintServices::ChoosePrinterAndRange(int& first, int& last, int count, std::string_view documentPath) {
  // Drops a device that no job collected, so that cancelling now cannot leave an older choice for
  // ChoosePrinter.
  chosen_.reset();
  if (provider == PrinterProvider::kNone) return true;
  std::unique_ptr<QPrinter> printer = PresetPrinter(documentPath);
  printer->setFromTo(1, count);
  if (!printDialog(*printer, count)) return false;
  if (ReadBack(*printer)) NotifyPrinterChanged();
  // For any choice but a page range, first and last keep the caller's values. Of 12 pages, a typed
  // range of 3 to 5 sets them to 3 and 5.
  if (printer->printRange() == QPrinter::PageRange) {
    first = printer->fromPage();
    last = printer->toPage();
  }
  chosen_ = DeviceOf(std::move(printer));
  return true;
}

std::unique_ptr<PrintDevice> QtPrintServices::MeasuringDevice() {
  if (provider == PrinterProvider::kNone) return nullptr;
  if (HasSystemPrinter()) return DeviceOf(PresetPrinter({}));
  return PdfDevice(QString());
}

// True means OK was pressed, whether or not the orientation changed.
bool QtPrintServices::RunSetupDialog() {
  if (provider == PrinterProvider::kNone) return false;
  std::unique_ptr<QPrinter> printer = PresetPrinter({});
  if (!setupDialog(*printer)) return false;
  ReadBack(*printer);
  return true;
}

void QtPrintServices::OpenProgress(WindowHandle owner, std::string_view documentLine, std::string_view printerName) {
  CloseProgress();
  progress_ = new CPrintProgressDlg(Utf8(documentLine), Utf8(printerName), WidgetOf(owner));
  progress_->show();
}

void QtPrintServices::ShowProgressDocument(std::string_view documentLine) {
  if (progress_) progress_->SetItemText(CPrintProgressDlg::kDocumentLineId, Utf8(documentLine));
}

void QtPrintServices::CloseProgress() {
  // progress_ is a QPointer and turns null by itself when the dialog is deleted, hence the test
  // before each use.
  if (progress_) progress_->DestroyModeless();
  progress_ = nullptr;
}

void QtPrintServices::EnableOwner(WindowHandle owner, bool enable) {
  QWidget* window = WidgetOf(owner);
  if (!window) return;
  window->setEnabled(enable);
  // Disabling a window disables its dialogs too; the progress dialog stays
  // usable.
  if (progress_) progress_->setEnabled(true);
}

// AllEvents includes user input, so handlers can run and change state inside this call.
void QtPrintServices::PumpMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtPrintServices::SetWaitCursor(bool on) {
  // Qt stacks override cursors, so repeated calls with the same value are dropped to keep one push
  // matched by one pop.
  if (on == waiting_) return;
  waiting_ = on;
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

WindowHandle QtPrintServices::ActiveWindow() { return HandleOf(QApplication::activeWindow()); }
