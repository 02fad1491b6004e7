#include "shell/print_job.h"

#include <utility>

#include "circuit/demo_playing.h"
#include "core/message_reporter.h"
#include "shell/document_view.h"
#include "shell/print_services.h"
#include "shell/shell_flags.h"
#include "shell/window_list.h"

namespace {

enum PrintMessage : int {
  kUnableToStart = 14092,
  kNoPrinter = 14093,
};

constexpr std::size_t kMaxDocumentName = 260;

PrintJob job;
std::string lastPrinterName;
PrintServices* services = nullptr;

void ReportNoPrinter(WindowHandle owner) {
  if (!DemoPlaying) ReportMessage("DE", owner, kNoPrinter);
}

// The progress dialog's line of the document: "'amp.cir' on the", followed by
// the printer's line.
std::string DocumentLine(std::string_view name) { return "'" + std::string(name) + "' on the"; }

// The owner comes back and the progress dialog goes.
void ReleaseOwner() {
  if (!services) return;
  services->EnableOwner(job.owner, true);
  services->CloseProgress();
}

}  // namespace

PrintServices* GetPrintServices() { return services; }
PrintServices* SetPrintServices(PrintServices* installed) { return std::exchange(services, installed); }

const PrintJob& CurrentPrintJob() { return job; }
WindowHandle ActiveWindowHandle() { return services ? services->ActiveWindow() : nullptr; }
const std::string& LastPrinterName() { return lastPrinterName; }

namespace {

// As GetPrinterDC; cancelled tells a cancelled Print dialog from no printer.
int ChoosePrinter(PrinterContext& printer, std::string_view documentPath, bool& cancelled) {
  cancelled = false;
  printer.device = services ? services->ChoosePrinter(documentPath, cancelled) : nullptr;
  if (!printer) return 0;
  lastPrinterName = printer.device->Name();
  return 1;
}

}  // namespace

int GetPrinterDC(PrinterContext& printer, std::string_view documentPath) {
  bool cancelled = false;
  return ChoosePrinter(printer, documentPath, cancelled);
}

PrinterContext MeasuringPrinter() { return PrinterContext{services ? services->MeasuringDevice() : nullptr}; }

int BeginPrintJob(PrinterContext& printer, WindowHandle owner, std::string_view title, std::string_view documentPath) {
  job = PrintJob{};
  job.owner = owner;
  job.documentName = std::string(title.substr(0, kMaxDocumentName));
  if (services) services->SetWaitCursor(true);
  bool cancelled = false;
  if (!printer && !ChoosePrinter(printer, documentPath, cancelled)) {
    if (services) services->SetWaitCursor(false);
    if (!cancelled) ReportNoPrinter(owner);
    return 0;
  }
  job.active = true;
  services->OpenProgress(owner, DocumentLine(job.documentName), printer.device->Name());
  services->EnableOwner(owner, false);
  if (!printer.device->StartDoc(job.documentName)) {
    ReportMessage("DE", owner, kUnableToStart);
    job.active = false;  // nothing was started, so nothing is to be thrown away
    EndPrintJob(printer);
    return 0;
  }
  job.printingNow = true;
  PrintAbortProc();
  if (!job.cancelled) return 1;
  EndPrintJob(printer);
  return 0;
}

void ShowPrintingDocument(std::string_view name) {
  if (services && job.active) services->ShowProgressDocument(DocumentLine(name.substr(0, kMaxDocumentName)));
}

int EndPrintJob(PrinterContext& printer) {
  int completed = 0;
  if (job.active && printer) {
    if (job.cancelled)
      printer.device->AbortDoc();
    else
      completed = printer.device->EndDoc() ? 1 : 0;
  }
  job.active = false;
  job.printingNow = false;
  if (!job.cancelled) ReleaseOwner();
  if (services) services->SetWaitCursor(false);
  return completed;
}

bool PrintAbortProc() {
  if (services && !job.cancelled) services->PumpMessages();
  return !job.cancelled;
}

void CancelPrintJob() {
  if (job.cancelled) return;
  job.cancelled = true;
  ReleaseOwner();
}

bool StartPrintPage(PrinterContext& printer) {
  if (!job.active || job.cancelled || !printer) return false;
  if (printer.device->StartPage()) return true;
  job.active = false;
  return false;
}

bool EndPrintPage(PrinterContext& printer) {
  if (!job.active || !printer) return false;
  if (!printer.device->EndPage()) {
    job.active = false;
    return false;
  }
  return PrintAbortProc();
}

void RunPrinterSetup() {
  if (services && services->RunSetupDialog()) NotifyPrinterChanged();
}

int RunPrintRangeDialog(int& first, int& last, int count, std::string_view documentPath) {
  first = 1;
  last = count;
  if (BatchMode != 0 || !services) return 1;
  if (!services->ChoosePrinterAndRange(first, last, count, documentPath)) return 0;
  if (first <= 0) first = 1;
  return 1;
}

void NotifyPrinterChanged() {
  for (DocumentView* view : WindowList::Get().Views()) view->PrinterChanged();
  ForEachWindow(nullptr, kWalkInvalidate);
}
