#include "analysis/powell_minimizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/status_codes.h"

namespace {

constexpr int kMaxPowellIterations = 100;
constexpr double kPowellTolerance = 1e-4;  // relative decrease that ends the search

// Bracketing: each new abscissa goes this golden factor further; a parabolic
// step may reach at most kGrowLimit times the last interval.
constexpr double kGold = 1.618034;
constexpr double kGrowLimit = 100;
constexpr double kTiny = 1e-20;          // keeps the parabola's denominator off 0
constexpr double kAbscissaLimit = 1e30;  // the bracket gives up growing here

// Brent's method: relative tolerance on the abscissa, the golden-section
// fraction and an absolute floor on the tolerance.
constexpr int kMaxBrentIterations = 100;
constexpr double kBrentTolerance = 0.01;
constexpr double kGoldenSection = 0.381966;
constexpr double kToleranceFloor = 1e-10;

double Square(double x) { return x * x; }

struct Sample {
  double x = 0;
  double f = 0;
};

// Three samples with `middle` between the others and below both.
struct Bracket {
  Sample low, middle, high;
};

// The abscissa of the vertex of the parabola through three samples.
double ParabolaVertex(const Sample& a, const Sample& b, const Sample& c) {
  const double r = (b.x - a.x) * (b.f - c.f);
  const double q = (b.x - c.x) * (b.f - a.f);
  const double denominator = 2 * std::copysign(std::max(std::fabs(q - r), kTiny), q - r);
  return b.x - ((b.x - c.x) * q - (b.x - a.x) * r) / denominator;
}

// The function along one direction from a fixed origin.
class LineFunction {
 public:
  LineFunction(const PowellProblem& problem, const std::vector<double>& origin, const std::vector<double>& direction)
      : problem_(problem), origin_(origin), direction_(direction) {}

  Sample At(double x) {
    std::vector<double> point(origin_.size());
    for (std::size_t i = 0; i < point.size(); ++i) point[i] = origin_[i] + x * direction_[i];
    return {x, problem_.function(point)};
  }
  Bracket FindBracket();
  Sample MinimizeInBracket(const Bracket& bracket);
  bool TooManyIterations() const { return tooManyIterations_; }

 private:
  Sample Beyond(const Sample& b, const Sample& c) { return At(c.x + kGold * (c.x - b.x)); }

  const PowellProblem& problem_;
  const std::vector<double>& origin_;
  const std::vector<double>& direction_;
  bool tooManyIterations_ = false;
};

// Walks downhill from the abscissas 0 and 1 until the function rises again.
Bracket LineFunction::FindBracket() {
  Sample a = At(0), b = At(1);
  if (b.f > a.f) std::swap(a, b);
  Sample c = Beyond(a, b);
  const auto diverged = [&] {
    return std::fabs(a.x) >= kAbscissaLimit || std::fabs(b.x) >= kAbscissaLimit || std::fabs(c.x) >= kAbscissaLimit;
  };
  while (b.f > c.f && !diverged()) {
    const double limit = b.x + kGrowLimit * (c.x - b.x);
    Sample u{ParabolaVertex(a, b, c), 0};
    if ((b.x - u.x) * (u.x - c.x) > 0) {
      // The vertex lies between b and c: it closes the bracket when it is
      // below c or above b; otherwise it is of no use.
      u = At(u.x);
      if (u.f < c.f) return {b, u, c};
      if (u.f > b.f) return {a, b, u};
      u = Beyond(b, c);
    } else if ((c.x - u.x) * (u.x - limit) > 0) {
      u = At(u.x);
      if (u.f < c.f) {
        b = c;
        c = u;
        u = Beyond(b, c);
      }
    } else if ((u.x - limit) * (limit - c.x) >= 0) {
      u = At(limit);
    } else {
      u = Beyond(b, c);
    }
    a = b;
    b = c;
    c = u;
  }
  return {a, b, c};
}

// Brent's method inside the bracket: `best` is the lowest sample so far,
// `second` the one before it and `third` the one before that; a parabola
// through them gives the next step when it falls inside the interval and
// moves less than half the step before last, else a golden section of the
// larger part of the interval does.
Sample LineFunction::MinimizeInBracket(const Bracket& bracket) {
  double low = std::min(bracket.low.x, bracket.high.x);
  double high = std::max(bracket.low.x, bracket.high.x);
  Sample best = bracket.middle, second = best, third = best;
  double step = 0, stepBefore = 0;
  for (int iteration = 0; iteration < kMaxBrentIterations; ++iteration) {
    const double middle = 0.5 * (low + high);
    const double tolerance = kBrentTolerance * std::fabs(best.x) + kToleranceFloor;
    if (std::fabs(best.x - middle) <= 2 * tolerance - 0.5 * (high - low)) return best;
    bool parabolic = false;
    if (std::fabs(stepBefore) > tolerance) {
      const double r = (best.x - second.x) * (best.f - third.f);
      double q = (best.x - third.x) * (best.f - second.f);
      double p = (best.x - third.x) * q - (best.x - second.x) * r;
      q = 2 * (q - r);
      if (q > 0) p = -p;
      q = std::fabs(q);
      const double older = stepBefore;
      stepBefore = step;
      parabolic = std::fabs(p) < std::fabs(0.5 * q * older) && p > q * (low - best.x) && p < q * (high - best.x);
      if (parabolic) {
        step = p / q;
        const double u = best.x + step;
        if (u - low < 2 * tolerance || high - u < 2 * tolerance) step = std::copysign(tolerance, middle - best.x);
      }
    }
    if (!parabolic) {
      stepBefore = best.x >= middle ? low - best.x : high - best.x;
      step = kGoldenSection * stepBefore;
    }
    const Sample u = At(std::fabs(step) >= tolerance ? best.x + step : best.x + std::copysign(tolerance, step));
    if (u.f <= best.f) {
      (u.x >= best.x ? low : high) = best.x;
      third = second;
      second = best;
      best = u;
    } else {
      (u.x < best.x ? low : high) = u.x;
      if (u.f <= second.f || second.x == best.x) {
        third = second;
        second = u;
      } else if (u.f <= third.f || third.x == best.x || third.x == second.x) {
        third = u;
      }
    }
  }
  tooManyIterations_ = true;
  return best;
}

// Moves the point to the minimum along the direction, which is scaled by
// the distance moved; the function is evaluated at the new point once more
// so that its last evaluation is there. Its value.
double MinimizeAlong(const PowellProblem& problem, std::vector<double>& point, std::vector<double>& direction,
                     bool& tooManyIterations) {
  LineFunction line(problem, point, direction);
  const Sample minimum = line.MinimizeInBracket(line.FindBracket());
  tooManyIterations = tooManyIterations || line.TooManyIterations();
  for (std::size_t i = 0; i < point.size(); ++i) {
    direction[i] *= minimum.x;
    point[i] += direction[i];
  }
  return problem.function(point);
}

}  // namespace

int MinimizePowell(const PowellProblem& problem, std::vector<double>& point,
                   std::vector<std::vector<double>> directions) {
  const std::size_t n = point.size();
  bool tooManyIterations = false;
  double value = problem.function(point);
  std::vector<double> start = point;
  for (int iteration = 0; iteration < kMaxPowellIterations; ++iteration) {
    const double startValue = value;
    std::size_t largest = 0;
    double largestDecrease = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double before = value;
      value = MinimizeAlong(problem, point, directions[i], tooManyIterations);
      if (problem.stopRequested()) return status::kStoppedByUser;
      if (before - value > largestDecrease) {
        largestDecrease = before - value;
        largest = i;
        if (problem.largestDecrease) problem.largestDecrease(point);
      }
    }
    if (tooManyIterations ||
        2 * std::fabs(startValue - value) <= kPowellTolerance * (std::fabs(startValue) + std::fabs(value)))
      return 0;
    // The whole move of this iteration, taken once more from its end: when
    // that still goes down, and the function along it is not too curved, it
    // becomes a direction in place of the one that did most.
    std::vector<double> extrapolated(n), moved(n);
    for (std::size_t i = 0; i < n; ++i) {
      extrapolated[i] = 2 * point[i] - start[i];
      moved[i] = point[i] - start[i];
      start[i] = point[i];
    }
    const double extrapolatedValue = problem.function(extrapolated);
    if (extrapolatedValue >= startValue) continue;
    const double t = 2 * (startValue - 2 * value + extrapolatedValue) * Square(startValue - value - largestDecrease) -
                     largestDecrease * Square(startValue - extrapolatedValue);
    if (t >= 0) continue;
    value = MinimizeAlong(problem, point, moved, tooManyIterations);
    if (problem.stopRequested()) return status::kStoppedByUser;
    directions[largest] = moved;
  }
  return 0;
}
