/*
 * Reports run errors against a capturing dialog and a counting view, and checks what is shown and
 * what the view is asked to do. RunErrorShown links the calls of one run: the first report sets
 * it, and a later report that finds it set leaves the dialog alone. The fixture clears it on both
 * sides of each test so that no run inherits it from another.
 */
#include "engine/run_errors.h"

#include <gtest/gtest.h>

#include "core/message_context.h"
#include "core/message_sinks.h"

namespace {

class FakeView : public RunErrorView {
 public:
  int repaints = 0, emptied = 0, opened = 0, cleared = 0;
  int focusKind = 0, focusRow = 0, focusColumn = 0;
  int state = 1;
  bool characteristic = false;
  void RepaintBackground() override { ++repaints; }
  void EmptyPlotGroups() override { ++emptied; }
  bool IsCharacteristicPlot() const override { return characteristic; }
  int RunState() const override { return state; }
  // There is no window to hand out, so the result is null; the limit field is still expected to be
  // focused after it.
  const CWnd* OpenLimitsWindow() override {
    ++opened;
    return nullptr;
  }
  void FocusLimitField(int kind, int row, int column) override {
    focusKind = kind, focusRow = row, focusColumn = column;
  }
  void ClearRunInProgress() override { ++cleared; }
};

class RunErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageDialog(&dialog_);
    SetRunErrorView(&view_);
    RunErrorShown = 0;
  }
  void TearDown() override {
    SetMessageDialog(nullptr);
    SetRunErrorView(nullptr);
    RunErrorShown = 0;
  }
  CapturingMessageDialog dialog_;
  FakeView view_;
};

TEST_F(RunErrors, FirstErrorOfARunIsShownAndFocused) {
  // Kind, row and column all differ, so swapped arguments would show, and the column of -1 must
  // arrive unchanged.
  ReportRunError(2, 4, -1, "V(1", 15040);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_NE(dialog_.Last().text.find("Missing parameter."), std::string::npos);
  EXPECT_EQ(view_.opened, 1);
  EXPECT_EQ(view_.emptied, 1);
  EXPECT_EQ(view_.focusKind, 2);
  EXPECT_EQ(view_.focusRow, 4);
  EXPECT_EQ(view_.focusColumn, -1);
  EXPECT_EQ(RunErrorShown, 1);
  // Later errors of the run only repaint.
  ReportRunOutOfMemory();
  // Still one message, but two repaints: the first report repaints as well as the second.
  EXPECT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(view_.repaints, 2);
}

// The detail is the message's Text: row; an empty detail gives no such row.
TEST_F(RunErrors, TextRowOnlyForADetail) {
  const struct {
    const char* detail;
    const char* text;
  } cases[] = {{"V(1", "Matrix is singular.\nText:\tV(1"}, {"", "Matrix is singular.\n"}};
  for (const auto& c : cases) {
    // Without this reset the second case would show nothing, and Last() would still hold the text
    // of the first.
    RunErrorShown = 0;
    ReportRunError(1, 0, 0, c.detail, 15051);
    EXPECT_EQ(dialog_.Last().text, c.text) << "detail '" << c.detail << "'";
  }
}

TEST_F(RunErrors, CharacteristicPlotShowsNothingAndIdleRunClears) {
  view_.characteristic = true;
  view_.state = 0;
  ReportRunError(1, 0, 0, "", 15051);
  EXPECT_TRUE(dialog_.Messages().empty());
  EXPECT_EQ(view_.cleared, 1);
  // The flag is set even though no dialog appeared, so it marks an error as reported rather than
  // as seen.
  EXPECT_EQ(RunErrorShown, 1);
}

}  // namespace
