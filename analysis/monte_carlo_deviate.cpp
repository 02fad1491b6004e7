/*
 * Turns uniform random numbers into varied values around a nominal one. BuildGaussianTable must
 * fill the table before Gaussian deviates mean anything, and Draw renews the shared group values,
 * which MonteCarloDeviate then only reads. A private draw takes the next number of the common
 * generator, so the order of calls decides which quantity gets which number.
 */
#include "analysis/monte_carlo_deviate.h"

#include <algorithm>
#include <cmath>

#include "core/random_numbers.h"

namespace {

constexpr double kTableStart = 6.94;   // the first value is one step above
constexpr double kTableStep = 0.06;
constexpr int kTableSteps = 101;       // 7.00 ... 13.00
constexpr double kTableCentre = 10.0;
constexpr double kTableScale = 120.0;  // entries per unit of density
constexpr double kInverseRootTwoPi = 0.3989422804014326;
constexpr double kExponentLimit = 350.0;

double GaussianValue(const GaussianTable& table, double r) {
  const int n = table.Count();
  if (n == 0) return kTableCentre;
  // r reaches 1.0 when the generator gives its largest number, so the index
  // is held inside the table at both ends.
  const int k = std::clamp(static_cast<int>(r * n), 1, n);
  return table.entries[static_cast<std::size_t>(k)];
}

}  // namespace

int BuildGaussianTable(GaussianTable& table) {
  table.entries.assign(1, 0.0);
  double x = kTableStart;
  for (int i = 0; i < kTableSteps; ++i) {
    x += kTableStep;
    const double d = std::clamp(-0.5 * (x - kTableCentre) * (x - kTableCentre), -kExponentLimit, kExponentLimit);
    // Adding 0.5 before the cut rounds to nearest: x = 10 gets 47.87, hence 48 entries, and x = 7
    // gets 0.53, hence 1.
    const int count = static_cast<int>(kTableScale * kInverseRootTwoPi * std::exp(d) + 0.5);
    for (int c = 0; c < count; ++c) {
      // Giving up here leaves the entries made so far in the table.
      if (table.Count() >= kGaussianTableSize) return kMonteCarloPopulationExceeded;
      table.entries.push_back(x);
    }
  }
  return 0;
}

double MonteCarloRandom() { return RandomNumber() / static_cast<double>(kRandomNumberMax); }

void MonteCarloRandoms::Draw() {
  for (int g = 0; g < kMonteCarloGroups; ++g) {
    lot[static_cast<std::size_t>(g)] = MonteCarloRandom();
    dev[static_cast<std::size_t>(g)] = MonteCarloRandom();
  }
}

double MonteCarloDeviate(const DeviationContext& context, double nominal, double tolerance, int distribution,
                         int group, bool dev) {
  double r = 0;
  if (group < 0 || group >= kMonteCarloGroups || context.randoms == nullptr)
    r = MonteCarloRandom();
  else
    r = (dev ? context.randoms->dev : context.randoms->lot)[static_cast<std::size_t>(group)];
  // If the analysis's own bits are 0 too, the switch falls to its default and the nominal value
  // comes back.
  if (distribution == 0) distribution = context.analysisDistribution & kMonteCarloDistributionMask;
  switch (distribution) {
    case kMonteCarloGaussian: {
      const double x = context.table ? GaussianValue(*context.table, r) : kTableCentre;
      // With nominal 100, tolerance 10 and SD 2.58, x = 13 gives 100 + 3 x 10 / 2.58 = 111.63, so
      // a Gaussian value can lie outside the tolerance. Without a table x is the centre, which
      // gives the nominal value.
      return nominal + (x - kTableCentre) * tolerance / context.standardDeviations;
    }
    case kMonteCarloUniform: return nominal + tolerance * (2 * r - 1);
    case kMonteCarloWorstCase: return r > 0.5 ? nominal - tolerance : nominal + tolerance;
    default: return nominal;
  }
}
