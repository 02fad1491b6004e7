#include "engine/integration.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/device_lists.h"
#include "engine/engine_state.h"

namespace {

constexpr double kGearTruncation[kMaxGearOrder + 1] = {0, 0.5, 0.2222222222, 0.1363636364, 0.096,
                                                       0.07299270073, 0.0583090379};
constexpr double kTrapezoidalTruncation[3] = {0, 0.5, 0.08333333333};

// Solves the Gear system in place (no pivoting: its pivots are positive).
void SolveGearSystem(double (&a)[kMaxGearOrder + 1][kMaxGearOrder + 1], double* x, int size) {
  for (int k = 0; k < size; ++k) {
    for (int r = k + 1; r < size; ++r) {
      const double f = a[r][k] / a[k][k];
      for (int c = k; c < size; ++c) a[r][c] -= f * a[k][c];
      x[r] -= f * x[k];
    }
  }
  for (int k = size - 1; k >= 0; --k) {
    double sum = x[k];
    for (int c = k + 1; c < size; ++c) sum -= a[k][c] * x[c];
    x[k] = sum / a[k][k];
  }
}

void GearCoefficients(int order, double h) {
  double* ag = Engine.IntegrationCoefficients;
  std::fill(ag, ag + 7, 0.0);
  ag[1] = -1.0 / h;
  double a[kMaxGearOrder + 1][kMaxGearOrder + 1] = {};
  for (int i = 0; i <= order; ++i) a[0][i] = 1;
  double back = 0;  // time back to the i-th earlier point, over h
  for (int i = 1; i <= order; ++i) {
    back += Engine.PreviousSteps[i - 1];
    double power = 1;
    for (int j = 1; j <= order; ++j) {
      power *= back / h;
      a[j][i] = power;
    }
  }
  SolveGearSystem(a, ag, order + 1);
}

// std::fmax and std::fmin as the library defines them (a NaN argument gives
// the other one), without a library call in the loop over every state.
double Larger(double a, double b) { return a > b || std::isnan(b) ? a : b; }
double Smaller(double a, double b) { return a < b || std::isnan(b) ? a : b; }

double TruncationCoefficient(int order) {
  if (Options.METHOD == MethodTrapezoidal) return order >= 1 && order <= 2 ? kTrapezoidalTruncation[order] : 0;
  return order >= 1 && order <= kMaxGearOrder ? kGearTruncation[order] : 0;
}

// Every tested state: the simple block, then the first three states of each
// bipolar transistor (five states each) and of each MOSFET (seven each).
template <class Visit>
void ForEachTestedState(Visit visit) {
  for (int k = 0; k < Engine.SimpleStateSlots; k += 4) visit(k);
  int base = Engine.SimpleStateSlots;
  for (int b = 0; b < Devices.BjtList.Count(); ++b, base += 20)
    for (int s = 0; s < 3; ++s) visit(base + 4 * s);
  for (int m = 0; m < Devices.MosfetList.Count(); ++m, base += 28)
    for (int s = 0; s < 3; ++s) visit(base + 4 * s);
}

// What every state's estimate shares at one time point: the truncation
// coefficient and the reciprocals of the step sums that divide the divided
// differences (level m of the differences divides by the sums of
// order + 1 - m consecutive steps).
struct TruncationContext {
  double coefficient = 0;
  double inverseStep = 0;
  double inverseSums[kMaxGearOrder + 1][kMaxGearOrder + 1] = {};

  explicit TruncationContext(int order) : coefficient(TruncationCoefficient(order)) {
    if (coefficient == 0) return;
    inverseStep = 1.0 / Engine.TimeStep;
    double sums[kMaxGearOrder + 1];
    for (int j = 0; j <= order; ++j) sums[j] = Engine.PreviousSteps[j];
    for (int m = order; m >= 0; --m) {
      for (int j = 0; j <= m; ++j) inverseSums[m][j] = 1.0 / sums[j];
      for (int j = 0; j < m; ++j) sums[j] = Engine.PreviousSteps[j] + sums[j + 1];
    }
  }

  // The highest divided difference of the charges q[0 .. kOrder + 1]. Orders
  // 1 and 2 (every trapezoidal step) are written out: a difference array on
  // the stack, read back in overlapping pairs, stalls each state on its own
  // stores.
  template <int kOrder>
  double DividedDifference(const double* q) const {
    const auto& s = inverseSums;
    if constexpr (kOrder == 1) {
      const double d0 = (q[0] - q[1]) * s[1][0], d1 = (q[1] - q[2]) * s[1][1];
      return (d0 - d1) * s[0][0];
    } else if constexpr (kOrder == 2) {
      const double d0 = (q[0] - q[1]) * s[2][0], d1 = (q[1] - q[2]) * s[2][1], d2 = (q[2] - q[3]) * s[2][2];
      const double e0 = (d0 - d1) * s[1][0], e1 = (d1 - d2) * s[1][1];
      return (e0 - e1) * s[0][0];
    } else {
      double diff[kOrder + 2];
      for (int j = 0; j <= kOrder + 1; ++j) diff[j] = q[j];
      for (int m = kOrder; m >= 0; --m)
        for (int j = 0; j <= m; ++j) diff[j] = (diff[j] - diff[j + 1]) * s[m][j];
      return diff[0];
    }
  }

  // min(best, d^2) for state k. The order is a template argument so that the
  // divided differences, run for every tested state at every time point,
  // unroll into straight-line code.
  template <int kOrder>
  double Step(int k, double best) const {
    const double* q = &Engine.ChargeStates[static_cast<std::size_t>(k)];
    const double* i = &Engine.CurrentStates[static_cast<std::size_t>(k)];
    const double voltTol = Options.ABSTOL + Options.RELTOL * Larger(std::fabs(i[0]), std::fabs(i[1]));
    const double chargeTol =
        Options.RELTOL * Larger(Larger(std::fabs(q[0]), std::fabs(q[1])), Options.CHGTOL) * inverseStep;
    const double tol = Larger(voltTol, chargeTol);
    const double del = Larger(coefficient * std::fabs(DividedDifference<kOrder>(q)), Options.ABSTOL);
    const double d = tol * Options.TRTOL / del;
    // d^2 of the step: d itself at order 1 squared, the square root of d
    // squared (d) at order 2, the order-th root squared above.
    if constexpr (kOrder == 1) return Smaller(best, d * d);
    if constexpr (kOrder == 2) return Smaller(best, d);
    const double root = std::exp(std::clamp(std::log(d) / kOrder, -350.0, 350.0));
    return Smaller(best, root * root);
  }
};

// Calls visit with the present order as a compile-time constant; an order
// without a truncation coefficient leaves best untouched.
template <class Visit>
double WithOrder(double best, Visit visit) {
  const TruncationContext context(Engine.IntegrationOrder);
  if (context.coefficient == 0) return best;
  switch (Engine.IntegrationOrder) {
    case 1: return visit(context, std::integral_constant<int, 1>());
    case 2: return visit(context, std::integral_constant<int, 2>());
    case 3: return visit(context, std::integral_constant<int, 3>());
    case 4: return visit(context, std::integral_constant<int, 4>());
    case 5: return visit(context, std::integral_constant<int, 5>());
    default: return visit(context, std::integral_constant<int, 6>());
  }
}

double BestTruncationStep() {
  return std::sqrt(WithOrder(1e20, [](const TruncationContext& context, auto order) {
    double best = 1e20;
    ForEachTestedState([&](int k) { best = context.Step<decltype(order)::value>(k, best); });
    return best;
  }));
}

}  // namespace

void ComputeIntegrationCoefficients() {
  const double h = Engine.TimeStep;
  const int order = Engine.IntegrationOrder;
  double* ag = Engine.IntegrationCoefficients;
  if (Options.METHOD == MethodTrapezoidal) {
    if (order == 1) {
      ag[0] = 1.0 / h;
      ag[1] = -1.0 / h;
    } else if (order == 2) {
      ag[0] = 2.0 / h;
      ag[1] = 1.0;
    }
  } else if (Options.METHOD == MethodGear && order >= 1 && order <= kMaxGearOrder) {
    GearCoefficients(order, h);
  }
  Engine.Ag0 = ag[0];
  Engine.Ag1 = ag[1];
}

double StateTruncationStep(int k, double best) {
  return WithOrder(best, [&](const TruncationContext& context, auto order) {
    return context.Step<decltype(order)::value>(k, best);
  });
}

double TruncationErrorStep() {
  return std::fmin(std::fmin(BestTruncationStep(), Engine.MaxTimeStep), 2 * Engine.TimeStep);
}

double TruncationErrorStepUnbounded() { return std::fmin(BestTruncationStep(), Engine.MaxTimeStep); }

void AcceptSolution() {
  std::swap(Engine.AcceptedSolution, Engine.OlderAcceptedSolution);
  Engine.AcceptedSolution = Engine.Solution;
  Engine.PreviousIterate = Engine.Solution;
}

namespace {
template <class Shift>
void ForEachStateSlots(Shift shift) {
  for (std::vector<double>* states : {&Engine.ChargeStates, &Engine.CurrentStates})
    for (int s = 0; s < Engine.StateGroupCount; ++s) shift(&(*states)[4 * s]);
}
}  // namespace

void ShiftStateHistory() {
  ForEachStateSlots([](double* slot) {
    slot[3] = slot[2];
    slot[2] = slot[1];
    slot[1] = slot[0];
  });
}

void FillStateHistory() {
  ForEachStateSlots([](double* slot) { slot[2] = slot[3] = slot[1]; });
}

void ClearStateVectors() {
  std::fill(Engine.ChargeStates.begin(), Engine.ChargeStates.end(), 0.0);
  std::fill(Engine.CurrentStates.begin(), Engine.CurrentStates.end(), 0.0);
}
