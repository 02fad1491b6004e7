// Command 1022 prints the active window's picture on one page.
#include <QPrinter>

#include "shell/command_router.h"
#include "tests/platform/poppler.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

using WindowPictureTest = MainWindowFixture;

TEST_F(WindowPictureTest, TheActiveWindowPrintsOnOnePage) {
  Start(Example("divider.cir"));
  Frame().show();
  Frame().activateWindow();
  QApplication::setActiveWindow(&Frame());
  const std::string pdf = folder.Path("window.pdf");
  int dialogs = 0;
  // Naming an output file sends the page to a PDF whose pages can be counted; returning true
  // stands for OK.
  app->PrintServices().printDialog = [&](QPrinter& printer, int) {
    ++dialogs;
    printer.setOutputFileName(QString::fromStdString(pdf));
    return true;
  };
  // The command prints the active window, hence the activation above.
  Commands().Dispatch(1022, CommandSource::kKey);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(PdfPageCount(pdf), 1);
  EXPECT_TRUE(dialog.Messages().empty());
  // Cancelling the Print dialog prints nothing and says nothing.
  std::filesystem::remove(pdf);
  // Returning false stands for Cancel. The first print's file is already removed, so finding one
  // afterwards would mean that this command had printed.
  app->PrintServices().printDialog = [](QPrinter&, int) { return false; };
  Commands().Dispatch(1022, CommandSource::kKey);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_TRUE(dialog.Messages().empty());
}

}  // namespace
