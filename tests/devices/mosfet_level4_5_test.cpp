#include "devices/mosfet_level4_5.h"

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/message_sinks.h"
#include "devices/independent_sources.h"
#include "devices/mosfet_bsim2.h"
#include "netlist/device_line.h"
#include "tests/devices/load_jacobian.h"
#include "tests/devices/mosfet_fixture.h"
#include "tests/devices/ngspice_oracle.h"
#include "tests/devices/transient_steps.h"

namespace {

using Card = std::vector<std::pair<std::string_view, double>>;

// A BSIM1 card of our own (TOX in micrometres, mobilities in cm2/Vs).
const Card kLevel4Card = {
    {"VFB", -0.8},    {"PHI", 0.75}, {"K1", 0.9},  {"K2", 0.05},    {"ETA", 0.01},   {"MUZ", 600},
    {"U0", 0.05},     {"U1", 0.02},  {"X2MZ", 5},  {"X2E", -0.001}, {"X3E", 0.0005}, {"X2U0", -0.01},
    {"X2U1", -0.005}, {"MUS", 650},  {"X2MS", 2},  {"X3MS", 5},     {"X3U1", 0.002}, {"TOX", 0.02},
    {"VDD", 5},       {"N0", 1.2},   {"NB", 0.1},  {"ND", 0.02},    {"XPART", 1},
};

// Debian's ngspice, LEVEL=4, W/L = 10u/1.2u: currents into the drain supply
// at VBS 0 (first six rows) and -2, VGS 0.5, 1, 1.5, 2.5, 3.5, 5 by VDS 0.1,
// 0.8, 2.2, 5; then Cgg and Cdg from the supply currents at 1 MHz, VBS 0, VGS
// -1, 0.5, 1.5, 3 by VDS 0, 0.3, 3.
constexpr double kLevel4Family[12][4] = {
    {7.2853038374e-09, 9.5260337649e-09, 1.6055219274e-08, 5.0327157473e-08},
    {2.3359167693e-05, 3.5432108605e-05, 3.9045262499e-05, 4.7682755714e-05},
    {6.4412914911e-05, 2.1682240300e-04, 2.2908157131e-04, 2.5369122487e-04},
    {1.4087292068e-04, 8.3114260448e-04, 1.0478008789e-03, 1.1121465525e-03},
    {2.1062850551e-04, 1.4069616097e-03, 2.3741781704e-03, 2.4823776483e-03},
    {3.0450104319e-04, 2.1818817767e-03, 4.6154627551e-03, 5.3168265242e-03},
    {4.2811911739e-12, 5.7082549800e-12, 8.5623830546e-12, 1.4270651708e-11},
    {3.1786752467e-11, 4.8752605595e-11, 1.1166183624e-10, 6.5060507945e-10},
    {1.3980173310e-05, 1.7183845894e-05, 1.9988132061e-05, 2.7125177273e-05},
    {9.1672035727e-05, 4.5783777793e-04, 5.0081012525e-04, 5.4722494975e-04},
    {1.5993533804e-04, 1.0231418604e-03, 1.5293175252e-03, 1.6224055738e-03},
    {2.4809428753e-04, 1.7532520124e-03, 3.5833994427e-03, 4.0048909811e-03},
};

constexpr double kLevel4Capacitances[12][2] = {
    {2.0718000000e-14, -0.0000000000e+00},
    {2.0718000000e-14, -0.0000000000e+00},
    {2.0718000000e-14, -0.0000000000e+00},
    {7.6059436260e-15, -0.0000000000e+00},
    {7.6059436260e-15, -0.0000000000e+00},
    {7.6059436260e-15, -0.0000000000e+00},
    {2.0718000000e-14, -1.0359000000e-14},
    {2.0107874573e-14, -9.1688083475e-15},
    {1.5407687763e-14, -0.0000000000e+00},
    {2.0718000000e-14, -1.0359000000e-14},
    {2.0671089667e-14, -1.0267490477e-14},
    {1.5407687763e-14, -0.0000000000e+00},
};

class MosfetLevel4Test : public MosfetFixture {
 protected:
  void SetUp() override {
    MosfetFixture::SetUp();
    dialog_ = CapturingMessageDialog();
    SetMessageDialog(&dialog_);
  }
  void TearDown() override {
    SetMessageDialog(nullptr);
    MosfetFixture::TearDown();
  }
  // A model block of the type with the card, then the changes, applied.
  double* CardModel(int modelType, const Card& card, const Card& changes) {
    double* model = Block(modelType, {});
    for (const Card* c : {&card, &changes})
      for (const auto& [name, value] : *c) model[ModelParamIndex(modelType, name)] = value;
    return model;
  }
  MosfetInstance& AddAtLevel(int level, int d, int g, int s, int b, double* model, double w, double l) {
    MosfetInstance& m = AddMosfet(d, g, s, b, model, w, l);
    m.Level = level;
    return m;
  }
  double* Level4(const Card& changes = {}) { return CardModel(model_type::kNmosLevel4, kLevel4Card, changes); }
  MosfetInstance& AddLevel4(int d, int g, int s, int b, double* model, double w = 10e-6, double l = 1.2e-6) {
    return AddAtLevel(4, d, g, s, b, model, w, l);
  }
  // The current into the drain supply at the bias (gate 1, drain 2, bulk 3).
  double SupplyCurrentAt(double vgs, double vds, double vbs) {
    Reset();
    MosfetLevel4Test::SetUp();
    AddSource(1, 0, vgs);
    const SpiceSourceRecord& drain = AddSource(2, 0, vds);
    AddSource(3, 0, vbs);
    AddLevel4(2, 1, 0, 3, Level4());
    EXPECT_EQ(PrepareDevices(3), 0);
    EXPECT_EQ(OperatingPoint(), 0);
    return -Engine.Solution[drain.BranchRow];
  }
  CapturingMessageDialog dialog_;
};

TEST_F(MosfetLevel4Test, DrainCurrentsMatchNgspice) {
  int row = 0;
  for (const double vbs : {0.0, -2.0}) {
    for (const double vgs : {0.5, 1.0, 1.5, 2.5, 3.5, 5.0}) {
      int column = 0;
      for (const double vds : {0.1, 0.8, 2.2, 5.0}) {
        const double expected = kLevel4Family[row][column++];
        // Below a nanoampere the reverse junction leakage, where the two
        // programs differ by design, is what is left.
        if (std::fabs(expected) < 1e-9) continue;
        EXPECT_NEAR(SupplyCurrentAt(vgs, vds, vbs), expected, 0.005 * std::fabs(expected))
            << "VGS " << vgs << " VDS " << vds << " VBS " << vbs;
      }
      ++row;
    }
  }
}

TEST_F(MosfetLevel4Test, GateCapacitancesMatchNgspice) {
  const double w = 2 * M_PI * 1e6;
  int k = 0;
  for (const double vg : {-1.0, 0.5, 1.5, 3.0}) {
    for (const double vd : {0.0, 0.3, 3.0}) {
      Reset();
      MosfetLevel4Test::SetUp();
      const SpiceSourceRecord& gate = AddSource(1, 0, vg);
      AddSource(2, 0, vd);
      AddSource(3, 0, 0);
      MosfetInstance& m = AddLevel4(2, 1, 0, 3, Level4());
      ASSERT_EQ(PrepareDevices(3), 0);
      ASSERT_EQ(OperatingPoint(), 0);
      ASSERT_EQ(SolveAc(1e6, gate), 0);
      ASSERT_EQ(LoadMosfetsLevels4And5Ac(kAcCurrents), 0);
      const double cgg = kLevel4Capacitances[k][0], cdg = kLevel4Capacitances[k][1];
      ++k;
      EXPECT_NEAR(m.AcGateCurrent.im / w, cgg, 0.02 * cgg) << "VGS " << vg << " VDS " << vd;
      EXPECT_NEAR(m.AcDrainCurrent.im / w, cdg, 0.02 * cgg) << "VGS " << vg << " VDS " << vd;
    }
  }
}

// The operating point's gate capacitances: with the drain at the source half
// the channel's gate capacitance goes to the drain, in saturation the drain
// keeps only its overlap; the three add up to ngspice's Cgg without the
// overlaps and to what the AC analysis sees at the gate with them.
TEST_F(MosfetLevel4Test, GateCapacitancesOfTheOperatingPoint) {
  const double w = 2 * M_PI * 1e6;
  const double overlapS = 2e-10, overlapD = 3e-10, overlapB = 1e-10;  // per metre
  struct Case {
    double vds, cgg, channelGd;
  };
  // Cgg at VGS 3 from kLevel4Capacitances.
  for (const Case c : {Case{0.0, 2.0718e-14, 1.0359e-14}, {3.0, 1.5407687763e-14, 0.0}}) {
    Reset();
    MosfetLevel4Test::SetUp();
    const SpiceSourceRecord& gate = AddSource(1, 0, 3.0);
    AddSource(2, 0, c.vds);
    MosfetInstance& m =
        AddLevel4(2, 1, 0, 0, Level4({{"CGSO", overlapS}, {"CGDO", overlapD}, {"CGBO", overlapB}}));
    ASSERT_EQ(PrepareDevices(2), 0);
    ASSERT_EQ(OperatingPoint(), 0);
    ASSERT_EQ(SolveAc(1e6, gate), 0);
    ASSERT_EQ(LoadMosfetsLevels4And5Ac(kAcCurrents), 0);
    EXPECT_DOUBLE_EQ(m.OverlapGd, overlapD * 10e-6);
    const double gd = m.CapGd - m.OverlapGd, gs = m.CapGs - m.OverlapGs, gb = m.CapGb - m.OverlapGb;
    EXPECT_NEAR(gd, c.channelGd, 1e-3 * c.cgg) << "VDS " << c.vds;
    EXPECT_NEAR(gd + gs + gb, c.cgg, 2e-3 * c.cgg) << "VDS " << c.vds;
    EXPECT_NEAR(m.CapGs + m.CapGd + m.CapGb, m.AcGateCurrent.im / w, 1e-9 * c.cgg) << "VDS " << c.vds;
  }
}

TEST_F(MosfetLevel4Test, EffectiveSizes) {
  struct Case {
    double l, w, m, dl, dw, leff, weff;
  };
  // Each side loses DL (DW) micrometres; the width loss counts per device.
  for (const Case c : {Case{2e-6, 10e-6, 1, 0.5, 0, 1e-6, 10e-6}, {2e-6, 10e-6, 4, 0, 0.25, 2e-6, 38e-6}}) {
    Reset();
    MosfetLevel4Test::SetUp();
    AddSource(1, 0, 2.0);
    MosfetInstance& d = AddLevel4(1, 1, 0, 0, Level4({{"DL", c.dl}, {"DW", c.dw}, {"K1L", 1.0}, {"K1W", 0.95}}),
                                  c.w, c.l);
    d.M = c.m;
    ASSERT_EQ(PrepareDevices(1), 0);
    EXPECT_DOUBLE_EQ(d.Leff, c.leff);
    EXPECT_DOUBLE_EQ(d.Weff, c.weff);
    // K1 + K1L / Leff(um) + K1W / Weff(um) with the width of one device.
    EXPECT_NEAR(d.Bsim.Bsim1.K1, 0.9 + 1.0 / (c.leff * 1e6) + 0.95 / (c.weff / c.m * 1e6), 1e-12);
  }
}

TEST_F(MosfetLevel4Test, NonPositiveWidthStopsTheUpdate) {
  AddSource(1, 0, 2.0);
  AddLevel4(1, 1, 0, 0, Level4({{"DW", 6}}));
  MosfetInstance& level5 = AddMosfet(1, 1, 0, 0, Block(model_type::kNmosLevel5, {}));
  level5.Level = 5;
  MosfetInstance& level8 = AddMosfet(1, 1, 0, 0, Block(model_type::kNmosLevel8, {}));
  level8.Level = 8;
  EXPECT_EQ(PrepareDevices(1), 15055);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(dialog_.Last().code, 14549);
  EXPECT_NE(dialog_.Last().text.find("The effective channel width is"), std::string::npos);
  EXPECT_EQ(level5.Leff, 0);  // not updated
  EXPECT_EQ(level8.Size.Leff, 0);
}

TEST_F(MosfetLevel4Test, ClampsOfTheSizeValues) {
  AddSource(1, 0, 2.0);
  MosfetInstance& d = AddLevel4(1, 1, 0, 0, Level4({{"K1", -0.1}, {"PHI", 0.05}, {"X3MS", -50}}));
  ASSERT_EQ(PrepareDevices(1), 0);
  EXPECT_EQ(d.Bsim.Bsim1.K1, 1e-50);
  EXPECT_EQ(d.Bsim.Bsim1.Phi, 0.1);
  EXPECT_EQ(d.Bsim.Bsim1.BetaVddD, 0);
  EXPECT_DOUBLE_EQ(d.Threshold, -0.8 + 0.1 + 1e-50 * std::sqrt(0.1) - 0.05 * 0.1);
}

TEST_F(MosfetLevel4Test, ThirtyTwoElementsAndReversedOperation) {
  AddSource(1, 0, 3.0);
  const SpiceSourceRecord& source = AddSource(2, 0, 2.0);
  MosfetInstance& m = AddLevel4(0, 1, 2, 0, Level4());
  ASSERT_EQ(PrepareDevices(2), 0);
  EXPECT_EQ(Engine.ActivePair->Reservations.size(), 32u + 8u);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_EQ(ReservationsConsumed(), 40);
  EXPECT_EQ(m.Mode, -1);
  const double reversed = -Engine.Solution[source.BranchRow];
  // The mirrored device: gate 3 V, drain 2 V above its source, body 0.
  const double forward = SupplyCurrentAt(3.0, 2.0, 0.0);
  EXPECT_NEAR(reversed, forward, 1e-6 * forward);
}

TEST_F(MosfetLevel4Test, SwitchingTransientFollowsNgspice) {
  std::string card = ".model nm nmos level=4";
  for (const auto& [name, value] : kLevel4Card) {
    char number[64];
    std::snprintf(number, sizeof number, " %s=%.10g", std::string(name).c_str(), value);
    card += number;
  }
  std::string log;
  const NgspiceRows rows = RunNgspiceDeck(
      ".options reltol=1e-5 method=trap\n" + card +
          "\nvg g 0 PULSE(0 5 1n 1n 1n 1 0)\nvdd dd 0 5\nr1 dd d 10k\nc1 d 0 20f\nm1 d g 0 0 nm w=10u l=1.2u\n"
          ".tran 10p 5n 0 10p\n",
      "v(d)", &log);
  ASSERT_GT(rows.size(), 100u) << log;
  SpiceSourceRecord& g = AddSource(1, 0, 0);
  g.WaveformKind = kWavePulse;
  const double pulse[7] = {0, 5, 1e-9, 1e-9, 1e-9, 1, 0};
  std::copy(pulse, pulse + 7, g.Parameters);
  AddSource(3, 0, 5);
  AddResistor(3, 2, 10e3);
  AddCapacitor(2, 0, 20e-15);
  AddLevel4(2, 1, 0, 0, Level4());
  ASSERT_EQ(PrepareDevices(3), 0);
  std::vector<double> ours;
  RunFixedSteps(1e-11, 500, 2, [&](int, double) {
    ours.push_back(Engine.Solution[2]);
    AcceptMosfetPoint();
  });
  int compared = 0;
  for (const std::vector<double>& row : rows) {
    const double steps = row[0] / 1e-11;
    const std::size_t n = static_cast<std::size_t>(steps);
    if (n + 1 >= ours.size()) continue;
    const double mine = ours[n] + (ours[n + 1] - ours[n]) * (steps - n);
    EXPECT_NEAR(mine, row[1], 0.02 * 5) << "t=" << row[0];
    ++compared;
  }
  EXPECT_GT(compared, 100);
}

// A BSIM2 card of our own; tests/data/bsim2/level5_dc.cir holds the same
// card in ngspice's names.
const Card kLevel5Card = {
    {"VFB", -0.9},    {"PHI", 0.8},     {"K1", 0.85},    {"K2", 0.03},    {"ETA0", 0.005},  {"ETAB", -0.002},
    {"MU0", 450},     {"MU0B", -2},     {"MUS0", 620},   {"MUSB", -3},    {"MU20", 1.8},    {"MU2B", 0.05},
    {"MU2G", -0.02},  {"MU30", 4},      {"MU3B", 0.3},   {"MU3G", -0.5},  {"MU40", -0.2},   {"MU4B", 0.02},
    {"MU4G", 0.05},   {"UA0", 0.15},    {"UAB", -0.005}, {"UB0", 0.02},   {"UBB", 0.002},   {"U10", 0.08},
    {"U1B", -0.005},  {"U1D", 0.3},     {"N0", 1.3},     {"NB", 0.4},     {"ND", 0.02},     {"VOF0", 1.6},
    {"VOFB", -0.05},  {"VOFD", -0.02},  {"AI0", 0.4},    {"AIB", 0.02},   {"BI0", 12},      {"BIB", 0.5},
    {"VGHIGH", 0.15}, {"VGLOW", -0.12}, {"TOX", 0.025},  {"VFBL", 0.02},  {"K1L", 0.05},    {"K1W", -0.02},
    {"K2L", 0.01},    {"LMUS0", -20},   {"WU10", 0.01},
};
const Card kLevel5PmosCard = {{"VFB", -0.9}, {"PHI", 0.8},  {"K1", 0.85},  {"K2", 0.03}, {"MU0", 200}, {"MUS0", 260},
                              {"MU20", 1.8}, {"MU30", 4},   {"UA0", 0.15}, {"U10", 0.08}, {"TOX", 0.025}};

class MosfetLevel5Test : public MosfetLevel4Test {
 protected:
  double* Level5(const Card& card, const Card& changes = {}) {
    return CardModel(model_type::kNmosLevel5, card, changes);
  }
  MosfetInstance& AddLevel5(int d, int g, int s, int b, double* model, double w = 10e-6, double l = 1.2e-6) {
    return AddAtLevel(5, d, g, s, b, model, w, l);
  }
  // The current into the drain supply (gate 1, drain 2, bulk 3).
  double SupplyCurrentAt(double vgs, double vds, double vbs, bool pmos = false) {
    Reset();
    MosfetLevel5Test::SetUp();
    AddSource(1, 0, vgs);
    const SpiceSourceRecord& drain = AddSource(2, 0, vds);
    AddSource(3, 0, vbs);
    MosfetInstance& m = pmos ? AddLevel5(2, 1, 0, 3, Level5(kLevel5PmosCard), 20e-6)
                             : AddLevel5(2, 1, 0, 3, Level5(kLevel5Card));
    if (pmos) m.Kind = device_kind::kPmos;
    EXPECT_EQ(PrepareDevices(3), 0);
    EXPECT_EQ(OperatingPoint(), 0);
    return -Engine.Solution[drain.BranchRow];
  }
};

TEST_F(MosfetLevel5Test, DrainCurrentsMatchNgspice) {
  std::ifstream ref(std::string(QUARVEL_TEST_DATA) + "/bsim2/level5_dc.ref");
  ASSERT_TRUE(ref.good());
  int compared = 0;
  for (double vbs, vgs, vds, nmos, pmos; ref >> vbs >> vgs >> vds >> nmos >> pmos;) {
    for (const auto& [sign, expected] : {std::pair{1.0, nmos}, {-1.0, pmos}}) {
      // Below a nanoampere the reverse junction leakage, where the two
      // programs differ by design, is what is left.
      if (std::fabs(expected) < 1e-9) continue;
      EXPECT_NEAR(SupplyCurrentAt(sign * vgs, sign * vds, sign * vbs, sign < 0), expected, 0.005 * std::fabs(expected))
          << (sign > 0 ? "NMOS" : "PMOS") << " VGS " << vgs << " VDS " << vds << " VBS " << vbs;
      ++compared;
    }
  }
  EXPECT_GT(compared, 80);
}

TEST_F(MosfetLevel5Test, SizeValuesAndClamps) {
  AddSource(1, 0, 2.0);
  // MUS0 ends up below MU0 (its length term is negative); MUSB would take
  // BetaS under Beta0 at VBB; N0 is negative.
  MosfetInstance& d =
      AddLevel5(1, 1, 0, 0, Level5(kLevel5Card, {{"MUS0", 0}, {"MUSB", 50}, {"N0", -1}, {"DL", 0.1}}), 10e-6, 1.2e-6);
  ASSERT_EQ(PrepareDevices(1), 0);
  const Bsim2Values& p = d.Bsim.Bsim2;
  EXPECT_DOUBLE_EQ(d.Leff, 1e-6);
  const double cox = 3.453e-13 / (0.025 * 1e-4), coxWL = cox * 10e-6 / 1e-6;
  EXPECT_NEAR(p.K1, 0.85 + 0.05 / 1 - 0.02 / 10, 1e-12);
  EXPECT_NEAR(p.Beta0, 450 * coxWL, 1e-12 * p.Beta0);
  EXPECT_NEAR(p.BetaS0, 1.01 * 450 * coxWL, 1e-12 * p.BetaS0);
  // -(MUS0 - MU0 - VBB MU0B) / VBB with MUS0 = 1.01 MU0, VBB = -5, MU0B = -2.
  EXPECT_NEAR(p.BetaSB, -(4.5 - 10) / -5 * coxWL, 1e-12 * coxWL);
  EXPECT_EQ(p.N0, 0);
  EXPECT_NEAR(p.GateCapacitance, cox * 1e-6 * 10e-6 * 1e4, 1e-27);
  EXPECT_EQ(p.Vdd2, 10);
  EXPECT_EQ(p.Vgg2, 10);
  EXPECT_EQ(p.Vbb2, -10);
  EXPECT_DOUBLE_EQ(p.Vtm, 8.625e-5 * 300.15);
  const double vfb = -0.9 + 0.02, k2 = 0.03 + 0.01;
  EXPECT_NEAR(d.Threshold, vfb + 0.8 + p.K1 * std::sqrt(0.8) - k2 * 0.8, 1e-12);
}

TEST_F(MosfetLevel5Test, XpartSelectsWhatTheEvaluationHandsBack) {
  AddSource(1, 0, 2.0);
  MosfetInstance& d = AddLevel5(1, 1, 0, 0, Level5(kLevel5Card));
  ASSERT_EQ(PrepareDevices(1), 0);
  Bsim2Values p = d.Bsim.Bsim2;
  const MosfetChargeResult plain = EvaluateMosfetLevel5(p, 3, 0, 2, true);
  EXPECT_GT(plain.cdrain, 1e-4);
  EXPECT_GT(plain.cggb, 0);
  p.ChargePartition = -3;
  EXPECT_EQ(EvaluateMosfetLevel5(p, 3, 0, 2, false).cdrain, plain.gds);
  // From -5 down the charges are there without being asked for.
  p.ChargePartition = -10;
  EXPECT_DOUBLE_EQ(EvaluateMosfetLevel5(p, 3, 0, 2, false).cdrain, plain.cggb * 1e12);
  p.ChargePartition = 2;
  const MosfetChargeResult none = EvaluateMosfetLevel5(p, 3, 0, 2, true);
  EXPECT_EQ(none.cdrain, plain.cdrain);
  EXPECT_EQ(none.qg, 0);
  EXPECT_EQ(none.qb, 0);
  EXPECT_EQ(none.cggb, 0);
}

// N0 = 0 turns weak inversion off: no current below threshold, and no
// division by the vanishing saturation voltage there.
TEST_F(MosfetLevel5Test, WithoutWeakInversionNoCurrentBelowThreshold) {
  AddSource(1, 0, 2.0);
  MosfetInstance& d = AddLevel5(1, 1, 0, 0, Level5(kLevel5Card, {{"N0", 0}}));
  ASSERT_EQ(PrepareDevices(1), 0);
  for (const double vds : {0.0, 1.0}) {
    const MosfetChargeResult r = EvaluateMosfetLevel5(d.Bsim.Bsim2, vds, 0, d.Threshold - 0.2, true);
    EXPECT_EQ(r.cdrain, 1e-50) << vds;
    EXPECT_EQ(r.gm, 0) << vds;
    EXPECT_TRUE(std::isfinite(r.gds) && std::isfinite(r.cggb)) << vds;
  }
  EXPECT_GT(EvaluateMosfetLevel5(d.Bsim.Bsim2, 1.0, 0, d.Threshold + 0.2, false).cdrain, 1e-6);
}

TEST_F(MosfetLevel5Test, ReversedOperationMirrorsTheForwardOne) {
  AddSource(1, 0, 3.0);
  const SpiceSourceRecord& source = AddSource(2, 0, 2.0);
  MosfetInstance& m = AddLevel5(0, 1, 2, 0, Level5(kLevel5Card));
  ASSERT_EQ(PrepareDevices(2), 0);
  EXPECT_EQ(Engine.ActivePair->Reservations.size(), 32u + 8u);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_EQ(m.Mode, -1);
  const double reversed = -Engine.Solution[source.BranchRow];
  // Gate 3 V, drain 2 V above the source, bulk 0.
  EXPECT_NEAR(reversed, SupplyCurrentAt(3.0, 2.0, 0.0), 1e-6 * reversed);
}

// The conductances and capacitances the evaluation hands back are the slopes
// of its own current and charges, in every region of the model.
TEST_F(MosfetLevel5Test, ConductancesAndCapacitancesAreTheSlopes) {
  AddSource(1, 0, 2.0);
  MosfetInstance& d = AddLevel5(1, 1, 0, 0, Level5(kLevel5Card));
  ASSERT_EQ(PrepareDevices(1), 0);
  const Bsim2Values& p = d.Bsim.Bsim2;
  struct Bias {
    double vds, vbs, vgs;
  };
  // Weak inversion, the joining cubic, linear, saturated (with the hot-carrier
  // term), forward and reverse bulk bias, accumulation and depletion.
  for (const Bias b : {Bias{1.0, 0, 0.3}, {1.0, 0, d.Threshold + 0.1}, {0.3, 0, 3.0}, {4.0, 0, 2.0}, {2.0, 0.3, 1.5},
                       {2.0, -2.0, 2.5}, {1.0, 0, -1.5}, {1.0, 0, 0.2}}) {
    const MosfetChargeResult r = EvaluateMosfetLevel5(p, b.vds, b.vbs, b.vgs, true);
    const double h = 1e-6;
    auto at = [&](double dd, double db, double dg) {
      return EvaluateMosfetLevel5(p, b.vds + dd, b.vbs + db, b.vgs + dg, true);
    };
    const MosfetChargeResult pd = at(h, 0, 0), md = at(-h, 0, 0), pb = at(0, h, 0), mb = at(0, -h, 0),
                             pg = at(0, 0, h), mg = at(0, 0, -h);
    auto slope = [&](double MosfetChargeResult::*q, const MosfetChargeResult& plus, const MosfetChargeResult& minus) {
      return (plus.*q - minus.*q) / (2 * h);
    };
    auto near = [](double value, double expected, double scale) {
      return std::fabs(value - expected) <= 1e-4 * std::fabs(expected) + 1e-7 * scale;
    };
    const double gScale = std::fabs(r.gm) + std::fabs(r.gds) + 1e-12;
    EXPECT_PRED3(near, r.gm, slope(&MosfetChargeResult::cdrain, pg, mg), gScale) << b.vgs << " " << b.vds;
    EXPECT_PRED3(near, r.gds, slope(&MosfetChargeResult::cdrain, pd, md), gScale) << b.vgs << " " << b.vds;
    EXPECT_PRED3(near, r.gmbs, slope(&MosfetChargeResult::cdrain, pb, mb), gScale) << b.vgs << " " << b.vds;
    // Rows of the gate, bulk and drain charges by gate, drain and source
    // (a source step is minus the three others).
    const double cScale = p.GateCapacitance;
    using R = MosfetChargeResult;
    for (auto [charge, byG, byD, byS] :
         {std::tuple{&R::qg, r.cggb, r.cgdb, r.cgsb}, {&R::qb, r.cbgb, r.cbdb, r.cbsb}, {&R::qd, r.cdgb, r.cddb, r.cdsb}}) {
      const double g = slope(charge, pg, mg), dr = slope(charge, pd, md), bu = slope(charge, pb, mb);
      EXPECT_PRED3(near, byG, g, cScale) << b.vgs << " " << b.vds;
      EXPECT_PRED3(near, byD, dr, cScale) << b.vgs << " " << b.vds;
      EXPECT_PRED3(near, byS, -(g + dr + bu), cScale) << b.vgs << " " << b.vds;
    }
  }
}

// The terminal currents are worked out only for a run that asks for them
// (for its curves or its power figures).
TEST_F(MosfetLevel5Test, TerminalCurrentsOnlyWhenAsked) {
  AddSource(1, 0, 2.0);
  AddSource(2, 0, 3.0);
  MosfetInstance& m = AddLevel5(2, 1, 0, 0, Level5(kLevel5Card));
  ASSERT_EQ(PrepareDevices(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_EQ(DrainCurrentOfLoad(m, false, 2), 0.0);
  EXPECT_EQ(DrainCurrentOfLoad(m, true, 2), m.Cd);
  EXPECT_GT(m.DrainCurrent, 1e-4);
}

// The loads of both levels stamp the derivatives of the currents they
// linearise: weak and strong inversion, linear and saturated, body bias,
// reversed drain and source, and P channel. As in SPICE3 (and ngspice), the
// bulk junctions' equivalent currents leave out GMIN while their currents
// and conductances hold it, which puts the stamps up to 2 GMIN off the
// differences; and level 4 is left out in weak inversion, where its gmbs is
// not the derivative (ngspice's misses it the same way). Nodes: drain 1,
// gate 2, source 3, bulk 4.
TEST_F(MosfetLevel5Test, LoadJacobiansOfBothLevelsMatchCentralDifferences) {
  struct Case {
    const char* name;
    int level;
    bool pmos;
    std::vector<double> voltages;  // ground, drain, gate, source, bulk
    Card changes = {};
  };
  const Case cases[] = {
      {"level 4 linear", 4, false, {0, 0.3, 3.0, 0, -1.0}},
      {"level 4 saturated", 4, false, {0, 4.0, 2.0, 0.2, 0}},
      {"level 4 reversed", 4, false, {0, 0.2, 3.0, 2.5, 0}},
      {"level 5 weak inversion", 5, false, {0, 1.0, 0.3, 0, 0}},
      {"level 5 linear", 5, false, {0, 0.3, 3.0, 0, -1.0}},
      {"level 5 saturated", 5, false, {0, 4.0, 2.0, 0.2, 0}},
      {"level 5 reversed", 5, false, {0, 0.2, 3.0, 2.5, -0.5}},
      {"level 5 P channel", 5, true, {0, -3.0, -2.5, 0, 0}},
      {"level 4 drain-source resistance", 4, false, {0, 4.0, 2.0, 0.2, 0}, {{"RDS", 1e5}}},
      {"level 5 drain-source resistance", 5, false, {0, 4.0, 2.0, 0.2, 0}, {{"RDS", 1e5}}},
  };
  for (const double celsius : {27.0, 100.0}) {
    for (const Case& c : cases) {
      const std::string where = std::string(c.name) + " at " + std::to_string(celsius) + " C";
      Reset();
      MosfetLevel5Test::SetUp();
      double* model = c.level == 4 ? Level4(c.changes) : Level5(c.pmos ? kLevel5PmosCard : kLevel5Card, c.changes);
      MosfetInstance& m = AddAtLevel(c.level, 1, 2, 3, 4, model, 10e-6, 1.2e-6);
      if (c.pmos) m.Kind = device_kind::kPmos;
      ASSERT_EQ(PrepareDevices(4, celsius), 0) << where;
      ExpectJacobianMatchesDifferences(c.voltages, where, 2 * Options.GMIN);
      ExpectAcConductancesMatchTheLoad(c.voltages, where, [] { return StampAcSystem(); });
    }
  }
}

}  // namespace
