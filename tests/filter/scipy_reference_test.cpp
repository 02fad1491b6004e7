// Prototypes and orders against scipy.signal's analog designs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/format_text.h"
#include "core/parse_value.h"
#include "expr/define_table.h"
#include "expr/expression_engine.h"
#include "expr/statement_keyword.h"
#include "filter/design_filter.h"
#include "filter/prototypes.h"
#include "tests/filter/response_text.h"
#include "tests/filter/scipy_oracle.h"

namespace filter {
namespace {

// Writes the values as a Python list literal for the scripts: {1, 0.5} gives [1,0.5,], whose
// trailing comma Python accepts, and an empty vector gives []. The 17 digits carry a double
// through text without loss.
std::string List(const std::vector<double>& values) {
  std::ostringstream text;
  text.precision(17);
  text << "[";
  for (const double v : values) text << v << ",";
  text << "]";
  return text.str();
}

// Elliptic prototypes for Ω 2, R 1, orders 2 to 14: the poles and zeros of
// ellipap for the attenuation the design reaches at ω 2.
TEST(ScipyReference, EllipticPrototypesEqualEllipap) {
  // A machine without scipy fails here; the test is not skipped.
  ASSERT_TRUE(ScipyAvailable()) << "python3-scipy is missing: tools/ensure_packages.sh installs it";
  for (int n = 2; n <= 14; ++n) {
    FilterDesign design;
    ASSERT_EQ(ComputePrototype(design, kElliptic, n, 1, 2, 10), 0) << n;
    const FilterWorkArrays& w = design.work;
    std::vector<double> a1, a0, z;
    // Sections count from 1, and each holds one conjugate pole pair. zero2 holds the square of the
    // zero's frequency, so the script's numerator is s² + z.
    for (int s = 1; s <= n / 2; ++s) a1.push_back(w.a1[s]), a0.push_back(w.a0[s]), z.push_back(w.zero2[s]);
    // An odd order keeps its real pole after the pairs: n = 5 has sections 1 and 2 and the real
    // pole in sigma[3]. For an even order p is 0, which the script's "if p" reads as no real pole.
    const double p = n % 2 ? w.sigma[n / 2 + 1] : 0;
    std::ostringstream script;
    script.precision(17);
    // ellipap wants a stopband attenuation, which the script measures on our own sections: the
    // largest magnitude on a grid over 0 to 1 against the magnitude at 2, in dB. As this is a
    // ratio, the constant gain left out of H cancels.
    script << "a1=np.array(" << List(a1) << ");a0=np.array(" << List(a0) << ");z=np.array(" << List(z)
           << ");p=" << p << "\n"
           << "def H(w):\n"
           << "  s=1j*w\n"
           << "  h=np.prod((s*s+z)/(s*s+a1*s+a0))\n"
           << "  return abs(h/(s+p)) if p else abs(h)\n"
           << "grid=np.linspace(0,1,20001)\n"
           << "top=max(H(x) for x in grid)\n"
           << "rs=20*np.log10(top/H(2.0))\n"
           << "zr,pr,k=signal.ellipap(" << n << ",1,rs)\n"
           << "print(rs)\n"
           << "for q in sorted(pr,key=lambda c:(round(abs(c.imag),9),c.real)):\n"
           << "  print(-q.real,abs(q.imag))\n"
           << "print(*sorted(abs(zr.imag)))\n";
    // The first row is the attenuation, the last the zeros, and between them stands one row per
    // pole. Order 3 gives 1 + 3 + 1 = 5 rows, with both poles of a pair printing the same numbers.
    const auto rows = RunScipy(script.str());
    ASSERT_GE(rows.size(), 2u) << n;
    // The attenuation handed to ellipap comes from our own coefficients, so these two fixed values
    // check the attenuation itself.
    if (n == 3) EXPECT_NEAR(rows[0][0], 34.454, 1e-3);
    if (n == 4) EXPECT_NEAR(rows[0][0], 51.906, 1e-3);
    // Ours: each section's pole, and the real pole.
    std::vector<std::pair<double, double>> ours;
    // The script prints |imag|, so the sign of omega has to go here too.
    for (int s = 1; s <= n / 2; ++s) ours.push_back({w.sigma[s], std::fabs(w.omega[s])});
    if (n % 2) ours.push_back({p, 0});
    for (const auto& [sigma, omega] : ours) {
      bool found = false;
      // Skips the attenuation row and the zeros row. The 1 + in the tolerances keeps them above
      // zero for the real pole, whose omega is 0.
      for (std::size_t r = 1; r + 1 < rows.size(); ++r)
        found = found || (std::fabs(rows[r][0] - sigma) < 1e-8 * (1 + sigma) &&
                          std::fabs(rows[r][1] - omega) < 1e-8 * (1 + omega));
      EXPECT_TRUE(found) << "order " << n << " pole " << sigma << " ± j" << omega;
    }
    const std::vector<double>& zeros = rows.back();
    for (int s = 1; s <= n / 2; ++s) {
      bool found = false;
      for (const double zero : zeros) found = found || std::fabs(zero * zero - w.zero2[s]) < 1e-8 * w.zero2[s];
      EXPECT_TRUE(found) << "order " << n << " zero² " << w.zero2[s];
    }
  }
}

// Each row of the Bessel table, a section s² + a1·s + a0 (an odd order's
// last one s + a0), against the factors of besselap's poles.
TEST(ScipyReference, BesselPrototypesEqualBesselapByDelay) {
  ASSERT_TRUE(ScipyAvailable()) << "python3-scipy is missing: tools/ensure_packages.sh installs it";
  for (int n = 2; n <= 10; ++n) {
    FilterDesign design;
    ASSERT_EQ(ComputePrototype(design, kBessel, n, 0, 1, 10), 0);
    // Prints one row per section: a pair q, q* multiplies out to s² - 2·Re(q)·s + |q|², and the
    // pole with positive imaginary part stands for both. Order 2 has poles -1.5 ± j0.866, giving
    // a1 = 3 and a0 = 2.25 + 0.75 = 3. A real pole prints 0 and -q.
    const auto rows = RunScipy("z,p,k=signal.besselap(" + std::to_string(n) +
                               ",norm='delay')\nfor q in p:\n  if q.imag>=0: print(-2*q.real if q.imag>0 else 0,"
                               "abs(q)**2 if q.imag>0 else -q.real)\n");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>((n + 1) / 2));
    const FilterWorkArrays& w = design.work;
    for (int s = 1; s <= (n + 1) / 2; ++s) {
      const bool real = n % 2 == 1 && s == (n + 1) / 2;
      // The script prints 0 as a1 of the real pole. The tolerance, relative to that 0, is then 0
      // as well, so the value must be exactly 0 and the comparison has to be <=.
      const double a1 = real ? 0 : w.a1[s];
      bool found = false;
      for (const auto& row : rows)
        found = found || (std::fabs(row[0] - a1) <= 5e-6 * row[0] && std::fabs(row[1] - w.a0[s]) <= 5e-6 * row[1]);
      EXPECT_TRUE(found) << "order " << n << " section " << s << ": " << a1 << ", " << w.a0[s];
    }
  }
}

// The response texts of low-pass, high-pass, band-pass and notch designs of
// orders 3 and 4 against scipy's prototypes moved by lp2lp_zpk, lp2hp_zpk,
// lp2bp_zpk and lp2bs_zpk to the design's frequency and Q, both normalised
// where scipy's is largest.
TEST(ScipyReference, ResponseTextsEqualTransformedPrototypes) {
  ASSERT_TRUE(ScipyAvailable()) << "python3-scipy is missing: tools/ensure_packages.sh installs it";
  struct Type {
    int type;
    const char* name;
    const char* transform;
  };
  // Each transform is a Python expression over z, p, k, wo and q, which the script assigns before
  // it gets there. The band types pass wo/q as the bandwidth.
  const Type types[] = {{kLowPass, "LP", "lp2lp_zpk(z,p,k,wo)"},
                        {kHighPass, "HP", "lp2hp_zpk(z,p,k,wo)"},
                        {kBandPass, "BP", "lp2bp_zpk(z,p,k,wo,wo/q)"},
                        {kNotch, "BR", "lp2bs_zpk(z,p,k,wo,wo/q)"}};
  for (const Type& t : types)
    for (const int response : {kButterworth, kChebyshev, kElliptic, kInverseChebyshev})
      for (const int n : {3, 4}) {
        FilterDesign d;
        FilterSettings& s = d.settings;
        s.type = t.type, s.response = response, s.mode[t.type] = 2;
        // Both the low/high and the band settings are filled, so one loop body serves all four
        // types.
        s.lowHighMode2.order = s.bandMode2.order = n;
        s.lowHighMode2.ripple = s.bandMode2.ripple = 1;
        s.lowHighMode2.steepness = s.bandMode2.steepness = 2;
        s.bandMode2.q = 2;
        // The magnitudes are computed from the response text, so its numbers need enough digits
        // for the 1e-8 comparison below.
        d.formatPoly.Set("16G");
        ASSERT_EQ(DesignFilter(d), 0);
        const double f = d.work.designFrequency;
        std::vector<double> frequencies;
        // 41 points, 20 a decade: i = 0 is f/10, i = 20 is f and i = 40 is 10·f.
        for (int i = 0; i <= 40; ++i) frequencies.push_back(f * std::pow(10.0, (i - 20) / 20.0));
        std::ostringstream script;
        script.precision(17);
        script << "n=" << n << ";wo=2*np.pi*" << f << ";q=" << s.designQ << "\n";
        if (response == kButterworth) script << "z,p,k=signal.buttap(n)\n";
        if (response == kChebyshev) script << "z,p,k=signal.cheb1ap(n,1)\n";
        // The 10 dB is not set in the settings above, so it has to agree with what the design uses
        // by default.
        if (response == kInverseChebyshev) script << "z,p,k=signal.cheb2ap(n,10)\n";
        if (response == kElliptic) {
          // The attenuation the design reaches at ω 2 below its passband maximum.
          FilterDesign prototype;
          ASSERT_EQ(ComputePrototype(prototype, kElliptic, n, 1, 2, 10), 0);
          const FilterWorkArrays& w = prototype.work;
          std::vector<double> a1, a0, z;
          for (int i = 1; i <= n / 2; ++i) a1.push_back(w.a1[i]), a0.push_back(w.a0[i]), z.push_back(w.zero2[i]);
          script << "a1=np.array(" << List(a1) << ");a0=np.array(" << List(a0) << ");zz=np.array(" << List(z)
                 << ");pr=" << (n % 2 ? w.sigma[n / 2 + 1] : 0) << "\n"
                 << "def H(x):\n  u=1j*x\n  h=np.prod((u*u+zz)/(u*u+a1*u+a0))\n  return abs(h/(u+pr)) if pr else abs(h)\n"
                 << "rs=20*np.log10(max(H(x) for x in np.linspace(0,1,20001))/H(2.0))\n"
                 << "z,p,k=signal.ellipap(n,1,rs)\n";
        }
        script << "z,p,k=signal." << t.transform << "\nw=2*np.pi*np.array(" << List(frequencies) << ")\n"
               << "for v in abs(signal.freqs_zpk(z,p,k,w)[1]): print(v)\n";
        const auto rows = RunScipy(script.str());
        ASSERT_EQ(rows.size(), frequencies.size()) << t.name << " " << response << " " << n;
        const std::string& text = t.type == kLowPass ? d.texts.prototype : d.texts.transformed;
        const std::vector<double> ours = TextMagnitudes(d, text, t.name, frequencies);
        // The peak is located in scipy's rows and the same index divides both sides, so a constant
        // gain factor between the two cancels.
        std::size_t peak = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
          if (rows[i][0] > rows[peak][0]) peak = i;
        for (std::size_t i = 0; i < rows.size(); ++i) {
          const double want = rows[i][0] / rows[peak][0], got = ours[i] / ours[peak];
          // Near a transmission zero the relative error grows; there it is
          // taken against a thousandth of the peak.
          EXPECT_NEAR(got, want, 1e-8 * std::max(want, 1e-3))
              << t.name << " response " << response << " order " << n << " at " << frequencies[i] << " Hz";
        }
      }
}

// Returns the order the design picks for a passband edge of 1000. Type and mode stay at their
// defaults. The check is an EXPECT because gtest's ASSERT macros need a function returning void.
int QuietOrder(int response, double fs, double atten, double ripple) {
  FilterDesign d;
  d.settings.response = response;
  d.settings.lowPassMode1 = {.passbandRipple = ripple, .passbandEdge = 1000, .atten = atten, .stopbandEdge = fs};
  d.quiet = true;
  EXPECT_EQ(DesignFilter(d), 0);
  return d.order;
}

TEST(ScipyReference, OrdersEqualButtordCheb1ordEllipord) {
  ASSERT_TRUE(ScipyAvailable()) << "python3-scipy is missing: tools/ensure_packages.sh installs it";
  // The fixed seed makes a failing specification come back on the next run.
  std::mt19937 random(57);
  std::uniform_real_distribution<double> ratio(1.05, 4), atten(20, 100), ripple(0.1, 3);
  struct Spec {
    double fs, a, r;
  };
  std::vector<Spec> specs{{2000, 20, 1}, {2000, 40, 1}, {1500, 60, 0.5}};
  // A braced list evaluates left to right, so the three draws keep a fixed order. The ratio starts
  // at 1.05, which keeps the stopband edge above the passband edge.
  for (int i = 0; i < 200; ++i) specs.push_back({1000 * ratio(random), atten(random), ripple(random)});
  std::ostringstream script;
  script.precision(17);
  // All 203 specifications go into one script, so Python starts only once.
  script << "for fs,a,r in [";
  for (const Spec& s : specs) script << "(" << s.fs << "," << s.a << "," << s.r << "),";
  // buttord gets 10·log10(2) dB, the half-power point, in place of r, so the ripple must not
  // affect our Butterworth order. For 2000 and 20 dB, log10(99) / (2·log10(2)) = 3.3 rounds up to
  // order 4.
  script << "]:\n"
         << "  b=signal.buttord(1000,fs,3.010299956639812,a,analog=True)[0]\n"
         << "  c=signal.cheb1ord(1000,fs,r,a,analog=True)[0]\n"
         << "  e=signal.ellipord(1000,fs,r,a,analog=True)[0]\n"
         << "  print(b,c,e)\n";
  const auto rows = RunScipy(script.str());
  // Rows are matched to specifications by index, so a lost or extra line has to stop the test
  // here.
  ASSERT_EQ(rows.size(), specs.size());
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const Spec& s = specs[i];
    const std::string where = "Fs " + std::to_string(s.fs) + " A " + std::to_string(s.a) + " R " + std::to_string(s.r);
    EXPECT_EQ(QuietOrder(kButterworth, s.fs, s.a, s.r), rows[i][0]) << where;
    EXPECT_EQ(QuietOrder(kChebyshev, s.fs, s.a, s.r), rows[i][1]) << where;
    EXPECT_EQ(QuietOrder(kElliptic, s.fs, s.a, s.r), rows[i][2]) << where;
  }
}

}  // namespace
}  // namespace filter
