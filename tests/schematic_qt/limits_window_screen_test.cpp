// The limits window as the analysis window shows it on the offscreen screen
// (800x800): it stays clear of the plot's title, and a text circuit's limits
// show as the circuit wrote them.

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "analysis/analysis_view.h"
#include "platform/control_id.h"
#include "plots/qt/limits_window.h"
#include "plots/qt/plot_widget.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"

namespace {

class LimitsWindowScreenTest : public AnalysisEntryFixture {
 protected:
  // The RC step's analysis window after a transient run.
  AnalysisPlotView* RunRcStep() {
    int error = 0;
    if (OpenTextFile(Example("rc_step.ckt"), text_open::kMaximized, error) == nullptr ||
        !Commands().Dispatch(cmd::kTransient))
      return nullptr;
    if (CurrentAnalysisWindow() == nullptr || !Commands().Dispatch(cmd::kRun)) return nullptr;
    // The window moves to its place once the analysis window is laid out.
    QApplication::processEvents();
    return CurrentAnalysisWindow();
  }
};

TEST_F(LimitsWindowScreenTest, TheLimitsWindowLeavesThePlotTitleUncovered) {
  AnalysisPlotView* window = RunRcStep();
  ASSERT_NE(window, nullptr);
  PlotWidget* plot = window->Plot();
  ASSERT_FALSE(window->Display().Layout().groups.empty()) << "the plot is drawn, with its title";
  EXPECT_EQ(window->Display().Layout().titleLines, 1);
  CAnalysisLimitsWindow* limits = LimitsWindow();
  ASSERT_NE(limits, nullptr);
  ASSERT_TRUE(limits->isVisible());
  const QRect title(plot->mapToGlobal(QPoint(0, 0)), QSize(plot->width(), plot->TitleBandHeight()));
  EXPECT_GT(title.height(), 0);
  EXPECT_FALSE(limits->frameGeometry().intersects(title))
      << "limits " << limits->frameGeometry().y() << ".." << limits->frameGeometry().bottom() << ", title "
      << title.y() << ".." << title.bottom();
}

// ".TRAN 10u 3m": milliseconds, shown as written, not as "3M".
TEST_F(LimitsWindowScreenTest, ATextCircuitsLimitsShowAsWritten) {
  AnalysisPlotView* window = RunRcStep();
  ASSERT_NE(window, nullptr);
  CAnalysisLimitsWindow* limits = LimitsWindow();
  ASSERT_NE(limits, nullptr);
  auto* timeRange = FindControlAs<QLineEdit>(limits, CAnalysisLimitsWindow::kFirstField);
  ASSERT_NE(timeRange, nullptr);
  EXPECT_EQ(timeRange->text(), QStringLiteral("3m"));
  AnalysisView& view = window->View();
  ASSERT_FALSE(view.plotGroups.empty());
  EXPECT_DOUBLE_EQ(view.GetDataValue(0, view.plotGroups[0].LastPoint), 3e-3) << "the run still ends at 3 ms";
  EXPECT_TRUE(dialog.Messages().empty());
}

}  // namespace
