/*
 * Checks which command a key gives in each state of the program, and that keys typed into another
 * window stay there. Some tests ask AcceleratorFilter::CommandOfKey directly; others send real key
 * events to a window and look at the effect. The answer depends on shared globals for modal
 * dialogs, the analysis kind and a running analysis, and on the active view and window, so tests
 * set these before a key and put them back afterwards.
 */
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <string_view>

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"
#include "circuit/selection.h"
#include "engine/run_keys.h"
#include "platform/control_id.h"
#include "platform/doc_file_dialog.h"
#include "schematic/qt/circuit_window.h"
#include "shell/file_dialog_rules.h"
#include "shell/frame_state.h"
#include "shell/qt/accelerator_filter.h"
#include "shell/qt/calculator_window.h"
#include "shell/usage_statistics.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// One state of the program, one key and the command expected from it. view tells whether a
// document view is to be active when the key is looked up.
struct KeyCase {
  const char* name;
  int modalDepth;
  int analysisKind;
  bool view;
  int key;
  Qt::KeyboardModifiers modifiers;
  int command;  // 0: no table translates it
};

constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kAlt = Qt::AltModifier;
// The keypad's plus and the main plus have the same key code; this flag alone tells them apart.
constexpr auto kKeypad = Qt::KeypadModifier;

// Several rows differ from another in one thing, which shows what decides: Ctrl+N gives 11400
// without an analysis and nothing during one, Ctrl+Z gives 57643 with a view and nothing without.
const KeyCase kKeyCases[] = {
    {"a modal dialog lets Ctrl+Shift+W through", 1, kNoAnalysis, true, Qt::Key_W, kCtrl | kShift, 1022},
    {"a modal dialog stops Ctrl+O", 1, kNoAnalysis, true, Qt::Key_O, kCtrl, 0},
    {"no analysis: Alt+1 transient", 0, kNoAnalysis, false, Qt::Key_1, kAlt, 17600},
    {"no analysis: Ctrl+N new", 0, kNoAnalysis, false, Qt::Key_N, kCtrl, 11400},
    {"analysis: F9 limits", 0, kTransientAnalysis, false, Qt::Key_F9, {}, 16070},
    {"analysis: no Ctrl+N", 0, kTransientAnalysis, false, Qt::Key_N, kCtrl, 0},
    {"a view: Ctrl+Num+ zooms in", 0, kNoAnalysis, true, Qt::Key_Plus, kCtrl | kKeypad, 17504},
    {"a view: Ctrl and the main plus key is no key", 0, kNoAnalysis, true, Qt::Key_Plus, kCtrl, 0},
    {"a view: Ctrl+Z undo", 0, kNoAnalysis, true, Qt::Key_Z, kCtrl, 57643},
    {"no view: Ctrl+Z is no key", 0, kNoAnalysis, false, Qt::Key_Z, kCtrl, 0},
};

class KeyChainTest : public MainWindowFixture {
 protected:
  // These globals outlive a test. A failed ASSERT would otherwise leave a modal dialog or a run
  // switched on for the tests that follow.
  void TearDown() override {
    ModalDialogDepth = 0;
    CurrentAnalysisKind = kNoAnalysis;
    KeyPollDepth = 0;
    AnalysisRun.Running = 0;
    MainWindowFixture::TearDown();
  }
};

}  // namespace

TEST_F(KeyChainTest, TheTablesTranslateByState) {
  Start();
  for (const KeyCase& c : kKeyCases) {
    // Each round counts on finding one open view. A case without a view closes it here, and the
    // end of the loop creates a new circuit for the next round.
    if (!c.view) Frame().ActiveFrame()->CloseWithoutQuestion();
    QApplication::processEvents();
    ASSERT_EQ(Frame().ActiveView() != nullptr, c.view) << c.name;
    ModalDialogDepth = c.modalDepth;
    CurrentAnalysisKind = c.analysisKind;
    EXPECT_EQ(AcceleratorFilter::CommandOfKey(c.key, c.modifiers), c.command) << c.name;
    if (Frame().ActiveView() == nullptr) CreateDocument(kFileTypeCircuit, "");
  }
}

TEST_F(KeyChainTest, KeysReachTheirCommandsOnceAndSpaceTogglesTheMode) {
  Start();
  FramedView* view = Frame().ActiveView();
  // Gives Ctrl+Z something to undo without any real editing.
  view->AddUndoStep(1, "Move");
  // The keys go to the window and not to a widget, so they take the way of real key presses, past
  // any filter.
  QWindow* widget = Frame().windowHandle();
  QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(view->CurrentUndoStep(), nullptr) << "Ctrl+Z undid the step";
  QTest::keyClick(widget, Qt::Key_Y, Qt::ControlModifier);
  ASSERT_NE(view->CurrentUndoStep(), nullptr) << "Ctrl+Y redid it, once";
  EXPECT_EQ(view->RedoStep(), nullptr);

  view->SetMode(kModeComponent);
  QTest::keyClick(widget, Qt::Key_Escape);
  EXPECT_EQ(view->Mode(), kModeSelect);
  // Space goes back to the mode that Escape left, so the component mode has to be set first.
  QTest::keyClick(widget, Qt::Key_Space);
  EXPECT_EQ(view->Mode(), kModeComponent);
}

TEST_F(KeyChainTest, DuringARunEscGoesToTheRunAndCommandsWait) {
  Start();
  FramedView* view = Frame().ActiveView();
  view->AddUndoStep(1, "Move");
  QWindow* widget = Frame().windowHandle();
  // These two values alone make the program behave as if a run were asking for keys; no analysis
  // is started.
  KeyPollDepth = 1;
  AnalysisRun.Running = 1;
  QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(widget, Qt::Key_F2);
  QTest::keyClick(widget, Qt::Key_Escape);
  KeyPollDepth = 0;
  EXPECT_NE(view->CurrentUndoStep(), nullptr) << "no command ran";
  // 27 is the code of Esc. Reading takes it out, and the 0 after it means that no key waits:
  // Ctrl+Z and F2 were not kept for the run.
  EXPECT_EQ(app->Keys().ReadPendingKey(), 27);
  EXPECT_EQ(app->Keys().ReadPendingKey(), 0);
}

// A run that waits at a point stops on Esc even when another of the
// program's windows (the watch window, the calculator) has the keyboard.
TEST_F(KeyChainTest, EscStopsARunThatWaitsAtAPoint) {
  Start();
  AnalysisRun.Running = 1;
  AnalysisRun.Paused = 1;
  // Cleared first, so the Esc found afterwards can come from nothing but this key press.
  // KeyPollDepth stays 0 here: a paused run gets the key through LastRunKey and not as a pending
  // key.
  RunKeys.LastRunKey = 0;
  QTest::keyClick(Frame().windowHandle(), Qt::Key_Escape);
  EXPECT_EQ(RunKeys.LastRunKey, kEscapeKey);
  // KeyChainTest::TearDown resets Running but not Paused or LastRunKey, so a test that sets them
  // clears them itself.
  AnalysisRun.Paused = 0;
  AnalysisRun.Running = 0;
  RunKeys.LastRunKey = 0;
}

// Keys typed into the calculator are its own: the circuit window behind it
// takes neither Space nor Ctrl+A nor the arrows from its fields.
TEST_F(KeyChainTest, TheCalculatorKeepsItsKeysFromTheViewBehindIt) {
  Start();
  ASSERT_NE(Frame().ActiveView(), nullptr);
  EXPECT_EQ(AcceleratorFilter::CommandOfKey(Qt::Key_A, kCtrl), 57642) << "the view's Select All";
  OpenCalculator();
  CCalculatorDlg* calculator = OpenCalculatorWindow();
  ASSERT_NE(calculator, nullptr);
  calculator->activateWindow();
  // Which keys count depends on the active window, and a window system may activate one with a
  // delay, so the test waits before it asks.
  ASSERT_TRUE(QTest::qWaitForWindowActive(calculator));
  EXPECT_EQ(AcceleratorFilter::CommandOfKey(Qt::Key_A, kCtrl), 0);
  EXPECT_EQ(AcceleratorFilter::CommandOfKey(Qt::Key_Space, {}), 0);
  EXPECT_EQ(AcceleratorFilter::CommandOfKey(Qt::Key_N, kCtrl), 11400) << "the program's own keys still work";
  auto* field = FindControlAs<QComboBox>(calculator, CCalculatorDlg::kHistoryBox);
  field->setFocus();
  // The text contains two spaces. All seven characters must arrive in the field, so neither space
  // was taken as the view's mode key.
  for (const char c : std::string_view("1 MOD 0")) QTest::keyClick(calculator->windowHandle(), c);
  EXPECT_EQ(field->currentText(), "1 MOD 0");
  FindControlAs<QPushButton>(calculator, CCalculatorDlg::kClose)->click();
  // Carries out any deletion that closing left for later, so the calculator is gone before the
  // fixture takes down the main window.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// Adds up all rows of the usage table, so a counted command shows whichever one it was.
int CountedCommandUses() {
  int uses = 0;
  for (const UsageRow& row : UsageTable()) uses += row.count;
  return uses;
}

}  // namespace

// Save As over a circuit with every part selected: the keys typed into its
// name field edit that name. Delete clears no part, Ctrl+A selects the name's
// text and not the circuit, Ctrl+O opens no second dialog; no command is
// given at all, and only the always-on window capture stays a key.
TEST_F(KeyChainTest, KeysInASaveAsNameEditOnlyThatName) {
  Start(Example("divider.cir"));
  auto* view = dynamic_cast<CircuitWindowView*>(Frame().ActiveView());
  ASSERT_NE(view, nullptr);
  SelectObjects(view->Circuit(), kSelectObjects, true);
  const int selected = CountSelected(view->Circuit(), kSelectObjects);
  // With nothing selected, a Delete that reached the circuit would change nothing and the test
  // would prove nothing.
  ASSERT_GT(selected, 0);
  // Shows that the key does work in this state, so the 0 further down is due to the dialog.
  ASSERT_EQ(AcceleratorFilter::CommandOfKey(Qt::Key_Delete, {}), 57632) << "without the dialog Delete clears";

  CDocFileDialog saveAs(kSaveAsMode, kFileTypeCircuit, SaveAsFilter(kFileTypeCircuit), &Frame());
  saveAs.setDirectory(QString::fromStdString(folder.Path("")));
  saveAs.setModal(true);
  saveAs.show();
  saveAs.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&saveAs));
  auto* name = saveAs.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  name->setFocus();
  name->setText("divider.cir");
  // Taken after the set-up and before the first key, so the later comparison covers just the keys
  // typed into the dialog.
  const int uses = CountedCommandUses();

  QWindow* keys = saveAs.windowHandle();
  // setText leaves the cursor at the end, where Delete has nothing to remove. Home brings it to
  // the front, and Delete then takes the "d".
  QTest::keyClick(keys, Qt::Key_Home);
  QTest::keyClick(keys, Qt::Key_Delete);
  EXPECT_EQ(name->text(), "ivider.cir");
  QTest::keyClick(keys, Qt::Key_A, kCtrl);
  EXPECT_EQ(name->selectedText(), "ivider.cir") << "Ctrl+A selects the name";
  // A dialog stacked over Save As would wait for an answer: it is counted and
  // closed.
  int stacked = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&stacked, &saveAs] {
    if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()); other && other != &saveAs) {
      ++stacked;
      other->reject();
    }
  });
  // The timer also fires inside the loop of a modal dialog, so an Open dialog that did appear
  // would be closed and counted and could not hold up the test.
  closer.start(10);
  QTest::keyClick(keys, Qt::Key_O, kCtrl);
  QTest::keyClick(keys, Qt::Key_F2);
  QApplication::processEvents();
  EXPECT_EQ(stacked, 0) << "Ctrl+O stacks no Open dialog";
  // The name is still selected from Ctrl+A, so the first letter replaces all of it and "rc" is
  // left, not "ivider.cirrc".
  QTest::keyClicks(name, "rc");
  EXPECT_EQ(name->text(), "rc");

  EXPECT_EQ(CountSelected(view->Circuit(), kSelectObjects), selected) << "every part is still there and selected";
  EXPECT_FALSE(view->IsModified());
  EXPECT_EQ(CountedCommandUses(), uses) << "no command reached the router";
  // Asks the tables directly for the same keys and Ctrl+Z: while the dialog is active each gives
  // 0, although the circuit behind it is still the active view.
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Delete, Qt::KeyboardModifiers{}}, {Qt::Key_A, kCtrl},
                                       {Qt::Key_O, kCtrl}, {Qt::Key_F2, {}}, {Qt::Key_Z, kCtrl}})
    EXPECT_EQ(AcceleratorFilter::CommandOfKey(key, modifiers), 0) << key;
  EXPECT_EQ(AcceleratorFilter::CommandOfKey(Qt::Key_W, kCtrl | kShift), 1022) << "the window capture always applies";
  saveAs.reject();
}
