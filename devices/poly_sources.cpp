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

int InputPlus(const PolySourceRecord& s, int i) {
  if (s.CurrentControlled() && i < PolySourceHead::kControlSlots && s.ControlSources[i]) return s.ControlBranchRows[i];
  return s.Inputs[i].Node1;
}

double Difference(const std::vector<double>& x, int a, int b) { return x[a] - x[b]; }

// (1 + StepRatio) x the last accepted difference - StepRatio x the one before.
double PredictedDifference(int a, int b) {
  return Engine.StepRatioPlusOne * Difference(Engine.AcceptedSolution, a, b) -
         Engine.StepRatio * Difference(Engine.OlderAcceptedSolution, a, b);
}

int ReserveInputs(const PolySourceRecord& s) {
  for (int i = 0; i < static_cast<int>(s.Inputs.size()); ++i) {
    const int plus = InputPlus(s, i);
    const int minus = s.Inputs[i].Node2;
    int status = 0;
    switch (s.Kind) {
      case kPolyGIofV: status = ReserveTransconductanceElements(plus, minus, s.OutPlus, s.OutMinus); break;
      case kPolyFIofI:
        status = ReserveMatrixElement(s.OutPlus, plus);
        if (!status) status = ReserveMatrixElement(s.OutMinus, plus);
        break;
      case kPolyEVofV:
        status = ReserveMatrixElement(s.BranchRow, plus);
        if (!status) status = ReserveMatrixElement(s.BranchRow, minus);
        break;
      default: status = ReserveMatrixElement(s.BranchRow, plus); break;
    }
    if (status) return status;
  }
  return 0;
}

void StampInput(const PolySourceRecord& s, double d) {
  switch (s.Kind) {
    case kPolyGIofV:
      StampNext(d);
      StampNext(-d);
      StampNext(-d);
      StampNext(d);
      break;
    case kPolyFIofI:
      StampNext(d);
      StampNext(-d);
      break;
    case kPolyEVofV:
      StampNext(-d);
      StampNext(d);
      break;
    default: StampNext(-d); break;
  }
}

void TestConvergence(PolySourceRecord& s, double p) {
  if (s.Limited || Engine.InitState == InitPredict) {
    ++Engine.NonConvergenceCount;
    RecordNonConvergence(&s, kInputCheck, s.Value);
    return;
  }
  const bool failed = s.VoltageOutput() ? CheckVoltageConvergence(p, s.Value) : !PolyCurrentConverged(p, s.Value);
  if (failed) RecordNonConvergence(&s, kIterativeCheck, s.Value);
}

void LoadPolySource(PolySourceRecord& s) {
  s.Limited = 0;
  for (int i = 0; i < static_cast<int>(s.Inputs.size()); ++i) {
    PolyInput& in = s.Inputs[i];
    in.Value = PolyControlValue(InputPlus(s, i), in.Node2, in.InitialValue, s.Limited);
  }
  const double p = PolyValue(s, 0);
  TestConvergence(s, p);
  s.Value = p;
  if (s.VoltageOutput()) {
    StampNext(1);
    StampNext(-1);
    StampNext(1);
    StampNext(-1);
  }
  double c = p;
  for (int i = 0; i < static_cast<int>(s.Inputs.size()); ++i) {
    PolyInput& in = s.Inputs[i];
    in.Derivative = PolyValue(s, i + 1);
    c -= in.Derivative * in.Value;
    StampInput(s, in.Derivative);
  }
  std::vector<double>& rhs = Engine.RightHandSide;
  if (s.VoltageOutput()) {
    rhs[s.BranchRow] = c;
  } else {
    rhs[s.OutPlus] -= c;
    rhs[s.OutMinus] += c;
  }
  const double current = s.VoltageOutput() ? Engine.Solution[s.BranchRow] : p;
  const double f = VoltageAcross(s.OutPlus, s.OutMinus) * current;
  s.Power = -f;
  Engine.GeneratedPower -= f;
}

}  // namespace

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
  e[0] = degree + 1;
}

double PolyValue(PolySourceRecord& s, int k) {
  const int n = static_cast<int>(s.Inputs.size());
  std::vector<int>& e = s.Exponents;
  e.assign(n, 0);
  double sum = k == 0 && !s.Coefficients.empty() ? s.Coefficients[0] : 0;
  for (std::size_t c = 1; c < s.Coefficients.size(); ++c) {
    NextPolyExponents(e);
    const double coefficient = s.Coefficients[c];
    if (coefficient == 0 || (k > 0 && e[k - 1] == 0)) continue;
    double term = coefficient;
    for (int j = 0; j < n; ++j) {
      const double x = s.Inputs[j].Value;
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
  ++Engine.NonConvergenceCount;
  return false;
}

int SetupPolySources() {
  for (PolySourceRecord& s : Devices.PolySourceList.As<PolySourceRecord>()) {
    s.Exponents.assign(s.Inputs.size(), 0);
    if (s.VoltageOutput())
      if (const int status = ReserveBranchElements(s.BranchRow, s.OutPlus, s.OutMinus)) return status;
    if (const int status = ReserveInputs(s)) return status;
  }
  return 0;
}

int LoadPolySources() {
  for (PolySourceRecord& s : Devices.PolySourceList.As<PolySourceRecord>()) LoadPolySource(s);
  return 0;
}
