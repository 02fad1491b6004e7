// The pivot order of the sparse matrix: solutions against a dense LU on
// random unsymmetric systems, and fill-in that stays linear on chains and
// rings whatever the node numbering and the relative threshold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "bench/random_mna_system.h"
#include "engine/sparse_matrix.h"
#include "tests/engine/dense_reference.h"

namespace {

SparseMatrixHandle Loaded(const RandomMnaSystem& s, double pivrel) {
  SparseMatrixHandle m;
  EXPECT_EQ(CreateMatrix(m, pivrel, 1e-13), 0);
  for (const MnaStamp& st : s.stamps) *GetMatrixElement(m.get(), st.row, st.col) += st.value;
  PreorderMatrix(m.get());
  return m;
}

// Adds a transconductance per node (current into node a controlled by the
// voltage of node b), as transistors stamp: the system is no longer
// symmetric and its diagonals need not be the largest in their columns.
void AddTransconductances(RandomMnaSystem& s, int nodes, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> node(1, nodes);
  std::uniform_real_distribution<double> gain(-0.5, 0.5);
  for (int k = 0; k < nodes; ++k) s.stamps.push_back({node(random), node(random), gain(random)});
}

TEST(MatrixOrdering, UnsymmetricRandomSystemsMatchDenseLu) {
  struct Case {
    int nodes, sources;
    double pivrel;
  };
  for (const Case c : {Case{30, 5, 1e-3}, Case{200, 30, 1e-3}, Case{30, 5, 1.0}, Case{200, 30, 1.0}}) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      RandomMnaSystem s = RandomMnaSystem::Make(c.nodes, c.sources, 3, seed);
      AddTransconductances(s, c.nodes, seed + 100);
      SparseMatrixHandle m = Loaded(s, c.pivrel);
      std::vector<double> x(s.size + 1, 0.0);
      ASSERT_EQ(FactorRealMatrix(m.get(), 0), 0) << c.nodes << " seed " << seed;
      SolveMatrix(m.get(), s.rhs.data(), x.data());
      const DenseSystem dense(s);
      const std::vector<double> reference = dense.Solve(s.rhs);
      EXPECT_LT(dense.RelativeResidual(x, s.rhs), 1e-10) << c.nodes << " pivrel " << c.pivrel << " seed " << seed;
      for (int i = 1; i <= s.size; ++i)
        EXPECT_NEAR(x[i], reference[i], 1e-8 * (1 + std::fabs(reference[i]))) << "row " << i << " seed " << seed;
    }
  }
}

// A numbering of 1..n in random order, so that no test leans on the order in
// which a circuit happens to name its nodes.
std::vector<int> Shuffled(int n, unsigned seed) {
  std::vector<int> number(n + 1);
  std::iota(number.begin(), number.end(), 0);
  std::shuffle(number.begin() + 1, number.end(), std::mt19937(seed));
  return number;
}

// A chain of n nodes: conductances between neighbours and a small one from
// each node to ground.
RandomMnaSystem Chain(int n, unsigned seed) {
  const std::vector<int> number = Shuffled(n, seed);
  RandomMnaSystem s;
  s.size = n;
  s.rhs.assign(n + 1, 1e-3);
  for (int i = 1; i <= n; ++i) {
    s.AddConductance(number[i], 0, 1e-6);
    if (i > 1) s.AddConductance(number[i - 1], number[i], 1e-3);
  }
  return s;
}

// A ring of inverting stages as an RTL ring oscillator's matrix has it: each
// stage an input, a base and an inner base node in a row of resistors, a
// transconductance from the inner base into the next stage's input, and a
// collector resistor from every input to one supply node that a voltage
// source holds (a row and a column as long as the ring). The collector
// conductances (1 by default) are high enough for a stage gain below 1,
// which keeps the system well conditioned.
RandomMnaSystem SupplyRing(int stages, double gm, unsigned seed, double collector = 1.0) {
  const int nodes = 3 * stages + 1;
  const std::vector<int> number = Shuffled(nodes, seed);
  const int supply = number[nodes];
  RandomMnaSystem s;
  s.size = nodes + 1;
  s.rhs.assign(s.size + 1, 0.0);
  for (int i = 0; i < stages; ++i) {
    const int input = number[3 * i + 1];
    const int base = number[3 * i + 2];
    const int inner = number[3 * i + 3];
    const int next = number[3 * ((i + 1) % stages) + 1];
    s.AddConductance(input, base, 1e-4);
    s.AddConductance(base, inner, 1e-2);
    s.AddConductance(inner, 0, gm / 80);
    s.AddConductance(next, supply, collector);
    s.stamps.push_back({next, inner, gm});
    s.stamps.push_back({inner, next, -1e-12});
  }
  s.AddBranch(nodes + 1, supply, 0);
  s.rhs[nodes + 1] = 5;
  return s;
}

TEST(MatrixOrdering, ChainTakesNoFillIn) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    const RandomMnaSystem s = Chain(500, seed);
    SparseMatrixHandle m = Loaded(s, 1e-3);
    ASSERT_EQ(FactorRealMatrix(m.get(), 0), 0);
    EXPECT_EQ(DescribeMatrix(m.get()).fillCount, 0) << "seed " << seed;
  }
}

TEST(MatrixOrdering, RingFillGrowsLinearly) {
  // Strongly driven stages put the gain above the inner base's diagonal, so
  // a threshold of 1 rejects those diagonals; the order still keeps to
  // neighbouring stages.
  struct Case {
    double gm;
    double pivrel;
  };
  for (const Case c : {Case{0.04, 1e-3}, Case{0.04, 1.0}, Case{0.5, 1.0}}) {
    std::vector<int> fills;
    for (const int stages : {100, 1000}) {
      const RandomMnaSystem s = SupplyRing(stages, c.gm, 7);
      SparseMatrixHandle m = Loaded(s, c.pivrel);
      ASSERT_EQ(FactorRealMatrix(m.get(), 0), 0);
      std::vector<double> x(s.size + 1, 0.0);
      SolveMatrix(m.get(), s.rhs.data(), x.data());
      EXPECT_LT(DenseSystem(s).RelativeResidual(x, s.rhs), 1e-10) << stages << " stages, gm " << c.gm;
      fills.push_back(DescribeMatrix(m.get()).fillCount);
      EXPECT_LE(fills.back(), 3 * s.size) << stages << " stages, gm " << c.gm << " pivrel " << c.pivrel;
    }
    EXPECT_LE(fills[1], 11 * fills[0]) << "gm " << c.gm << " pivrel " << c.pivrel;
  }
}

// The ring of an RTL oscillator at its junction start values: a 1k
// collector resistor and a transconductance of 1.6 give each stage a gain of
// about 7. The threshold's own order takes each input's diagonal as pivot
// beside the larger entry that drives the next stage, and its factors grow by
// 7 a stage around the ring; the matrix orders such a system again under a
// stricter threshold, so the solve stays accurate to rounding.
TEST(MatrixOrdering, AmplifyingRingIsSolvedToRounding) {
  for (const int stages : {101, 301}) {
    const RandomMnaSystem s = SupplyRing(stages, 1.6, 3, 1e-3);
    SparseMatrixHandle m = Loaded(s, 1e-3);
    ASSERT_EQ(FactorRealMatrix(m.get(), 0), 0);
    std::vector<double> x(s.size + 1, 0.0);
    SolveMatrix(m.get(), s.rhs.data(), x.data());
    EXPECT_LT(DenseSystem(s).RelativeResidual(x, s.rhs), 1e-12) << stages << " stages";
    EXPECT_LE(DescribeMatrix(m.get()).fillCount, 3 * s.size) << stages << " stages";
  }
}

// An odd cycle of unit links with diagonals d (0 leaves only the links, which
// are still nonsingular for an odd length), and a spur from node k to an
// extra node for each k up to spurs.
RandomMnaSystem CycleWithSpurs(int n, double d, int spurs) {
  RandomMnaSystem s;
  s.size = n + spurs;
  s.rhs.assign(s.size + 1, 1.0);
  for (int i = 1; i <= n; ++i) {
    s.stamps.push_back({i, i, d});
    s.stamps.push_back({i, i % n + 1, -1});
    s.stamps.push_back({i % n + 1, i, -1});
  }
  for (int k = 1; k <= spurs; ++k) {
    s.stamps.push_back({n + k, n + k, 1});
    s.stamps.push_back({n + k, k, -0.5});
    s.stamps.push_back({k, n + k, -0.5});
  }
  return s;
}

TEST(MatrixOrdering, NewOrdersDoNotPileUpFillIns) {
  // Every round adds an element, so the matrix orders again, on values that
  // want diagonal pivots and values that want none by turns; the fill-ins
  // of the orders before are not kept beside the new ones.
  constexpr int kCycle = 101;
  SparseMatrixHandle m;
  ASSERT_EQ(CreateMatrix(m, 1e-3, 1e-13), 0);
  for (int round = 1; round <= 12; ++round) {
    const RandomMnaSystem s = CycleWithSpurs(kCycle, round % 2 ? 0.0 : 3.0, round);
    ClearMatrix(m.get());
    for (const MnaStamp& st : s.stamps) *GetMatrixElement(m.get(), st.row, st.col) += st.value;
    ASSERT_EQ(FactorRealMatrix(m.get(), 0), 0) << "round " << round;
    ASSERT_EQ(DescribeMatrix(m.get()).orderingCount, round);
    std::vector<double> x(s.size + 1, 0.0);
    SolveMatrix(m.get(), s.rhs.data(), x.data());
    EXPECT_LT(DenseSystem(s).RelativeResidual(x, s.rhs), 1e-12) << "round " << round;
    SparseMatrixHandle fresh = Loaded(s, 1e-3);
    ASSERT_EQ(FactorRealMatrix(fresh.get(), 0), 0);
    const int freshFill = DescribeMatrix(fresh.get()).fillCount;
    EXPECT_LE(DescribeMatrix(m.get()).fillCount, freshFill + freshFill / 2 + 4) << "round " << round;
  }
}

}  // namespace
