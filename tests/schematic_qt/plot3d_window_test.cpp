// The 3D plot window on the offscreen platform: added after the stepped RC
// step's run, cancelled, listed, toggled and closed; its sheet's pages, its
// Font and Minor Log Grids commands, and a text circuit's windows kept for
// its next analysis.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "analysis/analysis_view.h"
#include "circuit/circuit_document.h"
#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "platform/property_sheet.h"
#include "platform/status_bar.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/plot3d_window.h"
#include "shell/command_ids.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"

namespace {

constexpr int kTransient = 17600;
constexpr int kRun = 16067;
constexpr int kApplyButton = 0x3021;

// The tests start with RunSteppedStep or a text circuit, because Records dereferences the current
// analysis window and needs one open. Sheets run modally, so Add and WithSheet arm a timer before
// dispatching the command and do their work from its ticks.
class Plot3dWindowTest : public AnalysisEntryFixture {
 protected:
  // The stepped RC step after its transient run.
  bool RunSteppedStep() {
    if (CreateDocument(kFileTypeCircuit, Example("rc_stepped_3d.cir")) == nullptr) return false;
    QApplication::processEvents();
    // A dispatched command alone does not prove that the analysis opened, so the window is checked
    // too before the run is sent to it.
    if (!Commands().Dispatch(kTransient) || CurrentAnalysisWindow() == nullptr) return false;
    const bool ran = Commands().Dispatch(kRun);
    QApplication::processEvents();
    return ran;
  }
  // Add 3D Window with its sheet ended by OK or Cancel.
  static void Add(bool ok) {
    // Dispatch does not return while the sheet is up, so the sheet has to be ended from inside its
    // own event loop. The timer must therefore be running before the command goes out.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&poll, ok] {
      auto* sheet = dynamic_cast<CDialog2*>(CurrentDialog);
      if (sheet == nullptr) return;
      poll.stop();
      if (ok) sheet->accept();
      else sheet->reject();
    });
    poll.start();
    Commands().Dispatch(cmd::kAdd3D);
    QApplication::processEvents();
    // processEvents can leave deleteLater objects waiting when no event loop is running, so they
    // are flushed here. Otherwise a cancelled window could still be listed when the caller counts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // F10 on the window, then act on its sheet while it runs.
  static void WithSheet(const std::function<void(CPropertySheet2&)>& act) {
    bool reached = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* sheet = dynamic_cast<CPropertySheet2*>(CurrentDialog);
      // The timer keeps ticking after the sheet is found; the flag, set before the call, limits
      // act to a single run.
      if (sheet == nullptr || reached) return;
      reached = true;
      act(*sheet);
      // A failed ASSERT inside act returns from act alone and leaves the sheet open. Rejecting it
      // here lets Dispatch return instead of hanging the test; an act that closed the sheet itself
      // skips this.
      if (sheet->isVisible()) sheet->reject();
    });
    poll.start();
    Commands().Dispatch(cmd::kProperties);
    // Without this check a sheet that never opened would pass silently, as the expectations inside
    // act would not have run.
    EXPECT_TRUE(reached) << "no sheet opened";
  }
  static std::vector<Graph3DWindow>& Records() {
    // This is the circuit's live list, not a copy, so calling it again after a command shows what
    // that command did.
    return CurrentAnalysisWindow()->Circuit()->performanceWindows.graph3d[0];
  }
  // Pixels of the window's buffer that are red to yellow and cyan to blue.
  static std::pair<int, int> Colours(const Plot3dWindow& window) {
    const QImage& image = window.Widget()->Buffer();
    int red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        // Green is left free, so (255,128,0) counts as red and (0,128,255) as blue. White and
        // black match neither test, which keeps a plain background or text out of both counts.
        if (qRed(p) == 255 && qBlue(p) == 0) ++red;
        if (qRed(p) == 0 && qBlue(p) == 255) ++blue;
      }
    return {red, blue};
  }
};

TEST_F(Plot3dWindowTest, AddShowsTheSurfaceCancelLeavesNothingAndTheListToggles) {
  EXPECT_FALSE(Commands().IsEnabled(cmd::kAdd3D)) << "no analysis";
  ASSERT_TRUE(RunSteppedStep());
  ASSERT_TRUE(Commands().IsEnabled(cmd::kAdd3D));
  Add(false);
  EXPECT_TRUE(Plot3dWindows(0).empty());
  EXPECT_TRUE(Records().empty());
  Add(true);
  ASSERT_EQ(Plot3dWindows(0).size(), 1u);
  Plot3dWindow& window = *Plot3dWindows(0).front();
  EXPECT_EQ(window.Title(), "Graph3D:V(2) vs T vs R1");
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].expressionText, "V(2)");
  // The size is fixed and the repaint forced, so the buffer read next holds a surface big enough
  // for the thresholds of 100 pixels.
  window.Widget()->resize(600, 500);
  window.Widget()->Repaint();
  const auto [red, blue] = Colours(window);
  EXPECT_GE(red, 100);
  EXPECT_GE(blue, 100);

  ASSERT_TRUE(Commands().Dispatch(cmd::kCursorMode));
  EXPECT_TRUE(window.CursorMode());
  EXPECT_EQ(window.View().cursors[1].column, window.View().patchesX) << "the right cursor at the row's end";
  Commands().Dispatch(cmd::kCursorRight);
  EXPECT_EQ(window.View().cursors[0].column, 1);
  Commands().Dispatch(cmd::kSelectMode);

  // The angles are set on the view alone; the command that follows turns X from 40 to 50 and
  // brings the record up to date.
  window.View().angle = {40, 20, 10};
  Commands().Dispatch(6304);  // Q: X angle + 10, written into the record
  EXPECT_EQ(Records()[0].rotation[0], 50);
  // The window is destroyed once the events below are flushed, so the reference taken above must
  // not be used after this. Later lines fetch the window again.
  Commands().Dispatch(cmd::kFirst3DWindow);  // closes it, the record stays
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Plot3dWindows(0).empty());
  ASSERT_EQ(Records().size(), 1u);
  Commands().Dispatch(cmd::kFirst3DWindow);  // back as it was
  QApplication::processEvents();
  ASSERT_EQ(Plot3dWindows(0).size(), 1u);
  // 50 includes the turn, and 20 and 10 were set only on the old view, so the three angles must
  // have come back through the record.
  EXPECT_EQ(Plot3dWindows(0).front()->View().angle, (std::array<double, 3>{50, 20, 10}));
  EXPECT_TRUE(Plot3dWindows(0).front()->View().HasGrid());

  Plot3dWindows(0).front()->CloseFrame();  // by its user: the record goes
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Records().empty());
}

// The Color page gives the Grid item another colour and takes the patch
// colours away, which turns the lines on; the Scales page chooses dB/Decade;
// Apply shows them, Cancel gives back the opening state.
TEST_F(Plot3dWindowTest, TheSheetsPagesApplyColoursAndSlopeAndCancelRestoresThem) {
  ASSERT_TRUE(RunSteppedStep());
  Add(true);
  ASSERT_EQ(Plot3dWindows(0).size(), 1u);
  Plot3dView& view = Plot3dWindows(0).front()->View();
  const int grid = view.gridColor;
  const short scheme = view.colorScheme, lines = view.showLines;
  const int slope = view.slopeMethod;
  // Colour 12 and no scheme are what the sheet will choose; starting with either would let the
  // checks after Apply pass without a change.
  ASSERT_NE(grid, 12);
  ASSERT_NE(scheme, kSchemeNone);
  // Lines start off so that the sheet opens with the box clear and its later tick can come only
  // from removing the patch colours.
  view.showLines = 0;
  WithSheet([&](CPropertySheet2& sheet) {
    EXPECT_EQ(sheet.Rules().Pages().size(), 6u) << "plot, options, scales, colour, font and tool bar";
    if (MainStatusBar != nullptr && MainStatusBar->IsVisible()) {
      EXPECT_NE(sheet.PromptBar(), nullptr) << "the sheet's own status bar";
    }
    QWidget* get = FindControl(&sheet, 20555);
    ASSERT_NE(get, nullptr);
    EXPECT_FALSE(get->isEnabled()) << "Get serves performance mode only";
    sheet.SetActivePage(1);
    auto* isolines = FindControlAs<QCheckBox>(&sheet, 6410);
    ASSERT_NE(isolines, nullptr);
    EXPECT_FALSE(isolines->isChecked());
    sheet.SetActivePage(2);
    auto* slopes = FindControlAs<QComboBox>(&sheet, 20223);
    ASSERT_NE(slopes, nullptr);
    ASSERT_EQ(slopes->count(), 3);
    slopes->setCurrentIndex(2);
    // QComboBox emits activated for a user's choice, not for setCurrentIndex, so the signal is
    // sent by hand.
    Q_EMIT slopes->activated(2);
    for (int id : {19748, 19749, 19750, 19752, 19753, 19754}) EXPECT_NE(FindControl(&sheet, id), nullptr) << id;
    sheet.SetActivePage(3);
    auto* items = FindControlAs<QListWidget>(&sheet, 6424);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->count(), 10);
    EXPECT_EQ(items->item(1)->text(), "Grid Color");
    items->setCurrentRow(1);
    // The colour cells are numbered from 19800, so 19812 picks colour 12, the value expected after
    // Apply.
    FindControlAs<QAbstractButton>(&sheet, 19812)->click();
    FindControlAs<QAbstractButton>(&sheet, 6425)->click();
    sheet.SetActivePage(1);
    EXPECT_TRUE(isolines->isChecked()) << "a surface without patch colours is drawn by its lines";
    // A folder to look at every page in.
    if (const char* folder = std::getenv("QUARVEL_SHEET_SHOTS"))
      for (int page = 0; page < static_cast<int>(sheet.Rules().Pages().size()); ++page) {
        sheet.SetActivePage(page);
        QApplication::processEvents();
        sheet.grab().save(QString("%1/plot3d_page%2.png").arg(folder).arg(page));
      }
    // The view is read while the sheet is still open, which separates the effect of Apply from
    // that of Cancel.
    FindControlAs<QPushButton>(&sheet, kApplyButton)->click();
    EXPECT_EQ(view.gridColor, 12);
    EXPECT_EQ(view.colorScheme, kSchemeNone);
    EXPECT_EQ(view.showLines, 1);
    EXPECT_EQ(view.slopeMethod, 2);
    FindControlAs<QPushButton>(&sheet, kIdCancel)->click();
  });
  EXPECT_EQ(view.gridColor, grid);
  EXPECT_EQ(view.colorScheme, scheme);
  // The opening state is the 0 set just before the sheet, not the value saved in lines, which is
  // put back last.
  EXPECT_EQ(view.showLines, 0);
  EXPECT_EQ(view.slopeMethod, slope);
  view.showLines = lines;
}

TEST_F(Plot3dWindowTest, MinorLogGridsToggleTheViewsOwnBit) {
  ASSERT_TRUE(RunSteppedStep());
  Add(true);
  ASSERT_EQ(Plot3dWindows(0).size(), 1u);
  const Plot3dView& view = Plot3dWindows(0).front()->View();
  EXPECT_TRUE(Commands().IsEnabled(cmd::kFont)) << "the plot font, with data ready";
  const int before = view.optionWord & kMinorLogGridBit;
  ASSERT_TRUE(Commands().Dispatch(cmd::kShowMinorLogGrids));
  // The masked word is either 0 or the bit itself, so the XOR gives the opposite in both cases.
  EXPECT_EQ(view.optionWord & kMinorLogGridBit, before ^ kMinorLogGridBit);
  EXPECT_EQ(Commands().IsChecked(cmd::kShowMinorLogGrids), before == 0);
  const int analysisWord = CurrentAnalysisWindow()->View().KindState().limits.options & kMinorLogGridBit;
  EXPECT_EQ(analysisWord, before) << "the analysis keeps its own";
}

// A text circuit keeps no file of its windows: its 3D windows wait in the
// text window for its next analysis.
TEST_F(Plot3dWindowTest, ATextCircuitsWindowsComeBackWithItsNextAnalysis) {
  // TC=0.01 moves R1 by 500 ohms for 50 degrees, so the three temperatures give different curves.
  // The nominal time constant is 1k times 1u, 1 ms, and the 5 ms run covers about five of them.
  folder.Write("temps.ckt",
               "RC at three temperatures\nV1 IN 0 PULSE(0 1 0 1n 1n 1 2)\nR1 IN OUT 1k TC=0.01\nC1 OUT 0 1u\n"
               ".TEMP 0 50 100\n.TRAN 10u 5m\n.PLOT TRAN V(OUT)\n.END\n");
  int error = 0;
  FramedView* text = OpenTextFile(folder.Path("temps.ckt"), text_open::kMaximized, error);
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(Commands().Dispatch(kTransient));
  ASSERT_TRUE(Commands().Dispatch(kRun));
  QApplication::processEvents();
  Add(true);
  ASSERT_EQ(Records().size(), 1u);
  Plot3dWindows(0).front()->View().angle = {60, 30, 0};
  Commands().Dispatch(6304);  // written back: X 70
  ASSERT_TRUE(Commands().Dispatch(cmd::kExitAnalysis));
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Plot3dWindows(0).empty());
  // The text window is made active again so that the next command analyses this circuit.
  Frame().ActivateFrame(text->Frame());
  ASSERT_TRUE(Commands().Dispatch(kTransient));
  // No run has been dispatched in this second analysis, so the record must have been handed over
  // on entering it.
  ASSERT_EQ(Records().size(), 1u) << "kept for the next analysis";
  EXPECT_EQ(Records()[0].rotation[0], 70);
  EXPECT_TRUE(Commands().IsEnabled(cmd::kFirst3DWindow));
}

}  // namespace
