/*
 * Checks the level 2 and level 3 MOSFET drain-current equations, first against tabulated ngspice
 * currents and then against their own limits and derivatives. A model builder fills a parameter
 * block, Bias puts it in a two-source circuit and solves the operating point, and the tests read
 * the solved device or pass it straight to the level's current function at other voltages. The
 * circuit lives in state shared through the base fixture, so a test that builds more than one
 * circuit calls Reset and then SetUp between them.
 */
#include <array>
#include <cmath>
#include <functional>
#include <string_view>

#include "devices/mosfet_level1_3.h"
#include "devices/mosfet_level2_3.h"
#include "tests/devices/central_differences.h"
#include "tests/devices/mosfet_fixture.h"

namespace {

using namespace mos_model;

// Drain currents of Debian's ngspice (batch DC sweep, TNOM = 27, no series
// resistances or capacitances) for W/L = 10u/2u, source and bulk grounded:
// VGS 1.5, 2.25, 3 (rows) and VDS 0.5 .. 5 in steps of 0.5 (columns).
using Family = double[3][10];

constexpr Family kLevel2Reference = {
      {4.0011701820e-05, 4.0762038881e-05, 4.1182266575e-05, 4.1611249003e-05, 4.2049262629e-05, 4.2496595684e-05, 4.2953548793e-05, 4.3420435655e-05, 4.3897583755e-05, 4.4385335136e-05},
      {1.1101183776e-04, 1.6256809296e-04, 1.6777318678e-04, 1.6952082463e-04, 1.7130525484e-04, 1.7312765164e-04, 1.7498923976e-04, 1.7689129718e-04, 1.7883515804e-04, 1.8082221580e-04},
      {1.7727549039e-04, 2.9896793519e-04, 3.6541823527e-04, 3.8018587741e-04, 3.8418783449e-04, 3.8827493959e-04, 3.9244993941e-04, 3.9671570008e-04, 4.0107521372e-04, 4.0553160544e-04},
};

// Level 2 with NSUB and XJ (short-channel threshold, channel shortening
// from the depletion width), DELTA and mobility degradation.
constexpr Family kLevel2ShortChannelReference = {
    {5.4203032376e-05, 5.7166952005e-05, 5.8594349995e-05, 6.0010953404e-05, 6.1432097743e-05, 6.2863170953e-05, 6.4305311745e-05, 6.5758050523e-05, 6.7220540791e-05, 6.8692084993e-05},
    {1.3690856469e-04, 2.0675615242e-04, 2.1868611727e-04, 2.2297315541e-04, 2.2738870404e-04, 2.3193259779e-04, 2.3659204796e-04, 2.4135019552e-04, 2.4619074260e-04, 2.5110006911e-04},
    {2.1200209215e-04, 3.6207477024e-04, 4.5075915725e-04, 4.7868519461e-04, 4.8711347668e-04, 4.9594837971e-04, 5.0515719622e-04, 5.1469065394e-04, 5.2449598601e-04, 5.3452499219e-04},
};

// Level 2 with velocity saturation (VMAX, NEFF).
constexpr Family kLevel2VelocityReference = {
    {5.3982552490e-05, 5.9114914102e-05, 6.2179616975e-05, 6.4772770539e-05, 6.7119190655e-05, 6.9310854493e-05, 7.1396793317e-05, 7.3407030934e-05, 7.5361640327e-05, 7.7274897230e-05},
    {1.4773965906e-04, 2.1289520023e-04, 2.2587879446e-04, 2.3545630031e-04, 2.4376739725e-04, 2.5137512463e-04, 2.5853199234e-04, 2.6537809946e-04, 2.7200121689e-04, 2.7846092898e-04},
    {2.4148965906e-04, 4.0844913715e-04, 4.5139123921e-04, 4.7195187797e-04, 4.8901023288e-04, 5.0433672630e-04, 5.1861043718e-04, 5.3217981778e-04, 5.4525281138e-04, 5.5796590035e-04},
};

// Level 3 with the short-channel and body terms (NSUB, XJ) and a KAPPA
// small enough that channel-length modulation stays below 1e-3.
constexpr Family kLevel3ShortChannelReference = {
    {5.4312183285e-05, 5.7235285527e-05, 5.7328419545e-05, 5.7420846171e-05, 5.7512958415e-05, 5.7604899955e-05, 5.7696742540e-05, 5.7788528104e-05, 5.7880283661e-05, 5.7972027814e-05},
    {1.3967755002e-04, 2.1281277974e-04, 2.2483857970e-04, 2.2502391262e-04, 2.2520577544e-04, 2.2538605394e-04, 2.2556538748e-04, 2.2574408561e-04, 2.2592232615e-04, 2.2610022239e-04},
    {2.1928519250e-04, 3.7426539054e-04, 4.6495347867e-04, 4.9164714667e-04, 4.9192421463e-04, 4.9219225392e-04, 4.9245640874e-04, 4.9271826988e-04, 4.9297858117e-04, 4.9323776173e-04},
};

// Level 3 with velocity saturation (VMAX) and no NSUB.
constexpr Family kLevel3VelocityReference = {
    {4.3273866771e-05, 4.3748537787e-05, 4.3815967716e-05, 4.3883440618e-05, 4.3950956475e-05, 4.4018515269e-05, 4.4086116984e-05, 4.4153761601e-05, 4.4221449104e-05, 4.4289179473e-05},
    {1.1863174554e-04, 1.5855291720e-04, 1.5919013389e-04, 1.5930083742e-04, 1.5941156772e-04, 1.5952232480e-04, 1.5963310864e-04, 1.5974391922e-04, 1.5985475655e-04, 1.5996562061e-04},
    {1.8950414132e-04, 2.8730941966e-04, 3.1875691726e-04, 3.1889538975e-04, 3.1903387993e-04, 3.1917238778e-04, 3.1931091331e-04, 3.1944945650e-04, 3.1958801735e-04, 3.1972659586e-04},
};

// With fast surface states (NFS = 1e11), VGS 0.6, 1.05, 1.5: weak
// inversion below von, then strong inversion.
constexpr Family kLevel2SurfaceStateReference = {
    {3.1847060714e-10, 3.2218233044e-10, 3.2602649595e-10, 3.2990687611e-10, 3.3385842218e-10, 3.3788340539e-10, 3.4198419470e-10, 3.4616326203e-10, 3.5042318799e-10, 3.5476666785e-10},
    {6.0362347568e-06, 6.0972073199e-06, 6.1606941949e-06, 6.2248685770e-06, 6.2903939883e-06, 6.3573135466e-06, 6.4256722244e-06, 6.4955169495e-06, 6.5668967126e-06, 6.6398626815e-06},
    {4.7728600719e-05, 4.8623652230e-05, 4.9124927485e-05, 4.9636645964e-05, 5.0159137453e-05, 5.0692745772e-05, 5.1237829527e-05, 5.1794762919e-05, 5.2363936594e-05, 5.2945758561e-05},
};

// Level 3 with the same surface states, on the same lower gate grid. The first row lies near 4e-10
// A, small enough for the bulk junction's leakage to count in the comparison.
constexpr Family kLevel3SurfaceStateReference = {
    {3.6307026002e-10, 3.6905370535e-10, 3.7520469188e-10, 3.8139948731e-10, 3.8768106664e-10, 3.9405075241e-10, 4.0050988729e-10, 4.0705983441e-10, 4.1370197768e-10, 4.2043772210e-10},
    {6.6750998179e-06, 6.7063403481e-06, 6.7377252611e-06, 6.7691462602e-06, 6.8006394361e-06, 6.8322047823e-06, 6.8638422925e-06, 6.8955519604e-06, 6.9273337798e-06, 6.9591877443e-06},
    {4.9545262829e-05, 5.1124826189e-05, 5.1209446213e-05, 5.1294133813e-05, 5.1378888985e-05, 5.1463711723e-05, 5.1548602021e-05, 5.1633559873e-05, 5.1718585274e-05, 5.1803678217e-05},
};

// Model builders and the two helpers that solve them. The builders differ in which optional
// parameters they name, and that choice selects the branch of the equations under test, so adding
// a parameter to one can invalidate its reference table.
class MosfetLevel23Test : public MosfetFixture {
 protected:
  // The channel sign is written straight into its slot, not given as a named parameter, so each
  // builder passes its block through here. The block is changed in place and handed back.
  double* Nmos(double* model) {
    model[kChannelSign] = 1.0;
    return model;
  }
  double* Level2Model() {
    return Nmos(Block(model_type::kNmos, {{"LEVEL", 2.0}, {"VTO", 0.8}, {"KP", 5e-5}, {"GAMMA", 0.5}, {"PHI", 0.6},
                                     {"LAMBDA", 0.02}, {"TOX", 4e-8}, {"UCRIT", 1e4}, {"UEXP", 0.1}}));
  }
  // LAMBDA is absent, so the rise of the saturated current with VDS comes from the shortening
  // computed from NSUB: at VGS 3 from 4.79e-4 A at 2 V to 5.35e-4 A at 5 V.
  double* Level2ShortChannelModel() {
    return Nmos(Block(model_type::kNmos, {{"LEVEL", 2.0}, {"VTO", 0.8}, {"KP", 5e-5}, {"GAMMA", 0.5}, {"PHI", 0.6},
                                          {"TOX", 4e-8}, {"NSUB", 1e16}, {"XJ", 0.3e-6}, {"UCRIT", 1e4},
                                          {"UEXP", 0.1}, {"DELTA", 0.5}}));
  }
  // VMAX and NEFF take the place of UCRIT, UEXP and DELTA in the short-channel card, so saturation
  // is governed by carrier velocity.
  double* Level2VelocityModel() {
    return Nmos(Block(model_type::kNmos, {{"LEVEL", 2.0}, {"VTO", 0.8}, {"KP", 5e-5}, {"GAMMA", 0.5}, {"PHI", 0.6},
                                          {"TOX", 4e-8}, {"NSUB", 1e16}, {"XJ", 0.3e-6}, {"VMAX", 5e4},
                                          {"NEFF", 2.0}}));
  }
  // KAPPA is left to the caller: 1e-6 nearly removes channel-length modulation, 0 exercises the
  // substitute value, and 0.5 makes the modulation plainly visible.
  double* Level3Model(double kappa) {
    return Nmos(Block(model_type::kNmos, {{"LEVEL", 3.0}, {"VTO", 0.8}, {"KP", 5e-5}, {"GAMMA", 0.5}, {"PHI", 0.6},
                                          {"TOX", 4e-8}, {"NSUB", 1e16}, {"XJ", 0.2e-6}, {"THETA", 0.05},
                                          {"ETA", 0.01}, {"KAPPA", kappa}}));
  }
  double* Level3VelocityModel() {
    return Nmos(Block(model_type::kNmos, {{"LEVEL", 3.0}, {"VTO", 0.8}, {"KP", 5e-5}, {"GAMMA", 0.5}, {"PHI", 0.6},
                                          {"TOX", 4e-8}, {"THETA", 0.05}, {"ETA", 0.01}, {"VMAX", 1e5}}));
  }
  // Combines short-channel terms, velocity saturation and surface states. It has no reference
  // table and serves only the derivative test, where the current function is compared with itself.
  double* Level3ShortChannelVelocityModel() {
    return Nmos(Block(model_type::kNmos, {{"LEVEL", 3.0}, {"VTO", 0.8}, {"KP", 5e-5}, {"GAMMA", 0.5}, {"PHI", 0.6},
                                          {"TOX", 4e-8}, {"NSUB", 1e16}, {"XJ", 0.2e-6}, {"THETA", 0.05},
                                          {"ETA", 0.01}, {"KAPPA", 0.5}, {"VMAX", 1e5}, {"NFS", 1e11}}));
  }
  double* Level2SurfaceStateModel() {
    return Nmos(Block(model_type::kNmos, {{"LEVEL", 2.0}, {"VTO", 0.8}, {"KP", 5e-5}, {"GAMMA", 0.5}, {"PHI", 0.6},
                                          {"TOX", 4e-8}, {"LAMBDA", 0.02}, {"NFS", 1e11}}));
  }
  double* Level3SurfaceStateModel() {
    return Nmos(Block(model_type::kNmos, {{"LEVEL", 3.0}, {"VTO", 0.8}, {"KP", 5e-5}, {"GAMMA", 0.5}, {"PHI", 0.6},
                                          {"TOX", 4e-8}, {"THETA", 0.05}, {"ETA", 0.01}, {"NFS", 1e11}}));
  }
  // The operating point with sources on gate (1) and drain (2).
  MosfetInstance& Bias(double* model, double vgs, double vds) {
    // Nothing is cleared here: a second call without a Reset would add another pair of sources and
    // another device to the same nodes.
    AddSource(1, 0, vgs);
    AddSource(2, 0, vds);
    MosfetInstance& m = AddMosfet(2, 1, 0, 0, model);
    // These are EXPECT checks because the fatal ASSERT forms need a function returning void. After
    // a failure the caller therefore still gets the device, with whatever current it holds.
    EXPECT_EQ(PrepareDevices(2), 0);
    EXPECT_EQ(OperatingPoint(), 0);
    return m;
  }
  // Takes a callable, not a block, because each of the 30 bias points starts from a Reset and
  // needs a model made after it. The default gate grid gives 1.5, 2.25 and 3.0 V; the
  // surface-state families pass 0.6 and 0.45 for 0.6, 1.05 and 1.5 V. The grid must match the rows
  // of the table.
  template <class MakeModel>
  void ExpectFamily(MakeModel makeModel, const Family& reference, double firstVgs = 1.5, double vgsStep = 0.75) {
    for (int g = 0; g < 3; ++g) {
      for (int k = 0; k < 10; ++k) {
        // Done before the first point too, since an earlier family in the same test has left its
        // last circuit behind.
        Reset();
        SetUp();
        const double vgs = firstVgs + vgsStep * g, vds = 0.5 * (k + 1);
        // The reverse-biased bulk-drain junction conducts (IS/VT) x VDS here
        // where ngspice's saturates at IS; visible only in weak inversion.
        const double junctionExcess = 1e-14 * (vds / ThermalVoltageAt(27.0) - 1);
        // At VDS 5 the excess is 1e-14 x (5 / 0.02587 - 1), about 1.9e-12 A. That is 0.5 % of a
        // weak-inversion current of 4.2e-10 A, five times the tolerance, but nothing beside the
        // 1e-4 A of strong inversion.
        const double id = Bias(makeModel(), vgs, vds).DrainCurrent - junctionExcess;
        // The tolerance is purely relative, which works because every table entry is positive. A
        // zero entry would demand an exact match.
        EXPECT_NEAR(id, reference[g][k], 1e-3 * reference[g][k]) << "VGS " << vgs << " VDS " << vds;
      }
    }
  }
};

TEST_F(MosfetLevel23Test, Level2FamiliesMatchNgspice) {
  ExpectFamily([this] { return Level2Model(); }, kLevel2Reference);
  ExpectFamily([this] { return Level2ShortChannelModel(); }, kLevel2ShortChannelReference);
  ExpectFamily([this] { return Level2VelocityModel(); }, kLevel2VelocityReference);
  ExpectFamily([this] { return Level2SurfaceStateModel(); }, kLevel2SurfaceStateReference, 0.6, 0.45);
}

TEST_F(MosfetLevel23Test, Level3FamiliesMatchNgspice) {
  ExpectFamily([this] { return Level3Model(1e-6); }, kLevel3ShortChannelReference);
  ExpectFamily([this] { return Level3VelocityModel(); }, kLevel3VelocityReference);
  ExpectFamily([this] { return Level3SurfaceStateModel(); }, kLevel3SurfaceStateReference, 0.6, 0.45);
}

// A KAPPA of zero does not switch the modulation off but is replaced by 0.2, so the first two
// currents must be equal to the last bit. The bias is in saturation, where KAPPA acts; in the
// linear region the last comparison could not tell the values apart.
TEST_F(MosfetLevel23Test, Level3KappaZeroActsAsPointTwo) {
  const double zero = Bias(Level3Model(0.0), 3.0, 4.0).DrainCurrent;
  Reset();
  SetUp();
  const double pointTwo = Bias(Level3Model(0.2), 3.0, 4.0).DrainCurrent;
  Reset();
  SetUp();
  const double pointFive = Bias(Level3Model(0.5), 3.0, 4.0).DrainCurrent;
  EXPECT_EQ(zero, pointTwo);
  EXPECT_GT(pointFive, pointTwo * 1.01);  // kappa does reach the saturated current
}

// With VTO 0.8, a gate at 0.2 V is cut off when the model has no surface states. Weak inversion
// exists as a state only with NFS, hence the separate check at the end.
TEST_F(MosfetLevel23Test, OperatingStatesAndPolarityOfVonAndVdsat) {
  struct Case {
    int level;
    double vgs, vds;
    int state;
  };
  for (const Case c : {Case{2, 3.0, 0.5, kLinear}, {2, 3.0, 4.0, kSaturated}, {2, 0.2, 2.0, kCutOff},
                       {3, 3.0, 4.0, kSaturated}, {3, 0.2, 2.0, kCutOff}}) {
    Reset();
    SetUp();
    MosfetInstance& m = Bias(c.level == 2 ? Level2Model() : Level3Model(0.5), c.vgs, c.vds);
    EXPECT_EQ(m.OperatingState, c.state) << "level " << c.level << " VGS " << c.vgs << " VDS " << c.vds;
    EXPECT_GT(m.Von, 0) << "level " << c.level;
  }
  Reset();
  SetUp();
  // The gate voltage is that of the first row of the surface-state table, where the current is a
  // few 1e-10 A.
  EXPECT_EQ(Bias(Level3SurfaceStateModel(), 0.6, 2.0).OperatingState, kWeakInversion);
}

TEST_F(MosfetLevel23Test, Level2ChannelShorteningStopsAtThePunchThroughWidth) {
  // Without NSUB the punch-through width is 2.5e-7: LAMBDA x VDS = 2 would
  // otherwise leave a channel of negative length. Reference from ngspice.
  double* model = Nmos(Block(model_type::kNmos, {{"LEVEL", 2.0}, {"VTO", 0.8}, {"KP", 5e-5}, {"GAMMA", 0.5},
                                                 {"PHI", 0.6}, {"LAMBDA", 0.5}, {"TOX", 4e-8}}));
  // The tolerance is 0.1 % of the reference. The junction excess that ExpectFamily subtracts would
  // be about 1.5e-12 A here and is ignored.
  EXPECT_NEAR(Bias(model, 3.0, 4.0).DrainCurrent, 3.514988e-02, 3.5e-5);
}

// At a vanishing VDS the level 2 function returns zero current and transconductances but keeps
// gds, so the matrix still sees a conducting channel between drain and source.
TEST_F(MosfetLevel23Test, Level2SmallVdsGivesOnlyTheChannelConductance) {
  MosfetInstance& m = Bias(Level2Model(), 3.0, 1.0);
  const int state = m.OperatingState;
  const MosfetChannelCurrent tiny = MosfetLevel2DrainCurrent(m, 3.0, 1e-10, 0.0);
  EXPECT_EQ(tiny.cdrain, 0.0);
  EXPECT_EQ(tiny.gm, 0.0);
  EXPECT_EQ(tiny.gmbs, 0.0);
  EXPECT_EQ(m.OperatingState, state);  // this branch leaves the state alone
  // At 1e-6 V the ordinary equations apply, and VDS is so small beside the roughly 2 V of gate
  // overdrive that current over voltage is the slope at the origin.
  const double slope = MosfetLevel2DrainCurrent(m, 3.0, 1e-6, 0.0).cdrain / 1e-6;
  EXPECT_NEAR(tiny.gds, slope, 1e-4 * slope);
}

// With PHI 0.6 these bulk voltages make PHI - VBS equal to -0.3 and -1.4, so a plain square root
// of it would give NaN and spread through each result that uses it.
TEST_F(MosfetLevel23Test, ForwardBulkBeyondPhiStaysFinite) {
  for (const bool level3 : {false, true}) {
    MosfetInstance& m = Bias(level3 ? Level3Model(0.5) : Level2Model(), 3.0, 1.0);
    for (const double vbs : {0.9, 2.0}) {
      const MosfetChannelCurrent c =
          level3 ? MosfetLevel3DrainCurrent(m, 3.0, 0.1, vbs) : MosfetLevel2DrainCurrent(m, 3.0, 0.1, vbs);
      for (const double x : {c.cdrain, c.gm, c.gds, c.gmbs, c.von, c.vdsat})
        EXPECT_TRUE(std::isfinite(x)) << "level " << (level3 ? 3 : 2) << " vbs " << vbs;
    }
    // Clearing at the end of the pass is enough: the first pass uses the circuit state the
    // framework's own SetUp prepared.
    Reset();
    SetUp();
  }
}

// gm, gds and gmbs are the derivatives of the drain current, in weak and
// strong inversion, linear and saturated, with and without body bias; at
// level 3 also with velocity saturation, where SPICE3's conductances (and
// ngspice's) leave out the saturation voltage's own change with the bias and
// miss the differences by up to 8 %. Left out: the level-2 velocity
// saturation, short-channel terms and fast surface states, where the
// conductances are SPICE3's approximations (ngspice's are the same to the
// digit and miss the differences by up to 30 %).
TEST_F(MosfetLevel23Test, ConductancesMatchCentralDifferences) {
  // The builder is stored, not its block, so that the model is made inside the loop after the
  // Reset.
  struct Case {
    const char* name;
    std::function<double*()> model;
  };
  const Case cases[] = {
      {"level 2", [this] { return Level2Model(); }},
      {"level 3 short channel", [this] { return Level3Model(0.5); }},
      {"level 3 short channel, little KAPPA", [this] { return Level3Model(1e-6); }},
      {"level 3 surface states", [this] { return Level3SurfaceStateModel(); }},
      {"level 3 velocity saturation", [this] { return Level3VelocityModel(); }},
      {"level 3 velocity saturation, short channel", [this] { return Level3ShortChannelVelocityModel(); }},
  };
  for (const Case& c : cases) {
    Reset();
    SetUp();
    // This solve only prepares the device's model and size values. The sweep below calls the
    // current function directly, without solving the circuit again.
    MosfetInstance& m = Bias(c.model(), 2.0, 1.0);
    // The case's name picks the function, so a new level 3 case must begin with "level 3" or it is
    // evaluated as level 2.
    const bool level3 = std::string_view(c.name).starts_with("level 3");
    // Bias {vgs, vds, vbs} of the evaluated orientation.
    auto at = [&](const std::array<double, 3>& v) {
      return level3 ? MosfetLevel3DrainCurrent(m, v[0], v[1], v[2]) : MosfetLevel2DrainCurrent(m, v[0], v[1], v[2]);
    };
    auto id = [&](const std::array<double, 3>& v) { return at(v).cdrain; };
    // Sixty biases per model. The gate values run from 0.7 V, just under VTO, to strong inversion,
    // and the drain values reach from the linear region into saturation.
    for (const double vgs : {0.7, 0.9, 1.3, 2.0, 3.5})
      for (const double vds : {0.05, 0.4, 1.5, 4.0})
        for (const double vbs : {0.0, -0.3, -2.0}) {
          const std::array<double, 3> x = {vgs, vds, vbs};
          const MosfetChannelCurrent e = at(x);
          // The order must follow that of the bias array: entry k is the derivative by x[k], so gm
          // goes with VGS, gds with VDS and gmbs with VBS.
          const double ours[3] = {e.gm, e.gds, e.gmbs};
          const char* names[3] = {"gm", "gds", "gmbs"};
          // The last argument grows with the current, 1.1e-13 at 1e-4 A, and the constant 1e-14
          // keeps it from vanishing where the device is nearly off.
          for (std::size_t k = 0; k < 3; ++k)
            EXPECT_TRUE(AgreesWithDifference(ours[k], CentralDifference(id, x, k), 1e-9 * std::fabs(e.cdrain) + 1e-14))
                << c.name << " " << names[k] << " at VGS " << vgs << " VDS " << vds << " VBS " << vbs;
        }
  }
}

}  // namespace
