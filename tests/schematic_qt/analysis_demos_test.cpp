// The demos of the analysis tools, played from the program's own demo file:
// DSP, Monte Carlo, performance plots, 3D plots, sensitivity, stepping, transfer
// function and optimizer, each on a bundled example typed into a text
// window, each opening its tool and closing it again; and the filter
// designer's, which opens the designer and leaves it with Esc.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "circuit/demo_playing.h"
#include "filter/qt/filter_sheet.h"
#include "shell/qt/demo_playback.h"
#include "shell/window_list.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"

namespace {

class AnalysisDemosTest : public AnalysisEntryFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    AnalysisEntryFixture::SetUp();
    RegisterFilterDesignerCommands();
  }
  void TearDown() override {
    StopDemo(false);
    AnalysisEntryFixture::TearDown();
  }
};

TEST_P(AnalysisDemosTest, IsEnabledAndPlaysThrough) {
  const int demo = GetParam();
  // The user's windows are set aside and come back as new windows.
  const std::size_t before = WindowList::Get().Views().size();
  ASSERT_TRUE(Commands().IsEnabled(demo)) << "the demo file holds its topic";
  // The designer is a modal sheet: a timer sees it while it is open.
  bool designerOpened = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&designerOpened] { designerOpened |= filter::OpenFilterDesigner != nullptr; });
  poll.start(20);
  ASSERT_TRUE(StartDemo(demo));
  QElapsedTimer clock;
  clock.start();
  while (DemoPlaying && clock.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  QApplication::processEvents();
  EXPECT_FALSE(DemoPlaying) << "still plays";
  EXPECT_EQ(designerOpened, demo == cmd::kDemoFilterDesigner);
  EXPECT_EQ(filter::OpenFilterDesigner, nullptr);
  EXPECT_TRUE(dialog.Messages().empty()) << dialog.Messages().front().text;
  EXPECT_EQ(CurrentAnalysisWindow(), nullptr) << "its analysis was left";
  EXPECT_EQ(WindowList::Get().Views().size(), before) << "its window closed, the user's came back";
}

INSTANTIATE_TEST_SUITE_P(Tools, AnalysisDemosTest,
                         ::testing::Values(cmd::kDemoDsp, cmd::kDemoMonteCarlo, cmd::kDemoPerformancePlots, cmd::kDemo3DPlots,
                                           cmd::kDemoSensitivity, cmd::kDemoStepping, cmd::kDemoTransferFunction,
                                           cmd::kDemoOptimizer, cmd::kDemoFilterDesigner));

}  // namespace
