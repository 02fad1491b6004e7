/*
 * Checks the level 8 MOSFET against stored ngspice values, against ngspice decks run during the
 * test, and against numerical derivatives of its own currents and charges. A typical test writes a
 * model block, wires a few sources and one transistor, and calls PrepareDevices, which sizes the
 * device and reports bad parameters. An operating point, an AC solve or a fixed-step transient may
 * follow, and results are read from Engine or from the device. Tests that need several circuits
 * call Reset and SetUp between them, so references into one circuit must not be used after the
 * next begins. Dialog messages and model warnings go to sinks shared by the whole process, which
 * the fixture replaces with capturing ones.
 */
#include "devices/mosfet_level8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/message_sinks.h"
#include "devices/independent_sources.h"
#include "devices/mosfet_level8_charges.h"
#include "devices/mosfet_level8_current.h"
#include "devices/mosfet_level8_parameters.h"
#include "engine/digital/digital_warnings.h"
#include "engine/model_warnings.h"
#include "tests/devices/central_differences.h"
#include "tests/devices/load_jacobian.h"
#include "tests/devices/mosfet_fixture.h"
#include "tests/devices/ngspice_oracle.h"
#include "tests/devices/transient_steps.h"

namespace {

using Card = std::vector<std::pair<std::string_view, double>>;

// A 0.35 um-like NMOS process of our own, without binning terms.
const Card kNmosCard = {
    {"TOX", 7.6e-9},    {"XJ", 1.5e-7},    {"NCH", 1.7e17},   {"VTH0", 0.55},     {"K1", 0.6},
    {"K2", 0.01},       {"K3", 40},        {"W0", 2.5e-6},    {"NLX", 1.74e-7},   {"DVT0", 2.2},
    {"DVT1", 0.53},     {"DVT2", -0.032},  {"U0", 420},       {"UA", 2.25e-9},    {"UB", 5.87e-19},
    {"UC", -4.65e-11},  {"VSAT", 1.2e5},   {"A0", 1.1},       {"AGS", 0.2},       {"KETA", -0.047},
    {"RDSW", 600},      {"PRWG", 0.05},    {"WR", 1},         {"LINT", 2e-8},     {"WINT", 1e-8},
    {"VOFF", -0.08},    {"NFACTOR", 1.2},  {"CDSC", 2.4e-4},  {"ETA0", 0.08},     {"ETAB", -0.07},
    {"DSUB", 0.56},     {"PCLM", 1.3},     {"PDIBLC1", 0.39}, {"PDIBLC2", 0.0086}, {"DROUT", 0.56},
    {"PSCBE1", 4.24e8}, {"PSCBE2", 1e-5},  {"PVAG", 0.5},     {"DELTA", 0.01},    {"ALPHA0", 1e-6},
    {"BETA0", 30},      {"CGSO", 2e-10},   {"CGDO", 2e-10},   {"CGBO", 1e-12},    {"CJ", 9e-4},
    {"CJSW", 2.8e-10},  {"MJ", 0.35},      {"MJSW", 0.3},     {"PB", 0.8},        {"PBSW", 0.8},
};

// Reference values of Debian's ngspice (LEVEL=8 VERSION=3.2, TNOM=27, the
// card above plus the named changes; currents into the drain supply,
// capacitances from the imaginary parts of the supply currents at 1 MHz).

// W/L = 10u/0.35u, VBS = 0: VGS 0.9 .. 3.3 (rows) by VDS 0.1, 0.5 .. 3.3.
constexpr double kOutputFamily[5][9] = {
    {7.5368786491e-05, 1.3677462172e-04, 1.5520079797e-04, 1.7323172881e-04, 1.9164111494e-04, 2.1061755238e-04, 2.3043282324e-04, 2.5217022585e-04, 2.7889854297e-04},
    {2.3783824235e-04, 8.0649446867e-04, 9.4970668319e-04, 1.0138564581e-03, 1.0669955245e-03, 1.1167011657e-03, 1.1651642020e-03, 1.2143870220e-03, 1.2702013610e-03},
    {3.4154635294e-04, 1.3598391420e-03, 1.8851497894e-03, 2.0733107771e-03, 2.1706208533e-03, 2.2470538257e-03, 2.3157823459e-03, 2.3812544826e-03, 2.4482651126e-03},
    {4.1076053910e-04, 1.7446650225e-03, 2.6295758331e-03, 3.1205302097e-03, 3.3309515898e-03, 3.4495206666e-03, 3.5414841833e-03, 3.6226056491e-03, 3.6991572781e-03},
    {4.5827252159e-04, 2.0175452818e-03, 3.1731253042e-03, 3.9658032055e-03, 4.4294851931e-03, 4.6494905428e-03, 4.7817167015e-03, 4.8844938876e-03, 4.9743570368e-03},
};

// Rows VGS 0, 0.15, 0.3, 0.45, 0.6, 0.9, 1.2, 1.8, 2.4, 3.3 at VBS = 0, then the
// same at VBS = -1.2; columns VDS 0.1 and 3.3.
constexpr double kTransfer[20][2] = {
    {1.9059490084e-13, 4.0417736790e-12},
    {5.9987982354e-12, 5.6585680269e-11},
    {4.2527760933e-10, 3.8162252812e-09},
    {2.8533668712e-08, 2.4096171030e-07},
    {1.3658197910e-06, 9.3805281100e-06},
    {7.5368786491e-05, 2.7889854297e-04},
    {1.6630065337e-04, 7.3838100958e-04},
    {2.9513834260e-04, 1.8455572434e-03},
    {3.7949213788e-04, 3.0683801971e-03},
    {4.5827252159e-04, 4.9743570368e-03},
    {1.3100044159e-12, 4.5101714500e-12},
    {1.3104800153e-12, 4.5286363784e-12},
    {1.3621725423e-12, 6.5347820495e-12},
    {6.9733484950e-12, 2.2340988729e-10},
    {6.0803242820e-10, 2.2535826773e-08},
    {3.1351345779e-06, 4.1271605896e-05},
    {8.0417098901e-05, 3.8865712757e-04},
    {2.2487410203e-04, 1.4364943200e-03},
    {3.2055438345e-04, 2.6633105310e-03},
    {4.1117994001e-04, 4.6123303688e-03},
};

// W/L = 2u/0.5u, VBS = -1.2: VGS 0.6, 1.2, 2.0, 3.3 by VDS 0.1, 0.6, 1.5, 3.3;
// MOBMOD 2, MOBMOD 3, and poly depletion with bias-dependent width and
// series resistance and the A1/A2 saturation factor.
constexpr double kMobility2[4][4] = {
    {1.5624351047e-11, 2.1574007193e-11, 3.4740425171e-11, 8.1750593536e-11},
    {1.2334830352e-05, 2.2324610911e-05, 2.6576310039e-05, 3.5778471773e-05},
    {4.9020216429e-05, 2.0235508950e-04, 2.5028185860e-04, 2.7667465751e-04},
    {7.6404154226e-05, 3.8770750451e-04, 6.8983835667e-04, 7.8066123970e-04},
};

// Same bias grid as the table before it. UC changes along with MOBMOD here, from -4.65e-11 to
// -0.0465, because the BSIM3 mobility model 3 takes that coefficient in 1/V and the others take it
// in m/V^2. Leaving the card's value would all but remove the term.
constexpr double kMobility3[4][4] = {
    {9.9785852566e-12, 1.3248165438e-11, 2.0299734493e-11, 4.4563771766e-11},
    {7.8512969918e-06, 1.4151132360e-05, 1.6722359017e-05, 2.2440743753e-05},
    {3.4217661246e-05, 1.4454846853e-04, 1.8157984468e-04, 2.0306839359e-04},
    {5.8062580674e-05, 2.9832128904e-04, 5.4173207630e-04, 6.2943689465e-04},
};

// Rows and columns as in the two mobility tables. The run uses the 2 um width because the DWG and
// DWB shifts of a few nanometres per volt would hardly show at 10 um.
constexpr double kNarrowPoly[4][4] = {
    {9.0096473376e-12, 1.2276009738e-11, 1.9397521756e-11, 4.4209152052e-11},
    {7.2460345618e-06, 1.2766705020e-05, 1.5359588058e-05, 2.1150877763e-05},
    {3.3733590449e-05, 1.3978010830e-04, 1.7344891600e-04, 1.9456174567e-04},
    {5.8274808775e-05, 2.9649234575e-04, 5.2595611046e-04, 5.9907582645e-04},
};

// PMOS (VTH0 -0.6, U0 130, K1 0.55), W/L = 10u/0.35u: VGS -1.2, -2.1, -3.3 by
// VDS -0.1, -0.9, -2.1, -3.3.
constexpr double kPmosFamily[3][4] = {
    {-5.2379724921e-05, -1.5430169092e-04, -1.8148460445e-04, -2.1229102386e-04},
    {-1.2351294280e-04, -7.2126565279e-04, -8.5868301338e-04, -9.3682957549e-04},
    {-1.8069129039e-04, -1.3058599391e-03, -2.0147459245e-03, -2.1857256643e-03},
};

// Cgg and Cdg at W/L = 10u/0.35u, VBS = 0, CGDL = CGSL = 1e-10, for each
// CAPMOD and XPART 0 and 1: VGS -1, 0.2, 0.6, 1.5, 3 by VDS 0, 0.3, 2.
constexpr double kCapacitances0_0[15][2] = {
    {1.9796598737e-14, -2.8696556347e-15},
    {1.9796598737e-14, -2.8696556347e-15},
    {1.9796598737e-14, -2.8696556347e-15},
    {9.4525648349e-15, -2.8696556347e-15},
    {9.4525648349e-15, -2.8696556347e-15},
    {9.4525648349e-15, -2.8696556347e-15},
    {1.9796598737e-14, -9.8981443685e-15},
    {1.7228788312e-14, -6.6181829594e-15},
    {1.7228788312e-14, -6.6181829594e-15},
    {1.9796598737e-14, -9.8981443685e-15},
    {1.9519836630e-14, -9.6124708763e-15},
    {1.7228788312e-14, -6.6181829594e-15},
    {1.9796598737e-14, -9.8981443685e-15},
    {1.9761275663e-14, -9.8644041820e-15},
    {1.7228788312e-14, -6.6181829594e-15},
};

// With XPART 1 the drain receives no share of the channel charge in saturation. At VGS 1.5 and VDS
// 2 Cdg is therefore -2.87e-15, the same as in the rows at VGS -1, while XPART 0 gives -6.62e-15
// there.
constexpr double kCapacitances0_1[15][2] = {
    {1.9796598737e-14, -2.8696556347e-15},
    {1.9796598737e-14, -2.8696556347e-15},
    {1.9796598737e-14, -2.8696556347e-15},
    {9.4525648349e-15, -2.8696556347e-15},
    {9.4525648349e-15, -2.8696556347e-15},
    {9.4525648349e-15, -2.8696556347e-15},
    {1.9796598737e-14, -9.8981443685e-15},
    {1.7228788312e-14, -2.8696556347e-15},
    {1.7228788312e-14, -2.8696556347e-15},
    {1.9796598737e-14, -9.8981443685e-15},
    {1.9519836630e-14, -9.1406042750e-15},
    {1.7228788312e-14, -2.8696556347e-15},
    {1.9796598737e-14, -9.8981443685e-15},
    {1.9761275663e-14, -9.8014597276e-15},
    {1.7228788312e-14, -2.8696556347e-15},
};

// From CAPMOD 1 on, the bias-dependent overlap of CGDL and CGSL counts, which the CAPMOD 0 tables
// leave out. At VGS 1.5 and VDS 0, Cgg rises from 1.9797e-14 to 2.1793e-14. The difference of
// 1.996e-15 is (1e-10 + 1e-10) times the effective width of 9.98 um.
constexpr double kCapacitances1_0[15][2] = {
    {2.0517469225e-14, -3.2300908788e-15},
    {2.0478024474e-14, -3.1906461276e-15},
    {2.0374815436e-14, -3.0874370891e-15},
    {1.1864509285e-14, -3.8676801623e-15},
    {1.1639550918e-14, -3.6427177651e-15},
    {1.1143325069e-14, -3.1464789213e-15},
    {1.3838933529e-14, -5.5896170543e-15},
    {1.3382881544e-14, -4.8670298190e-15},
    {1.3834453382e-14, -4.7129573063e-15},
    {2.1792598737e-14, -1.0896144368e-14},
    {2.1241629087e-14, -1.0300305910e-14},
    {1.8706212005e-14, -7.0976066519e-15},
    {2.1792598737e-14, -1.0896144369e-14},
    {2.1748594659e-14, -1.0853893440e-14},
    {1.9224788312e-14, -7.6161829594e-15},
};

// The rows at VDS = 0 equal those for XPART 0, since a symmetric channel splits its charge evenly
// whatever the partition. Differences between the two tables appear once VDS is above zero and the
// channel conducts.
constexpr double kCapacitances1_1[15][2] = {
    {2.0517469225e-14, -3.2300908788e-15},
    {2.0478024474e-14, -3.1906461276e-15},
    {2.0374815436e-14, -3.0874370891e-15},
    {1.1864509285e-14, -3.8676801623e-15},
    {1.1639550918e-14, -3.6427031106e-15},
    {1.1143325069e-14, -3.1464510326e-15},
    {1.3838933529e-14, -5.5896170543e-15},
    {1.3382881544e-14, -3.8676556347e-15},
    {1.3834453382e-14, -3.1801189721e-15},
    {2.1792598737e-14, -1.0896144368e-14},
    {2.1241629087e-14, -9.3880564131e-15},
    {1.8706212005e-14, -3.3490793272e-15},
    {2.1792598737e-14, -1.0896144369e-14},
    {2.1748594659e-14, -1.0775698496e-14},
    {1.9224788312e-14, -3.8676556347e-15},
};

constexpr double kCapacitances2_0[15][2] = {
    {2.0210345018e-14, -3.2425921486e-15},
    {2.0166872536e-14, -3.1991196663e-15},
    {2.0057395661e-14, -3.0896427916e-15},
    {1.1919343295e-14, -3.8344112883e-15},
    {1.1741335953e-14, -3.6563999373e-15},
    {1.1236521338e-14, -3.1515721997e-15},
    {1.3903179982e-14, -5.5856117842e-15},
    {1.3439078202e-14, -4.8570647865e-15},
    {1.3912503489e-14, -4.7208229992e-15},
    {2.1822547659e-14, -1.0895800442e-14},
    {2.1117522531e-14, -1.0078361173e-14},
    {1.8767455264e-14, -7.1292748049e-15},
    {2.1803684316e-14, -1.0896098004e-14},
    {2.1741567555e-14, -1.0830837609e-14},
    {1.9249939647e-14, -7.6369873895e-15},
};

// Cgg is the same as for XPART 0 in each row, because the partition moves charge between drain and
// source and leaves the gate charge alone. The Cdg column is what tells the two tables apart.
constexpr double kCapacitances2_1[15][2] = {
    {2.0210345018e-14, -3.2425921486e-15},
    {2.0166872536e-14, -3.1991196663e-15},
    {2.0057395661e-14, -3.0896427916e-15},
    {1.1919343295e-14, -3.8344112883e-15},
    {1.1741335953e-14, -3.6563853786e-15},
    {1.1236521338e-14, -3.1515443158e-15},
    {1.3903179982e-14, -5.5856117842e-15},
    {1.3439078202e-14, -3.8646905561e-15},
    {1.3912503489e-14, -3.1882509740e-15},
    {2.1822547659e-14, -1.0895800442e-14},
    {2.1117522531e-14, -8.9665963838e-15},
    {1.8767455264e-14, -3.3825204863e-15},
    {2.1803684316e-14, -1.0896098004e-14},
    {2.1741567555e-14, -1.0726117411e-14},
    {1.9249939647e-14, -3.9079651115e-15},
};

// CAPMOD 3 gives the charge layer a finite thickness, which lowers the effective oxide
// capacitance. Cgg lies below the CAPMOD 2 value in each row, for example 2.128e-14 against
// 2.180e-14 at VGS 3 and VDS 0.
constexpr double kCapacitances3_0[15][2] = {
    {1.8999745428e-14, -3.2425921486e-15},
    {1.8956272945e-14, -3.1991196663e-15},
    {1.8846796071e-14, -3.0896427916e-15},
    {1.1380035737e-14, -3.8344056031e-15},
    {1.1202029548e-14, -3.6563965148e-15},
    {1.0697207306e-14, -3.1515657196e-15},
    {1.2796370948e-14, -5.2055981095e-15},
    {1.2427600638e-14, -4.6357275072e-15},
    {1.2638889808e-14, -4.3948874706e-15},
    {2.0889979847e-14, -1.0431650413e-14},
    {2.0086841685e-14, -9.4874399150e-15},
    {1.8012573959e-14, -6.8841488882e-15},
    {2.1275934823e-14, -1.0632977841e-14},
    {2.1205154460e-14, -1.0557326385e-14},
    {1.8816661546e-14, -7.4922374970e-15},
};

constexpr double kCapacitances3_1[15][2] = {
    {1.8999745428e-14, -3.2425921486e-15},
    {1.8956272945e-14, -3.1991196663e-15},
    {1.8846796071e-14, -3.0896427916e-15},
    {1.1380035737e-14, -3.8344056031e-15},
    {1.1202029548e-14, -3.6563853318e-15},
    {1.0697207306e-14, -3.1515443135e-15},
    {1.2796370948e-14, -5.2055981095e-15},
    {1.2427600638e-14, -3.8612981495e-15},
    {1.2638889808e-14, -3.1881282935e-15},
    {2.0889979847e-14, -1.0431650413e-14},
    {2.0086841685e-14, -8.2304092626e-15},
    {1.8012573959e-14, -3.3819841263e-15},
    {2.1275934823e-14, -1.0632977841e-14},
    {2.1205154460e-14, -1.0438539587e-14},
    {1.8816661546e-14, -3.8984679012e-15},
};

using CapacitanceTable = double[15][2];
// Indexed as [CAPMOD][XPART]. The entries point to whole tables, so the 15 by 2 shape stays part
// of the type. There is no entry for an even split, so XPART 0.5 is covered by the derivative
// tests further down.
constexpr const CapacitanceTable* kCapacitances[4][2] = {{&kCapacitances0_0, &kCapacitances0_1},
                                                         {&kCapacitances1_0, &kCapacitances1_1},
                                                         {&kCapacitances2_0, &kCapacitances2_1},
                                                         {&kCapacitances3_0, &kCapacitances3_1}};

// Captures the model warnings written into the numeric output.
class WarningText : public DigitalWarningOutput {
 public:
  // Appends, so a message that arrives in several pieces can still be found as one string.
  void Write(std::string_view text) override { text_ += text; }
  // Called from SetUp, so that a test running several circuits sees the warnings of the latest one
  // and not those of its predecessors.
  void Clear() { text_.clear(); }
  // Returns a reference to the live text: the next Write or Clear changes what a caller holds.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Adds level 8 model blocks, single-bias measurements and message capture to the common MOSFET
// fixture. Its SetUp may run many times within one test, whenever a loop needs a fresh circuit, so
// everything it prepares must be restartable.
class MosfetLevel8Test : public MosfetFixture {
 protected:
  // Besides the call by the test framework, the tests call this by its qualified name after Reset.
  // Any state added to the fixture that could carry over from one circuit to the next has to be
  // cleared here too.
  void SetUp() override {
    MosfetFixture::SetUp();
    // Assigning a new dialog drops the messages collected so far. The object keeps its address, so
    // a registration made by an earlier SetUp still points to it while it is being replaced.
    dialog_ = CapturingMessageDialog();
    SetMessageDialog(&dialog_);
    SetDigitalWarningOutput(&warnings_);
    warnings_.Clear();
    // This list lives outside the fixture. Without clearing it, entries of an earlier circuit
    // would be counted by the test that expects exactly one entry per model.
    ModelWarnings().clear();
  }
  // The sinks are members of the fixture, so they are unregistered before it is destroyed.
  // Otherwise the global pointers would refer to a dead object when the next test starts.
  void TearDown() override {
    SetDigitalWarningOutput(nullptr);
    SetMessageDialog(nullptr);
    MosfetFixture::TearDown();
  }

  // A model block of the card with changes; PMOS for a negative VTH0 in the
  // changes.
  double* Level8(const Card& card, const Card& changes = {}, int type = model_type::kNmosLevel8) {
    // The channel type comes from the type argument and not from the sign of VTH0, so a PMOS card
    // has to be passed together with kPmosLevel8. The same type selects the index under which each
    // parameter name is stored.
    double* model = Block(type, {});
    // The order matters: the changes are written second, so a name found in both takes the changed
    // value. VTH0 = 0.55 from the card followed by VTH0 = -0.6 from the changes leaves -0.6.
    for (const Card* c : {&card, &changes})
      for (const auto& [name, value] : *c) model[ModelParamIndex(type, name)] = value;
    return model;
  }
  // The default size is that of the output, transfer, PMOS and capacitance tables. The reference
  // it returns lets a test set further fields, such as junction areas or the NQS node, which has
  // to happen before PrepareDevices.
  MosfetInstance& AddLevel8(int d, int g, int s, int b, double* model, double w = 10e-6, double l = 0.35e-6) {
    MosfetInstance& m = AddMosfet(d, g, s, b, model, w, l);
    m.Level = 8;
    return m;
  }
  // The current into the drain supply at the bias (gate 1, drain 2, bulk 3).
  double SupplyCurrentAt(double* model, double vgs, double vds, double vbs, double w = 10e-6, double l = 0.35e-6) {
    // The model block is passed in ready made, so it was built before this reset and has to remain
    // usable after it. What is thrown away here is the circuit of the previous bias point.
    Reset();
    // Also empties the captured warnings and messages. After a call of this function, Warnings()
    // therefore describes this one circuit.
    MosfetLevel8Test::SetUp();
    // Gate, drain and bulk each get their own source even at 0 V, so node numbers and matrix
    // layout are the same for all biases, and the drain supply carries nothing but the drain
    // terminal's current.
    AddSource(1, 0, vgs);
    const SpiceSourceRecord& drain = AddSource(2, 0, vds);
    AddSource(3, 0, vbs);
    AddLevel8(2, 1, 0, 3, model, w, l);
    EXPECT_EQ(PrepareDevices(3), 0);
    EXPECT_EQ(OperatingPoint(), 0);
    // A SPICE voltage source counts its branch current as flowing from the positive node through
    // the source, which is negative while it feeds a load. The minus sign makes the current of a
    // conducting NMOS positive, as in the tables. Junction leakage and substrate current reaching
    // the drain are included.
    return -Engine.Solution[drain.BranchRow];
  }
  // Walks a table with the VGS list along the rows and the VDS list along the columns. The array
  // extents are deduced from the table but not compared with the lists, so the lists must be no
  // longer than the table and in its order. The tolerance is relative to each reference value,
  // which suits currents that span many decades.
  template <std::size_t Rows, std::size_t Columns>
  void ExpectGrid(const Card& changes, const double (&reference)[Rows][Columns], std::initializer_list<double> vgs,
                  std::initializer_list<double> vds, double vbs, double w, double l, double tolerance,
                  int type = model_type::kNmosLevel8, const Card& card = kNmosCard) {
    std::size_t row = 0;
    for (const double vg : vgs) {
      std::size_t column = 0;
      for (const double vd : vds) {
        const double expected = reference[row][column++];
        // A new model block and circuit are built for each point, so a failure at one bias can be
        // reproduced without running the points before it.
        const double ours = SupplyCurrentAt(Level8(card, changes, type), vg, vd, vbs, w, l);
        EXPECT_NEAR(ours, expected, tolerance * std::fabs(expected)) << "VGS " << vg << " VDS " << vd;
      }
      ++row;
    }
  }
  const std::string& Warnings() const { return warnings_.Text(); }
  // Registered by address in SetUp, so both sinks have to live as long as the fixture and cannot
  // be locals there.
  CapturingMessageDialog dialog_;
  WarningText warnings_;
};

// The card is used unchanged. The first point, VGS 0.9 and VDS 0.1, expects 75.37 uA and accepts
// about 0.75 uA either way.
TEST_F(MosfetLevel8Test, OutputFamilyMatchesNgspice) {
  ExpectGrid({}, kOutputFamily, {0.9, 1.5, 2.1, 2.7, 3.3}, {0.1, 0.5, 0.9, 1.3, 1.7, 2.1, 2.5, 2.9, 3.3}, 0, 10e-6,
             0.35e-6, 0.01);
}

TEST_F(MosfetLevel8Test, TransferCurvesAndSubthresholdMatchNgspice) {
  // Must keep the order of the rows in kTransfer, since the row is found by position and not by
  // voltage.
  constexpr double kVgs[10] = {0.0, 0.15, 0.3, 0.45, 0.6, 0.9, 1.2, 1.8, 2.4, 3.3};
  for (int b = 0; b < 2; ++b) {
    const double vbs = b == 0 ? 0.0 : -1.2;
    for (int k = 0; k < 10; ++k) {
      for (int column = 0; column < 2; ++column) {
        const double vds = column == 0 ? 0.1 : 3.3;
        // The second body bias starts ten rows down. For VBS -1.2 and VGS 0.6, b is 1 and k is 4,
        // which picks row 14 with 6.08e-10 A at VDS 0.1.
        const double expected = kTransfer[10 * b + k][column];
        // Below threshold the current depends exponentially on the gate voltage, so a tiny
        // difference in threshold becomes a large relative error. VGS 0.45 gets two percent and
        // VGS 0.6 already gets one.
        const double tolerance = kVgs[k] < 0.5 ? 0.02 : 0.01;  // weak inversion below about 0.5 V
        const double ours = SupplyCurrentAt(Level8(kNmosCard), kVgs[k], vds, vbs);
        EXPECT_NEAR(ours, expected, tolerance * std::fabs(expected))
            << "VGS " << kVgs[k] << " VDS " << vds << " VBS " << vbs;
      }
    }
  }
}

TEST_F(MosfetLevel8Test, MobilityModelsAndPolyDepletionMatchNgspice) {
  // Named once because the three grids share these biases. With auto, the braces give an
  // initializer list whose values live until the end of the test.
  const auto vgs = {0.6, 1.2, 2.0, 3.3};
  const auto vds = {0.1, 0.6, 1.5, 3.3};
  ExpectGrid({{"MOBMOD", 2}}, kMobility2, vgs, vds, -1.2, 2e-6, 0.5e-6, 0.01);
  ExpectGrid({{"MOBMOD", 3}, {"UC", -0.0465}}, kMobility3, vgs, vds, -1.2, 2e-6, 0.5e-6, 0.01);
  ExpectGrid({{"NGATE", 5e19}, {"DWG", -5e-9}, {"DWB", 5e-9}, {"PRWB", -0.1}, {"A1", 0.02}, {"A2", 0.8}},
             kNarrowPoly, vgs, vds, -1.2, 2e-6, 0.5e-6, 0.01);
}

// Voltages and currents are all negative here. ExpectGrid takes the magnitude of the reference for
// its tolerance, so the first point accepts -52.4 uA within about 0.52 uA.
TEST_F(MosfetLevel8Test, PmosMatchesNgspice) {
  ExpectGrid({{"VTH0", -0.6}, {"U0", 130}, {"K1", 0.55}}, kPmosFamily, {-1.2, -2.1, -3.3}, {-0.1, -0.9, -2.1, -3.3},
             0, 10e-6, 0.35e-6, 0.01, model_type::kPmosLevel8);
}

TEST_F(MosfetLevel8Test, ReversedDrainAndSourceMirrorTheCurrent) {
  // Drain grounded, source at 1.5 V: the device runs in mode -1 as the
  // forward device with gate 3.5 V and drain 1.5 V above its source.
  AddSource(1, 0, 3.5);
  // The supply sits on the source terminal, and the grounded drain takes over the role of the
  // source. The bulk is grounded as well, so the equivalent forward device has no body bias.
  const SpiceSourceRecord& source = AddSource(2, 0, 1.5);
  MosfetInstance& m = AddLevel8(0, 1, 2, 0, Level8(kNmosCard));
  // Has to be set before the operating point, because the load works out terminal currents such as
  // SourceCurrent on request.
  Devices.MosfetList.OutputRequest = 1;
  ASSERT_EQ(PrepareDevices(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_EQ(m.Mode, -1);
  // Read now, because SupplyCurrentAt below resets the circuit that both the source record and m
  // belong to.
  const double reversed = -Engine.Solution[source.BranchRow];
  // Nothing else is connected to node 2, so the device's own source current must equal the supply
  // current almost to rounding. The comparison with the forward device is looser, as it involves
  // two separately converged solutions.
  EXPECT_NEAR(m.SourceCurrent, reversed, 1e-9 * std::fabs(reversed));
  const double forward = SupplyCurrentAt(Level8(kNmosCard), 3.5, 1.5, 0);
  EXPECT_NEAR(reversed, forward, 1e-6 * forward);
}

TEST_F(MosfetLevel8Test, GateCapacitancesMatchNgspiceForEveryCapmod) {
  // The angular frequency at 1 MHz. For a unit gate drive, the imaginary part of a terminal
  // current divided by it is a capacitance: a Cgg of 1.98e-14 F shows up as about 1.24e-7 A.
  const double w = 2 * M_PI * 1e6;
  for (int capmod = 0; capmod <= 3; ++capmod) {
    for (int xpart = 0; xpart <= 1; ++xpart) {
      const CapacitanceTable& reference = *kCapacitances[capmod][xpart];
      const Card changes = {{"CAPMOD", capmod}, {"XPART", xpart}, {"CGDL", 1e-10}, {"CGSL", 1e-10}};
      // Counts through the table in the order of the two loops below, with VDS running fastest.
      // VGS 1.5 with VDS 2 is row 3 * 3 + 2 = 11.
      int k = 0;
      for (const double vg : {-1.0, 0.2, 0.6, 1.5, 3.0}) {
        for (const double vd : {0.0, 0.3, 2.0}) {
          Reset();
          MosfetLevel8Test::SetUp();
          // This source is kept because it is the one that drives the AC solve. The drain and bulk
          // sources hold their nodes at AC ground, so the drain current measured is the one caused
          // by the gate alone.
          const SpiceSourceRecord& gate = AddSource(1, 0, vg);
          AddSource(2, 0, vd);
          AddSource(3, 0, 0);
          MosfetInstance& m = AddLevel8(2, 1, 0, 3, Level8(kNmosCard, changes));
          ASSERT_EQ(PrepareDevices(3), 0);
          // The AC system is linearised around this bias, so the operating point comes first. The
          // device's AC currents follow from the solved node voltages, which is why the load for
          // kAcCurrents comes after SolveAc.
          ASSERT_EQ(OperatingPoint(), 0);
          ASSERT_EQ(SolveAc(1e6, gate), 0);
          ASSERT_EQ(LoadMosfetsLevel8Ac(kAcCurrents), 0);
          const double cgg = reference[k][0], cdg = reference[k][1];
          ++k;
          EXPECT_NEAR(m.AcGateCurrent.im / w, cgg, 0.02 * cgg)
              << "CAPMOD " << capmod << " XPART " << xpart << " VGS " << vg << " VDS " << vd;
          // The error of Cdg is measured against Cgg, not against its own, often much smaller,
          // value. At VGS -1 with CAPMOD 0 this allows 4.0e-16 on 2.87e-15, about 14 percent of
          // Cdg itself.
          EXPECT_NEAR(m.AcDrainCurrent.im / w, cdg, 0.02 * cgg)
              << "CAPMOD " << capmod << " XPART " << xpart << " VGS " << vg << " VDS " << vd;
        }
      }
    }
  }
}

TEST_F(MosfetLevel8Test, SwitchingTransientFollowsNgspice) {
  std::string log;
  // The reference waveform is computed by ngspice during the test. The deck describes the same
  // inverter stage as the circuit below: a 5k load from a 3.3 V supply with 20 fF at the drain.
  const NgspiceRows rows = RunNgspiceDeck(
      ".options tnom=27 reltol=1e-5 method=trap\n" + std::string(".model nm nmos level=8 version=3.2 tox=7.6e-9 vth0=0.55 u0=420\n") +
          "vg g 0 PULSE(0 3.3 1n 1n 1n 1 0)\nvdd dd 0 3.3\nr1 dd d 5k\nc1 d 0 20f\nm1 d g 0 0 nm w=10u l=0.35u\n"
          ".tran 10p 5n 0 10p\n",
      "v(d)", &log);
  // Stops here with the simulator's log if the run gave too few rows, rather than failing later
  // for reasons unrelated to the model.
  ASSERT_GT(rows.size(), 100u) << log;
  SpiceSourceRecord& g = AddSource(1, 0, 0);
  g.WaveformKind = kWavePulse;
  // The same seven values as in the deck's PULSE, in SPICE order: two levels, delay, rise, fall,
  // width and period.
  const double pulse[7] = {0, 3.3, 1e-9, 1e-9, 1e-9, 1, 0};
  std::copy(pulse, pulse + 7, g.Parameters);
  AddSource(3, 0, 3.3);
  AddResistor(3, 2, 5e3);
  AddCapacitor(2, 0, 20e-15);
  // Takes just the three parameters that the deck names and not the full card, so the default
  // values of all the others are compared as well.
  AddLevel8(2, 1, 0, 0, Level8({{"TOX", 7.6e-9}, {"VTH0", 0.55}, {"U0", 420}}));
  ASSERT_EQ(PrepareDevices(3), 0);
  std::vector<double> ours;
  // 500 steps of 10 ps cover the 5 ns of the deck. The comparison below reads sample n as the
  // voltage at n times the step, so exactly one value must be stored per time point.
  RunFixedSteps(1e-11, 500, 2, [&](int, double) {
    ours.push_back(Engine.Solution[2]);
    AcceptMosfetPoint();  // the device side of the accept step
  });
  int compared = 0;
  for (const std::vector<double>& row : rows) {
    const double steps = row[0] / 1e-11;
    const std::size_t n = static_cast<std::size_t>(steps);
    // Rows beyond the stored samples have no right-hand neighbour to interpolate with and are
    // skipped. Writing n + 1 on the left avoids subtracting from an unsigned size, which would
    // wrap for an empty vector.
    if (n + 1 >= ours.size()) continue;
    // ngspice chooses its own time points, so our samples are interpolated linearly. A row at
    // 1.234 ns gives steps = 123.4, hence n = 123 and a value 0.4 of the way to sample 124.
    const double mine = ours[n] + (ours[n + 1] - ours[n]) * (steps - n);
    // The tolerance is 66 mV, a fixed part of the supply. A relative one would be far too strict
    // once the drain has been pulled close to ground.
    EXPECT_NEAR(mine, row[1], 0.02 * 3.3) << "t=" << row[0];
    ++compared;
  }
  // Guards against a test that passes because nearly all rows were skipped.
  EXPECT_GT(compared, 100);
}

TEST_F(MosfetLevel8Test, NqsModelReservesFortyElementsAndANode) {
  for (const double nqs : {0.0, 1.0}) {
    Reset();
    MosfetLevel8Test::SetUp();
    AddSource(1, 0, 2.0);
    AddSource(2, 0, 1.0);
    MosfetInstance& m = AddLevel8(2, 1, 0, 0, Level8(kNmosCard, {{"NQSMOD", nqs}}));
    // The extra node must be assigned before PrepareDevices, which reserves the matrix elements
    // and is told the highest node number, 3 instead of 2.
    if (nqs == 1) m.NqsNode = 3;
    ASSERT_EQ(PrepareDevices(nqs == 1 ? 3 : 2), 0);
    // The transistor reserves 32 elements, or 40 with the charge node, and the two voltage sources
    // account for the other 8.
    EXPECT_EQ(Engine.ActivePair->Reservations.size(), (nqs == 1 ? 40u : 32u) + 8u);
    ASSERT_EQ(OperatingPoint(), 0);
    // The load has to use up precisely what was reserved, 40 or 48 in total. A mismatch would mean
    // that setup and load disagree about the elements of the device.
    EXPECT_EQ(ReservationsConsumed(), nqs == 1 ? 48 : 40);
    EXPECT_GT(m.Cd, 1e-4);
  }
}

TEST_F(MosfetLevel8Test, K1AndK2Defaults) {
  // Filtering the card is needed because a change can replace a value but cannot make a parameter
  // count as not given.
  Card onlyK2;
  for (const auto& entry : kNmosCard)
    if (entry.first != "K1") onlyK2.push_back(entry);
  // The current itself is of no interest here. The call is made for its preparation of the model,
  // which fills the device's Size and writes the warnings.
  SupplyCurrentAt(Level8(onlyK2), 1.5, 1.0, 0);
  // The device was created inside SupplyCurrentAt, so it is fetched from the list, where it is the
  // sole entry. The reference is good until the next such call.
  MosfetInstance& m = *Devices.MosfetList.As<MosfetInstance>().begin();
  EXPECT_EQ(m.Size.K1, 0.53);
  EXPECT_NE(Warnings().find("k1 should be specified with k2 in model 'N/A'.\n"), std::string::npos) << Warnings();
  EXPECT_EQ(ModelWarningsWritten, 1);
  // Neither given: both from the doping, without warnings.
  Card neither;
  for (const auto& entry : kNmosCard)
    if (entry.first != "K1" && entry.first != "K2") neither.push_back(entry);
  SupplyCurrentAt(Level8(neither, {{"NSUB", 6e16}}), 1.5, 1.0, 0);
  MosfetInstance& derived = *Devices.MosfetList.As<MosfetInstance>().begin();
  // Also shows that the warning from the first run was cleared by the SetUp inside
  // SupplyCurrentAt.
  EXPECT_TRUE(Warnings().empty()) << Warnings();
  EXPECT_GT(derived.Size.K1, 0.1);
  EXPECT_EQ(ModelWarningsWritten, 0);
  // K1 with NSUB: NSUB is ignored.
  SupplyCurrentAt(Level8(kNmosCard, {{"NSUB", 6e16}}), 1.5, 1.0, 0);
  EXPECT_NE(Warnings().find("nsub is ignored because k1 or k2 is given in model 'N/A'.\n"), std::string::npos);
}

TEST_F(MosfetLevel8Test, UnitsOfU0AndNch) {
  // Both values are given in the unit that needs converting. 670 is scaled by 1e-4, as from cm2 to
  // m2, and becomes 0.067. 1e23 is scaled by 1e-6, as from per m3 to per cm3, and becomes 1e17.
  SupplyCurrentAt(Level8(kNmosCard, {{"U0", 670}, {"NCH", 1e23}}), 1.5, 1.0, 0);
  const MosfetInstance& m = *Devices.MosfetList.As<MosfetInstance>().begin();
  EXPECT_DOUBLE_EQ(m.Size.U0, 0.067);
  EXPECT_DOUBLE_EQ(m.Size.Nch, 1e17);
}

TEST_F(MosfetLevel8Test, ParameterChecks) {
  struct Case {
    Card changes;
    // What PrepareDevices returns: 15055 when the parameter stops the run, 0 when the run may go
    // on, with or without a message.
    int status;
    int message;  // the last message shown, 0 for none
  };
  // VOFFCV is tried on both sides of its range, as each limit has its own message. The two RDSW
  // cases differ in PARAMCHK alone, which shows that this switch decides whether the warning
  // appears.
  const Case cases[] = {
      {{{"VOFFCV", 0.6}}, 15055, 14556},
      {{{"VOFFCV", -0.6}}, 15055, 14555},
      {{{"MOIN", 30}}, 15055, 14558},
      {{{"PCLM", 0}}, 15055, 14515},
      {{{"NOFF", 0.05}}, 0, 14553},          // a warning only
      {{{"RDSW", -1}}, 0, 0},                // PARAMCHK 0: no warning
      {{{"RDSW", -1}, {"PARAMCHK", 1}}, 0, 14540},
      {{{"CGDO", -1e-10}}, 0, 14545},        // shown whatever PARAMCHK says
  };
  for (const Case& c : cases) {
    Reset();
    MosfetLevel8Test::SetUp();
    AddSource(1, 0, 1.5);
    // Drain and gate share node 1, so one source is enough for a circuit that gets prepared but
    // not solved.
    AddLevel8(1, 1, 0, 0, Level8(kNmosCard, c.changes));
    EXPECT_EQ(PrepareDevices(1), c.status) << c.changes[0].first;
    // Having no message is an expectation of its own and not a skipped check. In the other branch
    // the last message is read after making sure that there is one.
    if (c.message == 0)
      EXPECT_TRUE(dialog_.Messages().empty()) << c.changes[0].first;
    else
      EXPECT_TRUE(!dialog_.Messages().empty() && dialog_.Last().code == c.message) << c.changes[0].first;
  }
}

TEST_F(MosfetLevel8Test, NonPositiveEffectiveWidthStopsTheRun) {
  AddSource(1, 0, 1.5);
  // WINT is taken off at both edges: 10 um less twice 6 um leaves -2 um.
  AddLevel8(1, 1, 0, 0, Level8(kNmosCard, {{"WINT", 6e-6}}));
  EXPECT_EQ(PrepareDevices(1), 15055);
  ASSERT_FALSE(dialog_.Messages().empty());
  EXPECT_EQ(dialog_.Last().code, 14549);
  EXPECT_NE(dialog_.Last().text.find("The effective channel width is"), std::string::npos);
}

TEST_F(MosfetLevel8Test, NegativePhiIsRecordedOncePerModel) {
  // NCH below the intrinsic density gives a negative surface potential.
  double* model = Level8(kNmosCard, {{"NCH", 1e9}});
  AddSource(1, 0, 1.5);
  // Both devices use one model block and the same statement number, so each meets the same
  // condition. With an intrinsic density near 1.45e10, the potential is about 2 * 0.0259 * ln(1e9
  // / 1.45e10), or -0.14 V.
  for (int k = 0; k < 2; ++k) AddLevel8(1, 1, 0, 0, model).ModelStatement = 4;
  PrepareDevices(1);
  int entries = 0;
  // The kind and the statement number are both compared, so entries about other conditions of this
  // unusual doping do not disturb the count.
  for (const ModelWarning& w : ModelWarnings())
    if (w.kind == model_warning::kNegativeJunctionPotential && w.statement == 4) ++entries;
  EXPECT_EQ(entries, 1);
}

// The channel is 2 um long and the gate edge lasts 0.1 ns, so the channel charge visibly lags
// behind the gate. A short channel or a slow edge would give nearly the same curve as the
// quasi-static model.
TEST_F(MosfetLevel8Test, NqsTransientFollowsNgspice) {
  std::string log;
  const NgspiceRows rows = RunNgspiceDeck(
      ".options tnom=27 reltol=1e-5 method=trap\n"
      ".model nm nmos level=8 version=3.2 tox=7.6e-9 vth0=0.55 u0=420 nqsmod=1 elm=5\n"
      "vg g 0 PULSE(0 3.3 1n 0.1n 0.1n 1 0)\nvdd dd 0 3.3\nr1 dd d 5k\nm1 d g 0 0 nm w=10u l=2u\n"
      ".tran 5p 3n 0 5p\n",
      "v(d)", &log);
  ASSERT_GT(rows.size(), 100u) << log;
  SpiceSourceRecord& g = AddSource(1, 0, 0);
  g.WaveformKind = kWavePulse;
  const double pulse[7] = {0, 3.3, 1e-9, 0.1e-9, 0.1e-9, 1, 0};
  std::copy(pulse, pulse + 7, g.Parameters);
  AddSource(3, 0, 3.3);
  AddResistor(3, 2, 5e3);
  // ELM is left out here although the deck sets it to 5, so the agreement also rests on our
  // default for it.
  MosfetInstance& m = AddLevel8(2, 1, 0, 0, Level8({{"TOX", 7.6e-9}, {"VTH0", 0.55}, {"U0", 420}, {"NQSMOD", 1}}),
                                10e-6, 2e-6);
  // An internal node of the device that no other element touches. It still counts as an unknown,
  // which is why PrepareDevices is given 4.
  m.NqsNode = 4;
  ASSERT_EQ(PrepareDevices(4), 0);
  std::vector<double> ours;
  // 600 steps of 5 ps cover the 3 ns of the deck.
  RunFixedSteps(5e-12, 600, 2, [&](int, double) {
    ours.push_back(Engine.Solution[2]);
    AcceptMosfetPoint();
  });
  int compared = 0;
  for (const std::vector<double>& row : rows) {
    // As in the switching test, but with 5 ps steps: a row at 1.0125 ns gives 202.5, halfway
    // between samples 202 and 203.
    const double steps = row[0] / 5e-12;
    const std::size_t n = static_cast<std::size_t>(steps);
    if (n + 1 >= ours.size()) continue;
    const double mine = ours[n] + (ours[n + 1] - ours[n]) * (steps - n);
    // Allows 99 mV, somewhat more than the 66 mV of the quasi-static switching test.
    EXPECT_NEAR(mine, row[1], 0.03 * 3.3) << "t=" << row[0];
    ++compared;
  }
  EXPECT_GT(compared, 100);
}

TEST_F(MosfetLevel8Test, BinningSizesAndJunctionValues) {
  // Prepared values of one device with LINT = 2e-8, WINT = 1e-8 and the
  // given changes: L = 1.04 um gives Leff = 1 um.
  struct Case {
    Card changes;
    // Copied onto the instance before preparation. The junction areas and perimeters differ
    // between source and drain, so a mix-up of the two sides would show.
    double m, as, ps, ad, pd;
    double vth0, weff, sourceSat, drainSat, vbsc;
  };
  const double js = 1e-4, jssw = 1e-10;
  // LVTH0 is divided by the effective length, in micrometres by default and in metres with BINUNIT
  // 0. So 0.1 / 1 and 0.1e-6 / 1e-6 both add 0.1 to 0.55. A junction with area 1e-12 and perimeter
  // 4e-6 gets 1e-16 + 4e-16 = 5e-16 A, and one with neither gets 1e-14 A. In the last case m = 2
  // doubles the width but not that 1e-14.
  const Case cases[] = {
      {{{"LVTH0", 0.1}}, 1, 0, 0, 1e-12, 4e-6, 0.65, 9.98e-6, 1e-14, js * 1e-12 + jssw * 4e-6, -30},
      {{{"LVTH0", 0.1e-6}, {"BINUNIT", 0}}, 1, 1e-12, 4e-6, 0, 0, 0.65, 9.98e-6, js * 1e-12 + jssw * 4e-6, 1e-14, -30},
      {{{"VBM", -40}}, 2, 0, 0, 0, 0, 0.55, 2 * 9.98e-6, 1e-14, 1e-14, -40},
  };
  for (const Case& c : cases) {
    Reset();
    MosfetLevel8Test::SetUp();
    AddSource(1, 0, 1.5);
    // A copy, because the case table is constant and the junction densities have to be added to
    // each case.
    Card changes = c.changes;
    changes.insert(changes.end(), {{"JS", js}, {"JSSW", jssw}});
    MosfetInstance& d = AddLevel8(1, 1, 0, 0, Level8(kNmosCard, changes), 10e-6, 1.04e-6);
    d.M = c.m;
    d.NominalAS = c.as;
    d.NominalPS = c.ps;
    d.NominalAD = c.ad;
    d.NominalPD = c.pd;
    ASSERT_EQ(PrepareDevices(1), 0) << c.changes[0].first;
    // 1.04 um less LINT at both ends is 1 um, which makes the binning terms easy to work out by
    // hand.
    EXPECT_NEAR(d.Size.Leff, 1e-6, 1e-18);
    EXPECT_NEAR(d.Size.Vth0, c.vth0, 1e-12) << c.changes[0].first;
    EXPECT_NEAR(d.Size.Weff, c.weff, 1e-18) << c.changes[0].first;
    EXPECT_NEAR(d.SourceSatCurrent, c.sourceSat, 1e-6 * c.sourceSat) << c.changes[0].first;
    EXPECT_NEAR(d.DrainSatCurrent, c.drainSat, 1e-6 * c.drainSat) << c.changes[0].first;
    EXPECT_EQ(d.Size.Vbsc, c.vbsc) << c.changes[0].first;  // K2 = 0.01 is not negative
  }
}

// The terminal currents are worked out only for a run that asks for them
// (for its curves or its power figures).
TEST_F(MosfetLevel8Test, TerminalCurrentsOnlyWhenAsked) {
  AddSource(1, 0, 2.0);
  const SpiceSourceRecord& drain = AddSource(2, 0, 1.5);
  MosfetInstance& m = AddLevel8(2, 1, 0, 0, Level8(kNmosCard));
  ASSERT_EQ(PrepareDevices(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  // The device conducts at this bias, so a result of zero shows that the current was not worked
  // out, not that none flows.
  EXPECT_EQ(DrainCurrentOfLoad(m, false, 2), 0.0);
  const double supply = -Engine.Solution[drain.BranchRow];
  EXPECT_NEAR(DrainCurrentOfLoad(m, true, 2), supply, 0.05 * supply);
  EXPECT_GT(m.DrainCurrent, 1e-4);
}

// The conductances of the drain and substrate currents are their derivatives:
// every one agrees with central differences of the currents, over weak and
// strong inversion, the linear and saturated regions and body biases, for the
// options that change how the currents depend on the bias.
TEST_F(MosfetLevel8Test, CurrentDerivativesMatchCentralDifferences) {
  // The trailing members have defaults, so a case that names no type or size gets the NMOS at 10
  // um by 0.35 um.
  struct Case {
    const char* name;
    Card card, changes;
    int type = model_type::kNmosLevel8;
    double w = 10e-6, l = 0.35e-6;
  };
  // Nearly all parameters are left to the model's defaults, which takes other paths through the
  // equations than the full card does.
  const Card defaults = {{"TOX", 15e-9}};
  const Case cases[] = {
      {"defaults", defaults, {}, model_type::kNmosLevel8, 10e-6, 1e-6},
      {"card", kNmosCard, {}},
      {"MOBMOD 2", kNmosCard, {{"MOBMOD", 2}}},
      {"MOBMOD 3", kNmosCard, {{"MOBMOD", 3}, {"UC", -0.0465}}},
      {"PRWB", kNmosCard, {{"PRWB", -0.1}, {"PRWG", 0.3}}},
      {"A1 A2", kNmosCard, {{"A1", 0.02}, {"A2", 0.8}}},
      {"negative A1", kNmosCard, {{"A1", -0.02}, {"A2", 0.8}}},
      {"RDSW A1 A2", defaults, {{"RDSW", 800}, {"PRWB", -0.1}, {"PRWG", 0.1}, {"A1", 0.02}, {"A2", 0.8}}},
      {"KETA", kNmosCard, {{"KETA", 0.3}}},
      {"NGATE", kNmosCard, {{"NGATE", 5e19}}},
      {"DWG DWB", kNmosCard, {{"DWG", -5e-9}, {"DWB", 5e-9}}, model_type::kNmosLevel8, 2e-6, 0.5e-6},
      {"PDIBLCB", kNmosCard, {{"PDIBLCB", -0.2}}},
      {"PMOS", kNmosCard, {{"VTH0", -0.6}, {"U0", 130}, {"K1", 0.55}}, model_type::kPmosLevel8},
  };
  for (const Case& c : cases) {
    Reset();
    MosfetLevel8Test::SetUp();
    AddSource(1, 0, 1.0);
    // The device is prepared but not solved. The test calls the current equations directly with
    // its prepared sizes, so the bias can be chosen freely and no solver error enters the
    // differences.
    const MosfetInstance& m = AddLevel8(1, 1, 0, 0, Level8(c.card, c.changes, c.type), c.w, c.l);
    ASSERT_EQ(PrepareDevices(1), 0) << c.name;
    const Bsim3DeviceConstants constants = Bsim3ConstantsOf(m);
    // Bias {vgs, vds, vbs} of the evaluated orientation.
    auto at = [&](const std::array<double, 3>& v) { return EvaluateBsim3(m.Size, constants, v[1], v[0], v[2]); };
    // Each of these runs the whole evaluation again for a shifted bias and picks one current,
    // which is what the difference quotient needs.
    auto ids = [&](const std::array<double, 3>& v) { return at(v).Ids; };
    auto isub = [&](const std::array<double, 3>& v) { return at(v).Isub; };
    // The biases are positive for the PMOS case too, because the equations work in the orientation
    // of an n-channel device. The small body bias of -0.013 V tests the smoothing of the body
    // voltage close to zero.
    for (const double vgs : {0.2, 0.5, 0.8, 1.5, 3.0})
      for (const double vds : {0.05, 0.3, 1.0, 3.0})
        for (const double vbs : {0.0, -0.013, -0.5, -2.0}) {
          const std::array<double, 3> x = {vgs, vds, vbs};
          const Bsim3Evaluation e = at(x);
          // A difference of two nearly equal currents loses digits in proportion to the current
          // itself, so the accepted error grows with it. The constant part covers biases where
          // next to nothing flows.
          const double floor = 1e-9 * std::fabs(e.Ids) + 1e-14;
          const double subFloor = 1e-9 * std::fabs(e.Isub) + 1e-14;
          // The order is part of the check: the first three belong to the drain current and the
          // last three to the substrate current, both by VGS, VDS and VBS as in x. That is why k
          // and 3 + k are compared with the derivative by the same voltage.
          const double ours[6] = {e.Gm, e.Gds, e.Gmbs, e.Gbg, e.Gbd, e.Gbb};
          const char* names[6] = {"gm", "gds", "gmbs", "gbg", "gbd", "gbb"};
          for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_TRUE(AgreesWithDifference(ours[k], CentralDifference(ids, x, k), floor))
                << c.name << " " << names[k] << " at VGS " << vgs << " VDS " << vds << " VBS " << vbs;
            EXPECT_TRUE(AgreesWithDifference(ours[3 + k], CentralDifference(isub, x, k), subFloor))
                << c.name << " " << names[3 + k] << " at VGS " << vgs << " VDS " << vds << " VBS " << vbs;
          }
        }
  }
}

// The load stamps the derivatives of the currents it linearises, in both
// modes and for both channel types, with the substrate current and forward
// biased junctions (IJTH's linear continuation among them). Nodes: drain 1,
// gate 2, source 3, bulk 4.
TEST_F(MosfetLevel8Test, LoadJacobianMatchesCentralDifferences) {
  struct Case {
    const char* name;
    Card changes;
    int type;
    // Indexed by node number, so entry 0 is ground and has to be there.
    std::vector<double> voltages;  // ground, drain, gate, source, bulk
  };
  const int n = model_type::kNmosLevel8, p = model_type::kPmosLevel8;
  const Card pmos = {{"VTH0", -0.6}, {"U0", 130}, {"K1", 0.55}};
  const Card ijth = {{"IJTH", 1e-3}};
  // In the forward junction case the bulk at 0.95 V is 0.35 V above the source and 0.55 V above
  // the drain. The IJTH case raises these to 1.0 and 1.2 V, to take the junction currents past the
  // limit where they continue linearly.
  const Case cases[] = {
      {"saturated", {}, n, {0, 2.0, 1.5, 0.2, 0}},
      {"linear", {}, n, {0, 0.3, 2.5, 0, -0.5}},
      {"subthreshold", {}, n, {0, 1.0, 0.45, 0, 0}},
      {"reversed", {}, n, {0, 0.2, 1.5, 2.0, 0}},
      {"reversed linear", {{"MOBMOD", 3}, {"UC", -0.0465}}, n, {0, 1.7, 3.0, 2.0, -0.5}},
      {"PMOS", pmos, p, {0, -2.0, -1.5, -0.2, 0}},
      {"PMOS reversed", pmos, p, {0, -0.2, -1.5, -2.0, 0}},
      {"forward junctions", {}, n, {0, 0.4, 1.5, 0.6, 0.95}},
      {"IJTH continuation", ijth, n, {0, 0.1, 1.5, 0.3, 1.3}},
      {"drain-source resistance", {{"RDS", 1e5}}, n, {0, 2.0, 1.5, 0.2, 0}},
  };
  // The second temperature makes sure that the derivatives still fit after the parameters have
  // been adjusted away from the nominal 27 C.
  for (const double celsius : {27.0, 100.0}) {
    for (const Case& c : cases) {
      const std::string where = std::string(c.name) + " at " + std::to_string(celsius) + " C";
      Reset();
      MosfetLevel8Test::SetUp();
      // No sources are connected: the node voltages are imposed on the load directly, so bias
      // points can be tested that no circuit would settle at.
      MosfetInstance& m = AddLevel8(1, 2, 3, 4, Level8(kNmosCard, c.changes, c.type));
      // Gives both junctions an area and a perimeter, so that their currents and conductances take
      // part in the comparison.
      m.NominalAS = m.NominalAD = 1e-11;
      m.NominalPS = m.NominalPD = 1e-5;
      ASSERT_EQ(PrepareDevices(4, celsius), 0) << where;
      ExpectJacobianMatchesDifferences(c.voltages, where);
      // At the same voltages the conductances stamped for an AC analysis have to equal those of
      // the load, as both describe the same linearised device.
      ExpectAcConductancesMatchTheLoad(c.voltages, where, [] { return StampAcSystem(); });
    }
  }
}

// In a transient load the charges' companions join the stamps: every
// element is the derivative of the currents with the charge currents in
// them, each capacitance model and partition, in both modes, with the bulk
// away from ground (a row whose elements do not sum to zero draws a current
// from the common voltage of its terminals). Nodes as above.
TEST_F(MosfetLevel8Test, TransientLoadJacobianMatchesCentralDifferences) {
  struct Case {
    const char* name;
    Card changes;
    std::vector<double> voltages;  // ground, drain, gate, source, bulk
  };
  // The rail case puts all terminals near 3.3 V with just 1 mV between drain and source. A small
  // imbalance in a row is multiplied by the large common voltage there and becomes easy to see.
  const Case cases[] = {
      {"saturated", {}, {0, 3.0, 4.0, 1.0, 0.5}},
      {"linear", {}, {0, 1.2, 4.0, 1.0, 0.5}},
      {"reversed", {}, {0, 1.0, 2.5, 2.0, 1.0}},
      {"drain and source at the rail", {}, {0, 3.3 + 1e-3, 6.3, 3.3, 3.3}},
      {"CAPMOD 0", {{"CAPMOD", 0}}, {0, 3.0, 4.0, 1.0, 0.5}},
      {"CAPMOD 1 reversed", {{"CAPMOD", 1}}, {0, 1.0, 2.5, 2.0, 1.0}},
      {"CAPMOD 2 XPART 1", {{"CAPMOD", 2}, {"XPART", 1}}, {0, 3.0, 4.0, 1.0, 0.5}},
      {"XPART 0.5 reversed", {{"XPART", 0.5}}, {0, 1.0, 2.5, 2.0, 1.0}},
  };
  for (const Case& c : cases) {
    Reset();
    MosfetLevel8Test::SetUp();
    MosfetInstance& m = AddLevel8(1, 2, 3, 4, Level8(kNmosCard, c.changes));
    // The junction charges depend on these, so without them the bulk rows would hold little
    // besides the intrinsic capacitances.
    m.NominalAS = m.NominalAD = 1e-11;
    m.NominalPS = m.NominalPD = 1e-5;
    ASSERT_EQ(PrepareDevices(4), 0) << c.name;
    ExpectJacobianMatchesDifferences(c.voltages, c.name, 0, 1e-6, 1e10);
  }
}

// A common-source stage with source degeneration (ngspice: LEVEL=8
// VERSION=3.2 TOX=15n, the rest defaults): the body effect of the 13 mV on
// the source resistor takes its part of the gain.
TEST_F(MosfetLevel8Test, DegeneratedStageGainMatchesNgspice) {
  const SpiceSourceRecord& gate = AddSource(1, 0, 2.5);  // drain 2, supply 3, source 4
  AddSource(3, 0, 5);
  AddResistor(3, 2, 2e3);
  AddResistor(4, 0, 100);
  // The bulk is tied to ground and not to the source. About 0.13 mA through 100 ohms lifts the
  // source by 13 mV, which gives the device a body bias of -0.013 V.
  const MosfetInstance& m = AddLevel8(2, 1, 4, 0, Level8({{"TOX", 15e-9}}), 10e-6, 1e-6);
  ASSERT_EQ(PrepareDevices(4), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_NEAR(m.Cd, 1.300095044643e-04, 1e-6 * 1.300095044643e-04);
  EXPECT_NEAR(m.Gm, 3.297631906171e-04, 1e-6 * 3.297631906171e-04);
  // This is the value that the gain hinges on. Ignoring output conductance, 0.6595 / (1 + 0.0330 +
  // 0.0207) gives about 0.626, while leaving out the 0.0207 from Gmbs would give 0.638. The
  // tolerance of the gain is far smaller than that gap.
  EXPECT_NEAR(m.Gmbs, 2.070623954017e-04, 1e-6 * 2.070623954017e-04);
  ASSERT_EQ(SolveAc(1e3, gate), 0);
  // The AC solution stores a real and an imaginary part per node, so drain node 2 is found at
  // entries 4 and 5. At 1 kHz the capacitances hardly matter.
  const double gain = std::hypot(Engine.AcSolution[2 * 2], Engine.AcSolution[2 * 2 + 1]);
  EXPECT_NEAR(gain, 6.166667119970e-01, 1e-6);
}

// The nine capacitances of each capacitance model are the derivatives of its
// gate, bulk and drain charges (by the source: minus those by the other
// three), in accumulation, depletion, weak and strong inversion, linear and
// saturated, for each partition.
TEST_F(MosfetLevel8Test, CapacitancesMatchCentralDifferencesOfTheCharges) {
  for (int capMod = 0; capMod <= 3; ++capMod)
    for (const double xpart : {0.0, 0.5, 1.0}) {
      Reset();
      MosfetLevel8Test::SetUp();
      AddSource(1, 0, 1.0);
      // As in the test of the currents, the device supplies prepared sizes and the charge
      // equations are called directly.
      const MosfetInstance& m = AddLevel8(1, 1, 0, 0, Level8(kNmosCard, {{"CAPMOD", capMod}, {"XPART", xpart}}));
      ASSERT_EQ(PrepareDevices(1), 0);
      const Bsim3DeviceConstants constants = Bsim3ConstantsOf(m);
      // Bias {vgs, vds, vbs} of the evaluated orientation.
      auto at = [&](const std::array<double, 3>& v) {
        // The charges are built on the result of the current evaluation, so that has to be
        // repeated at each shifted bias. Reusing one evaluation would miss the part of the
        // derivative that passes through it.
        return Bsim3IntrinsicCharges(m.Size, constants, EvaluateBsim3(m.Size, constants, v[1], v[0], v[2]), capMod,
                                     xpart, v[1]);
      };
      using Q = double Bsim3Charges::*;
      // From accumulation at -1.5 V up to strong inversion. The body biases stay below zero
      // because a central difference across a kink would average two slopes.
      for (const double vgs : {-1.5, 0.1, 0.45, 0.8, 2.0, 3.3})
        for (const double vds : {0.05, 0.3, 1.0, 3.0})
          for (const double vbs : {-0.05, -1.0}) {  // away from the corner where Vbseff meets vbs
            const std::array<double, 3> x = {vgs, vds, vbs};
            const Bsim3Charges q = at(x);
            // CAPMOD 0 takes the slope of Vbseff as 1, which puts its
            // capacitances by the bulk and the source some 1e-5 Cgg off.
            const double floor = 1e-4 * std::fabs(q.cggb) + 1e-20;
            // Pairs each charge with its three capacitances through a pointer to member, so one
            // body checks all nine. The first entry spells out the tuple type, from which the
            // braces of the other two are converted.
            for (auto [charge, byG, byD, byS, name] :
                 {std::tuple{Q{&Bsim3Charges::qgate}, q.cggb, q.cgdb, q.cgsb, "gate"},
                  {Q{&Bsim3Charges::qbulk}, q.cbgb, q.cbdb, q.cbsb, "bulk"},
                  {Q{&Bsim3Charges::qdrn}, q.cdgb, q.cddb, q.cdsb, "drain"}}) {
              auto f = [&](const std::array<double, 3>& v) { return at(v).*charge; };
              // These three slopes are by VGS, VDS and VBS, with the source as reference. Moving
              // the gate, drain or bulk alone changes just one of them, so they can be compared
              // directly.
              const double g = CentralDifference(f, x, 0), d = CentralDifference(f, x, 1),
                           b = CentralDifference(f, x, 2);
              const std::string where = std::string("CAPMOD ") + std::to_string(capMod) + " XPART " +
                                        std::to_string(xpart) + " " + name + " charge at VGS " +
                                        std::to_string(vgs) + " VDS " + std::to_string(vds) + " VBS " +
                                        std::to_string(vbs);
              EXPECT_TRUE(AgreesWithDifference(byG, g, floor)) << where << " by the gate";
              EXPECT_TRUE(AgreesWithDifference(byD, d, floor)) << where << " by the drain";
              // Raising the source by a small step lowers VGS, VDS and VBS by that same step, so
              // the slope by the source is minus the sum of the three. This also checks that a
              // shift common to all terminals moves no charge.
              EXPECT_TRUE(AgreesWithDifference(byS, -(g + d + b), floor)) << where << " by the source";
            }
          }
    }
}

}  // namespace
