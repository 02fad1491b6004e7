// Recreate Monte Carlo Circuits from the File menu on the offscreen platform:
// the failed runs of a numeric output open as copies of the circuit in new
// windows, taken from the circuit's open window with its unsaved edits, and
// the open window keeps its file and its modified mark.

#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <fstream>

#include "schematic/cir_draw.h"
#include "schematic/qt/recreate_monte_carlo_command.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "shell/window_list.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"

namespace {

// Turns failure reports in a numeric output into circuit windows and checks what opens. Each test
// writes the output text into the temporary folder, hands its path to
// RecreateFailedCircuitsInWindows and then looks at the window list and the collected messages. In
// the first test the circuit is opened and edited beforehand, because the copy has to come from
// the window's text and not from the file.
constexpr char kOneFailure[] =
    "                             Temperature=27 Case= 2\n"
    "PEAK(V(2))>5.1 occurred for the following parameters:\n"
    "model for:R2 \n"
    ".MODEL RMOD RES (R=1.1)\n";

class RecreateMonteCarloTest : public AnalysisEntryFixture {
 protected:
  CCirDraw* OpenCircuit() {
    return dynamic_cast<CCirDraw*>(CreateDocument(kFileTypeCircuit, Example("divider.cir")));
  }
  // The output shares the base name divider with the circuit. The stream is a temporary, closed at
  // the end of its statement, so the file is complete before the path is returned.
  std::string WriteOutput(const char* text) {
    const std::string path = folder.Path("divider.TNO");
    std::ofstream(path) << text;
    return path;
  }
  // Other kinds of window fail the cast and are passed over; the title must equal the full path.
  // Null means no such window.
  static CCirDraw* WindowOf(const std::string& path) {
    for (DocumentView* view : WindowList::Get().Views())
      if (auto* circuit = dynamic_cast<CCirDraw*>(view); circuit && circuit->Document()->Title() == path) return circuit;
    return nullptr;
  }
  QAction* FileMenuItem(int command) {
    for (QAction* popup : Frame().menuBar()->actions()) {
      if (popup->text() != QStringLiteral("&File")) continue;
      // The signal is emitted as if the menu were opening, so the items are up to date; they carry
      // their command in the qvId property.
      Q_EMIT popup->menu()->aboutToShow();
      for (QAction* action : popup->menu()->actions())
        if (action->property("qvId").toInt() == command) return action;
    }
    return nullptr;
  }
};

TEST_F(RecreateMonteCarloTest, AFailedRunOpensACopyOfTheOpenWindowsCircuit) {
  CCirDraw* original = OpenCircuit();
  ASSERT_NE(original, nullptr);
  original->TextArea().SetText("* edited, not saved\n");
  original->MarkChanged();
  const std::string title = original->Document()->Title();

  ASSERT_EQ(RecreateFailedCircuitsInWindows(WriteOutput(kOneFailure)), 0);

  // The name ends in 1 although the output speaks of case 2.
  CCirDraw* copy = WindowOf(folder.Path("divider1.CIR"));
  ASSERT_NE(copy, nullptr) << "the copy's window";
  EXPECT_TRUE(copy->Document()->IsModified());
  const std::string text(copy->TextArea().Text());
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // test.
  EXPECT_EQ(text.rfind("* edited, not saved", 0), 0u) << "made from the window's unsaved state: " << text;
  EXPECT_NE(text.find(";Temperature=27 Case= 2"), std::string::npos) << text;
  EXPECT_NE(text.find(".MODEL RMOD_1 RES (R=1.1)"), std::string::npos) << text;
  EXPECT_EQ(original->Document()->Title(), title);
  EXPECT_TRUE(original->Document()->IsModified()) << "the open circuit keeps its modified mark";
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path("")))
    EXPECT_EQ(entry.path().filename().string().find("T$"), std::string::npos) << "no temporary file is left";
}

TEST_F(RecreateMonteCarloTest, TheFileMenuOffersItAndAFileWithoutFailuresSaysSo) {
  // Looked up before this test opens a circuit, so the item has to be enabled without one.
  QAction* item = FileMenuItem(cmd::kRecreateMonteCarloCircuits);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  OpenCircuit();
  const std::size_t windows = WindowList::Get().Views().size();
  // This output has a case line but no failure block, so no window may be added and a message has
  // to say so.
  ASSERT_EQ(RecreateFailedCircuitsInWindows(WriteOutput("Temperature=27 Case= 1\n")), 0);
  EXPECT_EQ(WindowList::Get().Views().size(), windows);
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_EQ(dialog.Last().code, 13952);
}

}  // namespace
