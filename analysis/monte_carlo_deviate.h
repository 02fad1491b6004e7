#pragma once
// The random side of Monte Carlo: the table that turns a uniform random
// number into a normally distributed one, the shared random values of the
// present run (ten LOT and ten DEV groups), and the varied value of one
// toleranced quantity by its distribution.

#include <array>
#include <vector>

// Distributions of the Monte Carlo option word (its low two bits) and of a
// tolerance's own distribution byte (0 takes the analysis's).
inline constexpr int kMonteCarloGaussian = 1;
inline constexpr int kMonteCarloUniform = 2;
inline constexpr int kMonteCarloWorstCase = 3;
inline constexpr int kMonteCarloDistributionMask = 0x3;

inline constexpr int kGaussianTableSize = 2002;
inline constexpr int kMonteCarloGroups = 10;
inline constexpr int kPrivateRandom = -1;  // a tolerance that draws its own random value

// "%EMonte Carlo population exceeded"
inline constexpr int kMonteCarloPopulationExceeded = 15001;

// A histogram of the standard normal distribution from -3 to +3 in steps of
// 0.06, shifted by 10: each value x = 7.00, 7.06 ... 13.00 appears as often
// as 120 times the normal density at x - 10 (rounded). Entries 1..N are the
// values, entry 0 is unused.
struct GaussianTable {
  std::vector<double> entries;  // entries[0] unused
  int Count() const { return entries.empty() ? 0 : static_cast<int>(entries.size()) - 1; }
};

// 0, or 15001 when the table would hold more than 2002 entries.
int BuildGaussianTable(GaussianTable& table);

// A fresh random number in 0..1 from the program's 15-bit generator.
double MonteCarloRandom();

// The random values that tolerances of the same group share within one run.
struct MonteCarloRandoms {
  std::array<double, kMonteCarloGroups> lot{};
  std::array<double, kMonteCarloGroups> dev{};
  // Twenty fresh values: LOT 0, DEV 0, LOT 1, DEV 1 ... DEV 9.
  void Draw();
};

// What MonteCarloDeviate reads besides the quantity itself.
struct DeviationContext {
  const GaussianTable* table = nullptr;
  const MonteCarloRandoms* randoms = nullptr;
  int analysisDistribution = kMonteCarloGaussian;  // bits 0-1 of the option word
  double standardDeviations = 2.58;                 // the option SD: how many sigmas the tolerance spans
};

// One varied value of nominal within tolerance. group -1 draws a private
// random value, 0..9 takes the shared LOT (or, with dev, DEV) value of that
// group; distribution 0 takes the analysis's. Gaussian: nominal + (x - 10) *
// tolerance / SD with x from the table; uniform: nominal + tolerance * (2r -
// 1); worst case: nominal - tolerance for r > 0.5, else nominal + tolerance.
// A distribution outside 1..3 leaves the value at nominal.
double MonteCarloDeviate(const DeviationContext& context, double nominal, double tolerance, int distribution,
                         int group, bool dev);
