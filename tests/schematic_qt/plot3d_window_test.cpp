// The 3D plot window on the offscreen platform: added after the stepped RC
// step's run, cancelled, listed, toggled and closed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

#include "analysis/analysis_view.h"
#include "circuit/circuit_document.h"
#include "platform/dialog_base.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/plot3d_window.h"
#include "shell/command_ids.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"

namespace {

constexpr int kTransient = 17600;
constexpr int kRun = 16067;

class Plot3dWindowTest : public AnalysisEntryFixture {
 protected:
  // The stepped RC step after its transient run.
  bool RunSteppedStep() {
    if (CreateDocument(kFileTypeCircuit, Example("rc_stepped_3d.cir")) == nullptr) return false;
    QApplication::processEvents();
    if (!Commands().Dispatch(kTransient) || CurrentAnalysisWindow() == nullptr) return false;
    const bool ran = Commands().Dispatch(kRun);
    QApplication::processEvents();
    return ran;
  }
  // Add 3D Window with its sheet ended by OK or Cancel.
  static void Add(bool ok) {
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static std::vector<Graph3DWindow>& Records() {
    return CurrentAnalysisWindow()->Circuit()->performanceWindows.graph3d[0];
  }
  // Pixels of the window's buffer that are red to yellow and cyan to blue.
  static std::pair<int, int> Colours(const Plot3dWindow& window) {
    const QImage& image = window.Widget()->Buffer();
    int red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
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

  window.View().angle = {40, 20, 10};
  Commands().Dispatch(6304);  // Q: X angle + 10, written into the record
  EXPECT_EQ(Records()[0].rotation[0], 50);
  Commands().Dispatch(cmd::kFirst3DWindow);  // closes it, the record stays
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Plot3dWindows(0).empty());
  ASSERT_EQ(Records().size(), 1u);
  Commands().Dispatch(cmd::kFirst3DWindow);  // back as it was
  QApplication::processEvents();
  ASSERT_EQ(Plot3dWindows(0).size(), 1u);
  EXPECT_EQ(Plot3dWindows(0).front()->View().angle, (std::array<double, 3>{50, 20, 10}));
  EXPECT_TRUE(Plot3dWindows(0).front()->View().HasGrid());

  Plot3dWindows(0).front()->CloseFrame();  // by its user: the record goes
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Records().empty());
}

}  // namespace
