// Probe mode from a circuit window on the offscreen platform: Analysis >
// Probe Transient puts the analysis window beside the circuit with the probe
// menus, the probe run goes without showing a curve, and clicks on a wire
// and on a pin plot those nodes; leaving gives the circuit window back its
// place and its display.

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <cmath>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/probe_curve.h"
#include "analysis/run_state.h"
#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "plots/qt/analysis_window.h"
#include "schematic/cir_draw.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/text_window.h"
#include "shell/file_types.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

constexpr int kProbeTransient = 17603;
constexpr int kExitAnalysis = 17143;
constexpr int kStop = 16068;

class ProbeEntryTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    InstallExpressionEngine();
    InstallDeviceFamilies();
    RegisterTextWindows();
    RegisterAnalysisEntry();
    Start();
    view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, Example("rc_lowpass.cir")));
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
  }
  void TearDown() override {
    if (CurrentAnalysisWindow() != nullptr) Commands().Dispatch(kExitAnalysis);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ProbeCurves().clear();
    MainWindowFixture::TearDown();
  }
  QStringList BarTitles() {
    QStringList titles;
    for (QAction* action : Frame().menuBar()->actions()) titles << action->text();
    return titles;
  }
  // A click at a grid point of the circuit's active pane.
  void Click(int gx, int gy) {
    const int pane = view->GetActivePane();
    const Rect rect = view->GetPaneRect(pane);
    const Point p = view->GridToClient({gx, gy}, pane);
    QTest::mouseClick(view->ViewWidget(), Qt::LeftButton, {}, QPoint(p.x + rect.left, p.y + rect.top));
    QApplication::processEvents();
  }
  std::vector<std::string> PlottedY() const {
    std::vector<std::string> texts;
    for (const PlotGroup& g : CurrentAnalysisWindow()->View().plotGroups) texts.push_back(g.yText);
    return texts;
  }
  std::string MessageText() const { return dialog.Messages().empty() ? "" : dialog.Messages().front().text; }

  CircuitWindowView* view = nullptr;
};

TEST_F(ProbeEntryTest, ProbeTransientPlotsTheClickedWireAndPinAndLeavesTheCircuitAsItWas) {
  const QStringList before = BarTitles();
  ASSERT_TRUE(view->Frame()->isMaximized());
  ASSERT_FALSE(view->Shows(kShowPinConnections));

  ASSERT_TRUE(Commands().Dispatch(kProbeTransient));
  AnalysisPlotView* window = CurrentAnalysisWindow();
  ASSERT_NE(window, nullptr) << MessageText();
  EXPECT_EQ(BarTitles(), (QStringList{"&File", "&Edit", "&Windows", "&Options", "&Probe", "&Vertical", "&Horizontal",
                                      "&Scope", "&Help"}));
  AnalysisView& analysis = window->View();
  EXPECT_EQ(analysis.probeState, kProbeRerunDone);
  EXPECT_TRUE(analysis.plotGroups.empty()) << "nothing shows until a click";
  EXPECT_TRUE(view->Frame()->isVisible());
  EXPECT_FALSE(view->Frame()->isMaximized());
  EXPECT_LT(view->Frame()->geometry().right(), window->Frame()->geometry().left()) << "side by side";
  EXPECT_TRUE(view->Shows(kShowPinConnections)) << "the pins show where to click";
  AnalysisRun.Running = 1;
  EXPECT_FALSE(Commands().IsEnabled(kStop)) << "a probe run cannot be stopped";
  AnalysisRun.Running = 0;

  Click(28, 10);  // the wire of OUT
  ASSERT_EQ(PlottedY().size(), 1u) << MessageText();
  const PlotGroup& out = analysis.plotGroups[0];
  EXPECT_EQ(out.xText, "T");
  EXPECT_NEAR(analysis.GetDataValue(out.Column[1], out.LastPoint), 5.0, 1e-6) << out.yText;
  Click(16, 8);  // the resistor's left pin, on the battery's node
  ASSERT_EQ(PlottedY().size(), 2u) << MessageText();
  EXPECT_NE(PlottedY()[1], PlottedY()[0]);
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();

  ASSERT_TRUE(Commands().Dispatch(kExitAnalysis));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_EQ(CurrentAnalysisWindow(), nullptr);
  EXPECT_EQ(BarTitles(), before);
  EXPECT_TRUE(view->Frame()->isMaximized());
  EXPECT_FALSE(view->Shows(kShowPinConnections));
  EXPECT_FALSE(view->probeClick) << "clicks edit again";
}

// In a text circuit a click on a node's name in a part's line plots the
// node, a click on the part's name its variable.
TEST_F(ProbeEntryTest, ProbeTransientOnATextCircuitPlotsTheClickedNames) {
  int error = 0;
  auto* text = dynamic_cast<TextWindowView*>(OpenTextFile(Example("rc_step.ckt"), text_open::kMaximized, error));
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(Commands().Dispatch(kProbeTransient));
  ASSERT_NE(CurrentAnalysisWindow(), nullptr) << MessageText();
  const std::string deck(text->Text());
  const auto clickAt = [&](std::string_view word) {
    const int at = static_cast<int>(deck.find(word)) + 1;
    text->TextArea().SetSel(at, at);
    text->OnTextAreaClick(0);
  };
  clickAt("OUT 1k");
  ASSERT_EQ(PlottedY(), (std::vector<std::string>{"V(OUT)"})) << MessageText();
  const PlotGroup& out = CurrentAnalysisWindow()->View().plotGroups[0];
  EXPECT_NEAR(CurrentAnalysisWindow()->View().GetDataValue(out.Column[1], out.LastPoint), 1 - std::exp(-3.0), 2e-3);
  clickAt("R1 IN");
  EXPECT_EQ(PlottedY(), (std::vector<std::string>{"V(OUT)", "V(R1)"})) << MessageText();
}

}  // namespace
