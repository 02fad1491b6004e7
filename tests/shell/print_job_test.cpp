/*
 * Drives print jobs against fake print services that log the calls they receive. BeginPrintJob
 * opens the document, StartPrintPage and EndPrintPage bracket a page, and EndPrintJob closes the
 * document. The shared state behind CurrentPrintJob, the owner window and the progress window must
 * follow these steps, also when a job fails or is cancelled. Flags in the fake choose what the
 * user or the printer does.
 */
#include "shell/print_job.h"

#include <gtest/gtest.h>

#include "circuit/demo_playing.h"
#include "shell/shell_flags.h"
#include "tests/shell/fake_printer.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/stub_views.h"

namespace {

class PrintJobTest : public ShellFixture {
 protected:
  // The address of the fake stands for the owner window. Taking it before services is constructed
  // is allowed, since nothing is read through it.
  WindowHandle owner = reinterpret_cast<WindowHandle>(&services);
  FakePrintServices services;
};

TEST_F(PrintJobTest, AJobStartsTheDocumentWithTheOwnerDisabledAndEndsIt) {
  PrinterContext printer;
  ASSERT_EQ(BeginPrintJob(printer, owner, "amp.cir"), 1);
  EXPECT_TRUE(CurrentPrintJob().active);
  EXPECT_TRUE(CurrentPrintJob().printingNow);
  EXPECT_FALSE(services.ownerEnabled);
  EXPECT_TRUE(services.progressOpen);
  EXPECT_EQ(services.progressLine, "'amp.cir' on the");
  EXPECT_EQ(services.progressPrinter, "Fake Printer");
  EXPECT_EQ(LastPrinterName(), "Fake Printer");
  ASSERT_NE(printer.device->Context(), nullptr);
  EXPECT_EQ(printer.device->Context()->GetDeviceKind(), kDrawPrinter);
  // Two pages in one document: the log must repeat the page pair but hold StartDoc and EndDoc
  // once.
  for (int page = 0; page < 2; ++page) {
    ASSERT_TRUE(StartPrintPage(printer));
    ASSERT_TRUE(EndPrintPage(printer));
  }
  EXPECT_EQ(EndPrintJob(printer), 1);
  EXPECT_FALSE(CurrentPrintJob().active);
  EXPECT_FALSE(CurrentPrintJob().printingNow);
  EXPECT_TRUE(services.ownerEnabled);
  EXPECT_FALSE(services.progressOpen);
  EXPECT_EQ(services.log, (std::vector<std::string>{"StartDoc amp.cir", "StartPage", "EndPage", "StartPage",
                                                    "EndPage", "EndDoc"}));
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(PrintJobTest, CancelAbortsTheDocumentAfterTheCurrentPage) {
  PrinterContext printer;
  ASSERT_EQ(BeginPrintJob(printer, owner, "rc.cir"), 1);
  ASSERT_TRUE(StartPrintPage(printer));
  // Set only after the page has begun, so EndPrintPage is the call that notices the cancel: it
  // still ends the page, then aborts the document. Afterwards StartPrintPage refuses without
  // logging anything, and EndPrintJob returns 0 and adds no EndDoc.
  services.cancelOnPump = true;
  EXPECT_FALSE(EndPrintPage(printer));
  EXPECT_TRUE(services.ownerEnabled);
  EXPECT_FALSE(services.progressOpen);
  EXPECT_FALSE(StartPrintPage(printer));
  EXPECT_EQ(EndPrintJob(printer), 0);
  EXPECT_EQ(services.log, (std::vector<std::string>{"StartDoc rc.cir", "StartPage", "EndPage", "AbortDoc"}));
}

TEST_F(PrintJobTest, FailuresAreReportedOnceAndEndTheJob) {
  struct Case {
    const char* name;
    bool hasPrinter;
    bool startFails;
    bool demo;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"no printer", false, false, false, {14093}},
      {"no printer in a demo", false, false, true, {}},
      {"document refused", true, true, false, {14092}},
  };
  for (const Case& c : cases) {
    // BeginPrintJob takes no services argument, yet the flags of this fake decide its result, so
    // constructing it must put it in use.
    FakePrintServices local;
    local.hasPrinter = c.hasPrinter;
    local.startFails = c.startFails;
    DemoPlaying = c.demo;
    // The dialog collects messages over all cases; only those from this mark on belong to the
    // current one.
    const std::size_t before = dialog.Messages().size();
    PrinterContext printer;
    EXPECT_EQ(BeginPrintJob(printer, owner, "amp.cir"), 0) << c.name;
    DemoPlaying = false;
    std::vector<int> codes;
    for (std::size_t i = before; i < dialog.Messages().size(); ++i) codes.push_back(dialog.Messages()[i].code);
    EXPECT_EQ(codes, c.codes) << c.name;
    EXPECT_FALSE(CurrentPrintJob().active) << c.name;
    EXPECT_TRUE(local.ownerEnabled) << c.name;
    EXPECT_FALSE(local.progressOpen) << c.name;
    EXPECT_EQ(std::count(local.log.begin(), local.log.end(), "EndDoc"), 0) << c.name;
  }
}

TEST_F(PrintJobTest, ThePrintRangeIsTheChosenPagesOrAll) {
  struct Case {
    const char* name;
    bool accepts;
    int chosenFirst, chosenLast;
    int batch;
    int result, first, last;
    bool dialogShown;
  };
  // Choosing 0 and 0 gives pages 1 to 7, where 7 is the page count passed in. The batch run
  // succeeds although the fake would refuse, because the dialog is skipped. The page numbers of
  // the cancelled row are not compared.
  const Case cases[] = {
      {"all pages", true, 0, 0, 0, 1, 1, 7, true},
      {"a range", true, 2, 4, 0, 1, 2, 4, true},
      {"from 0 or less becomes 1", true, -1, 3, 0, 1, 1, 3, true},
      {"cancelled", false, 0, 0, 0, 0, 1, 7, true},
      {"batch run", false, 0, 0, 1, 1, 1, 7, false},
  };
  for (const Case& c : cases) {
    services.log.clear();
    services.dialogAccepts = c.accepts;
    services.chosenFirst = c.chosenFirst;
    services.chosenLast = c.chosenLast;
    BatchMode = c.batch;
    int first = 0, last = 0;
    EXPECT_EQ(RunPrintRangeDialog(first, last, 7), c.result) << c.name;
    BatchMode = 0;
    if (c.result) {
      EXPECT_EQ(first, c.first) << c.name;
      EXPECT_EQ(last, c.last) << c.name;
    }
    EXPECT_EQ(!services.log.empty(), c.dialogShown) << c.name;
  }
}

TEST_F(PrintJobTest, PrinterSetupTellsTheViewsOnceOnOkOnly) {
  StubView view(kCircuitView, "amp.cir");
  // Events add up in one string, so cancelling first and accepting second shows that a cancel
  // tells the view nothing and an OK tells it once.
  services.dialogAccepts = false;
  RunPrinterSetup();
  EXPECT_EQ(view.events, "");
  services.dialogAccepts = true;
  RunPrinterSetup();
  EXPECT_EQ(view.events, "printer invalidate ");
  view.CloseFrame();
}

}  // namespace
