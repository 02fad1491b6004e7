// Normalize: a curve divided by (in decibels: less) the Y value at the
// cursor, its Y extents following, and a second Normalize giving the data
// back.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "expr/opcodes.h"
#include "plots/normalize_curve.h"

namespace {

// Column 0 of the store holds X and column 1 holds Y for the 401 points 0 to 400; original keeps
// each Y so that the tests can compare after the store has been changed.
struct Curve {
  explicit Curve(bool decibel) {
    store.Allocate(2);
    store.Reset();
    group.Column = {0, 1};
    group.LastPoint = 400;
    for (int p = 0; p <= group.LastPoint; ++p) {
      // The linear curve falls from 3.5 to about -0.13, so it has values of both signs. Divided by
      // the negative cursor value -0.15 its order turns round, and the old maximum 3.5 becomes the
      // new minimum, about -23.3.
      const double y = decibel ? -20 * std::log10(1 + p * 0.37) : std::exp(-p * 1e-2) * 3.7 - 0.2;
      original.push_back(y);
      store.SetDataValue(0, p, p * 1e-5);
      store.SetDataValue(1, p, y);
    }
    ExpressionToken db;
    db.opcode = opcode::kDb;
    if (decibel) group.yExpression.tokens.push_back(db);
  }
  double Y(int p) { return store.GetDataValue(1, p); }
  RunDataStore store;
  PlotGroup group;
  std::vector<double> original;
};

TEST(NormalizeCurveTest, TwiceGivesTheDataBack) {
  const struct {
    bool decibel;
    double cursorY;
  } cases[] = {{false, 2.5}, {false, -0.15}, {true, -17.3}};
  for (const auto& c : cases) {
    Curve curve(c.decibel);
    ASSERT_TRUE(NormalizeCurve(curve.group, curve.store, c.cursorY));
    EXPECT_EQ(curve.group.NormalizedDecibel, c.decibel ? 1 : 0);
    EXPECT_EQ(curve.group.NormalizeFactor, c.cursorY);
    double low = 1e300, high = -1e300;
    for (int p = 0; p <= curve.group.LastPoint; ++p) {
      const double want = c.decibel ? curve.original[p] - c.cursorY : curve.original[p] / c.cursorY;
      EXPECT_DOUBLE_EQ(curve.Y(p), want) << p;
      low = std::min(low, want);
      high = std::max(high, want);
    }
    EXPECT_DOUBLE_EQ(curve.group.DataMin[1], low);
    EXPECT_DOUBLE_EQ(curve.group.DataMax[1], high);

    // A factor other than 0 marks the curve as normalized, so this call undoes the first with the
    // stored factor and ignores 123.
    ASSERT_TRUE(NormalizeCurve(curve.group, curve.store, 123)) << "the cursor's value is not used again";
    EXPECT_EQ(curve.group.NormalizeFactor, 0);
    // The tolerance is relative because dividing and multiplying back may round. The decibel curve
    // starts at 0, where it leaves no room: 0 + 17.3 - 17.3 has to give exactly 0.
    for (int p = 0; p <= curve.group.LastPoint; ++p)
      EXPECT_NEAR(curve.Y(p), curve.original[p], 1e-12 * std::fabs(curve.original[p])) << p;
  }
}

TEST(NormalizeCurveTest, ZeroAndDigitalChangeNothing) {
  Curve curve(false);
  EXPECT_FALSE(NormalizeCurve(curve.group, curve.store, 0));
  // With the factor at 0 the next call cannot count as an undo, so its refusal comes from the
  // Digital flag.
  curve.group.NormalizeFactor = 0;
  curve.group.Digital = 1;
  EXPECT_FALSE(NormalizeCurve(curve.group, curve.store, 2));
  for (int p = 0; p <= curve.group.LastPoint; ++p) EXPECT_EQ(curve.Y(p), curve.original[p]);
}

}  // namespace
