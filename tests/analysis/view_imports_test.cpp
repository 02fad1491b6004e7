/*
 * Runs the RC deck with curves that refer to imported waveforms and checks three outcomes: a saved
 * waveform is replayed, a reference without arguments drops its own curve with a message, and a
 * missing file fails the run. The curve rows are replaced after the deck is built, then the
 * transient analysis is run directly.
 */
#include "analysis/view_imports.h"

#include <gtest/gtest.h>

#include "analysis/user_waveform_file.h"
#include "deck_view_fixture.h"

namespace {

class ViewImportsTest : public DeckViewFixture {
 protected:
  // Copies the values out, which is needed because the next run replaces the view's data.
  // LastPoint is inclusive.
  std::vector<double> Column(int slot) {
    std::vector<double> values;
    const PlotGroup& g = view.plotGroups.at(0);
    for (int p = 0; p <= g.LastPoint; ++p) values.push_back(view.GetDataValue(g.Column[slot], p));
    return values;
  }
};

TEST_F(ViewImportsTest, ACurveReadsTheWaveformSavedFromAnEarlierRun) {
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  const std::vector<double> saved = Column(1);
  ASSERT_EQ(SaveWaveformToUserFile(view, folder.Path() + "/wave", 0, view.plotGroups[0], "Out"), status::kOk);

  analysis().kinds[0].curveRows = {TimeRow("CURVEY(\"" + folder.Path() + "/wave\",\"Out\")")};
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  const std::vector<double> replayed = Column(1);
  ASSERT_EQ(replayed.size(), saved.size());
  for (std::size_t i = 0; i < saved.size(); ++i) EXPECT_NEAR(replayed[i], saved[i], 1e-9) << "point " << i;
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();
}

TEST_F(ViewImportsTest, AReferenceWithoutItsListLeavesOnlyItsCurveOut) {
  ASSERT_EQ(Build(kRcDeck), status::kOk) << MessageText();
  analysis().kinds[0].curveRows = {TimeRow("CURVEY+1"), TimeRow("V(2)")};
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  ASSERT_EQ(view.plotGroups.size(), 1u);
  // The surviving curve keeps its index in curveRows, so the plot group at position 0 belongs to
  // row 1.
  EXPECT_EQ(view.plotGroups[0].curveRow, 1);
  EXPECT_GT(view.plotGroups[0].LastPoint, 10);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Last().code, 12007);
}

TEST_F(ViewImportsTest, AMissingWaveformFailsTheRun) {
  ASSERT_EQ(Build(kRcDeck), status::kOk) << MessageText();
  analysis().kinds[0].curveRows = {TimeRow("CURVEY(\"" + folder.Path() + "/none\",\"Out\")")};
  EXPECT_NE(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk);
  ASSERT_FALSE(dialog.Messages().empty());
}

}  // namespace
