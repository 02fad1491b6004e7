#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <string_view>

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"
#include "platform/control_id.h"
#include "shell/frame_state.h"
#include "shell/qt/accelerator_filter.h"
#include "shell/qt/calculator_window.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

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
constexpr auto kKeypad = Qt::KeypadModifier;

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
  view->AddUndoStep(1, "Move");
  QWindow* widget = Frame().windowHandle();
  QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(view->CurrentUndoStep(), nullptr) << "Ctrl+Z undid the step";
  QTest::keyClick(widget, Qt::Key_Y, Qt::ControlModifier);
  ASSERT_NE(view->CurrentUndoStep(), nullptr) << "Ctrl+Y redid it, once";
  EXPECT_EQ(view->RedoStep(), nullptr);

  view->SetMode(kModeComponent);
  QTest::keyClick(widget, Qt::Key_Escape);
  EXPECT_EQ(view->Mode(), kModeSelect);
  QTest::keyClick(widget, Qt::Key_Space);
  EXPECT_EQ(view->Mode(), kModeComponent);
}

TEST_F(KeyChainTest, DuringARunEscGoesToTheRunAndCommandsWait) {
  Start();
  FramedView* view = Frame().ActiveView();
  view->AddUndoStep(1, "Move");
  QWindow* widget = Frame().windowHandle();
  KeyPollDepth = 1;
  AnalysisRun.Running = 1;
  QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(widget, Qt::Key_F2);
  QTest::keyClick(widget, Qt::Key_Escape);
  KeyPollDepth = 0;
  EXPECT_NE(view->CurrentUndoStep(), nullptr) << "no command ran";
  EXPECT_EQ(app->Keys().ReadPendingKey(), 27);
  EXPECT_EQ(app->Keys().ReadPendingKey(), 0);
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
  ASSERT_TRUE(QTest::qWaitForWindowActive(calculator));
  EXPECT_EQ(AcceleratorFilter::CommandOfKey(Qt::Key_A, kCtrl), 0);
  EXPECT_EQ(AcceleratorFilter::CommandOfKey(Qt::Key_Space, {}), 0);
  EXPECT_EQ(AcceleratorFilter::CommandOfKey(Qt::Key_N, kCtrl), 11400) << "the program's own keys still work";
  auto* field = FindControlAs<QComboBox>(calculator, CCalculatorDlg::kHistoryBox);
  field->setFocus();
  for (const char c : std::string_view("1 MOD 0")) QTest::keyClick(calculator->windowHandle(), c);
  EXPECT_EQ(field->currentText(), "1 MOD 0");
  FindControlAs<QPushButton>(calculator, CCalculatorDlg::kClose)->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
