// Function and table sources from SPICE text through the build into the
// transient and AC runs, against closed forms and Debian's ngspice.

#include <complex>
#include <initializer_list>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "deck_run_fixture.h"
#include "drawn_kind_parts.h"
#include "netlist/behavioural_source_builders.h"
#include "tests/devices/ngspice_oracle.h"

namespace {

// Lines added to a source V1 of -1.5 V at node 1, and the operating-point
// value they give node 2.
struct NodeTwoCase {
  std::string_view lines;
  double expected;
};

class BehaviouralSources : public DeckRun {
 protected:
  void ExpectNodeTwo(std::initializer_list<NodeTwoCase> cases) {
    for (const NodeTwoCase& c : cases) {
      SCOPED_TRACE(c.lines);
      ResetSimulationData();
      ASSERT_EQ(Build("V1 1 0 -1.5\nR1 1 0 1k\n" + std::string(c.lines) + "R2 2 0 1k\n.OP\n.END\n"), 0)
          << MessageText();
      EXPECT_NEAR(OperatingPoint(Node("2")), c.expected, 1e-9);
    }
  }
};

// Our node voltage at each ngspice time row against the row's value; rows
// the filter refuses are skipped.
void ExpectFollowsNgspice(const DeckRun& run, int node, const NgspiceRows& rows, std::size_t column,
                          double tolerance, double scale,
                          bool (*compare)(const std::vector<double>&) = nullptr) {
  ASSERT_GT(rows.size(), 10u);
  int compared = 0;
  for (const std::vector<double>& row : rows) {
    if (compare && !compare(row)) continue;
    const double ours = run.At(row[0], node);
    if (std::isnan(ours)) continue;
    EXPECT_NEAR(ours, row[column], tolerance * scale) << "t=" << row[0];
    ++compared;
  }
  EXPECT_GT(compared, 10);
}

constexpr const char* kSineDrive = "V1 1 0 SIN(1 0.9 1k)\nR1 1 0 1k\n";

TEST_F(BehaviouralSources, VoltageFunctionOfANodeFollowsNgspice) {
  const std::string circuit = std::string(kSineDrive) + "B1 2 0 V=V(1)*V(1)+0.5*V(1)\nR2 2 0 1k\n";
  ASSERT_EQ(Run(circuit + ".TRAN 10u 2m\n"), status::kOk) << MessageText();
  const NgspiceRows rows = RunNgspiceDeck(circuit + ".tran 10u 2m\n", "v(2)");
  ExpectFollowsNgspice(*this, Node("2"), rows, 1, 2e-3, 3.0);
}

// LOG in a SPICE deck is the natural logarithm (LOG10 the decimal one), in
// VALUE groups, B sources and .PARAM values alike.
TEST_F(BehaviouralSources, LogOfASpiceDeckIsTheNaturalLogarithm) {
  ExpectNodeTwo({
      {"E1 2 0 VALUE={EXP(V(1)/2)+LOG(1+V(1)*V(1))}\n", std::exp(-0.75) + std::log(3.25)},
      {"B1 2 0 V=log (1+V(1)*V(1))\n", std::log(3.25)},
      {"E1 2 0 VALUE={LOG10(V(1)*V(1)/2.25)+CATALOG(2)}\n.FUNC CATALOG(X) X*X\n", 4.0},
      {".PARAM P={LOG(EXP(2))}\nV2 2 0 {P}\n", 2.0},
  });
}

// .PARAM chains and .FUNC bodies reach the values of a deck: a parameter
// defined from earlier ones, engineering suffixes inside a chain (M milli,
// MEG mega), functions calling functions and reading parameters.
TEST_F(BehaviouralSources, ParameterChainsAndUserFunctions) {
  ExpectNodeTwo({
      {".PARAM A=2\n.PARAM B={A*3}\n.PARAM C={B+A}\nV2 2 0 {C}\n", 8.0},
      {".PARAM A=2 B={A*3} C={B-A**2}\nV2 2 0 {C}\n", 2.0},
      {".PARAM P=10K\n.PARAM Q={P*2M}\nV2 2 0 {Q}\n", 20.0},
      {".PARAM R=1MEG\nV2 2 0 {R/1E5+1.5E-3K}\n", 11.5},
      {".FUNC F(X,Y) {X*Y+1}\nV2 2 0 {F(2,3)}\n", 7.0},
      {".FUNC F(X,Y) {X*Y+1}\n.FUNC G(X) {F(X,X)-F(1,1)}\nV2 2 0 {G(3)}\n", 8.0},
      {".PARAM K=5\n.FUNC TIMESK(X) {K*X}\nV2 2 0 {TIMESK(2)+K}\n", 15.0},
      {".PARAM A=2\nV2 2 0 {IF(A>1 AND A<3, 10, 20)}\n", 10.0},
      {".FUNC SQ(X) {X*X}\nE1 2 0 VALUE={SQ(V(1))+SQ(2)}\n", 6.25},
  });
}

TEST_F(BehaviouralSources, CurrentFunctionWithItsOwnOutputInTheExpression) {
  // The output node feeds back into the expression: Newton must converge
  // on I = 1m*V(1) - 0.1m*V(3)^2 into 1k.
  const std::string circuit = std::string(kSineDrive) + "B1 0 3 I=1m*V(1)-0.1m*V(3)*V(3)\nR3 3 0 1k\n";
  ASSERT_EQ(Run(circuit + ".TRAN 10u 2m\n"), status::kOk) << MessageText();
  const NgspiceRows rows = RunNgspiceDeck(circuit + ".tran 10u 2m\n", "v(3)");
  ExpectFollowsNgspice(*this, Node("3"), rows, 1, 2e-3, 2.0);
}

TEST_F(BehaviouralSources, FunctionOfTimeAndOfABranchCurrent) {
  const std::string circuit =
      "V1 1 0 DC 2\nR1 1 0 1k\nB1 2 0 V=1k*I(V1)+sin(6283.185*time)\nR2 2 0 1k\n";
  ASSERT_EQ(Run(circuit + ".TRAN 10u 1m\n"), status::kOk) << MessageText();
  const NgspiceRows rows = RunNgspiceDeck(circuit + ".tran 10u 1m\n", "v(2)");
  ExpectFollowsNgspice(*this, Node("2"), rows, 1, 2e-3, 3.0);
}

// Every random function of one value evaluation returns the same number,
// so RND-RND is 0 and the source converges.
TEST_F(BehaviouralSources, RandomFunctionsOfOneEvaluationAgree) {
  ASSERT_EQ(Run("V1 1 0 DC 1\nR1 1 0 1k\nB1 2 0 V=RND-RND+V(1)\nR2 2 0 1k\n.TRAN 10u 100u\n"), status::kOk)
      << MessageText();
  for (const auto& p : host.points) EXPECT_EQ(p.solution[static_cast<std::size_t>(Node("2"))], 1.0) << p.x;
}

TEST_F(BehaviouralSources, TableInsideItsPointsFollowsNgspice) {
  const std::string circuit = std::string(kSineDrive) + "E1 2 0 TABLE {V(1)} = (0,0) (1,5) (2,6)\nR2 2 0 1k\n";
  ASSERT_EQ(Run(circuit + ".TRAN 10u 2m\n"), status::kOk) << MessageText();
  // ngspice rounds the table's corners; away from the corner at 1 V both
  // are the same straight lines.
  const NgspiceRows rows = RunNgspiceDeck(circuit + ".tran 10u 2m\n", "v(1) v(2)");
  ExpectFollowsNgspice(*this, Node("2"), rows, 2, 2e-3, 6.0,
                       [](const std::vector<double>& row) { return std::fabs(row[1] - 1) > 0.1; });
}

// Outside the table the end segments go on (ngspice holds the end values).
TEST_F(BehaviouralSources, TableExtendsItsEndSegmentsAndFlatSegmentsHold) {
  ASSERT_EQ(Run("V1 1 0 DC 3\nV2 3 0 DC -1\nV3 5 0 DC 0.5\nV4 7 0 DC 1.5\n"
                "E1 2 0 TABLE {V(1)} = (0,0) (1,5) (2,6)\nR2 2 0 1k\n"
                "E2 4 0 TABLE {V(3)} = (0,0) (1,5) (2,6)\nR4 4 0 1k\n"
                "E3 6 0 TABLE {V(5)} = (0,2) (1,2)\nR6 6 0 1k\n"
                "E4 8 0 TABLE {V(7)} = (0,0) (1,5) (2,6)\nR8 8 0 1k\n"
                ".TRAN 10u 100u\n"),
            status::kOk)
      << MessageText();
  EXPECT_NEAR(Final(Node("2")), 7.0, 1e-6);   // the last segment's slope 1
  EXPECT_NEAR(Final(Node("4")), -5.0, 1e-6);  // the first segment's slope 5
  EXPECT_NEAR(Final(Node("6")), 2.0, 1e-6);   // flat: GMIN keeps the element
  EXPECT_NEAR(Final(Node("8")), 5.5, 1e-6);
}

TEST_F(BehaviouralSources, AcGainsAreTheOperatingPointSlopes) {
  ASSERT_EQ(RunAc("V1 1 0 DC 2 AC 1\nR1 1 0 1k\n"
                  "B1 2 0 V=V(1)*V(1)\nR2 2 0 1k\n"
                  "B2 0 3 I=1m*V(1)*V(1)*V(1)\nR3 3 0 1k\n"
                  "E1 4 0 TABLE {V(1)} = (0,0) (1,5) (3,6)\nR4 4 0 1k\n",
                  "1k"),
            status::kOk)
      << MessageText();
  ASSERT_EQ(host.points.size(), 1u);
  EXPECT_NEAR(std::abs(AcAt(0, Node("2")) - 4.0), 0, 1e-9);    // d(v^2)/dv at 2
  EXPECT_NEAR(std::abs(AcAt(0, Node("3")) - 12.0), 0, 1e-9);   // 1k x 3m x v^2
  EXPECT_NEAR(std::abs(AcAt(0, Node("4")) - 0.5), 0, 1e-9);    // the slope at 2
}

// A drawn divider driving a function source E1 (value 3 V(1)) with an AC
// expression (its FREQ attribute) into R2, run at 1 kHz.
class AcExpressions : public DeckRun {
 protected:
  int RunWithAcExpression(const std::string& frequencyExpression) {
    parts.Add(circuit.document, 30, "V1", {1, 0}, "DC 1 AC 1");
    parts.Add(circuit.document, 2, "R1", {1, 0}, "1k");
    CircuitObject& source = parts.Add(circuit.document, 37, "E1", {2, 0}, "3*V(1)");
    SetPartAttribute(&circuit.document, source, kAttrFreq, frequencyExpression);
    parts.Add(circuit.document, 2, "R2", {2, 0}, "1k");
    parts.Add(circuit.document, 18, "GND", {0});
    return RunDrawnAc("1k");
  }
  DrawnKindParts parts;
};

// The AC expression, not the value's slope, gives the AC output; it is
// nonlinear in the AC solution, so the run solves until the linearised
// source gives the expression's value at the solution: 2 x 1 x (1 + 1).
TEST_F(AcExpressions, ReplaceTheSlopesAndAreSolvedUntilTheyHold) {
  ASSERT_EQ(RunWithAcExpression("2*V(1)*(1+V(1))"), status::kOk) << MessageText();
  ASSERT_EQ(host.points.size(), 1u);
  EXPECT_NEAR(std::abs(AcAt(0, 1) - 1.0), 0, 1e-9);
  EXPECT_NEAR(std::abs(AcAt(0, 2) - 4.0), 0, 1e-4) << AcAt(0, 2);
  EXPECT_EQ(Engine.AcIterationRequested, 1);
}

TEST_F(AcExpressions, ThatNeverSettleFailToConverge) {
  EXPECT_EQ(RunWithAcExpression("2*V(2)+1"), 14190);
}

struct TableFault {
  const char* table;
  const char* message;
};

class TableFaults : public DeckRun, public ::testing::WithParamInterface<TableFault> {};

TEST_P(TableFaults, AreReportedForThePart) {
  EXPECT_EQ(Build(std::string("V1 1 0 DC 1\nR1 1 0 1k\nE1 2 0 TABLE {V(1)} = ") + GetParam().table +
                  "\nR2 2 0 1k\n"),
            status::kAlreadyReported);
  EXPECT_TRUE(MessageText().starts_with(GetParam().message)) << MessageText();
}

INSTANTIATE_TEST_SUITE_P(
    BehaviouralSources, TableFaults,
    ::testing::Values(TableFault{"(0,0) (2*V(1),5)", "Expressions within table sources must be enclosed in braces {}."},
                      TableFault{"(0,0 (1,5)", "Missing ')' in table source."},
                      TableFault{"(0,0) (1,5))", "Extra ')' in table source."},
                      TableFault{"(0,0) (1,{5)}", "Missing '}' in table source."}));

TEST(TableText, EntriesWithSignsExponentsAndBracedExpressions) {
  InstallExpressionEngine();
  std::vector<double> values;
  ASSERT_EQ(ReadTableEntries("(-1,-2e-3) (1.5E+2 , {2*3}) (4,5)", 2, values), 0);
  EXPECT_EQ(values, (std::vector<double>{-1, -2e-3, 150, 6, 4, 5}));
  ASSERT_EQ(ReadTableEntries("(1,2,3) (4,5,6)", 3, values), 0);
  EXPECT_EQ(values, (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ReadTableEntries("(1,2) (3)", 2, values), 10833);
  std::string_view what;
  char bracket = 0;
  EXPECT_EQ(CheckTableText("(1k,2MEG) (-1,+3) (1E-3,2e+1)", what, bracket), 0);
  EXPECT_EQ(CheckTableText("(1,2) * (3,4)", what, bracket), 10868);
}

}  // namespace
