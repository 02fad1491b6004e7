#pragma once
// Printing on Qt: the default system printer when there is one, else the
// Print dialog, which always offers a PDF file preset to the document's path
// with the extension PDF; a PDF page stands in for the printer wherever pages
// are measured. The orientation of the settings is pushed into every printer
// before a dialog and read back after it. The page geometry chosen in Printer
// Setup holds for the PDF devices that follow.
//
// Tests choose the provider: the system's printers, PDF only (the system's
// printers are not looked at), or none; and they replace the dialogs'
// runners.

#include <QPageLayout>
#include <QPointer>
#include <functional>
#include <memory>

#include "platform/print_progress_dialog.h"
#include "shell/print_services.h"

class QPrinter;

enum class PrinterProvider { kSystem, kPdfOnly, kNone };

class QtPrintServices : public PrintServices {
 public:
  // Installs itself for the print job, and the one before again at the end.
  QtPrintServices();
  ~QtPrintServices() override;
  QtPrintServices(const QtPrintServices&) = delete;
  QtPrintServices& operator=(const QtPrintServices&) = delete;

  // The Print dialog over the printer, with pages 1..pageCount to choose from
  // when pageCount is above 0; true on OK.
  std::function<bool(QPrinter&, int pageCount)> printDialog;
  // The Printer Setup dialog over the printer; true on OK.
  std::function<bool(QPrinter&)> setupDialog;
  PrinterProvider provider = PrinterProvider::kSystem;

  std::unique_ptr<PrintDevice> ChoosePrinter(std::string_view documentPath, bool& cancelled) override;
  bool ChoosePrinterAndRange(int& first, int& last, int count, std::string_view documentPath) override;
  std::unique_ptr<PrintDevice> MeasuringDevice() override;
  bool RunSetupDialog() override;

  void OpenProgress(WindowHandle owner, std::string_view documentLine, std::string_view printerName) override;
  void ShowProgressDocument(std::string_view documentLine) override;
  void CloseProgress() override;
  void EnableOwner(WindowHandle owner, bool enable) override;
  void PumpMessages() override;
  void SetWaitCursor(bool on) override;
  WindowHandle ActiveWindow() override;

  // The progress dialog of the running job; null when none is open.
  CPrintProgressDlg* Progress() const { return progress_; }

 private:
  bool HasSystemPrinter() const;
  // A printer preset with the orientation: the default system printer, or
  // PDF output to the document's PDF path.
  std::unique_ptr<QPrinter> PresetPrinter(std::string_view documentPath) const;
  std::unique_ptr<PrintDevice> DeviceOf(std::unique_ptr<QPrinter> printer) const;
  std::unique_ptr<PrintDevice> PdfDevice(const QString& path) const;
  // Takes the orientation (and for PDF output the page) back from the
  // printer; true when the orientation changed.
  bool ReadBack(const QPrinter& printer);

  QPageLayout pdfLayout_;
  std::unique_ptr<PrintDevice> chosen_;
  QPointer<CPrintProgressDlg> progress_;
  bool waiting_ = false;
  PrintServices* previous_ = nullptr;
};
