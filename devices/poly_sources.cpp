/*
 * Loads polynomial controlled sources into the circuit matrix by Newton linearisation. Each load
 * reads the controlling values, evaluates the polynomial and its partial derivatives at them, and
 * stamps the tangent: derivatives as matrix elements, the remainder on the right-hand side.
 * SetupPolySources must run first, since it reserves the elements through the same
 * PolySourceElements walk that the load uses to add values.
 */
#include "devices/poly_sources.h"

#include <algorithm>
#include <cmath>

#include "devices/device_conventions.h"
#include "engine/convergence_tests.h"
#include "engine/matrix_reservation.h"
#include "engine/node_values.h"
#include "engine/nonconvergence.h"

namespace {

constexpr int kIterativeCheck = 23;
constexpr int kInputCheck = 24;

double ClampPolyMagnitude(double v) {
  if (v == 0) return 0;
  return std::copysign(std::clamp(std::fabs(v), 1e-30, 1e30), v);
}

double Difference(const std::vector<double>& x, int a, int b) { return x[a] - x[b]; }

// (1 + StepRatio) x the last accepted difference - StepRatio x the one before.
double PredictedDifference(int a, int b) {
  // Linear extrapolation in time: with StepRatio 1, 3 V after 2 V predicts 4 V.
  return Engine.StepRatioPlusOne * Difference(Engine.AcceptedSolution, a, b) -
         Engine.StepRatio * Difference(Engine.OlderAcceptedSolution, a, b);
}

// The elements of a polynomial source's stamp in reservation order, as (row,
// col, value): a voltage output's branch (branch, plus), (branch, minus),
// (plus, branch), (minus, branch), then each input's elements with its
// derivative (Controls[i].Derivative). The set-up reserves them and the load
// adds the values.
template <class Element>
void PolySourceElements(const PolySourceRecord& s, Element&& element) {
  const int branch = s.BranchRow, outPlus = s.OutputPlus, outMinus = s.OutputMinus;
  if (PolyVoltageOutput(s.Kind)) {
    element(branch, outPlus, 1.0);
    element(branch, outMinus, -1.0);
    element(outPlus, branch, 1.0);
    element(outMinus, branch, -1.0);
  }
  for (int i = 0; i < static_cast<int>(s.Controls.size()); ++i) {
    const int plus = PolyInputPlus(s, i);
    const int minus = s.Controls[i].NodeMinus;
    const double d = s.Controls[i].Derivative;
    switch (s.Kind) {
      case kPolyGIofV:
        element(outPlus, plus, d);
        element(outPlus, minus, -d);
        element(outMinus, plus, -d);
        element(outMinus, minus, d);
        break;
      case kPolyFIofI:
        element(outPlus, plus, d);
        element(outMinus, plus, -d);
        break;
      // The branch row states V(plus) - V(minus) - sum of d * input = constant, so input
      // derivatives enter with reversed sign. The default case, HVofI, has a single column because
      // its input is one branch current.
      case kPolyEVofV:
        element(branch, plus, -d);
        element(branch, minus, d);
        break;
      default: element(branch, plus, -d); break;
    }
  }
}

void TestConvergence(PolySourceRecord& s, double p) {
  // A limited or predicted input means the polynomial was not evaluated at the solution, so two
  // matching outputs would prove nothing and another iteration is forced.
  if (s.Limited || Engine.InitState == InitPredict) {
    ++Engine.NonConvergenceCount;
    RecordNonConvergence(&s, kInputCheck, s.OutputValue);
    return;
  }
  const bool failed = PolyVoltageOutput(s.Kind) ? CheckVoltageConvergence(p, s.OutputValue) : !PolyCurrentConverged(p, s.OutputValue);
  if (failed) RecordNonConvergence(&s, kIterativeCheck, s.OutputValue);
}

void LoadPolySource(PolySourceRecord& s) {
  s.Limited = 0;
  // Every input must be read before the first PolyValue call, as each term may multiply any of
  // them.
  for (int i = 0; i < static_cast<int>(s.Controls.size()); ++i) {
    PolyControlEntry& in = s.Controls[i];
    in.Value = PolyControlValue(PolyInputPlus(s, i), in.NodeMinus, in.InitialValue, s.Limited);
  }
  const double p = PolyValue(s, 0);
  // Must come before the assignment below, because OutputValue still holds the previous result to
  // compare with.
  TestConvergence(s, p);
  s.OutputValue = p;
  double c = p;
  for (int i = 0; i < static_cast<int>(s.Controls.size()); ++i) {
    PolyControlEntry& in = s.Controls[i];
    in.Derivative = PolyValue(s, i + 1);
    c -= in.Derivative * in.Value;
  }
  PolySourceElements(s, StampElement);
  std::vector<double>& rhs = Engine.RightHandSide;
  if (PolyVoltageOutput(s.Kind)) {
    rhs[s.BranchRow] = c;
  } else {
    // The constant current leaves the plus node, so it changes sign on its way to the right-hand
    // side.
    rhs[s.OutputPlus] -= c;
    rhs[s.OutputMinus] += c;
  }
  const double current = PolyVoltageOutput(s.Kind) ? Engine.Solution[s.BranchRow] : p;
  const double f = VoltageAcross(s.OutputPlus, s.OutputMinus) * current;
  s.Power = -f;
  Engine.GeneratedPower -= f;
}

}  // namespace

int PolyInputPlus(const PolySourceRecord& s, int i) {
  if (!PolyCurrentControlled(s.Kind)) return s.Controls[i].NodePlus;
  // The index test keeps the read within the head's fixed slots; later inputs use the row in their
  // own entry.
  if (i < PolySourceHead::kControlSlots && s.ControlSources[i]) return s.ControlBranchRows[i];
  return s.Controls[i].BranchRow;
}

double IntegerPower(double x, int e) {
  switch (e) {
    case 0: return 1;
    case 1: return x;
    case 2: return x * x;
    case 3: return x * x * x;
    case 4: return x * x * x * x;
    default: return x == 0 ? 0 : std::pow(x, e);
  }
}

// For two inputs the sequence is (0,0), (1,0), (0,1), (2,0), (1,1), (0,2), (3,0). One unit moves
// right from the last nonzero exponent before the end, taking the old final exponent with it:
// (1,1) becomes (0,2).
void NextPolyExponents(std::vector<int>& e) {
  const int n = static_cast<int>(e.size());
  if (n == 0) return;
  int degree = 0;
  for (int x : e) degree += x;
  const int last = e[n - 1];
  e[n - 1] = 0;
  for (int j = n - 2; j >= 0; --j) {
    if (e[j] == 0) continue;
    --e[j];
    e[j + 1] = last + 1;
    return;
  }
  // Reached when all the degree sat in the last exponent, so the next degree starts with
  // everything on the first input.
  e[0] = degree + 1;
}

double PolyValue(PolySourceRecord& s, int k) {
  const int n = static_cast<int>(s.Controls.size());
  std::vector<int>& e = s.Exponents;
  e.assign(n, 0);
  double sum = k == 0 && !s.Coefficients.empty() ? s.Coefficients[0] : 0;
  for (std::size_t c = 1; c < s.Coefficients.size(); ++c) {
    // Steps even when the coefficient is 0, because a coefficient's position alone identifies its
    // term. With two inputs, {0, 2, 0, 0, 3} means 2*x1 + 3*x1*x2; at (2, 5) that is 34, and its
    // derivative by x1 is 17.
    NextPolyExponents(e);
    const double coefficient = s.Coefficients[c];
    // A term without input k has no derivative by it; skipping it also keeps the exponent e[j] - 1
    // below from reaching -1.
    if (coefficient == 0 || (k > 0 && e[k - 1] == 0)) continue;
    double term = coefficient;
    for (int j = 0; j < n; ++j) {
      const double x = s.Controls[j].Value;
      term *= j == k - 1 ? e[j] * IntegerPower(x, e[j] - 1) : IntegerPower(x, e[j]);
    }
    sum += term;
  }
  return ClampPolyMagnitude(sum);
}

double PolyControlValue(int node1, int node2, double initialValue, int& limited) {
  const double d = Difference(Engine.Solution, node1, node2);
  double v = d;
  switch (Engine.InitState) {
    case InitJunction:
      v = initialValue;
      limited = 1;
      break;
    case InitSmallSignal: limited = 1; break;
    case InitTransient:
      v = Difference(Engine.AcceptedSolution, node1, node2);
      limited = 1;
      break;
    case InitPredict: v = PredictedDifference(node1, node2); break;
    default: break;
  }
  // Holds a large input near the present solution d: the move is at most 10 percent of d, or 0.1
  // if that is more. With d = 5 and v = 8 the result is 5.5.
  if (std::fabs(v) > 1 && std::fabs(v - d) > 0.1) {
    v = d + std::copysign(std::min(std::fabs(v - d), std::max(0.1 * std::fabs(d), 0.1)), v - d);
    limited = 1;
  }
  return v;
}

bool PolyCurrentConverged(double value, double stored) {
  if (std::fabs(value) < Options.VNTOL && std::fabs(stored) < Options.VNTOL) return true;
  if (std::fabs(value - stored) <= Options.ABSTOL + Options.RELTOL * std::max(std::fabs(value), std::fabs(stored)))
    return true;
  // The failure is counted here, so the caller only has to record it.
  ++Engine.NonConvergenceCount;
  return false;
}

int SetupPolySources() {
  for (PolySourceRecord& s : Devices.PolySourceList.As<PolySourceRecord>()) {
    s.Exponents.assign(s.Controls.size(), 0);
    ElementReserver reserve;
    PolySourceElements(s, reserve);
    if (reserve.status) return reserve.status;
  }
  return 0;
}

int LoadPolySources() {
  for (PolySourceRecord& s : Devices.PolySourceList.As<PolySourceRecord>()) LoadPolySource(s);
  return 0;
}
