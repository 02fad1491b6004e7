/*
 * Opens small dialogs on the project's dialog classes and checks what they return, where they open
 * and what they leave in shared state. A modal dialog blocks its caller, so the tests queue their
 * clicks and keys on a zero timer that fires inside the modal loop. CurrentDialog,
 * ModalDialogDepth, the help viewer, the command table, the run flag and the preferences are
 * shared by the whole program, so a test that sets one of them puts it back before the next test.
 */
#include "platform/dialog_base.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

#include "analysis/run_state.h"
#include "platform/control_id.h"
#include "platform/run_dialog.h"
#include "platform/timed_message_dialog.h"
#include "shell/command_router.h"
#include "shell/frame_state.h"
#include "shell/preference_values.h"

namespace {

// A dialog of one edit (id 1204) with OK, Cancel and Help.
template <class Base>
class EditDialog : public Base {
 public:
  // The position may be null, and then there is no record to open from or write to. Base depends
  // on the template parameter, so inherited members are reached through this.
  explicit EditDialog(RememberedPosition* position, int templateId = 3120) : Base(templateId, position, nullptr) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WithControlId(new QLineEdit, 1204));
    for (const int id : {kIdOk, kIdCancel, kIdHelp}) layout->addWidget(this->MakeButton(id, QString::number(id)));
    this->resize(200, 120);
  }
};

QRect Screen() { return QGuiApplication::primaryScreen()->geometry(); }

// Runs the dialog and lets `inside` act on it while its modal loop runs.
template <class Dialog, class Action>
int RunWith(Dialog& dialog, Action inside) {
  // The action must close the dialog, by a button, a key or reject, or leave it a timeout that
  // does; otherwise DoModal keeps waiting and the test hangs.
  QTimer::singleShot(0, [&] { inside(); });
  return dialog.DoModal();
}

TEST(DialogBase, OpensCentredThenWhereItWasClosed) {
  RememberedPosition position;
  {
    EditDialog<CDialog2> dialog(&position);
    const int result = RunWith(dialog, [&] {
      EXPECT_EQ(CurrentDialog, &dialog);
      EXPECT_EQ(ModalDialogDepth, 1);
      // Centres are whole pixels, so halving an odd width can shift them by one.
      EXPECT_LE(std::abs(dialog.frameGeometry().center().x() - Screen().center().x()), 1);
      dialog.move(100, 120);
      FindControlAs<QPushButton>(&dialog, kIdOk)->click();
    });
    EXPECT_EQ(result, kIdOk);
  }
  EXPECT_EQ(ModalDialogDepth, 0);
  EXPECT_EQ(CurrentDialog, nullptr);
  EXPECT_EQ(position.x, 100);
  EXPECT_EQ(position.y, 120);
  // A second dialog on the same record shows that the position was stored at closing, not just
  // kept by the first window.
  EditDialog<CDialog2> again(&position);
  RunWith(again, [&] {
    EXPECT_EQ(again.pos(), QPoint(100, 120));
    again.reject();
  });
}

// A negative x is pulled to 0 and y stays at 40. A dialog 200 wide that starts 20 pixels before
// the right edge would hang over it by 180, so its position is dropped and it is centred.
TEST(DialogBase, OffTheScreenPositionsAreMendedOrIgnored) {
  RememberedPosition offLeft{-5, 40};
  EditDialog<CDialog2> left(&offLeft);
  left.show();
  EXPECT_EQ(left.pos(), QPoint(0, 40));
  RememberedPosition offRight{Screen().width() - 20, 10};
  EditDialog<CDialog2> right(&offRight);
  right.show();
  EXPECT_LE(std::abs(right.frameGeometry().center().x() - Screen().center().x()), 1);
}

// Help leaves the dialog open, which is why the Escape after it still has a dialog to cancel. The
// topic is the template id.
TEST(DialogBase, EscapeCancelsAndHelpOpensTheTemplatesTopic) {
  std::vector<int> topics;
  SetHelpViewer([&](int context) { topics.push_back(context); });
  EditDialog<CDialog2> dialog(nullptr, 3120);
  const int result = RunWith(dialog, [&] {
    FindControlAs<QPushButton>(&dialog, kIdHelp)->click();
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  // The viewer refers to the local vector, so it is removed before the vector goes away.
  SetHelpViewer(nullptr);
  EXPECT_EQ(result, kIdCancel);
  EXPECT_EQ(topics, std::vector<int>{3120});
}

TEST(DialogBase, NumericFieldsKeepTheOldValueOnABadEntry) {
  EditDialog<CDialog2> dialog(nullptr);
  double value = 0.5;
  // A suffix makes the entry bad: the value stays 0.5 and the field is rewritten from it. The
  // limits are inclusive, so 1e3 passes as 1000, while 12 is over 10 and the count returns to 3.
  dialog.SetItemText(1204, "2k");
  dialog.GetItemDoubleInRange(value, 1204, 0, 1000);
  EXPECT_EQ(value, 0.5);
  EXPECT_EQ(dialog.ItemText(1204), "0.5");
  dialog.SetItemText(1204, "1e3");
  dialog.GetItemDoubleInRange(value, 1204, 0, 1000);
  EXPECT_EQ(value, 1000);
  int count = 3;
  dialog.SetItemText(1204, "12");
  dialog.GetItemIntInRange(count, 1204, 0, 10);
  EXPECT_EQ(dialog.ItemText(1204), "3");
  // The field shows eight significant digits, and reading it back gives that rounded number, not
  // 1/3. The error starts at -1 so that the 0 must have been written by the call.
  dialog.SetItemDouble(1204, 1.0 / 3);
  EXPECT_EQ(dialog.ItemText(1204), "0.33333333");
  int error = -1;
  EXPECT_EQ(dialog.GetItemValue(1204, error), 0.33333333);
  EXPECT_EQ(error, 0);
}

TEST(DialogBase, AModelessToolDialogLeavesNoTrace) {
  QWidget mainWindow;
  mainWindow.show();
  RememberedPosition position;
  QPointer<CDialog2> tool = new CDialog2(&position, &mainWindow);
  tool->show();
  ModelessToolDialog = tool;
  EXPECT_EQ(CurrentDialog, tool.data());
  EXPECT_EQ(ModalDialogDepth, 0) << "a modeless dialog does not count as modal";
  tool->move(200, 210);
  tool->DestroyModeless();
  EXPECT_EQ(ModelessToolDialog, nullptr);
  EXPECT_EQ(CurrentDialog, nullptr);
  EXPECT_EQ(position.x, 200);
  // No event loop runs here to carry out a deferred delete, so it is delivered by hand. The
  // QPointer then turns null by itself.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(tool.isNull());
}

class RunKeyTest : public testing::Test {
 protected:
  void SetUp() override {
    Commands().Main().Register(16067, AlwaysEnabled, [this](int) { ++runs; });
  }
  // The handler captures this fixture, so the command table must be cleared before the fixture is
  // destroyed.
  void TearDown() override {
    Commands().Main().Clear();
    AnalysisRun.Running = 0;
  }
  int runs = 0;
};

TEST_F(RunKeyTest, F2AcceptsAndStartsTheRun) {
  EditDialog<CRunDialog> dialog(nullptr);
  EXPECT_EQ(RunWith(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_F2); }), kIdOk);
  EXPECT_EQ(runs, 0) << "posted: it runs after the dialog has closed";
  QApplication::processEvents();
  EXPECT_EQ(runs, 1);
}

TEST_F(RunKeyTest, F2DuringARunAcceptsAndPostsNothing) {
  AnalysisRun.Running = 1;
  EditDialog<CRunDialog> dialog(nullptr);
  EXPECT_EQ(RunWith(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_F2); }), kIdOk);
  QApplication::processEvents();
  EXPECT_EQ(runs, 0);
  EditDialog<CRunDialog> other(nullptr);
  RunWith(other, [&] {
    QTest::keyClick(&other, Qt::Key_F3);
    EXPECT_TRUE(other.isVisible()) << "other keys do not accept";
    // F3 leaves the dialog open, so the action has to end the modal loop itself.
    other.reject();
  });
}

TEST(TimedMessage, ClosesItselfWithOkAfterTheWarningTime) {
  Prefs() = Preferences{};
  Prefs().warningTime = 2.5;
  QTimer::singleShot(0, [] {
    auto* timer = CurrentDialog->findChild<QTimer*>("timer 500");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 2500);
    EXPECT_EQ(FindControlAs<QLabel>(CurrentDialog, 101)->text(), "Check Numeric Output window for warnings.");
    timer->start(1);  // the same timeout, without the wait
  });
  // The constructor runs the modal loop, so the queued check has already run when it returns. The
  // interval follows from the preference in seconds: 2.5 * 1000 = 2500 ms.
  const CTimedMessageDialog shown(nullptr, 3890, "Check Numeric Output window for warnings.");
  EXPECT_EQ(shown.Result(), kIdOk);

  Prefs().warningTime = 0;
  bool appeared = false;
  QTimer::singleShot(0, [&] { appeared = CurrentDialog != nullptr; });
  const CTimedMessageDialog silent(nullptr, 3890, "never shown");
  // With a warning time of 0 the constructor returns without a loop, so the queued check has not
  // run yet and is let through here.
  QApplication::processEvents();
  EXPECT_FALSE(appeared);
  EXPECT_EQ(silent.Result(), 0);
  Prefs() = Preferences{};
}

}  // namespace
