// Polynomial controlled sources: the SPICE POLY term order, the value and its
// derivatives, input limiting, and all four kinds against ngspice.

#include <cmath>
#include <vector>

#include "devices/poly_sources.h"
#include "tests/devices/device_fixture.h"
#include "tests/devices/ngspice_oracle.h"

namespace {

class PolySourceTest : public DeviceTest {
 protected:
  // The record stays in the shared device list and the returned reference points at it, so the
  // inputs can be attached in the same expression that adds the source.
  static PolySourceRecord& AddPoly(int kind, int outPlus, int outMinus, std::vector<double> coefficients) {
    auto* p = Devices.PolySourceList.AddNew<PolySourceRecord>();
    p->Kind = kind;
    p->OutputPlus = outPlus;
    p->OutputMinus = outMinus;
    p->Coefficients = std::move(coefficients);
    return *p;
  }
  // Sets just the plus node of each input, in the order in which the polynomial numbers them.
  static void VoltageInputs(PolySourceRecord& p, std::initializer_list<int> nodes) {
    for (int node : nodes) {
      PolyControlEntry entry;
      entry.NodePlus = node;
      p.Controls.push_back(entry);
    }
  }
  // Fills ControlSources and Controls in step, so index i in both belongs to the same input; the
  // order of the sources decides which one is x1.
  static void CurrentInputs(PolySourceRecord& p, std::initializer_list<DeviceRecord*> sources) {
    int slot = 0;
    for (DeviceRecord* source : sources) {
      p.ControlSources[slot++] = source;
      p.Controls.push_back({});
    }
  }
};

TEST_F(PolySourceTest, ExponentsFollowTheSpiceOrder) {
  std::vector<int> e(3, 0);
  const std::vector<std::vector<int>> expected = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, 0, 0}, {1, 1, 0},
                                                  {1, 0, 1}, {0, 2, 0}, {0, 1, 1}, {0, 0, 2}, {3, 0, 0}};
  // NextPolyExponents advances e in place, so each check builds on the one before. The walk starts
  // from the constant term {0, 0, 0} and, after {0, 0, 2}, rolls over to the next degree with {3,
  // 0, 0}.
  for (const std::vector<int>& next : expected) {
    NextPolyExponents(e);
    EXPECT_EQ(e, next);
  }
  EXPECT_EQ(IntegerPower(0, 5), 0);
  EXPECT_EQ(IntegerPower(0, 0), 1);
  EXPECT_EQ(IntegerPower(-2, 3), -8);
  EXPECT_DOUBLE_EQ(IntegerPower(1.5, 6), std::pow(1.5, 6));
}

TEST_F(PolySourceTest, ValueAndDerivativesAtTheInputs) {
  PolySourceRecord p;
  p.Kind = kPolyEVofV;
  p.Coefficients = {1, 2, 3, 4, 5, 6};
  p.Controls.resize(2);
  p.Controls[0].Value = 2;
  p.Controls[1].Value = 3;
  // With x1 = 2 and x2 = 3 the terms are 1 + 2*2 + 3*3 + 4*2*2 + 5*2*3 + 6*3*3 = 1 + 4 + 9 + 16 +
  // 30 + 54.
  EXPECT_DOUBLE_EQ(PolyValue(p, 0), 114);
  EXPECT_DOUBLE_EQ(PolyValue(p, 1), 2 + 2 * 4 * 2 + 5 * 3);  // d/dx1
  EXPECT_DOUBLE_EQ(PolyValue(p, 2), 3 + 5 * 2 + 2 * 6 * 3);  // d/dx2
  p.Coefficients = {7};
  EXPECT_DOUBLE_EQ(PolyValue(p, 0), 7);
  EXPECT_EQ(PolyValue(p, 1), 0);
  p.Coefficients = {0, 1};
  p.Controls[0].Value = 0;
  EXPECT_EQ(PolyValue(p, 0), 0);  // exactly 0 is not raised to 1e-30
  p.Controls[0].Value = 1e-40;
  EXPECT_EQ(PolyValue(p, 0), 1e-30);
}

TEST_F(PolySourceTest, PredictedInputsMoveAtMostATenthFromTheSolution) {
  Engine.NodeCount = 2;
  AllocateEngineVectors(2);
  Engine.Solution[1] = 5;
  Engine.AcceptedSolution[1] = 10;
  Engine.OlderAcceptedSolution[1] = 10;
  Engine.InitState = InitPredict;
  int limited = 0;
  // Both accepted points hold 10, so the prediction is 10 as well. From the solution 5 a move of a
  // tenth, 0.5, is allowed, which gives 5.5 and raises limited.
  EXPECT_DOUBLE_EQ(PolyControlValue(1, 0, 0, limited), 5.5);
  EXPECT_EQ(limited, 1);
  Engine.InitState = InitFloat;
  limited = 0;
  EXPECT_DOUBLE_EQ(PolyControlValue(1, 0, 0, limited), 5);
  EXPECT_EQ(limited, 0);
  // Both below VNTOL: converged whatever the difference.
  EXPECT_TRUE(PolyCurrentConverged(1e-7, -1e-7));
  EXPECT_FALSE(PolyCurrentConverged(1e-3, 2e-3));
}

TEST_F(PolySourceTest, FourKindsMatchNgspice) {
  std::string log;
  // The sources' currents are -2 mA and -3 mA, as SPICE counts current into the plus terminal. F1
  // then gives -2 - 3 + 4 = -1 A into 1 ohm, and H1 gives 1 - 2 - 6 + 0.4 = -6.6 V.
  const NgspiceRows rows = RunNgspiceDeck(
      "V1 1 0 2\nV2 2 0 3\nR1 1 0 1k\nR2 2 0 1k\n"
      "E1 3 0 POLY(2) 1 0 2 0 1 2 3 4 5 6\nR3 3 0 1k\n"
      "G1 0 4 POLY(2) 1 0 2 0 1e-3 2e-3 3e-3 4e-3 5e-3 6e-3\nR4 4 0 1k\n"
      "F1 0 5 POLY(2) V1 V2 0 1000 1000 1e6\nR5 5 0 1\n"
      "H1 6 0 POLY(2) V1 V2 1 1000 2000 1e5\nR6 6 0 1k\n.op\n",
      "v(3) v(4) v(5) v(6)", &log);
  ASSERT_EQ(rows.size(), 1u) << log;
  ASSERT_GE(rows[0].size(), 4u);
  // Taking the last four columns drops whatever the row carries in front of the requested
  // voltages.
  const std::vector<double> reference(rows[0].end() - 4, rows[0].end());

  SpiceSourceRecord& v1 = AddSource(1, 0, 2);
  SpiceSourceRecord& v2 = AddSource(2, 0, 3);
  AddResistor(1, 0, 1e3);
  AddResistor(2, 0, 1e3);
  VoltageInputs(AddPoly(kPolyEVofV, 3, 0, {1, 2, 3, 4, 5, 6}), {1, 2});
  AddResistor(3, 0, 1e3);
  VoltageInputs(AddPoly(kPolyGIofV, 0, 4, {1e-3, 2e-3, 3e-3, 4e-3, 5e-3, 6e-3}), {1, 2});
  AddResistor(4, 0, 1e3);
  CurrentInputs(AddPoly(kPolyFIofI, 0, 5, {0, 1000, 1000, 1e6}), {&v1, &v2});
  AddResistor(5, 0, 1);
  CurrentInputs(AddPoly(kPolyHVofI, 6, 0, {1, 1000, 2000, 1e5}), {&v1, &v2});
  AddResistor(6, 0, 1e3);
  ASSERT_EQ(PrepareDevices(6), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_NEAR(Engine.Solution[3], 114, 1e-9);
  // The printed voltages are those of nodes 3 to 6 in order, so reference[i] belongs to node 3 +
  // i.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(Engine.Solution[3 + i], reference[i], 1e-9) << "node " << 3 + i;
}

}  // namespace
