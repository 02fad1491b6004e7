// The DC-path check on text circuits whose semiconductors have series
// resistances. A run builds its circuit twice (once on entering the analysis,
// again when the run is prepared); the nodes a device makes for its
// resistances must belong to one build only, or the second build counts the
// first one's as nodes that nothing touches.

#include <string>

#include "deck_run_fixture.h"

namespace {

struct SeriesCase {
  const char* name;
  const char* deck;
  int nodeCount;  // the deck's nodes and the ones the resistances add
};

class InternalNodeDcPath : public DeckRun, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(InternalNodeDcPath, BuildsTwiceAndSolvesItsOperatingPoint) {
  const SeriesCase& c = GetParam();
  const std::string deck = std::string(c.deck) + ".TRAN 1n 2n\n";
  ASSERT_EQ(Build(deck), status::kOk) << MessageText();
  EXPECT_EQ(Engine.NodeCount, c.nodeCount);
  ResetSimulationData();  // as the run preparation does before it builds again
  ASSERT_EQ(Run(deck), status::kOk) << MessageText();
  EXPECT_EQ(Engine.NodeCount, c.nodeCount);
  ASSERT_FALSE(host.points.empty());
  const auto& op = host.points.front().solution;
  for (int node = 1; node <= Engine.NodeCount; ++node) {
    SCOPED_TRACE(node);
    EXPECT_GE(op[static_cast<std::size_t>(node)], -1e-6);
    EXPECT_LE(op[static_cast<std::size_t>(node)], 5.0 + 1e-6);
  }
}

const SeriesCase kSeriesCases[] = {
    {"DiodeRs", "V1 1 0 5\nR1 1 a 1k\nD1 a 0 DRS\n.MODEL DRS D(IS=1e-14 RS=10)\n", 3},
    {"BjtRbRcRe",
     "VCC vcc 0 5\nVB in 0 1\nRB in b 10k\nRC vcc c 1k\nQ1 c b e QR\nRE e 0 100\n"
     ".MODEL QR NPN(IS=1e-16 BF=100 RB=50 RC=5 RE=2)\n",
     8},
    {"MosfetRdRs",
     "VDD vdd 0 5\nVG g 0 3\nRD vdd d 1k\nM1 d g 0 0 NR L=1u W=10u\n"
     ".MODEL NR NMOS(LEVEL=1 VTO=1 KP=2e-5 RD=20 RS=10)\n",
     5},
};

INSTANTIATE_TEST_SUITE_P(SeriesResistances, InternalNodeDcPath, ::testing::ValuesIn(kSeriesCases),
                         [](const ::testing::TestParamInfo<SeriesCase>& info) { return info.param.name; });

using DcPathRebuild = DeckRun;

TEST_F(DcPathRebuild, InternalNodeKeepsItsNameOnTheSecondBuild) {
  const std::string deck = "V1 1 0 5\nR1 1 a 1k\nD1 a 0 DRS\n.MODEL DRS D(RS=10)\n";
  ASSERT_EQ(Build(deck), status::kOk) << MessageText();
  ResetSimulationData();
  ASSERT_EQ(Build(deck), status::kOk) << MessageText();
  EXPECT_EQ(Node("D1_PSIDE"), 3);
  EXPECT_EQ(Node("D1_PSIDE_1"), -1);
}

TEST_F(DcPathRebuild, NodeTakenOutOfTheTextIsGone) {
  ASSERT_EQ(Build("V1 1 0 5\nR1 1 gone 1k\nR2 gone 0 1k\n"), status::kOk) << MessageText();
  ResetSimulationData();
  ASSERT_EQ(Build("V1 1 0 5\nR1 1 0 1k\n"), status::kOk) << MessageText();
  EXPECT_EQ(Engine.NodeCount, 1);
  EXPECT_EQ(Node("GONE"), -1);
}

TEST_F(DcPathRebuild, CapacitorOnlyNodeBesideADiodeWithRsStillFloats) {
  const std::string deck = "V1 1 0 5\nR1 1 a 1k\nD1 a 0 DRS\nC1 a x 1n\nC2 x 0 1n\n.MODEL DRS D(RS=10)\n";
  for (int build = 1; build <= 2; ++build) {
    SCOPED_TRACE(build);
    ResetSimulationData();
    const std::size_t before = dialog.Messages().size();
    EXPECT_EQ(Build(deck), status::kAlreadyReported);
    ASSERT_GT(dialog.Messages().size(), before);
    const std::string& text = dialog.Messages()[before].text;
    EXPECT_EQ(text.substr(0, text.find('\n')), "Node X has no DC path to ground.");
  }
}

}  // namespace
