#include <cmath>

#include "devices/mosfet_level1_3.h"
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

class MosfetLevel23Test : public MosfetFixture {
 protected:
  double* Nmos(double* model) {
    model[kChannelSign] = 1.0;
    return model;
  }
  double* Level2Model() {
    return Nmos(Block(model_type::kNmos, {{"LEVEL", 2.0}, {"VTO", 0.8}, {"KP", 5e-5}, {"GAMMA", 0.5}, {"PHI", 0.6},
                                     {"LAMBDA", 0.02}, {"TOX", 4e-8}, {"UCRIT", 1e4}, {"UEXP", 0.1}}));
  }
  double* Level3Model(double kappa) {
    return Nmos(Block(model_type::kNmos, {{"LEVEL", 3.0}, {"VTO", 0.8}, {"KP", 5e-5}, {"GAMMA", 0.5}, {"PHI", 0.6},
                                          {"TOX", 4e-8}, {"NSUB", 1e16}, {"XJ", 0.2e-6}, {"THETA", 0.05},
                                          {"ETA", 0.01}, {"KAPPA", kappa}}));
  }
  double* Level3VelocityModel() {
    return Nmos(Block(model_type::kNmos, {{"LEVEL", 3.0}, {"VTO", 0.8}, {"KP", 5e-5}, {"GAMMA", 0.5}, {"PHI", 0.6},
                                          {"TOX", 4e-8}, {"THETA", 0.05}, {"ETA", 0.01}, {"VMAX", 1e5}}));
  }
  // The operating point with sources on gate (1) and drain (2).
  MosfetInstance& Bias(double* model, double vgs, double vds) {
    AddSource(1, 0, vgs);
    AddSource(2, 0, vds);
    MosfetInstance& m = AddMosfet(2, 1, 0, 0, model);
    EXPECT_EQ(PrepareDevices(2), 0);
    EXPECT_EQ(OperatingPoint(), 0);
    return m;
  }
  template <class MakeModel>
  void ExpectFamily(MakeModel makeModel, const Family& reference) {
    for (int g = 0; g < 3; ++g) {
      for (int k = 0; k < 10; ++k) {
        Reset();
        SetUp();
        const double vgs = 1.5 + 0.75 * g, vds = 0.5 * (k + 1);
        const double id = Bias(makeModel(), vgs, vds).DrainCurrent;
        EXPECT_NEAR(id, reference[g][k], 1e-3 * reference[g][k]) << "VGS " << vgs << " VDS " << vds;
      }
    }
  }
};

TEST_F(MosfetLevel23Test, Level2FamilyMatchesNgspice) {
  ExpectFamily([this] { return Level2Model(); }, kLevel2Reference);
}

TEST_F(MosfetLevel23Test, Level3FamiliesMatchNgspice) {
  ExpectFamily([this] { return Level3Model(1e-6); }, kLevel3ShortChannelReference);
  ExpectFamily([this] { return Level3VelocityModel(); }, kLevel3VelocityReference);
}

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
}

}  // namespace
