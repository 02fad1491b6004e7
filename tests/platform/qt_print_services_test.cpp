/*
 * Runs whole print jobs through QtPrintServices with the print and setup dialogs replaced by
 * functions, and inspects the PDFs written to a temporary folder. A job goes from BeginPrintJob
 * through StartPrintPage, drawing and EndPrintPage for each page to EndPrintJob, which gives 1 for
 * a finished job and 0 for a cancelled or failed one. The fixture also captures messages and
 * points the preferences at the temporary folder.
 */
#include "platform/qt_print_services.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QPrinter>
#include <QWidget>
#include <filesystem>

#include <unistd.h>

#include "platform/control_id.h"
#include "platform/print_progress_dialog.h"
#include "platform/window_handle.h"
#include "shell/draw_context.h"
#include "shell/print_geometry.h"
#include "shell/print_job.h"
#include "shell/printer_settings.h"
#include "shell/preferences_file.h"
#include "shell/shell_flags.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "tests/platform/poppler.h"
#include "tests/core/temp_folder.h"

namespace {

class PrintServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The setter hands back the dialog it replaces, and TearDown installs that one again, because
    // the setting outlives the fixture.
    previousDialog = SetMessageDialog(&dialog);
    ResetPreferences(false);
    PreferencesPath() = folder.File("qvrl.dat");
    services.provider = PrinterProvider::kPdfOnly;
    // Stands in for the user. It captures the fixture, so a test can still change target or accept
    // after SetUp, and dialogs counts how often it was asked.
    services.printDialog = [this](QPrinter& printer, int) {
      ++dialogs;
      if (!target.empty()) printer.setOutputFileName(QString::fromStdString(target));
      return accept;
    };
  }

  // Prints the pages, each with its number, pressing Cancel on the given
  // page (0: never); the job's result.
  int PrintPages(int pages, int cancelOn) {
    PrinterContext printer;
    // The job did not start, so there is nothing to end; the caller sees the same 0 as for a
    // cancelled job.
    if (BeginPrintJob(printer, HandleOf(&owner), "rc.cir", folder.File("rc.cir")) != 1) return 0;
    for (int page = 1; page <= pages; ++page) {
      if (!StartPrintPage(printer)) break;
      printer.device->Context()->TextOut(100, 100, "page " + std::to_string(page));
      // Presses the progress window's button between the start and the end of a page, so the job
      // is cancelled with a page half done.
      if (page == cancelOn) services.Progress()->findChild<QPushButton*>()->click();
      if (!EndPrintPage(printer)) break;
    }
    // Reached after a break too, so a job that began is ended however its pages went.
    return EndPrintJob(printer);
  }

  void TearDown() override {
    SetMessageDialog(previousDialog);
    PreferencesPath().clear();
  }

  TempFolder folder;
  CapturingMessageDialog dialog;
  MessageDialog* previousDialog = nullptr;
  QtPrintServices services;
  QWidget owner;
  std::string target;
  bool accept = true;
  int dialogs = 0;
};

TEST_F(PrintServicesTest, ThePdfPageStandsInForAPrinter) {
  PrinterContext measuring = MeasuringPrinter();
  ASSERT_TRUE(measuring);
  const PageGeometry page = measuring.device->Geometry();
  // At 300 dots an inch, 11 x 8.5 inches are 3300 x 2550 dots. The printable area is 150 dots,
  // half an inch, smaller in each direction.
  EXPECT_EQ(page.dpiX, 300);
  EXPECT_EQ(page.physicalWidth, 3300);  // letter, landscape
  EXPECT_EQ(page.physicalHeight, 2550);
  EXPECT_EQ(page.printableWidth, 3150);
  EXPECT_EQ(page.printableHeight, 2400);
  services.provider = PrinterProvider::kNone;
  EXPECT_FALSE(MeasuringPrinter());
}

TEST_F(PrintServicesTest, AJobShowsItsProgressAndWritesEveryPage) {
  PrinterContext printer;
  ASSERT_EQ(BeginPrintJob(printer, HandleOf(&owner), "rc.cir", folder.File("rc.cir")), 1);
  CPrintProgressDlg* progress = services.Progress();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->windowTitle(), QStringLiteral("Printing"));
  EXPECT_EQ(progress->ItemText(CPrintProgressDlg::kDocumentLineId), QStringLiteral("'rc.cir' on the"));
  // The file proposed for the PDF takes the document's name with the extension changed, rc.cir to
  // rc.pdf.
  EXPECT_EQ(progress->ItemText(CPrintProgressDlg::kPrinterNameId), QStringLiteral("rc.pdf"));
  // The owner is blocked while the job runs, but the progress window has to stay enabled, or
  // nobody could press Cancel.
  EXPECT_FALSE(owner.isEnabled());
  EXPECT_TRUE(progress->isEnabled());
  EXPECT_EQ(dialogs, 1);
  // Changes the name shown in the middle of the job, without starting another one.
  ShowPrintingDocument("Transient Analysis");
  EXPECT_EQ(progress->ItemText(CPrintProgressDlg::kDocumentLineId), QStringLiteral("'Transient Analysis' on the"));
  for (int page = 1; page <= 3; ++page) {
    ASSERT_TRUE(StartPrintPage(printer));
    printer.device->Context()->TextOut(100, 100, "page " + std::to_string(page));
    ASSERT_TRUE(EndPrintPage(printer));
  }
  EXPECT_EQ(EndPrintJob(printer), 1);
  EXPECT_TRUE(owner.isEnabled());
  EXPECT_EQ(services.Progress(), nullptr);
  EXPECT_EQ(PdfPageCount(folder.File("rc.pdf")), 3);
  EXPECT_NE(PdfText(folder.File("rc.pdf"), 3).find("page 3"), std::string::npos);
}

TEST_F(PrintServicesTest, CancelKeepsAnEarlierPdfWhole) {
  folder.Write("rc.pdf", "earlier");
  EXPECT_EQ(PrintPages(5, 2), 0);
  // The old content must survive although one page had already been printed, and the count of one
  // entry shows that no partial file stays beside it.
  EXPECT_EQ(TempFolder::Read(folder.File("rc.pdf")), "earlier");
  EXPECT_EQ(folder.EntryCount(), 1u);
  EXPECT_TRUE(owner.isEnabled());
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(PrintServicesTest, CancellingThePrintDialogPrintsNothingQuietly) {
  accept = false;
  EXPECT_EQ(PrintPages(2, 0), 0);
  // Declining the dialog is the user's own choice, so it leaves neither a file nor a message.
  EXPECT_FALSE(std::filesystem::exists(folder.File("rc.pdf")));
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(PrintServicesTest, AReadOnlyFolderGivesOneMessageAndNoFile) {
  std::filesystem::create_directory(folder.File("locked"));
  target = folder.File("locked/rc.pdf");
  // Read and execute rights without write let the folder be entered, but no file be created in it.
  std::filesystem::permissions(folder.File("locked"), std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec);
  // The superuser writes into any folder of a disk, not into /proc.
  if (access(folder.File("locked").c_str(), W_OK) == 0) target = "/proc/rc.pdf";
  EXPECT_EQ(PrintPages(2, 0), 0);
  // Gives the rights back before the checks, because a failing ASSERT leaves the function at once
  // and would skip this.
  std::filesystem::permissions(folder.File("locked"), std::filesystem::perms::owner_all);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Last().code, 14092);
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(owner.isEnabled());
}

TEST_F(PrintServicesTest, ABatchRunPrintsBesideTheDocumentWithoutADialog) {
  BatchMode = 1;
  const int result = PrintPages(1, 0);
  // The flag is global, so it is cleared before the checks, and later tests get their dialogs
  // again.
  BatchMode = 0;
  EXPECT_EQ(result, 1);
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(PdfPageCount(folder.File("rc.pdf")), 1);
}

TEST_F(PrintServicesTest, ThePrintRangeChoosesTheJobsPrinter) {
  services.printDialog = [this](QPrinter& printer, int pageCount) {
    ++dialogs;
    EXPECT_EQ(pageCount, 4);
    EXPECT_EQ(printer.outputFileName().toStdString(), folder.File("rc.pdf"));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    return true;
  };
  int first = 0, last = 0;
  ASSERT_EQ(RunPrintRangeDialog(first, last, 4, folder.File("rc.cir")), 1);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 3);
  // The job takes over the printer chosen with the range, so the count of dialogs stays at one.
  EXPECT_EQ(PrintPages(2, 0), 1);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(PdfPageCount(folder.File("rc.pdf")), 2);
}

TEST_F(PrintServicesTest, PortraitFromPrinterSetupIsKeptInThePrinterSection) {
  services.setupDialog = [](QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Portrait);
    return true;
  };
  RunPrinterSetup();
  EXPECT_EQ(PrinterSettings().orientation, kPortrait);
  // Portrait swaps the sides of the page: the width falls from 3300 to 2550 dots.
  EXPECT_EQ(MeasuringPrinter().device->Geometry().physicalWidth, 2550);
  ASSERT_EQ(SavePreferences(), 0);
  const std::string saved = TempFolder::Read(folder.File("qvrl.dat"));
  const std::size_t section = saved.find("[Printer]");
  ASSERT_NE(section, std::string::npos);
  // The search starts at the section's heading, so the same key in an earlier section would not
  // count.
  EXPECT_NE(saved.find("Orientation=1", section), std::string::npos);
}

}  // namespace
