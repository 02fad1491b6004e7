#pragma once
// The one print job of the program: finding the printer, starting and ending
// the document with the progress dialog and its Cancel, Printer Setup, the
// page range, and the notice views get when the printer set-up changed.

#include <memory>
#include <string>
#include <string_view>

#include "core/message_subjects.h"
#include "shell/print_device.h"

// A printer found for a job or for measuring pages.
struct PrinterContext {
  std::unique_ptr<PrintDevice> device;
  explicit operator bool() const { return device != nullptr; }
};

struct PrintJob {
  bool active = false;
  bool cancelled = false;
  bool printingNow = false;  // previews do not repaint meanwhile
  WindowHandle owner = nullptr;
  std::string documentName;
};
const PrintJob& CurrentPrintJob();

// The window that owns a job started from a command; null without one.
WindowHandle ActiveWindowHandle();

// The printer of the last job.
const std::string& LastPrinterName();

// 1 with a printer in the context, 0 when there is none. The document path
// presets the PDF file the Print dialog offers.
int GetPrinterDC(PrinterContext& printer, std::string_view documentPath = {});
// The printer pages are measured on: the default printer, or a PDF page
// standing in for it; empty when there is no printer at all.
PrinterContext MeasuringPrinter();

// Starts the document titled after the window title, with the owner disabled
// and the progress dialog open: 1 when printing may go on, 0 when there is no
// printer (14093, silent in a demo), the document could not start (14092) or
// Cancel was pressed meanwhile; the job is then ended.
int BeginPrintJob(PrinterContext& printer, WindowHandle owner, std::string_view title,
                  std::string_view documentPath = {});
// The progress dialog names the document now printing within the job (each
// window of a sheet in turn).
void ShowPrintingDocument(std::string_view name);
// Ends the document (throws it away after Cancel), enables the owner and
// closes the progress dialog.
// Returns 1 when the document was completed, 0 when it was thrown away or
// could not be written.
int EndPrintJob(PrinterContext& printer);
// Pumps the waiting events; false once the job was cancelled. Printing loops
// call it between pages and bands.
bool PrintAbortProc();
// The progress dialog's Cancel.
void CancelPrintJob();
// Starts and ends one page of the job; false when the page failed (the job
// is then no longer active) or the job was cancelled.
bool StartPrintPage(PrinterContext& printer);
bool EndPrintPage(PrinterContext& printer);

// The Printer Setup dialog; on OK the views hear that the printer changed and
// every window is redrawn.
void RunPrinterSetup();
// The Print dialog over pages 1..count (in a batch run all pages without a
// dialog): 0 when cancelled, else 1 with the range chosen, or 1..count.
int RunPrintRangeDialog(int& first, int& last, int count, std::string_view documentPath = {});
// Every view drops what it measured on the printer; windows are redrawn.
void NotifyPrinterChanged();
