/*
 * Designs filters from small changes to the default settings and compares the results with known
 * numbers. DesignFilter reads the settings, either edges and attenuations (mode 1) or a given
 * order (mode 2), and fills in the order, design frequency and Q, stage tables, work arrays, part
 * values and texts of the same object. A refused design returns a status and sends one message to
 * the installed dialog, or none when quiet is set. Several tests change a finished design and run
 * it again.
 */
#include "filter/design_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <regex>
#include <string>
#include <vector>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/status_codes.h"

namespace filter {
namespace {

// Records the messages a design reports.
class Messages {
 public:
  // Messages objects can be nested: the inner one takes over the dialog and its destructor hands
  // it back to the outer one, so they have to be destroyed in reverse order.
  Messages() : previous_(SetMessageDialog(&dialog_)) {}
  ~Messages() { SetMessageDialog(previous_); }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const ComposedMessage& m : dialog_.Messages()) codes.push_back(m.code);
    return codes;
  }
  const CapturingMessageDialog& Dialog() const { return dialog_; }

 private:
  // Declared before previous_, and so constructed first: the initialiser of previous_ already
  // installs this dialog.
  CapturingMessageDialog dialog_;
  MessageDialog* previous_;
};

// The passband edge keeps its default of 1000, so an fs of 2000 means an edge ratio of 2.
FilterDesign LowPassByEdges(int response, double fs, double atten, double ripple) {
  FilterDesign d;
  d.settings.response = response;
  d.settings.lowPassMode1.stopbandEdge = fs;
  d.settings.lowPassMode1.atten = atten;
  d.settings.lowPassMode1.passbandRipple = ripple;
  return d;
}

// Works on a copy, so the caller's design does not receive the order or any other result.
int QuietOrder(FilterDesign d) {
  d.quiet = true;
  EXPECT_EQ(DesignFilter(d), 0);
  return d.order;
}

TEST(DesignOrders, ModeOneLowPass) {
  // Butterworth takes the attenuation alone: log10(10^2 - 1) / (2 log10 2) = 3.31, rounded up to
  // 4; counting the 1 dB ripple as well would give 5. Chebyshev does use the ripple:
  // acosh(sqrt(9999 / 0.2589)) / acosh(2) = 4.54, rounded up to 5.
  EXPECT_EQ(QuietOrder(LowPassByEdges(kButterworth, 2000, 20, 1)), 4);
  EXPECT_EQ(QuietOrder(LowPassByEdges(kChebyshev, 2000, 40, 1)), 5);
  EXPECT_EQ(QuietOrder(LowPassByEdges(kElliptic, 2000, 40, 1)), 4);
  EXPECT_EQ(QuietOrder(LowPassByEdges(kElliptic, 1500, 60, 0.5)), 6);
  EXPECT_EQ(QuietOrder(LowPassByEdges(kChebyshev, 1500, 60, 0.5)), 9);
  // Indexed by the response constant; the 0 is the slot of the response that the loop leaves out.
  const int defaults[] = {4, 3, 0, 2, 3};
  for (const int response : {kButterworth, kChebyshev, kElliptic, kInverseChebyshev}) {
    FilterDesign d;
    d.settings.response = response;
    EXPECT_EQ(QuietOrder(d), defaults[response]) << response;
  }
}

TEST(DesignOrders, EllipticBandPassUsesTheSymmetrisedWidth) {
  // The attenuation is picked to tell two widths apart. At the plain ratio 600/200 = 3, order 2
  // reaches about 24.8 dB and would do. Mirrored about 900 times 1100, the stopband edge 1300
  // pairs with 761.5, which leaves a width of 538.5 and a ratio of 2.69, and that needs order 3.
  FilterDesign d;
  d.settings.type = kBandPass;
  d.settings.response = kElliptic;
  d.settings.bandPassMode1 = {.center = 1000, .passbandRipple = 1, .passbandWidth = 200, .atten = 24.7,
                              .stopbandWidth = 600};
  EXPECT_EQ(QuietOrder(d), 3);
  // QuietOrder designed a copy, so d itself is designed here before its frequency and Q are read.
  // The Q is 994.99 / 200 = 4.975.
  ASSERT_EQ(DesignFilter(d), 0);
  EXPECT_NEAR(d.settings.designFrequency, std::sqrt(900.0 * 1100.0), 1e-9);
  EXPECT_NEAR(d.settings.designQ, 4.975, 1e-3);
}

TEST(DesignMessages, RefusedRequirements) {
  struct Case {
    const char* name;
    void (*set)(FilterDesign&);
    int code;
  };
  // Each row changes only what leads to its refusal. The rest stays at the defaults: a Butterworth
  // low-pass given by its edges, with Sallen-Key stages where no topology is set.
  const Case cases[] = {
      {"Fs = Fc", [](FilterDesign& d) { d.settings.lowPassMode1.stopbandEdge = 1000; }, 13633},
      {"high-pass Fc = Fs", [](FilterDesign& d) {
         d.settings.type = kHighPass;
         d.settings.highPassMode1.passbandEdge = 1000;
       }, 13634},
      {"order 49", [](FilterDesign& d) {
         d.settings.lowPassMode1.stopbandEdge = 1100;
         d.settings.lowPassMode1.atten = 40;
       }, 13631},
      {"Bessel 11", [](FilterDesign& d) {
         d.settings.response = kBessel;
         d.settings.mode[kLowPass] = 2;
         d.settings.lowHighMode2.order = 11;
       }, 13632},
      {"zero edge", [](FilterDesign& d) { d.settings.lowPassMode1.passbandEdge = 0; }, 13658},
      {"zero scale", [](FilterDesign& d) { d.settings.impedanceScale = 0; }, 13658},
      {"KHN at -8 dB", [](FilterDesign& d) {
         d.settings.topology[kLowPass][kButterworth][0] = kKhn;
         d.settings.lowPassMode1.passbandGain = -8;
       }, 13636},
      {"Sallen-Key high-pass at -1 dB", [](FilterDesign& d) {
         d.settings.type = kHighPass;
         d.settings.highPassMode1.passbandGain = -1;
       }, 13637},
      {"Sallen-Key band-pass of order 30 at 71 dB", [](FilterDesign& d) {
         d.settings.type = kBandPass;
         d.settings.mode[kBandPass] = 2;
         d.settings.bandMode2.order = 30;
         d.settings.bandMode2.gain = 71;
       }, 13642},
      {"Tow-Thomas notch of order 21", [](FilterDesign& d) {
         d.settings.type = kNotch;
         d.settings.mode[kNotch] = 2;
         d.settings.bandMode2.order = 21;
         for (int& t : d.settings.topology[kNotch][kButterworth]) t = kTowThomas;
       }, 13640},
      {"KHN notch stage of Q 0.5 or less", [](FilterDesign& d) {
         d.settings.type = kNotch;
         d.settings.mode[kNotch] = 2;
         d.settings.bandMode2.order = 3;
         d.settings.bandMode2.q = 0.6;
         for (int& t : d.settings.topology[kNotch][kButterworth]) t = kKhn;
       }, 13646},
  };
  for (const Case& c : cases) {
    Messages messages;
    FilterDesign d;
    c.set(d);
    EXPECT_EQ(DesignFilter(d), status::kAlreadyReported) << c.name;
    EXPECT_EQ(messages.Codes(), std::vector<int>{c.code}) << c.name;
    // Takes the dialog over from the outer object, so the second run of the same settings is
    // recorded separately and must leave nothing.
    Messages quiet;
    FilterDesign q;
    c.set(q);
    q.quiet = true;
    DesignFilter(q);
    EXPECT_TRUE(quiet.Codes().empty()) << c.name;
  }
}

TEST(DesignMessages, OrderTooHighNamesTheOrder) {
  Messages messages;
  // log10(10^4 - 1) / (2 log10 1.1) = 48.3, so order 49.
  FilterDesign d = LowPassByEdges(kButterworth, 1100, 40, 0);
  EXPECT_EQ(DesignFilter(d), status::kAlreadyReported);
  EXPECT_EQ(messages.Dialog().Last().workText,
            "These specifications require a filter of order 49.\nThe filter order must be between 2 and 32.");
}

// The accepted neighbours of refused rows above: KHN at -6 dB against -8, order 29 against 30 at
// 71 dB, and Bessel order 10 against 11.
TEST(DesignMessages, LimitsThatPass) {
  Messages messages;
  FilterDesign khn;
  khn.settings.topology[kLowPass][kButterworth][0] = kKhn;
  khn.settings.lowPassMode1.passbandGain = -6;
  EXPECT_EQ(DesignFilter(khn), 0);
  FilterDesign band;
  band.settings.type = kBandPass;
  band.settings.mode[kBandPass] = 2;
  band.settings.bandMode2.order = 29;
  band.settings.bandMode2.gain = 71;
  EXPECT_EQ(DesignFilter(band), 0);
  FilterDesign bessel;
  bessel.settings.response = kBessel;
  bessel.settings.mode[kLowPass] = 2;
  bessel.settings.lowHighMode2.order = 10;
  EXPECT_EQ(DesignFilter(bessel), 0);
  EXPECT_TRUE(messages.Codes().empty());
}

TEST(DesignMessages, PassiveChebyshevOrdersAreOdd) {
  Messages messages;
  FilterDesign byOrder(Variant::kPassive);
  byOrder.settings.response = kChebyshev;
  byOrder.settings.mode[kLowPass] = 2;
  byOrder.settings.lowHighMode2.order = 4;
  // An even order asked for directly is refused, whereas one that follows from the edges is raised
  // to the next odd order. Here acosh(sqrt(999 / 0.2589)) / acosh(2) = 3.66 needs 4 and so becomes
  // 5.
  EXPECT_EQ(DesignFilter(byOrder), status::kAlreadyReported);
  EXPECT_EQ(messages.Codes(), std::vector<int>{13650});
  FilterDesign byEdges(Variant::kPassive);
  byEdges.settings.response = kChebyshev;
  byEdges.settings.lowPassMode1 = {.passbandRipple = 1, .passbandEdge = 1000, .atten = 30, .stopbandEdge = 2000};
  byEdges.quiet = true;
  ASSERT_EQ(DesignFilter(byEdges), 0);
  EXPECT_EQ(byEdges.order, 5);  // 4 needed
}

TEST(DesignFrequencies, InverseChebyshevAndBands) {
  FilterDesign low;
  low.settings.response = kInverseChebyshev;
  low.settings.mode[kLowPass] = 2;
  // The steepness moves the design frequency away from the 1000 Hz edge: times 2 for the low-pass,
  // divided by 2 for the high-pass.
  low.settings.lowHighMode2.steepness = 2;
  ASSERT_EQ(DesignFilter(low), 0);
  EXPECT_DOUBLE_EQ(low.settings.designFrequency, 2000);
  low.settings.type = kHighPass;
  low.settings.mode[kHighPass] = 2;
  ASSERT_EQ(DesignFilter(low), 0);
  EXPECT_DOUBLE_EQ(low.settings.designFrequency, 500);

  FilterDesign band;
  band.settings.type = kBandPass;
  band.settings.mode[kBandPass] = 2;
  ASSERT_EQ(DesignFilter(band), 0);
  // The band edges lie half a bandwidth either side of the centre, and the design frequency is
  // their geometric mean. Q 10 gives 950 and 1050, so f is 998.75 and the design Q 998.75 / 100 =
  // 9.9875. Q 1 gives 500 and 1500, which pulls f down to 866.03.
  EXPECT_NEAR(band.settings.designFrequency, 1000 * std::sqrt(0.95 * 1.05), 1e-9);
  EXPECT_NEAR(band.settings.designQ, 9.9875, 1e-4);
  band.settings.bandMode2.q = 1;
  ASSERT_EQ(DesignFilter(band), 0);
  EXPECT_NEAR(band.settings.designFrequency, 866.03, 0.01);

  FilterDesign notch;
  notch.settings.type = kNotch;
  notch.settings.notchMode1 = {.center = 1000, .passbandRipple = 1, .passbandWidth = 600, .atten = 20,
                               .stopbandWidth = 200};
  ASSERT_EQ(DesignFilter(notch), 0);
  // The notch uses its passband width: the edges 700 and 1300 give sqrt(910000) = 953.94, and
  // 953.94 / 600 = 1.590.
  EXPECT_NEAR(notch.settings.designFrequency, 953.94, 0.01);
  EXPECT_NEAR(notch.settings.designQ, 1.590, 1e-3);
}

TEST(DesignStages, PlainNotchStagesPairAroundTheNotch) {
  FilterDesign d;
  d.settings.type = kNotch;
  d.settings.mode[kNotch] = 2;
  d.settings.bandMode2.q = 5;
  ASSERT_EQ(DesignFilter(d), 0);
  const double f = d.settings.designFrequency;
  // Qn is the design Q the edges give.
  EXPECT_NEAR(d.settings.designQ, f / (1000 * 0.2), 1e-12);
  // The two stage frequencies are reciprocal about the design frequency, while the zeros of both
  // stages sit exactly on it.
  EXPECT_NEAR(d.f0[1] / f, 1 / (d.f0[0] / f), 1e-12);
  EXPECT_EQ(d.fn[0], f);
  EXPECT_EQ(d.fn[1], f);
}

// With Qn 5 exactly: the design Q of Mode 1 edges chosen to give it.
TEST(DesignStages, NotchStageQAndFrequency) {
  FilterDesign d;
  d.settings.type = kNotch;
  d.settings.response = kButterworth;
  d.settings.mode[kNotch] = 2;
  // fg / (fu − fl) = Q·√(1 − 1/(4Q²)); choose Q so that the design Q is 5.
  const double q = std::sqrt(25 + 0.25);
  d.settings.bandMode2.q = q;
  ASSERT_EQ(DesignFilter(d), 0);
  // An assertion, because the two constants below hold only for a design Q of 5.
  ASSERT_NEAR(d.settings.designQ, 5, 1e-12);
  const double f = d.settings.designFrequency;
  EXPECT_NEAR(d.q0[0], 7.08881, 1e-5);
  EXPECT_NEAR(d.f0[1] / f, 1.073397, 1e-6);
}

// A stage table left as the design wrote it reproduces the design.
TEST(DesignStages, UnchangedTableReproducesTheSections) {
  for (int type = kLowPass; type <= kNotch; ++type)
    for (const int response : {kButterworth, kChebyshev, kElliptic, kInverseChebyshev})
      for (const int order : {3, 4}) {
        FilterDesign d;
        d.settings.type = type;
        d.settings.response = response;
        d.settings.mode[type] = 2;
        // Low-pass and high-pass read their order from one group of settings, the band types from
        // the other, so both are set.
        d.settings.lowHighMode2.order = d.settings.bandMode2.order = order;
        for (auto& rows : d.settings.topology)
          for (auto& row : rows) row.fill(kTowThomas2);
        ASSERT_EQ(DesignFilter(d), 0) << type << " " << response << " " << order;
        // A copy, since the second run writes into d.work again.
        const FilterWorkArrays first = d.work;
        // Makes the next run start from the stage table the first one left, instead of filling it
        // anew.
        d.stageTableReset = 0;
        ASSERT_EQ(DesignFilter(d), 0);
        // Band types have one stage per order. Low-pass and high-pass have one per pole pair plus
        // one for an odd order, so orders 3 and 4 both give 2 stages.
        const int stages = type >= kBandPass ? order : order / 2 + order % 2;
        for (int s = 1; s <= stages; ++s) {
          const std::string where = std::to_string(type) + " " + std::to_string(response) + " " +
                                    std::to_string(order) + " stage " + std::to_string(s);
          // The tolerance is relative for values above 1 and an absolute 1e-12 below, so tiny
          // coefficients do not ask for more than the arithmetic gives.
          EXPECT_NEAR(d.work.a1[s], first.a1[s], 1e-12 * std::max(1.0, first.a1[s])) << where;
          if (!(type <= kHighPass && order % 2 == 1 && s == stages)) {  // the first-order stage keeps only a1
            EXPECT_NEAR(d.work.a0[s], first.a0[s], 1e-12 * std::max(1.0, first.a0[s])) << where;
            // A plain notch reads its zeros back at the design frequency, where
            // its stages put them.
            const bool plainNotch = type == kNotch && response < kElliptic;
            if (!plainNotch) {
              EXPECT_NEAR(d.work.zero2[s], first.zero2[s], 1e-12 * std::max(1.0, first.zero2[s])) << where;
            }
          }
        }
      }
}

TEST(DesignValues, SallenKeySecondOrderButterworth) {
  FilterDesign d;
  d.settings.mode[kLowPass] = 2;
  ASSERT_EQ(DesignFilter(d), 0);
  // Parts are indexed by part number from 0 and stage from 1. These four fit the request: 1 / (2
  // pi sqrt(R1 R2 C1 C2)) is 1000 Hz, and sqrt(R1 R2 C1 C2) divided by 100P times (R1 + R2) is the
  // Butterworth Q of 0.7071.
  EXPECT_EQ(FormatCompNumber(d, d.parts.r[0][1]), "11.31079K");
  EXPECT_EQ(FormatCompNumber(d, d.parts.r[1][1]), "2.23948MEG");
  EXPECT_EQ(FormatCompNumber(d, d.parts.c[0][1]), "100P");
  EXPECT_EQ(FormatCompNumber(d, d.parts.c[1][1]), "10N");
  // A resistor the circuit does without is given an extreme value, huge for an open branch and
  // tiny for a direct connection.
  EXPECT_GT(d.parts.r[2][1], 1e150);
  EXPECT_LT(d.parts.r[3][1], 1e-150);
  EXPECT_GT(d.parts.r[11][1], 1e150);  // unused
}

TEST(DesignValues, TowThomas2HighPassDenormalisesToTenNanofarads) {
  FilterDesign d;
  d.settings.type = kHighPass;
  d.settings.mode[kHighPass] = 2;
  // The topology table counts stages from 0, whereas the part arrays count them from 1.
  d.settings.topology[kHighPass][kButterworth][0] = kTowThomas2;
  ASSERT_EQ(DesignFilter(d), 0);
  EXPECT_NEAR(d.parts.c[1][1], 1e-8, 1e-20);
  EXPECT_NEAR(d.parts.c[2][1], 1e-8, 1e-20);
  EXPECT_NEAR(d.parts.r[5][1], 10000, 1e-9);
  EXPECT_NEAR(d.parts.r[6][1], 10000, 1e-9);
}

struct LadderCase {
  int response, n, board;
  double c1, l1, c2, l2;  // section 1 and 2
};

TEST(DesignValues, PassiveLadders) {
  // The normalised Butterworth values 1, 2, 1 scaled to 50 ohms and 1000 Hz. Board 0 starts with a
  // capacitor: 1 / (2 pi 1000 * 50) = 3.1831e-6. Board 1 starts with a coil: 50 / (2 pi 1000) =
  // 7.9577e-3. Order 3 needs three parts, and the fourth reads 1.0.
  const LadderCase cases[] = {
      {kButterworth, 3, 0, 3.1831e-6, 15.9155e-3, 3.1831e-6, 1.0},
      {kButterworth, 3, 1, 6.3662e-6, 7.9577e-3, 1.0, 7.9577e-3},
  };
  for (const LadderCase& c : cases) {
    FilterDesign d(Variant::kPassive);
    d.settings.response = c.response;
    d.settings.passiveTopology = c.board;
    d.settings.mode[kLowPass] = 2;
    d.settings.lowHighMode2.order = c.n;
    ASSERT_EQ(DesignFilter(d), 0);
    EXPECT_NEAR(d.parts.c[0][1], c.c1, 1e-4 * c.c1) << c.board;
    EXPECT_NEAR(d.parts.l[0][1], c.l1, 1e-4 * c.l1) << c.board;
    EXPECT_NEAR(d.parts.c[0][2], c.c2, 1e-4 * c.c2) << c.board;
    EXPECT_NEAR(d.parts.l[0][2], c.l2, 1e-4 * c.l2) << c.board;
  }
  FilterDesign cheb(Variant::kPassive);
  cheb.settings.response = kChebyshev;
  cheb.settings.mode[kLowPass] = 2;
  cheb.settings.lowHighMode2.order = 3;
  cheb.settings.lowHighMode2.ripple = 0.5;
  ASSERT_EQ(DesignFilter(cheb), 0);
  // The same scaling applied to the 0.5 dB Chebyshev values 1.5963 and 1.0967.
  EXPECT_NEAR(cheb.parts.c[0][1], 5.0813e-6, 1e-9);
  EXPECT_NEAR(cheb.parts.l[0][1], 8.7271e-3, 1e-7);
}

TEST(DesignTexts, SecondAndThirdOrderButterworthBytes) {
  FilterDesign d;
  d.settings.mode[kLowPass] = 2;
  ASSERT_EQ(DesignFilter(d), 0);
  EXPECT_EQ(d.texts.uDefinition, ".define U (S/(2*PI*1000))\r\n");
  EXPECT_EQ(d.texts.prototype, ".define LP \r\n1/(U*U+1.4142*U+1)*\r\n1\r\n");
  EXPECT_EQ(d.texts.stage[1],
            "F1 = 1/(U*U+1.4142*U+1)\r\nPoles = -0.70711, -0.70711j\r\nPoles = -0.70711, -0.70711j\r\n");
  d.settings.lowHighMode2.order = 3;
  ASSERT_EQ(DesignFilter(d), 0);
  const std::string& lp = d.texts.prototype;
  // The first-order section of an odd order comes last in the product; the text checked is 7
  // characters plus the line end.
  EXPECT_EQ(lp.substr(lp.size() - 9), "1/(U+1)\r\n");
  EXPECT_EQ(d.texts.stage[2], "F2=1/(U+1)\r\nPole = -1,0j\r\n");
  EXPECT_EQ(d.texts.description, "LP = Ideal low-pass response based upon choice of filter type and response. \r\n");
  d.settings.type = kNotch;
  ASSERT_EQ(DesignFilter(d), 0);
  // Unlike the LP and AP headers, this one has no blank before the line end.
  EXPECT_EQ(d.texts.transformed.substr(0, 12), ".define BR\r\n");
}

// The group delay of the all-pass text's sections at 1 Hz.
double AllPassDelay(const std::string& text, double frequency) {
  // Matches one second-order factor: a gain, then the two lower coefficients of the numerator and
  // those of the denominator.
  const std::regex factor(R"(([-\d.Ee+]+)\*\(S\*S\+([-\d.Ee+]+)\*S\+([-\d.Ee+]+)\)/\(S\*S\+([-\d.Ee+]+)\*S\+([-\d.Ee+]+)\))");
  auto phase = [&](double f) {
    // Multiplies the response of every factor found in the text at s = j 2 pi f. If none matches,
    // the product stays 1 and the delay comes out as 0.
    std::complex<double> h = 1;
    const std::complex<double> s(0, 2 * M_PI * f);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), factor); it != std::sregex_iterator(); ++it) {
      const auto& m = *it;
      h *= std::stod(m[1]) * (s * s + std::stod(m[2]) * s + std::stod(m[3])) /
           (s * s + std::stod(m[4]) * s + std::stod(m[5]));
    }
    return std::arg(h);
  };
  const double df = 1e-3;
  // Group delay is minus the slope of the phase over angular frequency, taken as a central
  // difference. At 1 Hz a delay of 1 ms turns the phase by only about 0.006 rad, far from where
  // arg jumps.
  return -(phase(frequency + df) - phase(frequency - df)) / (2 * M_PI * 2 * df);
}

TEST(DesignTexts, BesselDelayTextDelaysByTheDelay) {
  for (const int order : {2, 4}) {
    FilterDesign d;
    d.settings.type = kDelay;
    d.settings.response = kBessel;
    d.settings.delayMode2.order = order;
    // The delay is computed from the printed coefficients and has to agree to one part in a
    // million, which a short format such as 1.4142 would not allow.
    d.formatPoly.Set("16G");
    ASSERT_EQ(DesignFilter(d), 0);
    EXPECT_TRUE(d.texts.transformed.starts_with(".define AP \r\n"));
    EXPECT_NEAR(AllPassDelay(d.texts.transformed, 1), 1e-3, 1e-9) << order;
  }
}


TEST(DesignStages, StageCountAndItsFlags) {
  struct Case {
    Variant variant;
    int type, order, stages;
    bool odd, lowOrHigh;
  };
  // The same order gives different counts by type and variant: a band-pass of order 3 has 3 stages
  // when active and 1 when passive. The last flag is set for low-pass and high-pass alone, so a
  // delay filter clears it although it also pairs its poles, order 4 making 2 stages.
  const Case cases[] = {
      {Variant::kActive, kLowPass, 5, 3, true, true},   {Variant::kActive, kHighPass, 4, 2, false, true},
      {Variant::kActive, kBandPass, 3, 3, true, false}, {Variant::kActive, kNotch, 4, 4, false, false},
      {Variant::kActive, kDelay, 4, 2, false, false},   {Variant::kPassive, kBandPass, 3, 1, true, false},
      {Variant::kPassive, kLowPass, 3, 2, true, true},
  };
  for (const Case& c : cases) {
    FilterDesign d(c.variant);
    d.settings.type = c.type;
    // Set directly, without running a design: the count needs just the variant, the type and the
    // order.
    d.order = c.order;
    int odd = -1, lowOrHigh = -1;
    EXPECT_EQ(GetFilterStageCount(d, &odd, &lowOrHigh), c.stages) << c.type << " " << c.order;
    EXPECT_EQ(odd, c.odd);
    EXPECT_EQ(lowOrHigh, c.lowOrHigh);
  }
}

}  // namespace
}  // namespace filter
