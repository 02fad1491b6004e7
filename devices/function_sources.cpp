#include "devices/function_sources.h"

#include <cmath>
#include <complex>
#include <vector>

#include "core/random_numbers.h"
#include "core/status_codes.h"
#include "devices/ac_expressions.h"
#include "devices/ac_stamps.h"
#include "devices/controlled_output_check.h"
#include "engine/matrix_reservation.h"
#include "engine/node_values.h"
#include "engine/nonconvergence.h"
#include "engine/run_errors.h"
#include "expr/expression_circuit.h"
#include "expr/expression_evaluator.h"

namespace {

using Complex = std::complex<double>;

constexpr int kFunctionCheck = 31;

bool IsNodeRow(int row) { return row <= Engine.NodeCount; }

// The elements of a function source's stamp in reservation order, as (row,
// col, value): a voltage output's branch, then the elements of each
// derivative term (its value, on the unknown of its row): in the branch
// equation of a voltage output, else a transconductance from the node to the
// output or, for a branch current, the two output rows. The set-up reserves
// them and the load adds the values.
template <class Element>
void FunctionSourceElements(const FunctionSourceRecord& s, Element&& element) {
  if (s.IsVoltageSource()) BranchElements(s.BranchRow, s.OutputPlus, s.OutputMinus, element);
  for (const FunctionDerivative& term : s.Derivatives) {
    const int row = term.Row;
    const double d = term.Value;
    if (s.IsVoltageSource()) {
      element(s.BranchRow, row, -d);
    } else if (IsNodeRow(row)) {
      TransconductanceElements(row, 0, s.OutputPlus, s.OutputMinus, d, element);
    } else {
      element(s.OutputPlus, row, d);
      element(s.OutputMinus, row, -d);
    }
  }
}

// The run as the evaluator sees it while a source is evaluated: the present
// run, with every random function returning the source's own number of this
// load, and the AC node values of an AC expression read from the present AC
// solution (which the AC derivative below shifts).
class SourceRun : public ExpressionRun {
 public:
  explicit SourceRun(int number) : previous_(CurrentExpressionRun()), number_(number) { SetExpressionRun(this); }
  ~SourceRun() override { SetExpressionRun(&previous_); }
  SourceRun(const SourceRun&) = delete;
  SourceRun& operator=(const SourceRun&) = delete;

  bool AnalysisActive() const override { return previous_.AnalysisActive(); }
  bool RunDataExist() const override { return previous_.RunDataExist(); }
  int AnalysisKind() const override { return previous_.AnalysisKind(); }
  ComplexValue AcNodeValue(int row) const override {
    const std::vector<double>& x = Engine.AcSolution;
    const auto i = 2 * static_cast<std::size_t>(row);
    if (row <= 0 || i + 1 >= x.size()) return {};
    return {x[i], x[i + 1]};
  }
  std::optional<double> FixedRandomValue() const override { return number_; }
  int NoiseSourceCount() const override { return previous_.NoiseSourceCount(); }
  NoiseSourceTerm NoiseSource(int index) const override { return previous_.NoiseSource(index); }
  double NoiseGain() const override { return previous_.NoiseGain(); }
  double InputSourceMagnitude() const override { return previous_.InputSourceMagnitude(); }
  double CurveValue(int curve, int point) const override { return previous_.CurveValue(curve, point); }
  double TimeOrigin() const override { return previous_.TimeOrigin(); }
  double TickLength() const override { return previous_.TickLength(); }
  int ScheduleEvent(long long tick) override { return previous_.ScheduleEvent(tick); }

 private:
  ExpressionRun& previous_;
  double number_;
};

int EvaluateReal(CompiledExpression& expression, double& value) {
  ComplexValue result;
  const int st = EvaluateExpression(expression, &result);
  value = result.re;
  return st;
}

int LoadFunctionSource(FunctionSourceRecord& s) {
  double value = 0;
  int st = 0;
  {
    // One number for the whole value; the derivatives draw their own.
    SourceRun run(RandomNumber());
    st = EvaluateReal(s.ValueExpression, value);
  }
  if (st) return ReportPartValueError(s.Part, st);
  value += s.InputRaise;
  s.Value = value;
  double current = value;
  double predicted = s.LastLinearised;
  const std::vector<double>& x = Engine.Solution;
  const std::vector<double>& previous = Engine.PreviousIterate;
  for (FunctionDerivative& term : s.Derivatives) {
    if (term.HasExpression)
      if (const int st = EvaluateReal(term.Expression, term.Value)) return st;
    const double d = term.Value;
    current -= x[term.Row] * d;
    predicted += (x[term.Row] - previous[term.Row]) * d;
  }
  FunctionSourceElements(s, StampElement);
  if (CheckControlledOutput(s.Kind, predicted, value)) RecordNonConvergence(&s, kFunctionCheck, value);
  s.LastLinearised = value;
  std::vector<double>& rhs = Engine.RightHandSide;
  if (s.IsVoltageSource()) {
    rhs[s.BranchRow] = current;
  } else {
    rhs[s.OutputPlus] -= current;
    rhs[s.OutputMinus] += current;
  }
  if (Devices.FunctionSourceList.PowerRequest) {
    const double j = s.IsVoltageSource() ? Engine.Solution[s.BranchRow] : value;
    s.Power = -j * VoltageAcross(s.OutputPlus, s.OutputMinus);
    Engine.GeneratedPower += s.Power;
  }
  return status::kOk;
}

int StampTermAc(const FunctionSourceRecord& s, int row, double d) {
  if (s.IsVoltageSource()) return StampAcReal(s.BranchRow, row, -d);
  if (IsNodeRow(row)) return StampAcTransconductance(row, 0, s.OutputPlus, s.OutputMinus, d);
  if (const int st = StampAcReal(s.OutputPlus, row, d)) return st;
  return StampAcReal(s.OutputMinus, row, -d);
}

// A term of the AC expression: its complex coefficient takes the real and
// the imaginary stamp of every element, at every frequency alike.
int StampComplexTermAc(const FunctionSourceRecord& s, int row, Complex d) {
  if (s.IsVoltageSource()) return StampAcAdmittance(s.BranchRow, row, -d);
  if (IsNodeRow(row)) return StampAcTransconductance(row, 0, s.OutputPlus, s.OutputMinus, d);
  if (const int st = StampAcAdmittance(s.OutputPlus, row, d)) return st;
  return StampAcAdmittance(s.OutputMinus, row, -d);
}

int EvaluateAc(FunctionSourceRecord& s, Complex& value) {
  SourceRun run(RandomNumber());
  ComplexValue result;
  const int st = EvaluateAtAcFrequency(s.FrequencyExpression, result);
  value = {result.re, result.im};
  return st;
}

// The derivative of the AC expression by the real part of the solution at
// the row, by a forward difference of 1e-6 relative (1e-6 at 0); the constant
// part c loses the term's share.
int FunctionSourceAcDerivative(FunctionSourceRecord& s, int row, Complex f, Complex& d, Complex& c) {
  double& re = Engine.AcSolution[2 * static_cast<std::size_t>(row)];
  const Complex v(re, Engine.AcSolution[2 * static_cast<std::size_t>(row) + 1]);
  double base = re;
  if (base != 0 && std::fabs(base) < 1e-50) base = std::copysign(1e-50, base);
  const double h = base == 0 ? 1e-6 : 1e-6 * base;
  re = base + h;
  Complex shifted;
  const int st = EvaluateAc(s, shifted);
  re = v.real();
  if (st) return st;
  d = (shifted - f) / h;
  c -= v * d;
  return status::kOk;
}

// With an AC expression the source is linearised at the present AC solution:
// f = c + sum of D x V(n), the AC run solving again until it holds.
int LoadAcExpression(FunctionSourceRecord& s) {
  Complex f;
  if (const int st = EvaluateAc(s, f)) return st;
  Complex c = f;
  for (const FunctionDerivative& term : s.Derivatives) {
    Complex d;
    if (const int st = FunctionSourceAcDerivative(s, term.Row, f, d, c)) return st;
    if (const int st = StampComplexTermAc(s, term.Row, d)) return st;
  }
  std::vector<double>& rhs = Engine.RightHandSide;
  const auto at = [](int row) { return 2 * static_cast<std::size_t>(row); };
  if (s.IsVoltageSource()) {
    rhs[at(s.BranchRow)] = c.real();
    rhs[at(s.BranchRow) + 1] = c.imag();
    return status::kOk;
  }
  rhs[at(s.OutputPlus)] -= c.real();
  rhs[at(s.OutputPlus) + 1] -= c.imag();
  rhs[at(s.OutputMinus)] += c.real();
  rhs[at(s.OutputMinus) + 1] += c.imag();
  return status::kOk;
}

// The current of an NFI in the AC solution: its AC expression's value, or
// the sum of its terms; an NFV's is its branch unknown.
int KeepFunctionSourceCurrentsAc() {
  for (FunctionSourceRecord& s : Devices.FunctionSourceList.As<FunctionSourceRecord>()) {
    if (s.IsVoltageSource()) continue;
    Complex current;
    if (!s.FrequencyExpression.IsEmpty()) {
      if (const int st = EvaluateAc(s, current)) return st;
    } else {
      for (const FunctionDerivative& term : s.Derivatives) current += term.Value * AcVoltage(term.Row);
    }
    s.AcCurrent = ToComplexValue(current);
  }
  return status::kOk;
}

}  // namespace

int SetupFunctionSources() {
  ElementReserver reserve;
  for (const FunctionSourceRecord& s : Devices.FunctionSourceList.As<FunctionSourceRecord>())
    FunctionSourceElements(s, reserve);
  return reserve.status;
}

int LoadFunctionSources() {
  for (FunctionSourceRecord& s : Devices.FunctionSourceList.As<FunctionSourceRecord>())
    if (const int st = LoadFunctionSource(s)) return st;
  return status::kOk;
}

int LoadFunctionSourcesAc(int mode) {
  if (mode == kAcCurrents) return KeepFunctionSourceCurrentsAc();
  Engine.AcIterationRequested = 0;
  for (FunctionSourceRecord& s : Devices.FunctionSourceList.As<FunctionSourceRecord>()) {
    if (s.IsVoltageSource())
      if (const int st = StampAcVoltageBranch(s.BranchRow, s.OutputPlus, s.OutputMinus)) return st;
    if (!s.FrequencyExpression.IsEmpty()) {
      Engine.AcIterationRequested = 1;
      if (const int st = LoadAcExpression(s)) return st;
      continue;
    }
    for (const FunctionDerivative& term : s.Derivatives)
      if (const int st = StampTermAc(s, term.Row, term.Value)) return st;
  }
  return status::kOk;
}
