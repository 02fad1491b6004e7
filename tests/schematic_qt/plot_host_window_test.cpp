// The thumbnail plot and the label commands of the analysis window over the
// RC step on the offscreen platform: 24101 opens the thumbnail with the
// curve in it and closes it again, and it reopens where it was; Label
// Branches needs two runs; the branch-label dialog asks for a frequency on
// a chart.

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <cmath>

#include "analysis/analysis_view.h"
#include "circuit/analysis_state.h"
#include "platform/control_id.h"
#include "plots/axis_mapping.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/label_dialogs.h"
#include "plots/qt/plot_widget.h"
#include "plots/qt/thumbnail_dialog.h"
#include "schematic/qt/text_window.h"
#include "shell/command_ids.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"

namespace {

constexpr int kTransient = 17600;

// The fixture's shared steps: RunRcStep opens the circuit, enters the analysis and runs it once,
// and CurvePixels measures how much of the curve an image shows. Each test that needs a plot
// asserts RunRcStep first, because the window and plot groups it then reads exist only after that.
class PlotHostWindowTest : public AnalysisEntryFixture {
 protected:
  // pointLabels: the curve's point-label text, switched on.
  bool RunRcStep(const char* pointLabels = nullptr) {
    int error = 0;
    if (OpenTextFile(Example("rc_step.ckt"), text_open::kMaximized, error) == nullptr) return false;
    if (!Commands().Dispatch(kTransient) || CurrentAnalysisWindow() == nullptr) return false;
    if (pointLabels != nullptr) {
      // The label has to be in the curve's row before the run starts, since the marks are checked
      // as a result of the run's end. The row is edited in place through the reference.
      CurveRow& row = CurrentAnalysisWindow()->View().Document().kinds[0].curveRows.at(0);
      row.showDataPoints = 1;
      row.dataPoints = pointLabels;
    }
    // The dispatch result is not looked at; the run count below decides, so a refused run still
    // makes the helper return false.
    Commands().Dispatch(cmd::kRun);
    QApplication::processEvents();
    return CurrentAnalysisWindow()->View().RunCount() == 1;
  }
  // Counts exact pure blue only; a blended or differently coloured curve pixel adds nothing.
  static int CurvePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(0, 0, 255);
    return count;
  }
};

TEST_F(PlotHostWindowTest, TheThumbnailOpensClosesAndReopensWhereItWas) {
  ASSERT_TRUE(RunRcStep());
  ASSERT_TRUE(Commands().IsEnabled(cmd::kThumbnailPlot));
  ASSERT_TRUE(Commands().Dispatch(cmd::kThumbnailPlot));
  QApplication::processEvents();
  CThumbDialog* thumbnail = ThumbnailDialog();
  ASSERT_NE(thumbnail, nullptr);
  EXPECT_TRUE(Commands().IsChecked(cmd::kThumbnailPlot));
  EXPECT_GT(CurvePixels(thumbnail->View().Buffer()), 50) << "the curve is in the thumbnail";
  EXPECT_EQ(thumbnail->windowTitle(), "V(OUT)");
  // The move makes the position differ from the one the dialog first opened at, so the last
  // geometry check cannot pass on a default placement.
  thumbnail->move(thumbnail->pos() + QPoint(-30, 40));
  const QRect where = thumbnail->geometry();
  ASSERT_TRUE(Commands().Dispatch(cmd::kThumbnailPlot));
  QApplication::processEvents();
  EXPECT_EQ(ThumbnailDialog(), nullptr) << "a second 24101 closes it";
  EXPECT_FALSE(Commands().IsChecked(cmd::kThumbnailPlot));
  ASSERT_TRUE(Commands().Dispatch(cmd::kThumbnailPlot));
  QApplication::processEvents();
  ASSERT_NE(ThumbnailDialog(), nullptr);
  EXPECT_EQ(ThumbnailDialog()->geometry(), where) << "it opens where it was closed";
  ThumbnailDialog()->SaveSizeAndClose();
}

TEST_F(PlotHostWindowTest, ARightDragInTheThumbnailScrollsThePlotUnzoomed) {
  ASSERT_TRUE(RunRcStep());
  ASSERT_TRUE(Commands().Dispatch(cmd::kThumbnailPlot));
  QApplication::processEvents();
  ASSERT_NE(ThumbnailDialog(), nullptr);
  CThumbDraw& thumb = ThumbnailDialog()->View();
  // The group is held by reference so that it shows the limits after the drag, while low and width
  // are copies from before it.
  const PlotGroup& group = CurrentAnalysisWindow()->View().plotGroups.at(0);
  const double low = group.AxisMin[0], width = group.AxisMax[0] - group.AxisMin[0];
  const QPoint from(thumb.width() / 2, thumb.height() / 2);
  QTest::mousePress(&thumb, Qt::RightButton, {}, from);
  QTest::mouseMove(&thumb, from + QPoint(thumb.width() / 10, 0));
  QTest::mouseRelease(&thumb, Qt::RightButton, {}, from + QPoint(thumb.width() / 10, 0));
  EXPECT_GT(group.AxisMin[0], low) << "the plot scrolled right";
  // The tolerance is relative to the width, because subtracting two shifted limits can round in
  // the last digits.
  EXPECT_NEAR(group.AxisMax[0] - group.AxisMin[0], width, width * 1e-9) << "its zoom kept";
  ThumbnailDialog()->SaveSizeAndClose();
}

TEST_F(PlotHostWindowTest, PointLabelsAreMarkedWhenTheRunEnds) {
  ASSERT_TRUE(RunRcStep("1m"));
  AnalysisPlotView* window = CurrentAnalysisWindow();
  const PlotGroup& group = window->View().plotGroups.at(0);
  ASSERT_EQ(group.PointLabelCount, 1);
  // The expected value is 1 - 1/e, about 0.632, the step response after one time constant; 2e-3
  // accepts roughly 0.630 to 0.634.
  EXPECT_NEAR(group.PointLabels.at(0).at(0)[1], 1 - std::exp(-1.0), 2e-3);
  // The circle's leftmost pixel, 4 pixels left of the point, is drawn black.
  const GroupLayout& g = window->Display().Layout().groups.at(0);
  // The y pixel comes from the label's stored value, not from the ideal 0.632, so the tolerance
  // above cannot shift the pixel being tested.
  const int x = MapAxisValue(g.mapping[kAxisX], 1e-3), y = MapAxisValue(g.mapping[kAxisY], group.PointLabels[0][0][1]);
  EXPECT_EQ(window->Plot()->Buffer().pixel(x - 4, y), qRgb(0, 0, 0));
}

TEST_F(PlotHostWindowTest, LabelBranchesNeedsTwoRuns) {
  ASSERT_TRUE(RunRcStep());
  EXPECT_FALSE(Commands().IsEnabled(cmd::kLabelWaveform)) << "one run: no branches to tell apart";
  // The point command being enabled after the same run shows that the branch command is off for
  // its own reason, not for want of an analysis.
  EXPECT_TRUE(Commands().IsEnabled(cmd::kLabelPoints));
}

TEST_F(PlotHostWindowTest, TheBranchLabelDialogAsksForAFrequencyOnACharts) {
  const struct {
    bool chart;
    const char* manual;
  } cases[] = {{false, "X  ="}, {true, "User selected location, F  ="}};
  for (const auto& c : cases) {
    // Made anew for each case, because the dialog empties the text of the choice it is given; a
    // shared one would reach the second case already empty.
    BranchLabelChoice choice{true, "5m"};
    CBranchLabelDlg dialog(choice, c.chart);
    dialog.show();
    QApplication::processEvents();
    auto* manual = FindControlAs<QRadioButton>(&dialog, CBranchLabelDlg::kManualId);
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->text(), c.manual);
    EXPECT_TRUE(manual->isChecked()) << "the remembered choice";
    EXPECT_TRUE(choice.text.isEmpty()) << "the x text is emptied at every opening";
    // Rejected only after the checks, so the emptied text comes from opening the dialog and not
    // from closing it.
    dialog.reject();
  }
}

}  // namespace
