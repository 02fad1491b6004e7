// The analysis window over a text circuit on the offscreen platform:
// Analysis > Transient swaps the menus, hides the other windows and makes the
// text read-only; Run draws the curve; leaving puts everything back as it
// was; a netlist error changes nothing but shows where it lies, in a text
// circuit and on a schematic.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QToolButton>
#include <array>
#include <cmath>
#include <functional>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/curve_rows.h"
#include "analysis/run_state.h"
#include "circuit/attribute_kind.h"
#include "circuit/circuit_file.h"
#include "circuit/object_style.h"
#include "circuit/part_attributes.h"
#include "core/composed_message.h"
#include "core/face_names.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "devices/device_families.h"
#include "engine/run_keys.h"
#include "expr/expression_engine.h"
#include "plots/branch_labels.h"
#include "plots/cursor_search.h"
#include "plots/plot_object_painter.h"
#include "plots/plot_object_store.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/go_to_sheet.h"
#include "plots/qt/performance_sheet.h"
#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "shell/command_ids.h"
#include "plots/qt/limits_window.h"
#include "platform/status_bar.h"
#include "plots/qt/plot_widget.h"
#include "shell/file_types.h"
#include "shell/preference_values.h"
#include "shell/qt/window_tool_bar.h"
#include "shell/status_texts.h"
#include "schematic/cir_draw.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/graphic_object_dialog.h"
#include "schematic/qt/plot_text_sheet.h"
#include "schematic/qt/text_window.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"

namespace {

constexpr int kTransient = 17600;
constexpr int kRun = 16067;
constexpr int kExitAnalysis = 17143;
constexpr int kNumericOutput = 17140;
constexpr int kRepeatKey = 17216;
constexpr int kZoomIn = 17504;
constexpr int kProperties = 15678;
constexpr int kStop = 16068;
constexpr int kLimits = 16070;

class AnalysisWindowTest : public AnalysisEntryFixture {
 protected:
  TextWindowView* Open(const std::string& path) {
    int error = 0;
    return dynamic_cast<TextWindowView*>(OpenTextFile(path, text_open::kMaximized, error));
  }
  QStringList BarTitles() {
    QStringList titles;
    for (QAction* action : Frame().menuBar()->actions()) titles << action->text();
    return titles;
  }
  // Transient on the active window fails with one message and no analysis.
  void EnterFails() {
    const std::size_t messages = dialog.Messages().size();
    Commands().Dispatch(kTransient);
    QApplication::processEvents();
    EXPECT_EQ(dialog.Messages().size(), messages + 1);
    EXPECT_EQ(CurrentAnalysisWindow(), nullptr);
    EXPECT_EQ(CurrentAnalysisKind, kNoAnalysis);
  }
  // The example schematic with one text replaced and a text area added.
  CircuitWindowView* OpenSchematic(const std::string& from, const std::string& to, const std::string& textArea) {
    std::string text = TempFolder::Read(Example("rc_lowpass.cir"));
    text.replace(text.find(from), from.size(), to);
    if (!textArea.empty())
      text += "\n[Text Area]\nLen=" + std::to_string(textArea.size()) + "\n" + textArea + "\n";
    folder.Write("faulty.cir", text);
    auto* view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, folder.Path("faulty.cir")));
    QApplication::processEvents();
    return view;
  }
  static std::string Selected(const CCTDraw& view) { return view.TextArea().CopySelectedText(); }
  // The analysis window of the RC step after one transient run; null when
  // it did not open.
  AnalysisPlotView* RunRcStep(TextWindowView** circuit = nullptr) {
    TextWindowView* text = Open(Example("rc_step.ckt"));
    if (circuit != nullptr) *circuit = text;
    if (text == nullptr || !Commands().Dispatch(kTransient)) return nullptr;
    AnalysisPlotView* window = CurrentAnalysisWindow();
    if (window == nullptr || !Commands().Dispatch(kRun)) return nullptr;
    QApplication::processEvents();
    return window;
  }
  // Acts on the first shown sheet of the kind once the modal loop runs.
  template <class Sheet>
  void WhenShown(std::function<void(Sheet&)> act) {
    auto* poll = new QTimer(&Frame());
    poll->start(10);
    QObject::connect(poll, &QTimer::timeout, [this, act, poll] {
      Sheet* sheet = nullptr;
      for (QDialog* dialog : Frame().findChildren<QDialog*>())
        if (dialog->isVisible() && dynamic_cast<Sheet*>(dialog) != nullptr) sheet = dynamic_cast<Sheet*>(dialog);
      if (sheet == nullptr) return;
      poll->deleteLater();
      poll->stop();
      act(*sheet);
    });
  }
};

// Whether a pixel of the colour lies within two pixels of the point.
bool ColourNear(const QImage& image, int x, int y, QRgb colour) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (image.valid(x + dx, y + dy) && (image.pixel(x + dx, y + dy) & 0xffffff) == (colour & 0xffffff)) return true;
  return false;
}

TEST_F(AnalysisWindowTest, TransientSwapsTheMenusRunsAndLeavesEverythingAsItWas) {
  TextWindowView* other = Open(Example("divider_notes.ckt"));
  TextWindowView* circuit = Open(Example("rc_step.ckt"));
  ASSERT_NE(other, nullptr);
  ASSERT_NE(circuit, nullptr);
  const QStringList before = BarTitles();
  const Qt::WindowStates otherState = other->Frame()->windowState();
  const Qt::WindowStates circuitState = circuit->Frame()->windowState();
  const QRect otherPlace = other->Frame()->normalGeometry();
  ASSERT_TRUE(circuitState & Qt::WindowMaximized);
  ASSERT_EQ(Frame().ActiveView(), circuit);

  ASSERT_TRUE(Commands().Dispatch(kTransient));
  AnalysisPlotView* window = CurrentAnalysisWindow();
  ASSERT_NE(window, nullptr) << (dialog.Messages().empty() ? "" : dialog.Messages().front().text);
  EXPECT_EQ(BarTitles(), (QStringList{"&File", "&Edit", "&Windows", "&Options", "&Transient", "&Scope",
                                      "&Monte Carlo", "&Help"}));
  EXPECT_EQ(window->Frame()->windowTitle(), "Transient Analysis");
  EXPECT_FALSE(other->Frame()->isVisible()) << "the other windows hide";
  EXPECT_FALSE(circuit->CanEditText()) << "the text is read-only";
  EXPECT_EQ(CurrentAnalysisKind, kTransientAnalysis);

  ASSERT_TRUE(Commands().Dispatch(kRun));
  QApplication::processEvents();
  ASSERT_TRUE(dialog.Messages().empty()) << dialog.Messages().front().text;
  // The curve, in slot 12's blue, passes 1 - exp(-1) at 1 ms.
  const GroupLayout& g = window->Display().Layout().groups.at(0);
  const int x = MapAxisValue(g.mapping[kAxisX], 1e-3);
  const int y = MapAxisValue(g.mapping[kAxisY], 1 - std::exp(-1.0));
  EXPECT_TRUE(ColourNear(window->Plot()->Buffer(), x, y, qRgb(0, 0, 255))) << x << "," << y;

  ASSERT_TRUE(Commands().Dispatch(kExitAnalysis));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CurrentAnalysisWindow(), nullptr);
  EXPECT_EQ(BarTitles(), before);
  EXPECT_TRUE(other->Frame()->isVisible());
  EXPECT_TRUE(circuit->CanEditText());
  EXPECT_EQ(CurrentAnalysisKind, kNoAnalysis);
  // The windows are back where and as they were, the circuit's in front.
  QApplication::processEvents();
  EXPECT_EQ(Frame().ActiveView(), circuit);
  EXPECT_EQ(circuit->Frame()->windowState(), circuitState);
  EXPECT_EQ(other->Frame()->windowState(), otherState);
  EXPECT_EQ(other->Frame()->normalGeometry(), otherPlace);
}

// Closing the window while a run goes stops the run (as Esc) and waits for
// its end; the run ends stopped, nothing is reported, and the window then
// closes. Stop is there for a run outside probe mode only.
TEST_F(AnalysisWindowTest, ClosingDuringARunStopsItAndClosesWhenItHasEnded) {
  ASSERT_NE(Open(Example("rc_step.ckt")), nullptr);
  ASSERT_TRUE(Commands().Dispatch(kTransient));
  AnalysisPlotView* window = CurrentAnalysisWindow();
  ASSERT_NE(window, nullptr);
  AnalysisRun.Running = 1;
  EXPECT_TRUE(Commands().IsEnabled(kStop));
  window->View().probeState = kProbeAnalysis;
  EXPECT_FALSE(Commands().IsEnabled(kStop)) << "not in probe mode";
  window->View().probeState = kProbeNone;

  window->Frame()->close();
  QApplication::processEvents();
  ASSERT_EQ(CurrentAnalysisWindow(), window) << "the window waits for the run";
  EXPECT_EQ(RunKeys.LastRunKey, kEscapeKey) << "the run is stopped";
  EXPECT_EQ(window->View().FinishAnalysisRun(status::kStoppedByUser), status::kStoppedByUser);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CurrentAnalysisWindow(), nullptr) << "closed once the run ended";
  EXPECT_TRUE(dialog.Messages().empty()) << dialog.Messages().front().text;
  EXPECT_EQ(CurrentAnalysisKind, kNoAnalysis);
  RunKeys = RunKeyState();
}

// Esc stops a run, which then says so; the next Run runs the analysis
// whole. F9 brings back the limits window that the user closed.
TEST_F(AnalysisWindowTest, ARunStoppedByEscRunsAgainAndF9BringsTheLimitsBack) {
  std::string ladder = "RC ladder\nV1 N0 0 PULSE(0 1 0 1n 1n 1 2)\n";
  for (int i = 1; i <= 50; ++i)
    ladder += "R" + std::to_string(i) + " N" + std::to_string(i - 1) + " N" + std::to_string(i) + " 1\nC" +
              std::to_string(i) + " N" + std::to_string(i) + " 0 1n\n";
  folder.Write("ladder.ckt", ladder + ".TRAN 1u 100u\n.PLOT TRAN V(N25) V(N50)\n.END\n");
  ASSERT_NE(Open(folder.Path("ladder.ckt")), nullptr);
  ASSERT_TRUE(Commands().Dispatch(kTransient));
  AnalysisPlotView* window = CurrentAnalysisWindow();
  ASSERT_NE(window, nullptr);
  AnalysisView& view = window->View();
  const auto lastTime = [&view] {
    return view.plotGroups.empty() ? -1.0 : view.GetDataValue(0, view.plotGroups[0].LastPoint);
  };

  app->Keys().QueueKey(kEscapeKey);  // pressed as the run starts
  ASSERT_TRUE(Commands().Dispatch(kRun));
  QApplication::processEvents();
  EXPECT_EQ(ShownStatusText(), "The run was stopped.");
  EXPECT_LT(lastTime(), 100e-6);
  for (const char* run : {"first", "second"}) {
    ASSERT_TRUE(Commands().Dispatch(kRun)) << run;
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(lastTime(), 100e-6) << run << " run after the stop";
    EXPECT_EQ(ShownStatusText(), "") << run;
  }
  // Same Y Scales, as the preferences give it: the two curves of the plot
  // share one Y scale.
  ASSERT_EQ(view.plotGroups.size(), 2u);
  EXPECT_EQ(view.plotGroups[0].AxisMax[kAxisY], view.plotGroups[1].AxisMax[kAxisY]);
  EXPECT_EQ(view.plotGroups[0].ShowYScale + view.plotGroups[1].ShowYScale, 1);
  EXPECT_TRUE(dialog.Messages().empty()) << dialog.Messages().front().text;

  CAnalysisLimitsWindow* limits = LimitsWindow();
  ASSERT_NE(limits, nullptr) << "open since the analysis began";
  EXPECT_TRUE(Commands().IsChecked(kLimits));
  limits->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(LimitsWindow(), nullptr);
  EXPECT_FALSE(Commands().IsChecked(kLimits));
  AnalysisRun.Running = 1;
  EXPECT_FALSE(Commands().IsEnabled(kLimits)) << "not while a run goes";
  AnalysisRun.Running = 0;
  ASSERT_TRUE(Commands().IsEnabled(kLimits));
  QTest::keyClick(Frame().windowHandle(), Qt::Key_F9);
  QApplication::processEvents();
  ASSERT_NE(LimitsWindow(), nullptr) << "F9";
  EXPECT_TRUE(LimitsWindow()->isVisible());
}

// A new circuit comes with the curve rows its first run fills with the
// circuit's nodes; none of its axes is logarithmic but AC's frequency.
TEST_F(AnalysisWindowTest, ANewCircuitHasTheDefaultCurveRows) {
  auto* fresh = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, ""));
  ASSERT_NE(fresh, nullptr);
  const AnalysisState& analysis = fresh->Circuit().analysis;
  for (int kind = 0; kind < 3; ++kind) {
    const std::vector<CurveRow>& rows = analysis.kinds[static_cast<std::size_t>(kind)].curveRows;
    ASSERT_EQ(rows.size(), 3u) << kind;
    EXPECT_EQ(rows[0].plotGroup, '1') << kind;
    EXPECT_EQ(rows[0].options & kRowLinearY, kRowLinearY) << kind;
    EXPECT_EQ(rows[0].options & kRowLinearX, kind == 1 ? 0 : kRowLinearX) << kind;
  }
  EXPECT_EQ(analysis.window.sameYScales, Prefs().g2d.sameYScales);
}

// The mode pane reads "Wait" while a run goes on; while the run waits for
// the user and once it has ended, the pane shows the window's mode again.
// The tool bar's Run and Stop follow at once: no idle time comes
// while a run computes, and a click on a button left disabled did nothing.
TEST_F(AnalysisWindowTest, TheModePaneAndTheRunButtonsFollowTheRun) {
  ASSERT_NE(Open(Example("rc_step.ckt")), nullptr);
  ASSERT_TRUE(Commands().Dispatch(kTransient));
  AnalysisPlotView* window = CurrentAnalysisWindow();
  ASSERT_NE(window, nullptr);
  AnalysisView& view = window->View();
  ASSERT_NE(view.waitLoop, nullptr);
  const QLabel* pane = Frame().StatusBar().Pane(CStatusBar2::kModePane);
  ASSERT_NE(pane, nullptr);
  const QString mode = QString::fromStdString(ModeTextOfCommand(window->Mode()));
  const auto pump = [&view] {
    QTimer::singleShot(0, [] {});
    return view.waitLoop->PumpOnce();
  };
  // Which of Run and Stop the window's tool bar offers (Pause shows only on
  // wider screens); no idle time passes in between.
  const auto buttons = [window] {
    std::string offered;
    for (const int command : {kRun, kStop}) {
      const QToolButton* button = window->Frame()->ToolBar().Button(command);
      offered += button == nullptr ? '-' : button->isEnabled() ? '+' : '.';
    }
    return offered;
  };
  window->Frame()->ToolBar().UpdateCommandStates();  // as idle time left them
  ASSERT_EQ(buttons(), "+.");

  AnalysisRun.Running = 1;
  window->Display().StartRunDisplay(view);
  EXPECT_EQ(pane->text(), "Wait") << "the run goes on";
  EXPECT_EQ(buttons(), ".+") << "the run goes on";
  AnalysisRun.Paused = 1;
  ASSERT_TRUE(pump());
  EXPECT_EQ(pane->text(), mode) << "paused";
  EXPECT_EQ(buttons(), "..") << "paused";
  AnalysisRun.Paused = 0;
  ASSERT_TRUE(pump());
  EXPECT_EQ(pane->text(), "Wait") << "continued";
  EXPECT_EQ(buttons(), ".+") << "continued";
  AnalysisRun.Running = 0;
  window->Display().FinishRunDisplay(view, 0);
  EXPECT_EQ(pane->text(), mode) << "ended";
  EXPECT_EQ(buttons(), "+.") << "ended";
}

// What the user saw go wrong: after a run the status bar kept the operating
// point's iteration text, F6 did nothing, and leaving wrote the output
// statement back with its node in brackets.
TEST_F(AnalysisWindowTest, AfterARunTheStatusClearsF6RescalesAndTheTextKeepsItsNodeNames) {
  TextWindowView* circuit = nullptr;
  AnalysisPlotView* window = RunRcStep(&circuit);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ShownStatusText().find("Calculating operating point"), std::string::npos) << ShownStatusText();

  PlotGroup& group = window->View().plotGroups.at(0);
  const double top = group.AxisMax[kAxisY];
  group.AxisMin[kAxisY] = 0.4;
  group.AxisMax[kAxisY] = 0.6;
  QTest::keyClick(Frame().windowHandle(), Qt::Key_F6);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(group.AxisMax[kAxisY], top) << "F6 scales the area to its data again";

  ASSERT_TRUE(Commands().Dispatch(kExitAnalysis));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const std::string text(circuit->Text());
  EXPECT_NE(text.find(".PRINT TRAN V(OUT)"), std::string::npos) << text;
  EXPECT_EQ(text.find("[OUT]"), std::string::npos) << text;
}

TEST_F(AnalysisWindowTest, TheNumericOutputWindowOpensInTheAnalysisFontAndGivesItsFontBack) {
  AnalysisPlotView* window = RunRcStep();
  ASSERT_NE(window, nullptr);
  FontSpec& kept = window->View().Document().window.numOutFont;
  EXPECT_EQ(FaceName(kept.face), "Courier New") << "columns of blanks want a fixed pitch";

  ASSERT_TRUE(Commands().Dispatch(kNumericOutput));
  auto* output = dynamic_cast<TextWindowView*>(Frame().ActiveView());
  ASSERT_NE(output, nullptr);
  EXPECT_NE(output->Text().find("V(OUT)"), std::string_view::npos);
  EXPECT_FALSE(FontSpecsDiffer(output->textAreaFont, kept));
  ASSERT_TRUE(Commands().Dispatch(kNumericOutput));
  EXPECT_EQ(Frame().ActiveView(), output) << "one window for the file";

  ASSERT_TRUE(Commands().Dispatch(kZoomIn));
  const FontSpec zoomed = output->textAreaFont;
  ASSERT_TRUE(FontSpecsDiffer(zoomed, kept));
  dialog.SetAnswer(kButtonNo);
  output->Frame()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(FontSpecsDiffer(kept, zoomed)) << "the analysis keeps the font it was closed with";

  ASSERT_TRUE(Commands().Dispatch(kNumericOutput));
  output = dynamic_cast<TextWindowView*>(Frame().ActiveView());
  ASSERT_NE(output, nullptr);
  EXPECT_FALSE(FontSpecsDiffer(output->textAreaFont, zoomed));

  const std::size_t frames = Frame().Frames().size();
  const std::size_t messages = dialog.Messages().size();
  ASSERT_TRUE(Commands().Dispatch(kExitAnalysis));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Frame().Frames().size(), frames - 2) << "the output window goes with the analysis";
  EXPECT_EQ(dialog.Messages().size(), messages) << "without a question";
}

TEST_F(AnalysisWindowTest, TheRepeatKeyInTheTextEndsTheAnalysis) {
  TextWindowView* circuit = Open(Example("rc_step.ckt"));
  ASSERT_NE(circuit, nullptr);
  ASSERT_TRUE(Commands().Dispatch(kTransient));
  ASSERT_NE(CurrentAnalysisWindow(), nullptr);
  Frame().ActivateFrame(circuit->Frame());
  ASSERT_EQ(Frame().ActiveView(), circuit);
  ASSERT_TRUE(Commands().Dispatch(kRepeatKey));
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CurrentAnalysisWindow(), nullptr);
  EXPECT_EQ(CurrentAnalysisKind, kNoAnalysis);
  EXPECT_TRUE(circuit->CanEditText());
}

TEST_F(AnalysisWindowTest, ANetlistErrorGivesOneMessageAndChangesNothing) {
  const std::string path = folder.Path("broken.ckt");
  FILE* file = std::fopen(path.c_str(), "w");
  std::fputs("broken\nR1 1 0 NOSUCHMODEL\n.TRAN 1u 1m\n.END\n", file);
  std::fclose(file);
  TextWindowView* other = Open(Example("divider_notes.ckt"));
  TextWindowView* circuit = Open(path);
  ASSERT_NE(circuit, nullptr);
  const QStringList before = BarTitles();
  EnterFails();
  EXPECT_EQ(BarTitles(), before);
  EXPECT_TRUE(other->Frame()->isVisible());
  EXPECT_TRUE(circuit->CanEditText());
}

// The statement of the line in error is selected, continuation lines and
// all; the window stays editable and nothing else is selected afterwards.
TEST_F(AnalysisWindowTest, AnErrorInATextCircuitSelectsItsStatement) {
  const struct {
    const char* text;
    const char* statement;
  } cases[] = {
      {"bad model\nV1 1 0 5\n.MODEL D1 DIODE\nR1 1 0 1k\n.TRAN 1u 1m\n.END\n", ".MODEL D1 DIODE"},
      {"unknown\nV1 1 0 5\nR1 1 0 1k\nQQ 1 2 3\n.END\n", "QQ 1 2 3"},
      {"continued\nV1 1 0 5\nR1 1 0\n+ NOSUCHMODEL\n.TRAN 1u 1m\n.END\n", "R1 1 0\r\n+ NOSUCHMODEL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    folder.Write("broken.ckt", c.text);
    TextWindowView* view = Open(folder.Path("broken.ckt"));
    ASSERT_NE(view, nullptr);
    view->TextArea().SetSel(0, 0);
    EnterFails();
    EXPECT_EQ(Selected(*view), c.statement);
    EXPECT_TRUE(view->CanEditText());
    view->Frame()->close();
    QApplication::processEvents();
  }
}

// On a schematic the faulty part is the one selected part of its page.
TEST_F(AnalysisWindowTest, AnErrorOnASchematicSelectsTheFaultyPart) {
  CircuitWindowView* view = OpenSchematic("ONV=4,6,VALUE,1k", "ONV=4,6,VALUE,1k+", "");
  ASSERT_NE(view, nullptr);
  EnterFails();
  std::vector<std::string> selected;
  for (const CircuitObject& part : view->Circuit().objects)
    if (part.style.state & kStateSelected) selected.emplace_back(GetPartAttribute(&part, kAttrPart));
  EXPECT_EQ(selected, (std::vector<std::string>{"R1"}));
  EXPECT_EQ(Frame().ActiveView(), view);
}

// An error in a schematic's text area shows the text pane with the
// statement selected.
TEST_F(AnalysisWindowTest, AnErrorInASchematicsTextAreaShowsItsStatement) {
  CircuitWindowView* view = OpenSchematic("TextQuad=4097", "TextQuad=4097", "*notes\n.MODEL D1 DIODE\n");
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->TextPaneShown());
  EnterFails();
  EXPECT_TRUE(view->TextPaneShown());
  EXPECT_EQ(Selected(*view), ".MODEL D1 DIODE");
}

// What reached the plot's properties sheet.
struct SheetCounter : PlotTools {
  void ShowProperties() override { ++opened; }
  int opened = 0;
};

// The plot's modes and cursor jumps wait for data; a double click or F10
// opens the properties sheet once a run has ended, never while one goes.
TEST_F(AnalysisWindowTest, ModesWaitForDataAndADoubleClickOpensThePropertiesAfterTheRun) {
  constexpr int kCursorMode = 17574;
  constexpr int kPeak = 18672;
  ASSERT_NE(Open(Example("rc_step.ckt")), nullptr);
  ASSERT_TRUE(Commands().Dispatch(kTransient));
  AnalysisPlotView* window = CurrentAnalysisWindow();
  ASSERT_NE(window, nullptr);
  SheetCounter sheet;
  window->SetTools(&sheet);
  EXPECT_FALSE(Commands().IsEnabled(kCursorMode)) << "no data yet";
  EXPECT_FALSE(Commands().IsEnabled(kPeak));

  ASSERT_TRUE(Commands().Dispatch(kRun));
  QApplication::processEvents();
  PlotWidget* plot = window->Plot();
  const QPoint inside = plot->rect().center();
  AnalysisRun.Running = 1;
  QTest::mouseDClick(plot, Qt::LeftButton, {}, inside);
  AnalysisRun.Running = 0;
  EXPECT_EQ(sheet.opened, 0) << "nothing opens during a run";
  QTest::mouseDClick(plot, Qt::LeftButton, {}, inside);
  EXPECT_EQ(sheet.opened, 1);
  // Properties (F10) opens the same sheet, and nothing while a run waits.
  AnalysisRun.Paused = 1;
  EXPECT_TRUE(Commands().Dispatch(kProperties));
  AnalysisRun.Paused = 0;
  EXPECT_EQ(sheet.opened, 1) << "nothing opens while paused";
  EXPECT_TRUE(Commands().Dispatch(kProperties));
  EXPECT_EQ(sheet.opened, 2);

  ASSERT_TRUE(Commands().Dispatch(kPeak));
  EXPECT_EQ(window->Mode(), kCursorMode) << "a jump enters Cursor mode";
  EXPECT_TRUE(Commands().IsChecked(kPeak));
  EXPECT_TRUE(Commands().IsChecked(kCursorMode));
  ASSERT_TRUE(Commands().Dispatch(kRun));
  QApplication::processEvents();
  EXPECT_EQ(window->Mode(), 17561) << "a run starts in Select mode";
  QMenu* scope = nullptr;
  for (QAction* action : Frame().menuBar()->actions())
    if (action->text() == "&Scope") scope = action->menu();
  ASSERT_NE(scope, nullptr);
  QStringList items;
  for (QAction* action : scope->actions()) items << action->text();
  EXPECT_TRUE(items.contains("Cursor &Functions")) << items.join("|").toStdString();
  window->SetTools(nullptr);
}

// F7 enters Scale mode; a box dragged over the plot zooms its area to the
// box, Ctrl+Z puts the exact ranges back and Ctrl+Y zooms again; Ctrl+Home
// returns to the limits' ranges; Ctrl and the wheel zoom.
TEST_F(AnalysisWindowTest, F7AZoomBoxAndCtrlZ) {
  constexpr int kScaleMode = 17573;
  ASSERT_NE(Open(Example("rc_step.ckt")), nullptr);
  ASSERT_TRUE(Commands().Dispatch(kTransient));
  AnalysisPlotView* window = CurrentAnalysisWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Commands().Dispatch(kRun));
  QApplication::processEvents();
  PlotWidget* plot = window->Plot();
  plot->Repaint();
  QTest::keyClick(Frame().windowHandle(), Qt::Key_F7);
  ASSERT_EQ(window->Mode(), kScaleMode);

  const PlotGroup& group = window->View().plotGroups.at(0);
  const auto ranges = [&] {
    return std::array<double, 4>{group.AxisMin[kAxisX], group.AxisMax[kAxisX], group.AxisMin[kAxisY],
                                 group.AxisMax[kAxisY]};
  };
  const std::array<double, 4> before = ranges();
  const Rect box = window->Display().Layout().groups.at(0).plot;
  const QPoint from(box.left + (box.right - box.left) / 4, box.top + (box.bottom - box.top) / 4);
  const QPoint to(box.left + (box.right - box.left) / 2, box.top + (box.bottom - box.top) / 2);
  QTest::mousePress(plot, Qt::LeftButton, {}, from);
  QTest::mouseMove(plot, to);
  // The box shows inverted over the plot while it is dragged, and only on
  // the screen: the plot's buffer stays as it was.
  const auto boxShown = [&] {
    const QImage shown = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int inverted = 0;
    for (int y = from.y(); y <= to.y(); ++y)
      inverted += (shown.pixel(from.x(), y) & 0xffffff) == (~plot->Buffer().pixel(from.x(), y) & 0xffffff);
    return inverted > (to.y() - from.y()) / 3;
  };
  EXPECT_TRUE(boxShown()) << "the box's left side";
  QTest::mouseRelease(plot, Qt::LeftButton, {}, to);
  EXPECT_FALSE(boxShown()) << "gone at the release";
  const std::array<double, 4> zoomed = ranges();
  const double spanBefore = before[1] - before[0], spanZoomed = zoomed[1] - zoomed[0];
  EXPECT_NEAR(spanZoomed / spanBefore, 0.25, 0.01) << "a quarter of the plot's width";
  EXPECT_NEAR(zoomed[0], before[0] + spanBefore / 4, spanBefore * 0.01);
  EXPECT_LT(zoomed[3] - zoomed[2], before[3] - before[2]);
  EXPECT_GT(zoomed[3], zoomed[2]) << "Y stays ascending though the box was dragged downwards";

  QTest::keyClick(Frame().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ranges(), before) << "Ctrl+Z: the exact ranges";
  QTest::keyClick(Frame().windowHandle(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(ranges(), zoomed) << "Ctrl+Y: zoomed again";

  QTest::keyClick(Frame().windowHandle(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(ranges(), before) << "Ctrl+Home: the ranges the run's Auto limits came to";

  // Ctrl and the wheel towards the user zoom in: the middle half stays.
  const auto wheel = [&](Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(to), plot->mapToGlobal(QPointF(to)), {}, {0, -120}, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot, &event);
  };
  wheel(Qt::NoModifier);
  EXPECT_EQ(ranges(), before) << "without Ctrl the wheel does not zoom";
  wheel(Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(ranges()[0], before[0] + (before[1] - before[0]) / 4);
  EXPECT_DOUBLE_EQ(ranges()[1], before[1] - (before[1] - before[0]) / 4);
}

// The title, automatic-title flag and grid style of a kind outlive its
// window: the next window of that kind starts with them.
TEST_F(AnalysisWindowTest, TheNextWindowOfAKindStartsWithTheTitleAndGridTheLastOneLeft) {
  TextWindowView* circuit = Open(Example("rc_step.ckt"));
  ASSERT_NE(circuit, nullptr);
  ASSERT_TRUE(Commands().Dispatch(kTransient));
  ASSERT_NE(CurrentAnalysisWindow(), nullptr);
  PlotViewState& first = CurrentAnalysisWindow()->Display().state;
  EXPECT_EQ(first.gridPattern, Prefs().g2d.gridPattern) << "a text circuit starts with the program's grid style";
  first.title = "Kept title";
  first.autoTitle = 0;
  first.gridPattern = 1;
  ASSERT_TRUE(Commands().Dispatch(kExitAnalysis));
  // The analysis window's deletion closes the limits window, whose own
  // deletion comes next.
  for (int pass = 0; pass < 2; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Frame().ActivateFrame(circuit->Frame());
  ASSERT_TRUE(Commands().Dispatch(kTransient));
  ASSERT_NE(CurrentAnalysisWindow(), nullptr);
  const PlotViewState& next = CurrentAnalysisWindow()->Display().state;
  EXPECT_EQ(next.title, "Kept title");
  EXPECT_EQ(next.autoTitle, 0);
  EXPECT_EQ(next.gridPattern, 1);
}

// F8 after a run shows the cursors on the first run's ends; Right walks the
// left cursor along the curve's points and draws it dotted, exclusive-or, so
// that drawing the cursors again takes them off the buffer exactly.
TEST_F(AnalysisWindowTest, F8ShowsTheCursorsAndRightWalksTheLeftOneAlongTheCurve) {
  AnalysisPlotView* window = RunRcStep();
  ASSERT_NE(window, nullptr);
  QTest::keyClick(Frame().windowHandle(), Qt::Key_F8);
  QApplication::processEvents();
  ASSERT_EQ(window->Mode(), kModeCursor);
  PlotGroup& group = window->View().plotGroups.at(0);
  EXPECT_EQ(CursorPointIndex(group, 0), 0);
  EXPECT_EQ(CursorPointIndex(group, 1), group.LastPointOfRun(0));
  for (int press = 0; press < 3; ++press) QTest::keyClick(Frame().windowHandle(), Qt::Key_Right);
  QApplication::processEvents();
  EXPECT_EQ(CursorPointIndex(group, 0), 3);
  EXPECT_DOUBLE_EQ(group.CursorX[0], window->View().GetDataValue(group.Column[0], 3));
  QTest::keyClick(Frame().windowHandle(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(CursorPointIndex(group, 1), group.LastPointOfRun(0) - 1) << "Shift+Left moves the right cursor";

  const QImage shown = window->Plot()->Buffer().copy();
  const GroupLayout& g = window->Display().Layout().groups.at(0);
  const int x = MapAxisValue(g.mapping[kAxisX], group.CursorX[0]);
  int black = 0;
  for (int y = g.plot.top + 1; y < g.plot.bottom; ++y) black += (shown.pixel(x, y) & 0xffffff) == 0 ? 1 : 0;
  const int height = g.plot.bottom - g.plot.top;
  EXPECT_GT(black, height / 4) << "a dotted column of black at the cursor's X";
  EXPECT_LT(black, height * 3 / 4) << "dotted, not solid";
  window->Display().DrawCursors(window->View(), false, -1);
  EXPECT_NE(window->Plot()->Buffer(), shown) << "drawing the cursors again erases them";
  window->Display().DrawCursors(window->View(), false, -1);
  EXPECT_EQ(window->Plot()->Buffer(), shown) << "and a third time brings them back bit for bit";
}

// Ctrl+N in Cursor mode divides the curve by its value at the left cursor,
// checks the command and scales the plot to the new values; outside Cursor
// mode a second Ctrl+N gives the values back.
TEST_F(AnalysisWindowTest, NormalizeMakesTheCursorsPointReadOneAndGivesTheCurveBack) {
  AnalysisPlotView* window = RunRcStep();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(Commands().IsEnabled(cmd::kNormalize)) << "waits for the cursors";
  QTest::keyClick(Frame().windowHandle(), Qt::Key_F8);
  for (int press = 0; press < 40; ++press) QTest::keyClick(Frame().windowHandle(), Qt::Key_Right);
  QApplication::processEvents();
  PlotGroup& group = window->View().plotGroups.at(0);
  const double atCursor = group.CursorY[0];
  ASSERT_GT(atCursor, 0.1);
  std::vector<double> before;
  for (int point = 0; point <= group.LastPoint; ++point)
    before.push_back(window->View().GetDataValue(group.Column[1], point));

  QTest::keyClick(Frame().windowHandle(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_NEAR(group.CursorY[0], 1.0, 1e-12);
  EXPECT_TRUE(Commands().IsChecked(cmd::kNormalize));
  EXPECT_NEAR(group.DataMax[1], *std::max_element(before.begin(), before.end()) / atCursor, 1e-12);

  QTest::keyClick(Frame().windowHandle(), Qt::Key_F7);
  ASSERT_TRUE(Commands().IsEnabled(cmd::kNormalize)) << "a normalized curve can be given back in any mode";
  QTest::keyClick(Frame().windowHandle(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_FALSE(Commands().IsChecked(cmd::kNormalize));
  for (int point = 0; point <= group.LastPoint; ++point)
    EXPECT_NEAR(window->View().GetDataValue(group.Column[1], point), before[static_cast<std::size_t>(point)], 1e-12);
}

// Go to X (Shift+Ctrl+X) enters Cursor mode and opens its sheet with its
// top-right corner at the main window's, below the menu bar; Left sends the
// left cursor to the typed X; the next sheet opens where this one was left,
// with the value typed.
TEST_F(AnalysisWindowTest, GoToXSendsTheLeftCursorToTheValueAndTheNextSheetOpensWhereItWasLeft) {
  AnalysisPlotView* window = RunRcStep();
  ASSERT_NE(window, nullptr);
  struct Seen {
    QRect frame;
    QString text;
  };
  std::vector<Seen> seen;
  const auto useSheet = [&](bool moveAway) {
    WhenShown<CGoToSheet>([&, moveAway](CGoToSheet& sheet) {
      seen.push_back({sheet.frameGeometry(), sheet.ItemText(10)});
      sheet.SetItemText(10, "1m");
      FindControlAs<QPushButton>(&sheet, CGoToSheet::kLeftButton)->click();
      if (moveAway) sheet.move(40, 60);
      FindControlAs<QPushButton>(&sheet, kIdCancel)->click();
    });
  };
  useSheet(true);
  QTest::keyClick(Frame().windowHandle(), Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(seen.size(), 1u) << "the sheet opened";
  EXPECT_EQ(window->Mode(), kModeCursor);
  const PlotGroup& group = window->View().plotGroups.at(0);
  EXPECT_NEAR(group.CursorX[0], 1e-3, 1e-12);
  EXPECT_NEAR(group.CursorY[0], 1 - std::exp(-1.0), 0.01);
  EXPECT_EQ(seen[0].frame.right(), Frame().geometry().right());
  EXPECT_EQ(seen[0].frame.top(), Frame().geometry().top() + Frame().menuBar()->height());
  EXPECT_EQ(seen[0].text, "");
  useSheet(false);
  ASSERT_TRUE(Commands().Dispatch(cmd::kGoToX));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].text, "1m");
  EXPECT_EQ(seen[1].frame.topLeft(), QPoint(40, 60));
}

// Go To Performance with Rise_Time: one "Go To" button (Right disabled)
// puts the cursors where V(OUT) rises through the two levels; Peak_Y takes
// Left and Right; Phase_Margin is not offered in a transient analysis. Go
// To Branch keeps the mode and moves the cursor within its one run.
TEST_F(AnalysisWindowTest, GoToPerformanceMovesBothCursorsToTheRiseTimesLevels) {
  AnalysisPlotView* window = RunRcStep();
  ASSERT_NE(window, nullptr);
  RememberedPerformanceCall() = PerformanceSpec{};
  struct Seen {
    QString left;
    bool rightEnabled = true;
    QString value;
    bool phaseMargin = true;
    QString peakLeft;
  } seen;
  WhenShown<CGoToPerformanceSheet>([&](CGoToPerformanceSheet& sheet) {
    auto* functions = FindControlAs<QComboBox>(&sheet, CPerformancePage::kFunctionList);
    seen.left = FindControlAs<QPushButton>(&sheet, CGoToSheet::kLeftButton)->text();
    seen.rightEnabled = FindControlAs<QPushButton>(&sheet, kIdOk)->isEnabled();
    seen.phaseMargin = functions->findText("Phase_Margin") >= 0;
    sheet.SetItemText(CPerformancePage::kFirstArgumentEdit + 1, "0.1");
    sheet.SetItemText(CPerformancePage::kFirstArgumentEdit + 2, "0.9");
    FindControlAs<QPushButton>(&sheet, CGoToSheet::kLeftButton)->click();
    seen.value = FindControlAs<QLabel>(&sheet, CPerformancePage::kValueField)->text();
    functions->setCurrentIndex(functions->findText("Peak_Y"));
    seen.peakLeft = FindControlAs<QPushButton>(&sheet, CGoToSheet::kLeftButton)->text();
    FindControlAs<QPushButton>(&sheet, kIdCancel)->click();
  });
  ASSERT_TRUE(Commands().Dispatch(cmd::kGoToPerformance));
  EXPECT_EQ(window->Mode(), kModeCursor);
  EXPECT_EQ(seen.left, "Go To");
  EXPECT_FALSE(seen.rightEnabled);
  EXPECT_FALSE(seen.phaseMargin) << "only AC has Phase_Margin";
  EXPECT_EQ(seen.peakLeft, "Left");
  const PlotGroup& group = window->View().plotGroups.at(0);
  EXPECT_NEAR(group.CursorX[0], -std::log(0.9) * 1e-3, 0.005e-3);
  EXPECT_NEAR(group.CursorX[1], -std::log(0.1) * 1e-3, 0.02e-3);
  EXPECT_NEAR(seen.value.toDouble(), std::log(9.0) * 1e-3, 0.02e-3) << seen.value.toStdString();

  window->SetMode(kModeSelect);
  // Go To Branch goes to another run: one run offers none.
  EXPECT_FALSE(Commands().Dispatch(cmd::kGoToBranch));
  EXPECT_EQ(window->Mode(), kModeSelect);
  CGoToSheet branch(window->Cursors(), window->View(), cmd::kGoToBranch, nullptr);
  EXPECT_EQ(branch.windowTitle(), "Go To Branch");
  EXPECT_EQ(FindControl(&branch, 10), nullptr) << "no value page";
}

// The Boolean typed in the sheet is evaluated at each point of the window's
// run: the earliest point where V(OUT) is above one half lies just past
// ln 2 ms; a Boolean naming an unplotted node is reported with its text.
TEST_F(AnalysisWindowTest, GoToPerformanceEvaluatesTheBooleanAtEachPoint) {
  AnalysisPlotView* window = RunRcStep();
  ASSERT_NE(window, nullptr);
  RememberedPerformanceCall() = PerformanceSpec{};
  QString value;
  WhenShown<CGoToPerformanceSheet>([&](CGoToPerformanceSheet& sheet) {
    auto* functions = FindControlAs<QComboBox>(&sheet, CPerformancePage::kFunctionList);
    functions->setCurrentIndex(functions->findText("Low_X"));
    sheet.SetItemText(CPerformancePage::kBooleanEdit, "v(out)>0.5");
    FindControlAs<QPushButton>(&sheet, CGoToSheet::kLeftButton)->click();
    value = FindControlAs<QLabel>(&sheet, CPerformancePage::kValueField)->text();
    sheet.SetItemText(CPerformancePage::kBooleanEdit, "V(IN)>0.5");
    FindControlAs<QPushButton>(&sheet, CGoToSheet::kLeftButton)->click();
    FindControlAs<QPushButton>(&sheet, kIdCancel)->click();
  });
  ASSERT_TRUE(Commands().Dispatch(cmd::kGoToPerformance));
  const double ln2 = std::log(2.0) * 1e-3;
  const double x = window->View().plotGroups.at(0).CursorX[0];
  EXPECT_GE(x, ln2);
  EXPECT_LE(x, ln2 + 60e-6) << "points lie at most a fiftieth of the span apart";
  EXPECT_NEAR(value.toDouble(), x, 1e-9) << value.toStdString();
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_NE(dialog.Messages().back().text.find("Can't use 'V(IN)' variable in 'V(IN)>0.5'"), std::string::npos)
      << dialog.Messages().back().text;
  EXPECT_EQ(window->View().plotGroups.at(0).CursorX[0], x) << "nothing moves";
}

// The plot keys act on the plot while a Go To sheet has the keyboard:
// Ctrl+Home typed in the value edit restores the zoomed ranges.
TEST_F(AnalysisWindowTest, PlotKeysTypedInAGoToSheetActOnThePlot) {
  AnalysisPlotView* window = RunRcStep();
  ASSERT_NE(window, nullptr);
  const PlotGroup& group = window->View().plotGroups.at(0);
  const std::array<double, 2> limits{group.AxisMin[0], group.AxisMax[0]};
  ASSERT_TRUE(Commands().Dispatch(cmd::kZoomIn));
  ASSERT_NE(group.AxisMax[0], limits[1]) << "zoomed";
  WhenShown<CGoToSheet>([](CGoToSheet& sheet) {
    QTest::keyClick(FindControl(&sheet, 10), Qt::Key_Home, Qt::ControlModifier);
    FindControlAs<QPushButton>(&sheet, kIdCancel)->click();
  });
  ASSERT_TRUE(Commands().Dispatch(cmd::kGoToX));
  EXPECT_DOUBLE_EQ(group.AxisMin[0], limits[0]);
  EXPECT_DOUBLE_EQ(group.AxisMax[0], limits[1]);
}

// The chooser: the performance page alone with OK and Cancel; OK gives the
// call's text, Cancel nothing.
TEST_F(AnalysisWindowTest, ThePerformanceChooserReturnsTheCallBuilt) {
  ASSERT_NE(RunRcStep(), nullptr);
  RememberedPerformanceCall() = PerformanceSpec{};
  for (const bool ok : {true, false}) {
    bool hasLeft = true;
    WhenShown<CGoToPerformanceSheet>([&, ok](CGoToPerformanceSheet& sheet) {
      hasLeft = FindControl(&sheet, CGoToSheet::kLeftButton) != nullptr;
      auto* functions = FindControlAs<QComboBox>(&sheet, CPerformancePage::kFunctionList);
      functions->setCurrentIndex(functions->findText("Peak_Y"));
      sheet.SetItemText(CPerformancePage::kFirstArgumentEdit, "3");
      FindControlAs<QPushButton>(&sheet, ok ? kIdOk : kIdCancel)->click();
    });
    const std::optional<std::string> call = GetPerformanceFunctionCall(&Frame());
    EXPECT_FALSE(hasLeft) << "no cursor buttons";
    if (ok) {
      EXPECT_EQ(call.value_or("none"), "Peak_Y(V(OUT),1,3)");
    } else {
      EXPECT_FALSE(call.has_value()) << "Cancel";
    }
  }
}

// Ctrl+L in Cursor mode tags the left cursor's point: the tag is drawn on
// the plot, undone by Ctrl+Z and redone by Ctrl+Y, and a text circuit's next
// analysis brings it back.
TEST_F(AnalysisWindowTest, CtrlLTagsTheLeftCursorAndTheTagOutlivesTheWindow) {
  TextWindowView* circuit = nullptr;
  AnalysisPlotView* window = RunRcStep(&circuit);
  ASSERT_NE(window, nullptr);
  QTest::keyClick(Frame().windowHandle(), Qt::Key_F8);
  for (int press = 0; press < 5; ++press) QTest::keyClick(Frame().windowHandle(), Qt::Key_Right);
  QApplication::processEvents();
  const PlotGroup& group = window->View().plotGroups.at(0);
  const QImage before = window->Plot()->Buffer().copy();
  QTest::keyClick(Frame().windowHandle(), Qt::Key_L, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_EQ(window->Objects().list.size(), 1u);
  const PlotObject& tag = window->Objects().list.front();
  EXPECT_EQ(tag.Kind(), kObjectTag);
  EXPECT_DOUBLE_EQ(tag.X1, group.CursorX[0]);
  EXPECT_DOUBLE_EQ(tag.Y1, group.CursorY[0]);
  EXPECT_EQ(tag.alias1, group.AliasID);
  EXPECT_NE(window->Plot()->Buffer(), before) << "the tag is drawn";

  QTest::keyClick(Frame().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(window->Objects().list.empty()) << "Ctrl+Z takes the tag away";
  QTest::keyClick(Frame().windowHandle(), Qt::Key_Y, Qt::ControlModifier);
  ASSERT_EQ(window->Objects().list.size(), 1u) << "Ctrl+Y puts it back";

  ASSERT_TRUE(Commands().Dispatch(kExitAnalysis));
  for (int pass = 0; pass < 2; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Frame().ActivateFrame(circuit->Frame());
  ASSERT_TRUE(Commands().Dispatch(kTransient));
  ASSERT_NE(CurrentAnalysisWindow(), nullptr);
  ASSERT_EQ(CurrentAnalysisWindow()->Objects().list.size(), 1u);
  EXPECT_EQ(CurrentAnalysisWindow()->Objects().list.front().Kind(), kObjectTag);
}

// Remove All Objects (17166) is offered while the plot has objects of its
// analysis kind and takes them all; an AC object stays.
TEST_F(AnalysisWindowTest, RemoveAllObjectsTakesTheTransientObjects) {
  AnalysisPlotView* window = RunRcStep();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(Commands().IsEnabled(cmd::kRemoveAllText)) << "no objects yet";
  std::vector<PlotObject>& list = window->Objects().list;
  for (const int analysis : {1, 2, 1}) {
    PlotObject line;
    line.kindWord = kObjectLine;
    line.analysis = analysis;
    list.push_back(line);
  }
  ASSERT_TRUE(Commands().IsEnabled(cmd::kRemoveAllText));
  ASSERT_TRUE(Commands().Dispatch(cmd::kRemoveAllText));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().analysis, 2);
  EXPECT_FALSE(Commands().IsEnabled(cmd::kRemoveAllText));
}

// Label Waveform's labels land on the plot as texts, selected, and one
// Ctrl+Z takes them all away.
TEST_F(AnalysisWindowTest, BranchLabelsAreTextsOnThePlotUndoneAsOneStep) {
  AnalysisPlotView* window = RunRcStep();
  ASSERT_NE(window, nullptr);
  const BranchLabel labels[] = {{0, 0.5e-3, 0.4, "R=1k"}, {1, 0.5e-3, 0.6, "R=2k"}};
  window->Mouse().Tools().AddBranchLabels(0, labels, true);
  ASSERT_EQ(window->Objects().list.size(), 2u);
  for (const PlotObject& label : window->Objects().list) {
    EXPECT_EQ(label.Kind(), kObjectText);
    EXPECT_TRUE(label.Selected());
  }
  QTest::keyClick(Frame().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(window->Objects().list.empty()) << "one undo step for the whole set";
}

// A click in Select mode selects the tag; Ctrl+X takes it to the clipboard,
// Ctrl+V brings it back selected, Delete removes it and Ctrl+Z undoes that.
TEST_F(AnalysisWindowTest, ATagIsSelectedByAClickCutPastedAndDeleted) {
  AnalysisPlotView* window = RunRcStep();
  ASSERT_NE(window, nullptr);
  QTest::keyClick(Frame().windowHandle(), Qt::Key_F8);
  for (int press = 0; press < 8; ++press) QTest::keyClick(Frame().windowHandle(), Qt::Key_Right);
  QTest::keyClick(Frame().windowHandle(), Qt::Key_L, Qt::ControlModifier);
  ASSERT_EQ(window->Objects().list.size(), 1u);
  ASSERT_TRUE(Commands().Dispatch(kModeSelect));
  QApplication::processEvents();
  Rect bounds;
  window->Plot()->Draw([&](DrawContext& dc) {
    bounds = PlotObjectBounds(dc, window->Display().ObjectFrame(window->View()), window->Objects().list.front(),
                              window->Display().objectPaint);
  });
  const QPoint middle((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
  QTest::mouseClick(window->Plot(), Qt::LeftButton, {}, middle);
  ASSERT_TRUE(window->Objects().list.front().Selected()) << "the click selects the tag";
  QTest::keyClick(Frame().windowHandle(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(window->Objects().list.empty());
  QTest::keyClick(Frame().windowHandle(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(window->Objects().list.size(), 1u);
  EXPECT_TRUE(window->Objects().list.front().Selected());
  QTest::keyClick(Frame().windowHandle(), Qt::Key_Delete);
  EXPECT_TRUE(window->Objects().list.empty());
  QTest::keyClick(Frame().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window->Objects().list.size(), 1u) << "Ctrl+Z undoes the delete";
  QTest::mouseClick(window->Plot(), Qt::LeftButton, {}, QPoint(bounds.right + 40, bounds.bottom + 40));
  EXPECT_FALSE(window->Objects().list.front().Selected()) << "a click beside it deselects it";
}

// The drawing and tag modes drag new objects out on the plot: a rectangle
// keeps its corners as data, a tag dragged from near the curve snaps to it.
TEST_F(AnalysisWindowTest, DrawingModesDragOutARectangleAndATagThatSnapsToTheCurve) {
  AnalysisPlotView* window = RunRcStep();
  ASSERT_NE(window, nullptr);
  window->Plot()->Repaint();
  const Rect plot = window->Display().Layout().groups.at(0).plot;
  const QPoint from(plot.left + 40, plot.top + 40), to(plot.left + 120, plot.top + 90);
  ASSERT_TRUE(Commands().Dispatch(kModeRectangle));
  QTest::mousePress(window->Plot(), Qt::LeftButton, {}, from);
  QTest::mouseMove(window->Plot(), to);
  QTest::mouseRelease(window->Plot(), Qt::LeftButton, {}, to);
  ASSERT_EQ(window->Objects().list.size(), 1u);
  const PlotObject& rectangle = window->Objects().list.front();
  EXPECT_EQ(rectangle.Kind(), kObjectRectangle);
  // Each repaint lays the plot out anew: the frame is taken when it is used.
  const auto frame = [window] { return window->Display().ObjectFrame(window->View()); };
  EXPECT_EQ(DataToDevice(frame(), rectangle.curve1, rectangle.X2, rectangle.Y2), (DrawPoint{to.x(), to.y()}));
  // In Select mode a drag from its edge moves it with the mouse.
  ASSERT_TRUE(Commands().Dispatch(kModeSelect));
  QTest::mousePress(window->Plot(), Qt::LeftButton, {}, from);
  QTest::mouseMove(window->Plot(), from + QPoint(15, 10));
  QTest::mouseMove(window->Plot(), from + QPoint(30, 20));
  QTest::mouseRelease(window->Plot(), Qt::LeftButton, {}, from + QPoint(30, 20));
  EXPECT_EQ(DataToDevice(frame(), rectangle.curve1, rectangle.X2, rectangle.Y2), (DrawPoint{to.x() + 30, to.y() + 20}));
  // A double click opens its properties dialog: a wider line.
  auto* poll = new QTimer(&Frame());
  poll->start(10);
  QObject::connect(poll, &QTimer::timeout, [&, poll] {
    for (QDialog* dialog : Frame().findChildren<QDialog*>()) {
      if (dynamic_cast<CGraphicObjectDialogWindow*>(dialog) == nullptr || !dialog->isVisible()) continue;
      poll->stop();
      poll->deleteLater();
      FindControlAs<QComboBox>(dialog, CGraphicObjectDialog::kWidthId)->setCurrentIndex(2);
      // A plot object is drawn under the curves with "Background" and
      // anchored by the radio buttons.
      FindControlAs<QCheckBox>(dialog, 17560)->setChecked(true);
      EXPECT_TRUE(FindControlAs<QRadioButton>(dialog, kTextRelative)->isChecked());
      FindControlAs<QPushButton>(dialog, kIdOk)->click();
      return;
    }
  });
  QTest::mouseDClick(window->Plot(), Qt::LeftButton, {}, from + QPoint(30, 20));
  EXPECT_EQ(window->Objects().list.back().style.weight, 3);
  EXPECT_EQ(window->Objects().list.back().First, 1);
  // Selected, its corner's handle drags that corner alone.
  const QPoint corner = to + QPoint(30, 20);
  QTest::mouseClick(window->Plot(), Qt::LeftButton, {}, corner);
  ASSERT_TRUE(window->Objects().list.back().Selected());
  QTest::mousePress(window->Plot(), Qt::LeftButton, {}, corner);
  QTest::mouseMove(window->Plot(), corner + QPoint(25, 15));
  QTest::mouseRelease(window->Plot(), Qt::LeftButton, {}, corner + QPoint(25, 15));
  const PlotObject& resized = window->Objects().list.back();
  EXPECT_EQ(DataToDevice(frame(), resized.curve1, resized.X2, resized.Y2), (DrawPoint{corner.x() + 25, corner.y() + 15}));
  EXPECT_EQ(DataToDevice(frame(), resized.curve1, resized.X1, resized.Y1), (DrawPoint{from.x() + 30, from.y() + 20}));

  constexpr int kTagMode = 17581;
  ASSERT_TRUE(Commands().Dispatch(kTagMode));
  const PlotGroup& group = window->View().plotGroups.at(0);
  const int point = group.LastPointOfRun(0) / 3;
  const double x = window->View().GetDataValue(group.Column[0], point);
  const double y = window->View().GetDataValue(group.Column[1], point);
  const DrawPoint on = DataToDevice(frame(), 0, x, y);
  QTest::mousePress(window->Plot(), Qt::LeftButton, {}, QPoint(on.x, on.y + 2));
  QTest::mouseMove(window->Plot(), QPoint(on.x + 30, on.y + 40));
  QTest::mouseRelease(window->Plot(), Qt::LeftButton, {}, QPoint(on.x + 30, on.y + 40));
  ASSERT_EQ(window->Objects().list.size(), 2u);
  const PlotObject& tag = window->Objects().list.front();
  EXPECT_EQ(tag.Kind(), kObjectTag);
  EXPECT_NEAR(tag.X1, x, std::abs(group.AxisMax[0] - group.AxisMin[0]) / 50) << "the tag stands on a point of the curve";
  EXPECT_EQ(tag.curve1, 0);

  // Polygon mode: every click adds a vertex and a double click closes it.
  ASSERT_TRUE(Commands().Dispatch(kModePolygon));
  const std::array<QPoint, 3> corners{from, from + QPoint(100, 0), from + QPoint(50, 80)};
  for (const QPoint& corner : corners) QTest::mouseClick(window->Plot(), Qt::LeftButton, {}, corner);
  QTest::mouseDClick(window->Plot(), Qt::LeftButton, {}, corners.back());
  ASSERT_EQ(window->Objects().list.size(), 3u);
  const PlotObject& poly = window->Objects().list.front();
  ASSERT_EQ(poly.Kind(), kObjectPoly);
  ASSERT_GE(poly.vertices.size(), 4u);
  EXPECT_EQ(PolyVertexToDevice(frame(), poly, 1), (DrawPoint{corners[1].x(), corners[1].y()}));
  EXPECT_DOUBLE_EQ(poly.vertices.back().x, poly.vertices.front().x) << "closed by its first vertex";
  EXPECT_EQ(PolyVertexToDevice(frame(), poly, 0), (DrawPoint{from.x(), from.y()}));
}

// Text mode: a click opens the "Analysis Text" sheet; its text is added
// relative to the curve under the click, standing on the clicked point.
TEST_F(AnalysisWindowTest, ATextModeClickAddsTheSheetsTextAtThePoint) {
  AnalysisPlotView* window = RunRcStep();
  ASSERT_NE(window, nullptr);
  window->Plot()->Repaint();
  const Rect plot = window->Display().Layout().groups.at(0).plot;
  const QPoint at(plot.left + 60, plot.top + 50);
  QString caption;
  auto* poll = new QTimer(&Frame());
  poll->start(10);
  QObject::connect(poll, &QTimer::timeout, [&, poll] {
    for (QDialog* dialog : Frame().findChildren<QDialog*>()) {
      auto* sheet = dynamic_cast<CPlotTextSheetWindow*>(dialog);
      if (sheet == nullptr || !sheet->isVisible()) continue;
      poll->stop();
      poll->deleteLater();
      caption = sheet->windowTitle();
      FindControlAs<QPlainTextEdit>(sheet, kTextAnchorEdit)->setPlainText("Note");
      EXPECT_TRUE(FindControlAs<QRadioButton>(sheet, kTextRelative)->isChecked());
      FindControlAs<QPushButton>(sheet, kIdOk)->click();
      return;
    }
  });
  ASSERT_TRUE(Commands().Dispatch(cmd::kTextMode));
  QTest::mouseClick(window->Plot(), Qt::LeftButton, {}, at);
  EXPECT_EQ(caption, "Analysis Text");
  ASSERT_EQ(window->Objects().list.size(), 1u);
  const PlotObject& text = window->Objects().list.front();
  EXPECT_EQ(text.Kind(), kObjectText);
  EXPECT_EQ(text.text, "Note");
  EXPECT_EQ(text.curve1, 0);
  const DrawPoint point = DataToDevice(window->Display().ObjectFrame(window->View()), 0, text.X1, text.Y1);
  EXPECT_NEAR(point.x, at.x(), 1);
  EXPECT_NEAR(point.y, at.y(), 1);
}

// A schematic keeps its plot's tag in its "AObject" sections: saved and read
// back, the tag is there.
TEST_F(AnalysisWindowTest, ASchematicsTagIsSavedWithTheCircuit) {
  CircuitWindowView* view = OpenSchematic("ONV=4,6,VALUE,1k", "ONV=4,6,VALUE,1k", "");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Commands().Dispatch(kTransient));
  AnalysisPlotView* window = CurrentAnalysisWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Commands().Dispatch(kRun));
  QApplication::processEvents();
  QTest::keyClick(Frame().windowHandle(), Qt::Key_F8);
  QTest::keyClick(Frame().windowHandle(), Qt::Key_L, Qt::ControlModifier);
  ASSERT_EQ(window->Objects().list.size(), 1u);
  ASSERT_TRUE(Commands().Dispatch(kExitAnalysis));
  for (int pass = 0; pass < 2; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  CircuitDocument& circuit = view->Circuit();
  const std::string path = folder.Path("tagged.cir");
  ASSERT_EQ(SaveCircuitFile(circuit, static_cast<CCirDraw&>(*view).View(), path), 0);
  EXPECT_NE(TempFolder::Read(path).find("[AObject]\nAnalysis=Transient\nObject=Tag\n"), std::string::npos);
  CircuitDocument again;
  ASSERT_EQ(ReadCircuitFile(again, path, kLoadSilent), 0);
  const std::vector<PlotObject> objects = ReadDocumentPlotObjects(again);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].Kind(), kObjectTag);
}

}  // namespace
