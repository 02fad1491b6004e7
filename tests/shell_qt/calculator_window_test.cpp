// The calculator window on the offscreen platform: one window, results in
// the calculator's format, failures kept out of the history, and its command.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "expr/expression_engine.h"
#include "platform/control_id.h"
#include "shell/command_router.h"
#include "shell/frame_state.h"
#include "shell/qt/calculator_window.h"

namespace {

class CalculatorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallExpressionEngine();
    previousDialog = SetMessageDialog(&messages);
    TheCalculator().history.Clear();
    TheCalculator().format.Set("16e");
    RegisterCalculatorCommand();
    OpenCalculator();
    QApplication::processEvents();
    window = OpenCalculatorWindow();
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    if (OpenCalculatorWindow()) FindControlAs<QPushButton>(OpenCalculatorWindow(), CCalculatorDlg::kClose)->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMessageDialog(previousDialog);
  }
  std::string Compute(const std::string& expression) {
    FindControlAs<QComboBox>(window, CCalculatorDlg::kHistoryBox)->setEditText(QString::fromStdString(expression));
    FindControlAs<QPushButton>(window, CCalculatorDlg::kCompute)->click();
    return Result();
  }
  std::string Result() {
    return FindControlAs<QPlainTextEdit>(window, CCalculatorDlg::kResult)->toPlainText().toStdString();
  }

  CCalculatorDlg* window = nullptr;
  CapturingMessageDialog messages;
  MessageDialog* previousDialog = nullptr;
};

TEST_F(CalculatorWindowTest, ResultsAndHistory) {
  EXPECT_EQ(window->windowTitle(), "Calculator");
  EXPECT_EQ(Compute("2*PI"), "6.2831853071795862E+000");
  EXPECT_EQ(Compute("3+4*J"), "3.0000000000000000E+000+4.0000000000000000E+000*j");
  std::string sum = "10";
  while (sum.size() < 300) sum += "+1";
  EXPECT_EQ(sum.size(), 300u);
  EXPECT_EQ(Compute(sum), "1.5900000000000000E+002") << "a long expression is evaluated whole";
  const std::size_t entries = TheCalculator().history.Entries().size();
  EXPECT_EQ(entries, 3u);
  const std::string failure = Compute("1 MOD 0");
  EXPECT_NE(failure.find("nvalid"), std::string::npos) << failure;
  EXPECT_EQ(TheCalculator().history.Entries().size(), entries) << "a failure is not kept";
  FindControlAs<QSpinBox>(window, 5804)->setValue(5);
  EXPECT_EQ(Result(), failure) << "after a failure a digit change does not calculate";
}

TEST_F(CalculatorWindowTest, OneWindowAndItsCommand) {
  OpenCalculator();
  EXPECT_EQ(OpenCalculatorWindow(), window) << "a second open raises the same window";
  EXPECT_TRUE(Commands().IsChecked(17330));
  EXPECT_TRUE(Commands().IsEnabled(17330));
  DigitalPathOpen = true;
  EXPECT_FALSE(Commands().IsEnabled(17330));
  DigitalPathOpen = false;
  FindControlAs<QPushButton>(window, CCalculatorDlg::kClose)->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(OpenCalculatorWindow(), nullptr);
  EXPECT_FALSE(Commands().IsChecked(17330));
}

}  // namespace
