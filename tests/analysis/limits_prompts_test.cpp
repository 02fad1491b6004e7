/*
 * Checks the mapping from a control of the limits window to its prompt id, and from there to a
 * text. LimitsPromptId handles cells, headers and fields by control id, LimitsOptionPromptId
 * handles the option boxes, and LimitsPromptText looks up the result.
 */
#include "analysis/limits_prompts.h"

#include <gtest/gtest.h>

#include "analysis/analysis_kind.h"
#include "analysis/limit_fields.h"
#include "analysis/limits_grid.h"

namespace {

TEST(LimitsPromptsTest, CellsFieldsAndBoxesShowThePromptOfTheirPlace) {
  struct Case {
    int kind;
    int control;
    int prompt;
  };
  // A cell id is 300 + 100 * row + column, and the row does not matter for the prompt: 3204 is row
  // 29, column 4, and gives 17126 + 4 = 17130. Field prompts depend on the kind. Ids outside these
  // ranges, such as 9, come back unchanged.
  for (const Case& c : {Case{kTransientAnalysis, 300, 17126}, Case{kTransientAnalysis, 300 + 100 * 29 + 4, 17130},
                        Case{kAcAnalysis, 502, 17128}, Case{kTransientAnalysis, 17131, 19520},
                        Case{kAcAnalysis, 17131 + 5, 19535}, Case{kDcAnalysis, 17134, 19543},
                        Case{kDcAnalysis, 17138, 17138}, Case{kTransientAnalysis, 9, 9},
                        Case{kTransientAnalysis, 17111, 17111}})
    EXPECT_EQ(LimitsPromptId(c.kind, c.control), c.prompt) << c.control;
  EXPECT_EQ(LimitsOptionPromptId(kBoxChartType), 19554);
}

// Every field, header and option box of every kind has a text of its own.
TEST(LimitsPromptsTest, EveryPlaceOfTheWindowHasAText) {
  for (int kind = 0; kind < kAnalysisKindCount; ++kind)
    for (int field = 0; field < static_cast<int>(LimitFields(kind).size()); ++field)
      EXPECT_FALSE(LimitsPromptText(LimitsPromptId(kind, kLimitsFirstFieldId + field)).empty()) << kind << " " << field;
  for (int column = 0; column < 5; ++column) EXPECT_FALSE(LimitsPromptText(kLimitsFirstHeaderId + column).empty());
  for (int box = kBoxLinearX; box <= kBoxChartType; ++box) EXPECT_FALSE(LimitsPromptText(LimitsOptionPromptId(box)).empty());
  EXPECT_TRUE(LimitsPromptText(9).empty()) << "Help has the program's prompt";
}

}  // namespace
