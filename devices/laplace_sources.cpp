/*
 * Loads controlled sources whose gain is a function of frequency, given by an expression or a
 * table. For a transient run the gain is sampled over frequency and inverse transformed into an
 * impulse response, which each time point convolves with the recorded input. The operating point
 * uses the real gain near zero frequency and leaves the dc input and output that the convolution
 * takes as its reference. The AC load stamps the complex gain directly. Responses are built at the
 * first transient load and kept until the buffers are freed.
 */
#include "devices/laplace_sources.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/physical_constants.h"
#include "core/status_codes.h"
#include "devices/ac_stamps.h"
#include "devices/controlled_output_check.h"
#include "devices/four_terminal_terms.h"
#include "devices/fourier_transform.h"
#include "engine/matrix_reservation.h"
#include "engine/node_values.h"
#include "engine/nonconvergence.h"
#include "engine/transient_run.h"
#include "expr/expression_circuit.h"
#include "expr/expression_evaluator.h"
#include "expr/run_variables.h"

namespace {

constexpr int kLaplaceCheck = 28;
constexpr int kLaplaceTableCheck = 30;
// Shifts the frequency samples off exactly zero, where a gain such as 1/S has no finite value.
constexpr double kNearZeroFrequency = 1e-9;
constexpr double kTableZeroFrequency = 1e-20;
// This is ln(10) / 20, so 20 dB becomes e^2.3026 = 10.
constexpr double kDbToNeper = 0.1151292546497023;
constexpr double kExponentLimit = 350;
constexpr int kMaxPhaseTurns = 160;  // the phase shifts of +-360 .. +-57600 degrees

using Complex = std::complex<double>;

// A transient run as the evaluator sees it, so that S carries the damping.
class DampedRun : public ExpressionRun {
 public:
  // Installs itself as the evaluator's run for its lifetime, and the destructor puts the previous
  // one back. Copying is deleted because a copy's destructor would restore a second time.
  DampedRun() : previous_(&CurrentExpressionRun()) { SetExpressionRun(this); }
  ~DampedRun() override { SetExpressionRun(previous_); }
  DampedRun(const DampedRun&) = delete;
  DampedRun& operator=(const DampedRun&) = delete;
  bool AnalysisActive() const override { return true; }
  int AnalysisKind() const override { return 0; }

 private:
  ExpressionRun* previous_;
};

// Whether each family's responses and histories exist for this run.
struct BuiltFlags {
  bool laplace = false;
  bool table = false;
};
// Set only after a whole family has been built, so a failed build is tried again at the next
// transient load.
BuiltFlags built;

int SampleCount() { return TransientRun.FftPointCount; }
double SampleSpacing() { return Engine.FftTimeStep; }
// With 1024 samples 1 ns apart the step is 1 / 1.024 us, about 977 kHz.
double FrequencyStep() { return 1.0 / (SampleCount() * SampleSpacing()); }

double ClampedExp(double x) { return std::exp(std::clamp(x, -kExponentLimit, kExponentLimit)); }

double SourceOutput(const FourTerminalSourceRecord& s) {
  if (s.Type == kVofV || s.Type == kVofI) return VoltageAcross(s.OutputPlus, s.OutputMinus);
  return Engine.Solution[s.BranchRow];
}

// The response h[j] from the gain samples re, im at f_i = 1e-9 + i df
// (i = 0 .. N/2, already times N/2): mirrored, inverse transformed, scaled
// by 2 df and, for a damped gain, by e^(sigma t).
void ImpulseResponseFromGain(std::vector<double>& re, std::vector<double>& im, double sigma,
                             std::vector<double>& response) {
  const int n = SampleCount();
  // A real response needs a spectrum whose upper half is the conjugate mirror of the lower one;
  // the sample at n / 2 is its own mirror and must therefore be real.
  im[n / 2] = 0;
  for (int i = n / 2 + 1; i < n; ++i) {
    re[i] = re[n - i];
    im[i] = -im[n - i];
  }
  FourierTransform(re, im, true);
  response.assign(static_cast<std::size_t>(n) + 2, 0.0);
  const double df = FrequencyStep();
  for (int j = 0; j < n; ++j) {
    // A gain evaluated at sigma + j omega belongs to a response already multiplied by e^(-sigma
    // t); this factor takes the damping out again.
    const double damping = sigma != 0 ? ClampedExp(sigma * j * SampleSpacing()) : 1.0;
    response[j] = 2 * df * damping * re[j];
  }
}

// The responses of one family from its gain at the sample frequencies.
template <class Record, class Gain>
int BuildResponses(const DeviceList& list, double sigma, Gain gain) {
  const int n = SampleCount();
  std::vector<double> re(n), im(n);
  for (Record& s : list.As<Record>()) {
    // The transform overwrites both arrays, so each source starts from cleared ones. Only samples
    // 0 to n / 2 are evaluated, and the mirror supplies the rest.
    std::fill(re.begin(), re.end(), 0.0);
    std::fill(im.begin(), im.end(), 0.0);
    for (int i = 0; i <= n / 2; ++i) {
      Complex h;
      if (const int st = gain(s, kNearZeroFrequency + i * FrequencyStep(), h)) return st;
      re[i] = h.real() * n / 2;
      im[i] = h.imag() * n / 2;
    }
    ImpulseResponseFromGain(re, im, sigma, s.Response);
    s.History.assign(static_cast<std::size_t>(n) + 2, 0.0);
  }
  return status::kOk;
}

// The convolution of the input history with the response at the present
// time, the input sample of this time stored first.
double ConvolvedOutput(FrequencySourceRecord& s, double v) {
  const double spacing = SampleSpacing();
  const double position = Engine.CurrentTime / spacing;
  const double whole = std::floor(position);
  // The time is split into t whole samples and a fraction l. At position 3.7, t = 3, l = 0.7 and k
  // = 4: the input goes to slot 4, and the sum weights h[4 - j] by 0.7 and h[3 - j] by 0.3 for j =
  // 0 to 3.
  const int t = static_cast<int>(whole);
  const double l = position - whole;
  const int k = static_cast<int>(std::floor(position + 0.5));
  const std::vector<double>& h = s.Response;
  std::vector<double>& x = s.History;
  // Stored before the sum, which reads this slot when k equals t. Repeated iterations at one time
  // simply overwrite it.
  x[k] = spacing * v;
  double y = s.DcOutput;
  // Only deviations from the dc input are convolved, so an input that stays at its dc value yields
  // exactly DcOutput. The last term adds the present input for the part of the interval after
  // sample t.
  for (int j = 0; j <= t; ++j) y += (l * h[t + 1 - j] + (1 - l) * h[t - j]) * (x[j] - s.DcInput);
  return y + l * (spacing * v - s.DcInput) * h[0];
}

bool TransientAnalysis() { return Engine.CurrentAnalysisKind == 0; }

// One load of a frequency-domain source; dcGain gives the real gain at
// almost zero frequency.
template <class DcGain>
int LoadFrequencySource(FrequencySourceRecord& s, int checkCode, bool powerRequested, DcGain dcGain) {
  double v = ControlInput(s);
  if (v == 0) v = 1e-9;
  // Outside the operating point the matrix gets only this tiny gain, and the output enters through
  // y, computed from the present input.
  double g = 1e-20;
  double y = 0;
  if (Engine.OperatingPointPass) {
    if (const int st = dcGain(g)) return st;
    // Scaled by the sample spacing like the History entries it is later subtracted from.
    s.DcInput = SampleSpacing() * v;
    s.DcOutput = g * v;
  } else {
    // A run started from initial conditions takes its reference output from the solution at the
    // first time point.
    if (Engine.UseInitialConditions && Engine.CurrentTime == TransientRun.Tmin) s.DcOutput = SourceOutput(s);
    const int t = static_cast<int>(std::floor(Engine.CurrentTime / SampleSpacing()));
    // Past half the sample count, or without a response, y remains 0.
    if (t <= SampleCount() / 2 && TransientAnalysis() && !s.Response.empty()) y = ConvolvedOutput(s, v);
  }
  if (CheckControlledSource(s.Type, s.PreviousOutput, y, v, s.PreviousInput)) RecordNonConvergence(&s, checkCode, y);
  StampOutputTerm(s, y);
  StampControlledSource(SourceNodes(s), g);
  if (powerRequested) AccountSourcePower(s, OutputCurrent(s, s.PreviousOutput));
  return status::kOk;
}

int SetupFamily(const DeviceList& list) {
  for (const FourTerminalSourceRecord& s : list.As<FourTerminalSourceRecord>())
    if (const int st = ReserveControlledSourceElements(SourceNodes(s))) return st;
  return status::kOk;
}

template <class Record, class Gain>
int LoadAcFamily(const DeviceList& list, int mode, Gain gain) {
  for (Record& s : list.As<Record>()) {
    Complex h;
    if (const int st = gain(s, h)) return st;
    const int k = s.BranchRow;
    // This mode reads the solved system to record the branch current, and stamps nothing.
    if (mode == kAcCurrents) {
      s.AcCurrent = ToComplexValue(AcControlledCurrent(s.Type, k, s.InputPlus, s.InputMinus, h));
      continue;
    }
    if (const int st = StampAcControlledSource(1, 1, s.Type, k, k + 1, s.InputPlus, s.InputMinus, s.OutputPlus,
                                               s.OutputMinus, h))
      return st;
  }
  return status::kOk;
}

double PhaseShiftedTowards(double a, double b) {
  if (std::fabs(b - a) <= 180) return b;
  // Removes whole turns so that interpolation takes the short way round: from 170 to -170 the
  // difference is -340, one turn is removed, and the result is 190.
  const double turns = std::clamp(std::round((b - a) / 360), -double{kMaxPhaseTurns}, double{kMaxPhaseTurns});
  return b - 360 * turns;
}

}  // namespace

int LaplaceGain(LaplaceSourceRecord& s, double frequency, double sigma, std::complex<double>& gain) {
  const double savedFrequency = gRunVariables.frequency;
  const double savedDamping = gRunVariables.laplaceDamping;
  // The evaluator reads frequency and damping from these shared variables. They are put back
  // before the status is returned, so a failed evaluation leaves them unchanged too.
  gRunVariables.frequency = frequency;
  gRunVariables.laplaceDamping = sigma;
  ComplexValue value;
  int st = 0;
  {
    DampedRun run;
    st = EvaluateExpression(s.Gain, &value);
  }
  gRunVariables.frequency = savedFrequency;
  gRunVariables.laplaceDamping = savedDamping;
  gain = {value.re, value.im};
  return st;
}

int LaplaceTableRow(const LaplaceTableRecord& s, double f) {
  // Between the given rows: the sentinels repeat the end rows, and a segment
  // ending on one could not extrapolate the end segment.
  const int last = static_cast<int>(s.Rows.size()) - 2;
  // j is the upper row of the segment. With five rows, 1 to 3 are given and j is 2 or 3, so
  // frequencies outside extrapolate the nearest given segment. With one given row j is 1, and the
  // repeated row makes the gain constant.
  int j = std::min(2, last);
  while (f > s.Rows[j][0] && j < last) ++j;
  return j;
}

double InterpolateLaplaceTable(const LaplaceTableRecord& s, int j, int column, double f) {
  const double a = s.Rows[j - 1][column];
  double b = s.Rows[j][column];
  if (column == 2 && s.PhaseFormat == kPhaseDegrees) b = PhaseShiftedTowards(a, b);
  const double f0 = std::max(s.Rows[j - 1][0], kTableZeroFrequency);
  const double f1 = std::max(s.Rows[j][0], kTableZeroFrequency);
  // The floors keep the logarithm defined at 0 Hz and the division finite when two rows share a
  // frequency.
  const double d = std::max(std::log10(f1 / f0), 1e-20);
  // Linear in log frequency: 0 dB at 10 Hz and -40 dB at 1 kHz give d = 2 and, at 100 Hz, -40 + 20
  // = -20 dB.
  return b + (b - a) / d * (std::log10(std::max(f, kTableZeroFrequency)) - std::log10(f1));
}

std::complex<double> LaplaceTableValue(const LaplaceTableRecord& s, int j, double f) {
  double m = InterpolateLaplaceTable(s, j, 1, f);
  const double p = InterpolateLaplaceTable(s, j, 2, f);
  if (s.MagnitudeFormat == kRealImaginary) return {m, p};
  // The conversion follows the interpolation, so a dB table is interpolated in dB.
  if (s.MagnitudeFormat == kMagnitudeDb) m = ClampedExp(kDbToNeper * m);
  const double phase = s.PhaseFormat == kPhaseDegrees ? p * kRadiansPerDegree : p;
  return std::polar(m, phase);
}

int SetupLaplaceSources() { return SetupFamily(Devices.LaplaceSourceList); }
int SetupLaplaceTableSources() { return SetupFamily(Devices.LaplaceTableList); }

int ComputeLaplaceImpulseResponses() {
  // Damps the response by e^-6.5, about 0.0015, at Tmax, which reduces what wraps around from the
  // periodic transform. Tmax must be set beforehand.
  const double sigma = 6.5 / TransientRun.Tmax;
  return BuildResponses<LaplaceSourceRecord>(Devices.LaplaceSourceList, sigma,
                                             [sigma](LaplaceSourceRecord& s, double f, Complex& h) {
                                               return LaplaceGain(s, f, sigma, h);
                                             });
}

int ComputeLaplaceTableImpulseResponses() {
  // The table gives the gain at real frequencies only, so no damping can be applied and sigma is
  // 0.
  return BuildResponses<LaplaceTableRecord>(Devices.LaplaceTableList, 0,
                                            [](LaplaceTableRecord& s, double f, Complex& h) {
                                              h = LaplaceTableValue(s, LaplaceTableRow(s, f), f);
                                              return 0;
                                            });
}

void FreeFrequencySourceBuffers() {
  for (const DeviceList* list : {&Devices.LaplaceSourceList, &Devices.LaplaceTableList})
    for (FrequencySourceRecord& s : list->As<FrequencySourceRecord>()) {
      // Swapping with an empty vector releases the memory, which clear() would not promise. The
      // flags are reset below so that the next transient load builds the responses again.
      std::vector<double>().swap(s.Response);
      std::vector<double>().swap(s.History);
    }
  built = {};
}

void ResetFrequencySourceHistories(int keep) {
  if (keep) return;
  // Clears the dc reference that the convolution subtracts and adds; Response and History are left
  // as they are.
  for (const DeviceList* list : {&Devices.LaplaceSourceList, &Devices.LaplaceTableList})
    for (FrequencySourceRecord& s : list->As<FrequencySourceRecord>()) s.DcInput = s.DcOutput = 0;
}

int LoadLaplaceSources() {
  if (TransientAnalysis() && !built.laplace) {
    if (const int st = ComputeLaplaceImpulseResponses()) return st;
    built.laplace = true;
  }
  const bool power = Devices.LaplaceSourceList.PowerRequest != 0;
  for (LaplaceSourceRecord& s : Devices.LaplaceSourceList.As<LaplaceSourceRecord>()) {
    const auto dcGain = [&s](double& g) {
      Complex h;
      // The dc gain is undamped, unlike the samples behind the impulse response, and only its real
      // part is used.
      const int st = LaplaceGain(s, kNearZeroFrequency, 0, h);
      g = h.real();
      return st;
    };
    if (const int st = LoadFrequencySource(s, kLaplaceCheck, power, dcGain)) return st;
  }
  return status::kOk;
}

int LoadLaplaceTableSources() {
  if (TransientAnalysis() && !built.table) {
    if (const int st = ComputeLaplaceTableImpulseResponses()) return st;
    built.table = true;
  }
  const bool power = Devices.LaplaceTableList.PowerRequest != 0;
  for (LaplaceTableRecord& s : Devices.LaplaceTableList.As<LaplaceTableRecord>()) {
    const auto dcGain = [&s](double& g) {
      g = LaplaceTableValue(s, LaplaceTableRow(s, kTableZeroFrequency), kTableZeroFrequency).real();
      return 0;
    };
    if (const int st = LoadFrequencySource(s, kLaplaceTableCheck, power, dcGain)) return st;
  }
  return status::kOk;
}

// The frequency of the AC load in hertz: that of AcOmega, which the AC run
// keeps for every load, the reserving one included.
double AcLoadFrequency() { return Engine.AcOmega / (2 * std::numbers::pi); }

int LoadLaplaceSourcesAc(int mode) {
  return LoadAcFamily<LaplaceSourceRecord>(Devices.LaplaceSourceList, mode, [](LaplaceSourceRecord& s, Complex& h) {
    // Damping is 0 here, because the AC gain is wanted on the imaginary axis itself.
    return LaplaceGain(s, AcLoadFrequency(), 0, h);
  });
}

int LoadLaplaceTablesAc(int mode) {
  return LoadAcFamily<LaplaceTableRecord>(Devices.LaplaceTableList, mode, [](LaplaceTableRecord& s, Complex& h) {
    const double f = AcLoadFrequency();
    h = LaplaceTableValue(s, LaplaceTableRow(s, f), f);
    return 0;
  });
}
