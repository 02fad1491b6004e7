/*
 * Limit texts of a DC analysis are evaluated through an analysis view, while a capturing dialog
 * and recording windows show what the user would see of an error.
 */
#include "analysis/limit_evaluation.h"

#include <gtest/gtest.h>

#include "analysis/analysis_view.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "engine/run_errors.h"
#include "expr/define_table.h"
#include "expr/expression_engine.h"
#include "tests/analysis/recording_analysis_windows.h"

namespace {

class LimitEvaluationTest : public ::testing::Test {
 protected:
  LimitEvaluationTest() {
    view.windows = &analysisWindows;
    InstallExpressionEngine();
    SetMessageDialog(&dialog);
    // A shown error silences later ones through this global, so it is cleared before and after
    // each test.
    RunErrorShown = 0;
    view.analysisKind = kDcAnalysis;
    // Kind 2 is the DC analysis set above. Field 4, "abc", is the deliberately bad point count.
    state.kinds[2].limits.texts = {"", "", "10,0,.5", "V1", "abc", "27", "5"};
    SetRunErrorView(&view);
  }
  ~LimitEvaluationTest() override {
    // The global pointers are dropped before the view and the dialog they refer to are destroyed.
    SetRunErrorView(nullptr);
    SetMessageDialog(nullptr);
    RunErrorShown = 0;
  }
  AnalysisState state;
  RecordingAnalysisWindows analysisWindows;
  AnalysisView view{state};
  CapturingMessageDialog dialog;
};

TEST_F(LimitEvaluationTest, FieldsGiveTheirNumbers) {
  double high = 0, low = 0, step = 0;
  int count = 0;
  EXPECT_EQ(EvaluateLimitFieldValues(view, 2, &high, &low, &step, &count), 0);
  EXPECT_DOUBLE_EQ(high, 10);
  EXPECT_DOUBLE_EQ(step, 0.5);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(GetLimitPointCount(view, 6), 5);
  double t = 0;
  EXPECT_EQ(EvaluateLimitField(view, 5, t), 0);
  EXPECT_DOUBLE_EQ(t, 27);
}

TEST_F(LimitEvaluationTest, OneBadFieldGivesOneMessagePerRun) {
  EXPECT_EQ(GetLimitPointCount(view, 4), 5) << "a bad point count is 5";
  EXPECT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(analysisWindows.calls.back().what, "focus") << "the caret goes into the field";
  EXPECT_EQ(analysisWindows.calls.back().b, 4);
  // Starting from -1 proves that the zeros are written, although the status is still 0.
  double high = -1, low = -1;
  EXPECT_EQ(EvaluateLimitFieldValues(view, 2, &high, &low), 0);
  EXPECT_EQ(high, 0) << "after a shown error every field gives zeros";
  EXPECT_EQ(low, 0);
  EXPECT_EQ(dialog.Messages().size(), 1u);
}

}  // namespace
