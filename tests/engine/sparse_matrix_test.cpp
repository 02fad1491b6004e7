/*
 * Drives the sparse solver through the cycle a circuit run uses: elements are fetched by row and
 * column, values are added through the returned pointers, the matrix is factored, and right sides
 * are solved. Rows and columns count from 1 and index 0 is ground, so vectors carry an extra slot
 * at the front. Random systems are judged by a dense solver built from the same stamps, while
 * small hand-made matrices have solutions that can be worked out on paper. Several tests watch the
 * ordering count, which tells a new pivot search from a factoring that reuses the earlier order.
 */
#include "engine/sparse_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bench/random_mna_system.h"
#include "tests/engine/dense_reference.h"

namespace {

// Uses EXPECT_EQ because the fatal ASSERT macros return without a value and so cannot stand in a
// function that returns one.
SparseMatrixHandle NewMatrix() {
  SparseMatrixHandle m;
  EXPECT_EQ(CreateMatrix(m, 1e-3, 1e-13), 0);
  return m;
}

// Adds to what the elements already hold, so stamps on one position sum up. A matrix that is to
// take new values must go through ClearMatrix first.
void Stamp(SparseMatrix* m, const RandomMnaSystem& s) {
  for (const MnaStamp& st : s.stamps) *GetMatrixElement(m, st.row, st.col) += st.value;
}

// When the factoring fails, x comes back as all zeros and only status tells, so callers check it
// before they judge the solution.
std::vector<double> SolveSparse(SparseMatrix* m, const RandomMnaSystem& s, int& status) {
  std::vector<double> x(s.size + 1, 0.0);
  status = FactorRealMatrix(m, 0);
  if (status == 0) SolveMatrix(m, s.rhs.data(), x.data());
  return x;
}

TEST(SparseMatrix, RandomSystemsMatchDenseLu) {
  struct Case {
    int nodes, sources, links;
  };
  // Four sizes with three seeds each make 12 systems; the messages print size and seed so that a
  // failing one can be built again.
  for (const Case c : {Case{8, 2, 2}, Case{40, 10, 3}, Case{150, 40, 3}, Case{300, 60, 4}}) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
      const RandomMnaSystem s = RandomMnaSystem::Make(c.nodes, c.sources, c.links, seed);
      SparseMatrixHandle m = NewMatrix();
      Stamp(m.get(), s);
      ASSERT_EQ(PreorderMatrix(m.get()), 0);
      int status = -1;
      const std::vector<double> x = SolveSparse(m.get(), s, status);
      ASSERT_EQ(status, 0) << "n=" << s.size << " seed " << seed;
      const DenseSystem dense(s);
      EXPECT_LT(dense.RelativeResidual(x, s.rhs), 1e-12) << "n=" << s.size << " seed " << seed;
      const std::vector<double> reference = dense.Solve(s.rhs);
      // The bound is absolute near zero and relative for large values: a reference of 0 allows
      // 1e-9, one of 1000 about 1e-6.
      for (int i = 1; i <= s.size; ++i)
        EXPECT_NEAR(x[i], reference[i], 1e-9 * (1 + std::fabs(reference[i]))) << "n=" << s.size << " row " << i;
    }
  }
}

TEST(SparseMatrix, LargeSystemResidualAndRefactorWithoutSearch) {
  const RandomMnaSystem s = RandomMnaSystem::Make(1600, 400, 3, 7);
  SparseMatrixHandle m = NewMatrix();
  Stamp(m.get(), s);
  PreorderMatrix(m.get());
  int status = -1;
  std::vector<double> x = SolveSparse(m.get(), s, status);
  ASSERT_EQ(status, 0);
  const DenseSystem dense(s);
  EXPECT_LT(dense.RelativeResidual(x, s.rhs), 1e-12);
  ASSERT_EQ(DescribeMatrix(m.get()).orderingCount, 1);

  // New values on the same elements: the order is reused, no search.
  ClearMatrix(m.get());
  // The copy keeps every row and column, so stamping it meets existing elements only, and it gives
  // the residual check the values that were really factored. Entries of exactly 1 or -1 stay
  // unscaled.
  RandomMnaSystem scaled = s;
  for (MnaStamp& st : scaled.stamps)
    if (std::fabs(st.value) != 1.0) st.value *= 1.7;
  Stamp(m.get(), scaled);
  x = SolveSparse(m.get(), scaled, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(DescribeMatrix(m.get()).orderingCount, 1);
  // Measured against the scaled system: a solve that still used the first factors would miss this
  // bound.
  EXPECT_LT(DenseSystem(scaled).RelativeResidual(x, scaled.rhs), 1e-12);
}

TEST(SparseMatrix, GroundStampsReachOneSinkAndChangeNothing) {
  SparseMatrixHandle m = NewMatrix();
  // A request with row or column 0 must give this one address, whatever the other index is.
  double* sink = GetMatrixElement(m.get(), 0, 3);
  EXPECT_EQ(GetMatrixElement(m.get(), 2, 0), sink);
  EXPECT_EQ(GetMatrixElement(m.get(), 0, 0), sink);
  *GetMatrixElement(m.get(), 1, 1) += 2;
  *GetMatrixElement(m.get(), 2, 2) += 4;
  *GetMatrixElement(m.get(), 0, 1) += 1e9;
  *GetMatrixElement(m.get(), 2, 0) -= 1e9;
  // Only (1,1) and (2,2) count as elements; the requests that touched ground add none.
  EXPECT_EQ(DescribeMatrix(m.get()).elementCount, 2);
  ASSERT_EQ(FactorRealMatrix(m.get(), 0), 0);
  // Slot 0 holds 123 to show that the ground entry is ignored: 2 * x1 = 2 and 4 * x2 = 4 both give
  // 1.
  const double rhs[3] = {123, 2, 4};
  double x[3] = {0, 0, 0};
  SolveMatrix(m.get(), rhs, x);
  EXPECT_DOUBLE_EQ(x[1], 1.0);
  EXPECT_DOUBLE_EQ(x[2], 1.0);
}

TEST(SparseMatrix, SingularMatrixRecordsRowAndColumn) {
  SparseMatrixHandle m = NewMatrix();
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 2; ++c) *GetMatrixElement(m.get(), r, c) = 1;
  // Eliminating with the first pivot leaves 1 - 1 * 1 = 0 for the second step, which is why row 2
  // and column 2 are recorded below.
  EXPECT_EQ(FactorRealMatrix(m.get(), 0), 15051);
  EXPECT_EQ(MatrixError(m.get()), 15051);
  const MatrixFacts facts = DescribeMatrix(m.get());
  EXPECT_EQ(facts.singularAtRow, 2);
  EXPECT_EQ(facts.singularAtColumn, 2);
  // Clearing the values must also drop the recorded error and its position, or the next use would
  // still report the old failure.
  ClearMatrix(m.get());
  EXPECT_EQ(MatrixError(m.get()), 0);
  EXPECT_EQ(DescribeMatrix(m.get()).singularAtRow, 0);
  EXPECT_EQ(MatrixError(nullptr), 15002);
}

// Factoring values that did not change since the last factors (a linear
// circuit at an unchanged step) gives the same solution bit for bit; one
// value changed in place between two factors is always seen.
TEST(SparseMatrix, RefactoringFollowsEveryChangedValue) {
  const RandomMnaSystem s = RandomMnaSystem::Make(300, 60, 3, 5);
  SparseMatrixHandle m = NewMatrix();
  Stamp(m.get(), s);
  PreorderMatrix(m.get());
  int status = -1;
  const std::vector<double> first = SolveSparse(m.get(), s, status);
  ASSERT_EQ(status, 0);
  // The compiler may run these two calls in either order; both factor the same values, so the
  // comparison holds either way.
  EXPECT_EQ(SolveSparse(m.get(), s, status), SolveSparse(m.get(), s, status));
  EXPECT_EQ(SolveSparse(m.get(), s, status), first);

  // Refers into s, not into the copy, so the push_back on moved below cannot invalidate it.
  const MnaStamp& changed = s.stamps[s.stamps.size() / 2];
  RandomMnaSystem moved = s;
  // An extra stamp on the same position tells the dense side of the change that the next line
  // makes in place.
  moved.stamps.push_back({changed.row, changed.col, 0.25});
  *GetMatrixElement(m.get(), changed.row, changed.col) += 0.25;
  const std::vector<double> x = SolveSparse(m.get(), moved, status);
  ASSERT_EQ(status, 0);
  EXPECT_LT(DenseSystem(moved).RelativeResidual(x, moved.rhs), 1e-12);

  *GetMatrixElement(m.get(), changed.row, changed.col) -= 0.25;
  // Adding and then subtracting 0.25 can lose the last bits of the element, so this solution is
  // judged by its residual and not compared with the first one.
  const std::vector<double> back = SolveSparse(m.get(), s, status);
  EXPECT_LT(DenseSystem(s).RelativeResidual(back, s.rhs), 1e-12);
  EXPECT_EQ(DescribeMatrix(m.get()).orderingCount, 1);
}

TEST(SparseMatrix, ZeroPivotUnderReusedOrderSearchesAgain) {
  // The diagonal order chosen for the first values meets a zero pivot, or
  // one so small beside the value below it that eliminating with it would
  // lose the solution's digits; a new search pivots off it.
  for (const double pivot : {0.0, 1e-12}) {
    // A fresh matrix for each pivot lets the ordering counts start again.
    SparseMatrixHandle m = NewMatrix();
    auto set = [&](double a11, double a12, double a21, double a22) {
      ClearMatrix(m.get());
      *GetMatrixElement(m.get(), 1, 1) = a11;
      *GetMatrixElement(m.get(), 1, 2) = a12;
      *GetMatrixElement(m.get(), 2, 1) = a21;
      *GetMatrixElement(m.get(), 2, 2) = a22;
    };
    set(2, 1, 1, 2);
    ASSERT_EQ(FactorRealMatrix(m.get(), 0), 0);
    EXPECT_EQ(DescribeMatrix(m.get()).orderingCount, 1);
    set(pivot, 1, 1, pivot);
    ASSERT_EQ(FactorRealMatrix(m.get(), 0), 0);
    EXPECT_EQ(DescribeMatrix(m.get()).orderingCount, 2) << pivot;
    const double rhs[3] = {0, 3, 5};
    double x[3] = {0, 0, 0};
    SolveMatrix(m.get(), rhs, x);
    // Cramer's rule for [[p, 1], [1, p]] x = [3, 5]. With p = 0 the determinant is -1, giving x1 =
    // 5 and x2 = 3.
    const double det = pivot * pivot - 1;
    EXPECT_DOUBLE_EQ(x[1], (3 * pivot - 5) / det) << pivot;
    EXPECT_DOUBLE_EQ(x[2], (5 * pivot - 3) / det) << pivot;
    // Truly singular values fail after the second search too.
    set(1, 1, 1, 1);
    EXPECT_EQ(FactorRealMatrix(m.get(), 0), 15051);
  }
}

TEST(SparseMatrix, RoomGrowsByHalf) {
  SparseMatrixHandle m = NewMatrix();
  for (int i = 1; i <= 6; ++i) GetMatrixElement(m.get(), i, i);
  EXPECT_EQ(DescribeMatrix(m.get()).arrayRoom, 6);
  EXPECT_EQ(DescribeMatrix(m.get()).extRoom, 6);
  // Index 7 does not fit in 6, so the room grows by half to 6 + 3 = 9.
  GetMatrixElement(m.get(), 7, 7);
  EXPECT_EQ(DescribeMatrix(m.get()).arrayRoom, 9);
  EXPECT_EQ(DescribeMatrix(m.get()).extRoom, 9);
  // Half more than 9 would be 13, still too little for row 40, so the room goes straight to the
  // index needed.
  GetMatrixElement(m.get(), 40, 1);
  EXPECT_EQ(DescribeMatrix(m.get()).extRoom, 40);
}

TEST(SparseMatrix, ElementAddressesStayStable) {
  SparseMatrixHandle m = NewMatrix();
  double* first = GetMatrixElement(m.get(), 1, 1);
  *first = 5;
  // Adds 498 elements below the diagonal. Callers keep element pointers across such growth, so the
  // first must neither move nor lose its value.
  for (int i = 2; i < 500; ++i) GetMatrixElement(m.get(), i, i - 1);
  EXPECT_EQ(GetMatrixElement(m.get(), 1, 1), first);
  EXPECT_EQ(*first, 5);
}

TEST(SparseMatrix, PreorderPutsVoltageSourceOnDiagonal) {
  // Node 1 with a conductance to ground, a source from node 1 to ground on
  // branch 2: the branch row has no diagonal until the pre-ordering.
  SparseMatrixHandle m = NewMatrix();
  *GetMatrixElement(m.get(), 1, 1) += 1e-3;
  *GetMatrixElement(m.get(), 2, 1) += 1;
  *GetMatrixElement(m.get(), 1, 2) += 1;
  *GetMatrixElement(m.get(), 2, 0) -= 1;
  *GetMatrixElement(m.get(), 0, 2) -= 1;
  ASSERT_EQ(PreorderMatrix(m.get()), 0);
  EXPECT_TRUE(DescribeMatrix(m.get()).wasReordered);
  ASSERT_EQ(FactorRealMatrix(m.get(), 0), 0);
  // Row 2 forces x1 = 5, and row 1 then needs x2 = -5 * 1e-3. The results are read at their
  // original indices although the matrix was reordered.
  const double rhs[3] = {0, 0, 5};
  double x[3] = {0, 0, 0};
  SolveMatrix(m.get(), rhs, x);
  EXPECT_DOUBLE_EQ(x[1], 5);
  EXPECT_DOUBLE_EQ(x[2], -5e-3);
}

TEST(SparseMatrix, NewElementAfterOrderingForcesNewSearch) {
  SparseMatrixHandle m = NewMatrix();
  *GetMatrixElement(m.get(), 1, 1) = 2;
  *GetMatrixElement(m.get(), 2, 2) = 3;
  ASSERT_EQ(FactorRealMatrix(m.get(), 0), 0);
  EXPECT_FALSE(DescribeMatrix(m.get()).orderStale);
  *GetMatrixElement(m.get(), 1, 2) = 1;
  // Creating the element is enough to mark the order stale, before any factoring; the next
  // factoring then searches a second time.
  EXPECT_TRUE(DescribeMatrix(m.get()).orderStale);
  ASSERT_EQ(FactorRealMatrix(m.get(), 0), 0);
  EXPECT_EQ(DescribeMatrix(m.get()).orderingCount, 2);
}

TEST(SparseMatrix, DenseStepClampsTinyPivot) {
  // A full 4 x 4 pattern makes the last column a dense step; its pivot of
  // 1e-120 is used as 1e-100.
  SparseMatrixHandle m = NewMatrix();
  // Writing the zeros matters: it creates all 16 elements, and without them the pattern would be
  // diagonal, not full.
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) *GetMatrixElement(m.get(), r, c) = (r == c) ? 1.0 : 0.0;
  *GetMatrixElement(m.get(), 4, 4) = 1e-120;
  ASSERT_EQ(FactorRealMatrix(m.get(), 0), 0);
  const double rhs[5] = {0, 0, 0, 0, 1};
  double x[5] = {0, 0, 0, 0, 0};
  SolveMatrix(m.get(), rhs, x);
  // 1 / 1e-100; without the clamp the result would be 1e120.
  EXPECT_DOUBLE_EQ(x[4], 1e100);
}

TEST(SparseMatrix, GminGoesOntoEveryDiagonal) {
  SparseMatrixHandle m = NewMatrix();
  *GetMatrixElement(m.get(), 1, 1) = 1;
  *GetMatrixElement(m.get(), 2, 2) = 1;
  // The second argument is added to each diagonal value: 1 + 1 = 2, so the solutions are 4 / 2 and
  // 6 / 2.
  ASSERT_EQ(FactorRealMatrix(m.get(), 1.0), 0);
  const double rhs[3] = {0, 4, 6};
  double x[3] = {0, 0, 0};
  SolveMatrix(m.get(), rhs, x);
  EXPECT_DOUBLE_EQ(x[1], 2);
  EXPECT_DOUBLE_EQ(x[2], 3);
}

TEST(SparseMatrix, ComplexSolve) {
  // [[1+i, 2], [0, 2i]] x = [3+i, 2i] gives x = [1, 1].
  SparseMatrixHandle m = NewMatrix();
  double* a11 = GetMatrixElement(m.get(), 1, 1);
  double* a11Imaginary = ImaginaryPartOf(m.get(), a11);
  *a11 = 1;
  *a11Imaginary = 1;
  *GetMatrixElement(m.get(), 1, 2) = 2;
  *ImaginaryPartOf(m.get(), GetMatrixElement(m.get(), 2, 2)) = 2;
  ASSERT_EQ(FactorComplexMatrix(m.get()), 0);
  // Complex vectors hold real and imaginary parts side by side, unknown i at 2i and 2i + 1. Slots
  // 0 and 1 are ground, then come 3+i and 0+2i.
  const double rhs[6] = {0, 0, 3, 1, 0, 2};
  double x[6] = {};
  SolveMatrix(m.get(), rhs, x);
  EXPECT_NEAR(x[2], 1, 1e-15);
  EXPECT_NEAR(x[3], 0, 1e-15);
  EXPECT_NEAR(x[4], 1, 1e-15);
  EXPECT_NEAR(x[5], 0, 1e-15);
  // ClearMatrix clears both parts of a complex matrix.
  ClearMatrix(m.get());
  // Read through the pointers taken before the factoring, which must still address the same
  // element.
  EXPECT_EQ(*a11, 0);
  EXPECT_EQ(*a11Imaginary, 0);
}

}  // namespace
