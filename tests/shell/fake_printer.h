#pragma once
// A printer for tests: a recording drawing context, a log of the document
// and page brackets, and services that hand it out, script the dialogs and
// count the progress dialog's calls.

#include <memory>
#include <string>
#include <vector>

#include "shell/print_device.h"
#include "shell/print_job.h"
#include "shell/print_services.h"
#include "shell/recording_draw_context.h"

class FakePrintDevice : public PrintDevice {
 public:
  FakePrintDevice(PageGeometry page, std::vector<std::string>& log, RecordingDrawContext& pages)
      : page_(page), log_(log), pages_(pages) {}

  bool startFails = false;
  bool pageFails = false;

  std::string Name() const override { return "Fake Printer"; }
  PageGeometry Geometry() const override { return page_; }
  bool IsMonochrome() const override { return false; }
  // Every character is a tenth of an inch wide; the cell is the font's height.
  TextMetrics FontMetrics(const FontSpec& font) const override {
    const int height = font.height < 0 ? -font.height : font.height;
    return {height, height * 4 / 5, height - height * 4 / 5, 0, page_.dpiX / 10, page_.dpiX / 10};
  }
  bool StartDoc(std::string_view name) override {
    log_.push_back("StartDoc " + std::string(name));
    started_ = !startFails;
    return started_;
  }
  DrawContext* Context() override { return started_ ? &pages_ : nullptr; }
  bool StartPage() override {
    log_.push_back("StartPage");
    pages_.TextOut(0, 0, "<page>");
    return true;
  }
  bool EndPage() override {
    log_.push_back("EndPage");
    return !pageFails;
  }
  bool EndDoc() override {
    log_.push_back("EndDoc");
    return true;
  }
  void AbortDoc() override { log_.push_back("AbortDoc"); }

 private:
  PageGeometry page_;
  std::vector<std::string>& log_;
  RecordingDrawContext& pages_;
  bool started_ = false;
};

// A 300-dpi letter page with a quarter inch all round that cannot be printed.
inline constexpr PageGeometry kLetterPage{300, 300, 2550, 3300, 2400, 3150};

class FakePrintServices : public PrintServices {
 public:
  FakePrintServices() : previous_(SetPrintServices(this)) {}
  ~FakePrintServices() override { SetPrintServices(previous_); }

  bool hasPrinter = true;
  bool dialogAccepts = true;
  int chosenFirst = 0;  // 0: all pages
  int chosenLast = 0;
  bool startFails = false;
  bool cancelOnPump = false;  // the user presses Cancel at the next pump
  std::vector<std::string> log;
  // What the jobs drew; every page starts with the text "<page>" at (0, 0).
  RecordingDrawContext pages{kDrawPrinter};
  PageGeometry page = kLetterPage;
  bool ownerEnabled = true;
  bool progressOpen = false;
  int pumps = 0;
  std::string progressLine, progressPrinter;
  // Every document line the progress dialog showed, the first one included.
  std::vector<std::string> progressLines;

  std::unique_ptr<PrintDevice> ChoosePrinter(std::string_view, bool& cancelled) override {
    cancelled = false;
    return Make();
  }
  bool ChoosePrinterAndRange(int& first, int& last, int, std::string_view) override {
    log.push_back("PrintDialog");
    if (!dialogAccepts) return false;
    if (chosenFirst != 0) {
      first = chosenFirst;
      last = chosenLast;
    }
    return true;
  }
  std::unique_ptr<PrintDevice> MeasuringDevice() override { return Make(); }
  bool RunSetupDialog() override {
    log.push_back("SetupDialog");
    return dialogAccepts;
  }
  void OpenProgress(WindowHandle, std::string_view line, std::string_view printer) override {
    progressOpen = true;
    progressLine = std::string(line);
    progressPrinter = std::string(printer);
    progressLines.push_back(progressLine);
  }
  void ShowProgressDocument(std::string_view line) override {
    progressLine = std::string(line);
    progressLines.push_back(progressLine);
  }
  void CloseProgress() override { progressOpen = false; }
  void EnableOwner(WindowHandle, bool enable) override { ownerEnabled = enable; }
  void PumpMessages() override {
    ++pumps;
    if (cancelOnPump) CancelPrintJob();
  }
  void SetWaitCursor(bool) override {}
  WindowHandle ActiveWindow() override { return nullptr; }

 private:
  std::unique_ptr<PrintDevice> Make() {
    if (!hasPrinter) return nullptr;
    auto device = std::make_unique<FakePrintDevice>(page, log, pages);
    device->startFails = startFails;
    return device;
  }
  PrintServices* previous_;
};
