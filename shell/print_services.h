#pragma once
// The window layer's side of printing: choosing the printer (the default
// one, or the Print dialog), the Printer Setup dialog, the progress dialog of
// a job and the message pump that stands for the printer's abort procedure.
// Without installed services there is no printer and nothing is shown.

#include <memory>
#include <string_view>

#include "core/message_subjects.h"
#include "shell/print_device.h"

class PrintServices {
 public:
  virtual ~PrintServices() = default;

  // The printer of the next job: the one chosen with the page range, else the
  // default printer, else the Print dialog's choice (in a batch run a PDF
  // beside the document). Null when there is none, or with cancelled set when
  // the dialog was cancelled.
  virtual std::unique_ptr<PrintDevice> ChoosePrinter(std::string_view documentPath, bool& cancelled) = 0;
  // The Print dialog with pages 1..count; false when cancelled. The printer
  // chosen in it is the one the next ChoosePrinter gives.
  virtual bool ChoosePrinterAndRange(int& first, int& last, int count, std::string_view documentPath) = 0;
  // The device pages are measured on: the default printer, else a PDF page;
  // null when the services offer none.
  virtual std::unique_ptr<PrintDevice> MeasuringDevice() = 0;
  // The Printer Setup dialog; false when cancelled.
  virtual bool RunSetupDialog() = 0;

  // The progress dialog of the job over the owner, with its two lines.
  virtual void OpenProgress(WindowHandle owner, std::string_view documentLine, std::string_view printerName) = 0;
  // The open progress dialog's document line names another document.
  virtual void ShowProgressDocument(std::string_view documentLine) = 0;
  virtual void CloseProgress() = 0;
  virtual void EnableOwner(WindowHandle owner, bool enable) = 0;
  // Handles every waiting event, so that Cancel and repaints work.
  virtual void PumpMessages() = 0;
  virtual void SetWaitCursor(bool on) = 0;
  // The window that owns a job started from a command.
  virtual WindowHandle ActiveWindow() = 0;
};

PrintServices* GetPrintServices();
// Returns the services installed before; null leaves no printer.
PrintServices* SetPrintServices(PrintServices* services);
