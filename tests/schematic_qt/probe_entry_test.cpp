// Probe mode from a circuit window on the offscreen platform: Analysis >
// Probe Transient puts the analysis window beside the circuit with the probe
// menus, the probe run goes without showing a curve, and clicks on a wire
// and on a pin plot those nodes; leaving gives the circuit window back its
// place and its display.

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <functional>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/probe_curve.h"
#include "analysis/run_state.h"
#include "devices/device_families.h"
#include "analysis/probe_settings.h"
#include "analysis/simulation_save_file.h"
#include "expr/expression_engine.h"
#include "platform/control_id.h"
#include "platform/list_select_dialog.h"
#include "plots/qt/add_expression_dialog.h"
#include "plots/qt/analysis_window.h"
#include "schematic/cir_draw.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/analysis_entry_probe.h"
#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/text_window.h"
#include "shell/command_ids.h"
#include "shell/file_types.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// Drives probe mode through the main window the way a user would: commands are dispatched by
// number, clicks land on the circuit's widget, and modal dialogs are answered from a zero timer
// while they are open. Results are read back from the plot groups of the current analysis window,
// from the action states in the menu bar and from the messages collected on the way. The current
// analysis window, the run state and the probe curves are globals shared between tests, so
// teardown leaves the analysis and empties the curves before the main window goes.
constexpr int kProbeTransient = 17603;
constexpr int kProbeAc = 17604;
constexpr int kExitAnalysis = 17143;
constexpr int kStop = 16068;

class ProbeEntryTest : public MainWindowFixture {
 protected:
  // The engine, the device families and the window registrations are in place before Start and
  // before the document is created. A failed assertion here keeps the test body from running, so
  // the tests use the view without checking it for null.
  void SetUp() override {
    MainWindowFixture::SetUp();
    InstallExpressionEngine();
    InstallDeviceFamilies();
    RegisterTextWindows();
    RegisterAnalysisEntry();
    Start();
    view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, Example("rc_lowpass.cir")));
    ASSERT_NE(view, nullptr);
    // Pending show and layout events are handled first, so that later geometry checks and clicks
    // meet a settled window.
    QApplication::processEvents();
  }
  // Some tests leave the analysis themselves, so the exit command is dispatched only while an
  // analysis window is still there. The curve list is global and would otherwise carry its entries
  // into the next test.
  void TearDown() override {
    if (CurrentAnalysisWindow() != nullptr) Commands().Dispatch(kExitAnalysis);
    // An object given to deleteLater goes only when its DeferredDelete event is delivered. No
    // event loop runs here, so the event is sent by hand, before the base fixture takes the main
    // window down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ProbeCurves().clear();
    MainWindowFixture::TearDown();
  }
  // The titles keep their ampersands and their order, so comparing two lists checks the mnemonics
  // and the arrangement of the bar as well as its contents.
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
    // GridToClient answers relative to the pane, while the mouse event wants coordinates of the
    // whole view widget, so the pane's left and top are added.
    QTest::mouseClick(view->ViewWidget(), Qt::LeftButton, {}, QPoint(p.x + rect.left, p.y + rect.top));
    QApplication::processEvents();
  }
  // Needs an open analysis window, since the pointer is used unchecked. There is one text per plot
  // group, in group order, so the size is also the number of plots.
  std::vector<std::string> PlottedY() const {
    std::vector<std::string> texts;
    for (const PlotGroup& g : CurrentAnalysisWindow()->View().plotGroups) texts.push_back(g.yText);
    return texts;
  }
  // Gives the first message, as later ones may only follow from it, or an empty text when there is
  // none. The tests stream it into failed checks, to show why a command was refused.
  std::string MessageText() const { return dialog.Messages().empty() ? "" : dialog.Messages().front().text; }
  // The pop-up of the menu bar with the title, its states refreshed as
  // when it opens.
  QMenu* Popup(const QString& title) {
    for (QAction* action : Frame().menuBar()->actions())
      if (action->menu() != nullptr && action->text() == title) {
        // The menu is not opened on screen, so the signal is emitted by hand; without it the
        // caller could read states from before the last command.
        Q_EMIT action->menu()->aboutToShow();
        return action->menu();
      }
    return nullptr;
  }
  // The command items of a pop-up and of its sub-menus.
  static void Items(QMenu& menu, std::vector<QAction*>& items) {
    // Walks depth first. A sub-menu's own action is not listed, only what lies in it, and an
    // action without data, such as a separator, reads as 0 and is skipped.
    for (QAction* action : menu.actions()) {
      if (action->menu() != nullptr) {
        Q_EMIT action->menu()->aboutToShow();
        Items(*action->menu(), items);
      } else if (action->data().toInt() != 0) {
        items.push_back(action);
      }
    }
  }
  // Gathers the items afresh on each call, in the order Probe, Vertical, Horizontal. A pop-up
  // missing from the bar is passed over, so the list may be empty.
  std::vector<QAction*> ProbeItems() {
    std::vector<QAction*> items;
    for (const char* title : {"&Probe", "&Vertical", "&Horizontal"}) {
      QMenu* menu = Popup(QString::fromUtf8(title));
      if (menu != nullptr) Items(*menu, items);
    }
    return items;
  }
  // Each call refreshes the menus again through ProbeItems, so a state read right after a trigger
  // is the new one. The answer is null when no item carries the command, which the tests use to
  // show that a variable is not offered.
  QAction* Item(int command) {
    for (QAction* action : ProbeItems())
      if (action->data().toInt() == command) return action;
    return nullptr;
  }
  // Every probe item shows what probe mode says of its command.
  void ExpectItemsFollowProbeMode(const std::string& when) {
    // Probe mode must be on, as the pointer is used unchecked; callers assert it first.
    ProbeMode& probe = *ProbeOf();
    for (QAction* action : ProbeItems()) {
      const int id = action->data().toInt();
      // Only ids from 16000 to 16088 are compared, leaving out 16066 to 16070: 16039 is checked,
      // while 16068, the Stop command, falls in the gap and is skipped.
      if (id < 16000 || id > 16088 || (id >= 16066 && id <= 16070)) continue;
      const ProbeCommandState state = probe.CommandState(id);
      EXPECT_EQ(action->isEnabled(), state.enabled) << when << ": " << id << " " << action->text().toStdString();
      EXPECT_EQ(action->isChecked(), state.checked) << when << ": " << id << " " << action->text().toStdString();
    }
  }
  ProbeMode* ProbeOf() { return CurrentProbeMode(); }
  // Runs the command while a script answers the dialog it opens.
  template <class Dialog>
  void WithDialog(int command, std::function<void(Dialog&)> script) {
    // The timer is queued before the command because Dispatch does not return while the modal
    // dialog is open; the dialog's own event loop fires it. The script has to accept or reject the
    // dialog, or Dispatch would never come back. The flag stays false when no dialog of the wanted
    // type was met.
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* open = dynamic_cast<Dialog*>(CurrentDialog);
      ASSERT_NE(open, nullptr);
      seen = true;
      script(*open);
    });
    ASSERT_TRUE(Commands().Dispatch(command));
    EXPECT_TRUE(seen) << command << " opened no dialog";
  }

  CircuitWindowView* view = nullptr;
};

TEST_F(ProbeEntryTest, ProbeTransientPlotsTheClickedWireAndPinAndLeavesTheCircuitAsItWas) {
  const QStringList before = BarTitles();
  // These two preconditions give the closing checks their worth: a window that was not maximized,
  // or already showed its pins, could not prove that leaving restores it.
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
  // The run state is set by hand to look like a run in progress, so that Stop cannot be disabled
  // merely because nothing is running. It is global and goes back to 0 at once, before the clicks
  // that follow.
  AnalysisRun.Running = 1;
  EXPECT_FALSE(Commands().IsEnabled(kStop)) << "a probe run cannot be stopped";
  AnalysisRun.Running = 0;

  Click(28, 10);  // the wire of OUT
  ASSERT_EQ(PlottedY().size(), 1u) << MessageText();
  const PlotGroup& out = analysis.plotGroups[0];
  EXPECT_EQ(out.xText, "T");
  // Checks the plotted data and not only its label: the last point of the run has to have settled
  // at 5 within a millionth.
  EXPECT_NEAR(analysis.GetDataValue(out.Column[1], out.LastPoint), 5.0, 1e-6) << out.yText;
  Click(16, 8);  // the resistor's left pin, on the battery's node
  ASSERT_EQ(PlottedY().size(), 2u) << MessageText();
  // The node texts are not spelled out; it is enough that they differ, which fails if the pin
  // click hit the node of OUT again.
  EXPECT_NE(PlottedY()[1], PlottedY()[0]);
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();

  ASSERT_TRUE(Commands().Dispatch(kExitAnalysis));
  // The closed window's deferred deletion is delivered first and the events it leaves behind are
  // handled next, so that the checks below see the final layout.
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
  // A copy taken once; the offsets found in it stay valid as caret positions because the test does
  // not edit the text.
  const std::string deck(text->Text());
  const auto clickAt = [&](std::string_view word) {
    // The phrase is longer than the name so that find stops at the wanted line: "OUT 1k" leads to
    // OUT in a part's line, not to an earlier OUT. Adding 1 puts the caret inside the name, after
    // its first letter.
    const int at = static_cast<int>(deck.find(word)) + 1;
    // Equal ends set a caret without a selection. The click handler is then called directly, so no
    // mouse position has to be worked out.
    text->TextArea().SetSel(at, at);
    text->OnTextAreaClick(0);
  };
  clickAt("OUT 1k");
  ASSERT_EQ(PlottedY(), (std::vector<std::string>{"V(OUT)"})) << MessageText();
  const PlotGroup& out = CurrentAnalysisWindow()->View().plotGroups[0];
  // An RC stage charging towards 1 reaches 1 - e^-3, about 0.9502, after three time constants; the
  // tolerance of 0.002 leaves room for the error of the numeric integration.
  EXPECT_NEAR(CurrentAnalysisWindow()->View().GetDataValue(out.Column[1], out.LastPoint), 1 - std::exp(-3.0), 2e-3);
  clickAt("R1 IN");
  EXPECT_EQ(PlottedY(), (std::vector<std::string>{"V(OUT)", "V(R1)"})) << MessageText();
}

// The menus hold the kind's variables and show each command's state; the
// horizontal items wait while a curve lies in the current graph group.
TEST_F(ProbeEntryTest, TheProbeMenusShowTheStatesOfProbeMode) {
  // Enters probe mode twice in one test, first AC and then transient, so the first analysis has to
  // be left and deleted completely before the second command.
  ASSERT_TRUE(Commands().Dispatch(kProbeAc));
  ASSERT_NE(CurrentAnalysisWindow(), nullptr) << MessageText();
  ASSERT_NE(ProbeOf(), nullptr);
  ExpectItemsFollowProbeMode("AC, no curve");
  ASSERT_NE(Item(kProbeSaveAll), nullptr);
  EXPECT_FALSE(Item(kProbeSaveAll)->isEnabled()) << "Save All is not offered in AC";
  ASSERT_NE(Item(16038), nullptr) << "the vertical DB item";
  EXPECT_TRUE(Item(16038)->isChecked()) << "dB of a voltage by default";
  EXPECT_EQ(Item(16038)->text(), QStringLiteral("&DB"));
  EXPECT_EQ(Item(16032)->text(), QStringLiteral("&Voltage"));
  EXPECT_EQ(Item(16012), nullptr) << "transient variables are not in the AC menus";
  // Triggering acts like choosing the item in the menu. Phase and dB exclude each other, so the
  // check mark has to move from one to the other.
  Item(16039)->trigger();  // phase
  EXPECT_TRUE(Item(16039)->isChecked());
  EXPECT_FALSE(Item(16038)->isChecked());
  ASSERT_TRUE(Commands().Dispatch(cmd::kExitAnalysis));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  // Makes the circuit's window the active one again before the transient command is dispatched.
  Frame().ActivateFrame(view->Frame());

  ASSERT_TRUE(Commands().Dispatch(kProbeTransient)) << MessageText();
  ASSERT_NE(ProbeOf(), nullptr);
  EXPECT_TRUE(Item(kProbeSaveAll)->isEnabled());
  EXPECT_TRUE(Item(16020)->isEnabled()) << "the horizontal voltage, while no curve is drawn";
  Click(28, 10);
  ASSERT_EQ(PlottedY().size(), 1u) << MessageText();
  ExpectItemsFollowProbeMode("transient, a curve in group 1");
  EXPECT_FALSE(Item(16020)->isEnabled()) << "the curves of a group share their X axis";
  EXPECT_TRUE(Item(kProbeDeleteCurves)->isEnabled());
  // Group numbers count from the first group's id: adding 0 means group 1, where the curve lies,
  // and adding 1 means group 2, which is empty and so frees the horizontal items again.
  Item(kProbeFirstGraphGroup + 1)->trigger();
  EXPECT_TRUE(Item(kProbeFirstGraphGroup + 1)->isChecked());
  EXPECT_TRUE(Item(16020)->isEnabled()) << "graph group 2 has no curve";
  ExpectItemsFollowProbeMode("transient, graph group 2");
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();
}

TEST_F(ProbeEntryTest, AddExpressionPlotsFromTheSavedRunAndDeleteListsEachPlot) {
  ASSERT_TRUE(Commands().Dispatch(kProbeTransient));
  ASSERT_NE(CurrentAnalysisWindow(), nullptr) << MessageText();
  // The probe run saved the circuit's run; the expression plots from that
  // file without writing it again.
  const AnalysisView& analysis = CurrentAnalysisWindow()->View();
  const std::string saved = SaveFileName(analysis.documentPath, true, kTransientAnalysis);
  ASSERT_TRUE(std::filesystem::exists(saved)) << saved;
  // The file's write time is kept as evidence: a second run would save the file again and change
  // it.
  const auto written = std::filesystem::last_write_time(saved);
  WithDialog<CAddExpressionDialog>(kProbeAddExpression, [](CAddExpressionDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Add Expression"));
    FindControlAs<QLineEdit>(&d, CAddExpressionDialog::kEditId)->setText("V(OUT)");
    d.accept();
  });
  ASSERT_EQ(PlottedY(), (std::vector<std::string>{"V(OUT)"})) << MessageText();
  EXPECT_EQ(std::filesystem::last_write_time(saved), written) << "no run";
  const PlotGroup& out = CurrentAnalysisWindow()->View().plotGroups[0];
  EXPECT_NEAR(CurrentAnalysisWindow()->View().GetDataValue(out.Column[1], out.LastPoint), 5.0, 1e-6);
  Click(16, 8);
  ASSERT_EQ(PlottedY().size(), 2u) << MessageText();
  // Cancel keeps both; the second is chosen and goes.
  WithDialog<CListSelectDialog>(kProbeDeleteCurves, [](CListSelectDialog& d) { d.reject(); });
  // Rejecting the dialog must leave the plots alone, so both are still there for the second round.
  EXPECT_EQ(PlottedY().size(), 2u);
  WithDialog<CListSelectDialog>(kProbeDeleteCurves, [](CListSelectDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Delete Probe plot"));
    auto* list = FindControlAs<QListWidget>(&d, CListSelectDialog::kListId);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2) << "one line per plot group";
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("V(OUT)"));
    // Row 1 is the plot made by the click. The check after the dialog compares the remaining text,
    // not just the count, so deleting the wrong row would show.
    list->item(1)->setSelected(true);
    d.accept();
  });
  EXPECT_EQ(PlottedY(), (std::vector<std::string>{"V(OUT)"})) << MessageText();
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();
}

// Power on empty space offers the circuit's totals in the power list, which
// opens at the click inside the circuit's window; Ctrl+F9 deletes every curve.
TEST_F(ProbeEntryTest, ThePowerListOpensAtTheClickAndCtrlF9DeletesTheCurves) {
  ASSERT_TRUE(Commands().Dispatch(kProbeTransient));
  ASSERT_NE(CurrentAnalysisWindow(), nullptr) << MessageText();
  EXPECT_FALSE(Commands().IsEnabled(kProbeTransientPowerY)) << "power needs every quantity saved";
  // The order matters: the power command is disabled until Save All has been dispatched.
  ASSERT_TRUE(Commands().Dispatch(kProbeSaveAll));
  ASSERT_TRUE(Commands().Dispatch(kProbeTransientPowerY));
  // Filled by reference while the dialog is open and checked after the click has returned, when
  // the dialog is gone.
  QRect list, circuit;
  std::vector<std::string> offered;
  // Here a click opens the dialog and not a command, so WithDialog does not fit. Nothing between
  // this line and the click may process events, or the timer would fire with no dialog open.
  QTimer::singleShot(0, [&] {
    auto* open = dynamic_cast<CListSelectDialog*>(CurrentDialog);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->windowTitle(), QStringLiteral("Power Vertical"));
    list = open->frameGeometry();
    // A sub-window's geometry is relative to its parent, while the dialog's frame is in screen
    // coordinates, so the corner is mapped before the two are compared.
    circuit = QRect(view->Frame()->mapToGlobal(QPoint(0, 0)), view->Frame()->size());
    auto* lines = FindControlAs<QListWidget>(open, CListSelectDialog::kListId);
    for (int i = 0; i < lines->count(); ++i) offered.push_back(lines->item(i)->text().toStdString());
    lines->item(1)->setSelected(true);
    open->accept();
  });
  // The mouse near the circuit window's right edge: the list moves left to
  // stay inside it.
  const QRect frame(view->Frame()->mapToGlobal(QPoint(0, 0)), view->Frame()->size());
  const QPoint at(frame.right() - 10, frame.top() + 200);
  // The cursor is placed apart from the click: the grid point only has to be empty, while the
  // list's position is checked against the cursor. At 10 pixels from the right edge, a wider list
  // has to be moved left.
  QCursor::setPos(at);
  Click(40, 30);  // empty space
  EXPECT_EQ(offered, (std::vector<std::string>{"PST", "PDT", "PGT"}));
  EXPECT_EQ(list.top(), at.y()) << "at the click";
  EXPECT_GE(list.left(), circuit.left());
  EXPECT_EQ(list.right(), circuit.right()) << "inside the circuit's window";
  ASSERT_EQ(PlottedY(), (std::vector<std::string>{"PDT"})) << MessageText();
  // The power variable stays chosen after its plot, so voltage is chosen again before the wire is
  // clicked.
  ASSERT_TRUE(Commands().Dispatch(16008));  // back to voltage
  Click(28, 10);
  ASSERT_EQ(PlottedY().size(), 2u) << MessageText();
  // The key goes to the main window's handle, as a real key press would, so that it can match a
  // shortcut.
  QTest::keyClick(Frame().windowHandle(), Qt::Key_F9, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_TRUE(PlottedY().empty()) << "Ctrl+F9";
  // The plot groups and the global curve list are separate, and deleting has to empty both.
  EXPECT_TRUE(ProbeCurves().empty());
}

}  // namespace
