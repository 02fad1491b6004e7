// The response plot dialog, offscreen: it opens once beside the designer,
// shows the design's curves, follows a recomputed design and keeps its size
// for the next opening.

#include "filter/qt/filter_plot_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "expr/expression_engine.h"
#include "filter/design_filter.h"
#include "filter/response_plot_data.h"
#include "plots/axis_mapping.h"
#include "plots/plot_display.h"
#include "plots/qt/plot_widget.h"
#include "shell/color_table.h"

namespace filter {
namespace {

constexpr int kHostedViewId = 789;

class FilterPlotDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallExpressionEngine();
    ColorTable::Init();
    design.settings.mode[kLowPass] = 2;  // second order at 1 kHz
    design.plotGain = design.plotPhase = 1;
    ASSERT_EQ(DesignFilter(design), 0);
    sheet.setGeometry(20, 40, 300, 420);
    sheet.show();
  }
  void TearDown() override {
    CloseFilterPlot();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  CFilterPlotDialog& Open() {
    CFilterPlotDialog* dialog = ShowFilterPlot(design, &sheet);
    EXPECT_NE(dialog, nullptr);
    QApplication::processEvents();
    return *dialog;
  }

  // Pixels of the buffer in the colour of the group's curve.
  static int CurvePixels(CFilterPlotDialog& dialog, int group) {
    const ColorRef rgb = ColorTable::Slot(dialog.View().plotGroups[static_cast<std::size_t>(group)].style.lineColor).rgb;
    EXPECT_NE(rgb, ColorTable::Slot(PlotStyle().backgroundSlot).rgb) << "group " << group;
    const QRgb want = qRgb(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
    const QImage& image = dialog.Plot()->Buffer();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xffffff) == (want & 0xffffff);
    return count;
  }

  FilterDesign design;
  QWidget sheet;
};

TEST_F(FilterPlotDialogTest, OpensOnceBesideTheSheetShowingTheCurves) {
  CFilterPlotDialog& dialog = Open();
  EXPECT_EQ(ShowFilterPlot(design, &sheet), &dialog) << "Plot does nothing more while the plot is open";
  EXPECT_EQ(FilterPlotDialog(), &dialog);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.windowTitle(), "Graph");
  EXPECT_EQ(dialog.parentWidget(), &sheet);
  // Beside the sheet, as tall as it.
  EXPECT_GT(dialog.geometry().left(), sheet.frameGeometry().right());
  EXPECT_NEAR(dialog.frameGeometry().top(), sheet.frameGeometry().top(), 2);
  QWidget* hosted = nullptr;
  for (QWidget* child : dialog.findChildren<QWidget*>())
    if (child->property("qvId").toInt() == kHostedViewId) hosted = child;
  ASSERT_EQ(hosted, dialog.Plot());
  EXPECT_EQ(dialog.View().WindowType(), 10);
  ASSERT_EQ(dialog.View().plottedCount, 2);
  EXPECT_GT(CurvePixels(dialog, 0), 50) << "the gain curve is drawn";
  EXPECT_GT(CurvePixels(dialog, 1), 50) << "the phase curve is drawn";
}

// The plot opens in Cursor mode with the cursors on the ends of the curves:
// the left one on the first point drawn, the right one on the sweep's end.
TEST_F(FilterPlotDialogTest, CursorsSitOnTheEndsOfTheCurves) {
  CFilterPlotDialog& dialog = Open();
  FilterPlotView& view = dialog.View();
  ASSERT_EQ(view.plottedCount, 2);
  const PlotGroup& gain = view.plotGroups[0];
  const PlotGroup& phase = view.plotGroups[1];
  EXPECT_EQ(gain.CursorX[0], 100);
  EXPECT_EQ(gain.CursorX[1], 1e5);
  EXPECT_EQ(gain.CursorY[1], view.GetDataValue(kGainColumn, gain.LastPoint));
  EXPECT_EQ(phase.CursorX[0], view.GetDataValue(kFrequencyColumn, 1)) << "the phase's first point is not drawn";
  EXPECT_EQ(phase.CursorY[1], view.GetDataValue(kPhaseColumn, phase.LastPoint));
}

TEST_F(FilterPlotDialogTest, FollowsARecomputedDesign) {
  CFilterPlotDialog& dialog = Open();
  design.plotPhase = 0;
  design.plotGroupDelay = 1;
  design.separatePlots = 1;
  RefreshFilterPlot();
  ASSERT_EQ(dialog.View().plottedCount, 2);
  EXPECT_EQ(dialog.View().plotGroups[1].yText, "Delay (sec)");
  EXPECT_EQ(dialog.View().plotGroups[1].PlotNumber, 2);
  design.plotGain = design.plotGroupDelay = 0;
  RefreshFilterPlot();
  EXPECT_EQ(dialog.View().plottedCount, 0) << "nothing switched on: an empty plot";
}

TEST_F(FilterPlotDialogTest, ClosingKeepsTheSizeForTheNextOpening) {
  CFilterPlotDialog& first = Open();
  first.resize(333, 244);
  QApplication::processEvents();
  CloseFilterPlot();
  EXPECT_EQ(FilterPlotDialog(), nullptr);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  CFilterPlotDialog& second = Open();
  EXPECT_EQ(second.size(), QSize(333, 244));
  // Its own close box closes it too.
  second.close();
  QApplication::processEvents();
  EXPECT_EQ(FilterPlotDialog(), nullptr);
}

// Under a real X server (the smoke script sets the variable to a file): the
// plot stays open until the script has taken its screenshot and made the file.
TEST_F(FilterPlotDialogTest, StaysOpenForTheScreenshot) {
  const char* done = std::getenv("QUARVEL_FILTER_PLOT_DONE");
  if (done == nullptr) GTEST_SKIP() << "only for the screenshot";
  design.settings.mode[kLowPass] = 1;  // by band edges: the mask shows
  design.plotGroupDelay = 1;
  ASSERT_EQ(DesignFilter(design), 0);
  CFilterPlotDialog& dialog = Open();
  // The script looks for the gain curve's colour on the screen.
  const ColorRef rgb = ColorTable::Slot(dialog.View().plotGroups[0].style.lineColor).rgb;
  std::printf("gain curve colour #%02x%02x%02x\n", rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
  std::fflush(stdout);
  for (int waited = 0; waited < 600 && !QFile::exists(done); ++waited) QTest::qWait(50);
  EXPECT_TRUE(QFile::exists(done));
}

}  // namespace
}  // namespace filter
