/*
 * Solves lossy lines by giving each one two branch currents as unknowns and expressing what the
 * line remembers as Input1 and Input2 on the right-hand side. PrepareLtraModels groups the lines
 * by their model values, ComputeLtraModelValues derives the constants, and SetupLtras and
 * LoadLtras then walk the same element lists. AcceptLtraStep appends each accepted solution to the
 * port histories, from which the first iteration of the next point forms the inputs by convolution
 * and delay. The models and timePoints are shared by all functions here, and each port history is
 * indexed in step with timePoints.
 */
#include "devices/lossy_lines.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <complex>
#include <numbers>
#include <tuple>

#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "devices/ac_stamps.h"
#include "devices/ltra_coefficients.h"
#include "engine/breakpoints.h"
#include "engine/matrix_reservation.h"
#include "engine/node_values.h"
#include "circuit/model_type.h"
#include "engine/simulator_options.h"

namespace {

constexpr int kUnsupported = 14181;
constexpr int kNoDelayedPoint = 14182;
constexpr int kLengthMissing = 14183;
constexpr int kTooFewValues = 14185;
constexpr double kExponentLimit = 350;

// The clamp keeps the result finite and above zero for large arguments of either sign.
double ClampedExp(double x) { return std::exp(std::clamp(x, -kExponentLimit, kExponentLimit)); }

// A lossy model with its derived values and the coefficients of the present
// time point, shared by its lines.
struct LtraModel {
  // The address of the value table is the model's identity: lines with the same pointer share one
  // entry.
  double* values = nullptr;
  std::vector<LossyLineRecord*> lines;
  int kind = 0;
  double r = 0, l = 0, g = 0, c = 0, len = 0;
  double delay = 0, z0 = 0, y0 = 0, alpha = 0, beta = 0, attenuation = 0;
  // The integrals of the three responses over all time. They weight the initial port values, which
  // the convolutions leave out.
  double intH1 = 0, intH2 = 0, intH3 = 0;
  double rcA = 0, rcB = 0;  // C/R and R C LEN^2
  double rgCosh = 0, rgSeries = 0, rgShunt = 0;
  double maxSafeStep = 0;
  LtraCoefficients coefficients;
  int twin = -1;  // an earlier model whose coefficient lists are this one's, or -1
  // The highest history index of the far-port convolutions in an RLC line.
  int auxiliary = 0;
  int delayedIndex = 0;  // J
  // Selects the weights Delayed uses: qw over the points J-1 to J+1, or lw over J and J+1.
  bool quadratic = false;
  double qw[3] = {}, lw[2] = {};
};

// Twins refer to other entries by index and the load depends on their order, so the entries must
// not be moved once FindTwins has run.
std::vector<LtraModel> models;
std::vector<double> timePoints;  // accepted times; the newest at TimeIndex

// Gives -1 while no point has been accepted.
int TimeIndex() { return static_cast<int>(timePoints.size()) - 1; }

// The coefficient lists depend on the kind and on these values alone.
bool SameCoefficients(const LtraModel& a, const LtraModel& b) {
  // The comparison is exact. RG and LC models never match, as they use no coefficient lists.
  if (a.kind != b.kind) return false;
  if (a.kind == kLtraRlc) return a.delay == b.delay && a.alpha == b.alpha && a.beta == b.beta;
  return a.kind == kLtraRc && a.rcA == b.rcA && a.rcB == b.rcB;
}

// Lines of equal values share one computation of the lists at each point:
// every model of the same lists as an earlier one reads that one's.
void FindTwins() {
  for (std::size_t i = 0; i < models.size(); ++i) {
    models[i].twin = -1;
    // Only an earlier model that is no twin itself qualifies. One step therefore always reaches
    // the real lists, and LoadLtras, which goes through the models in order, has made them by the
    // time a twin reads them.
    for (std::size_t j = 0; j < i && models[i].twin < 0; ++j)
      if (models[j].twin < 0 && SameCoefficients(models[i], models[j])) models[i].twin = static_cast<int>(j);
  }
}

const LtraCoefficients& CoefficientsOf(const LtraModel& m) {
  return m.twin < 0 ? m.coefficients : models[static_cast<std::size_t>(m.twin)].coefficients;
}

// A value not given becomes 0, which Classify takes as absent.
double Given(double v) { return v == NotGivenValue ? 0.0 : v; }

const LtraModel* ModelOf(const LossyLineRecord& line) {
  for (const LtraModel& m : models)
    if (m.values == line.ModelValues) return &m;
  return nullptr;
}

// The two branch currents of a line occupy consecutive rows, port 1's first.
int B1(const LossyLineRecord& x) { return x.BranchRow; }
int B2(const LossyLineRecord& x) { return x.BranchRow + 1; }
int P1(const LossyLineRecord& x) { return x.Pins[0]; }
int N1(const LossyLineRecord& x) { return x.Pins[1]; }
int P2(const LossyLineRecord& x) { return x.Pins[2]; }
int N2(const LossyLineRecord& x) { return x.Pins[3]; }

// A range test, which relies on the kinds being numbered between kLtraRlc and kLtraLc.
bool KnownKind(int kind) { return kind >= kLtraRlc && kind <= kLtraLc; }

// The kind follows from which values are nonzero: L and C give LC, R with both gives RLC, R and C
// give RC, R and G give RG. R with L alone, or G with L or C, is unsupported.
int Classify(LtraModel& m) {
  const bool r = m.r != 0, l = m.l != 0, g = m.g != 0, c = m.c != 0;
  if (!r && !g && l && c) {
    m.kind = kLtraLc;
  } else if (r && !g) {
    if (l && c) m.kind = kLtraRlc;
    else if (c && !l) m.kind = kLtraRc;
    else if (l && !c) return kUnsupported;
  } else if (g) {
    if (!l && !c) m.kind = kLtraRg;
    else return kUnsupported;
  }
  // The flags add up as 0 or 1. This catches a lone value, including G by itself, which was given
  // the RG kind above, so a successful return always leaves a kind set.
  if (r + l + g + c < 2) return kTooFewValues;
  return status::kOk;
}

void RgTerms(LtraModel& m, bool withShunt) {
  // The caps keep both exponentials finite on very long lines. With R = 4, G = 1 and LEN = 1, x is
  // 2, rgCosh is cosh 2 = 3.76 and rgSeries is 2 sinh 2 = 7.25.
  const double x = std::min(m.len * std::sqrt(m.r * m.g), 700.0);
  const double ep = std::min(std::exp(x), 1e31);
  const double em = std::min(std::exp(-x), 1e31);
  m.rgCosh = (em + ep) / 2;
  // For a vanishing G the quotient R / G would blow up, so the limit of the expression, the plain
  // series resistance R LEN, is used.
  m.rgSeries = m.g > 1e-10 ? std::sqrt(m.r / m.g) * (ep - em) / 2 : m.r * m.len;
  // Derive does not ask for the shunt term; LoadLtras fills it on a DC load and other passes use
  // the value left in the model.
  if (withShunt) m.rgShunt = m.r > 1e-10 ? std::sqrt(m.g / m.r) * (ep - em) / 2 : m.g * m.len;
}

void SafeStep(LtraModel& m) {
  const auto h2 = [&m](double x) { return RlcH2Response(x, m.delay, m.alpha, m.beta); };
  // Looks for the longest stretch after the delay over which the h2 response is still straight
  // within the tolerances. Each round halves the stretch: with a delay of 1 it is 9, then 4.5,
  // then 2.25. The loop gives up halving after 51 rounds.
  double big = 10 * m.delay;
  double mid = (m.delay + big) / 2;
  const double small = h2(m.delay);
  for (int i = 0; i < 51; ++i) {
    if (StraightLineCheck(big, h2(big), mid, h2(mid), m.delay, small, Options.RELTOL, Options.ABSTOL)) break;
    big = mid;
    mid = (mid + m.delay) / 2;
  }
  m.maxSafeStep = big - m.delay;
}

int Derive(LtraModel& m) {
  switch (m.kind) {
    case kLtraRlc:
      // With L = 250 nH and C = 100 pF per unit length, z0 is 50 ohms and the delay is 5 ns per
      // unit, so a LEN of 2 gives 10 ns.
      m.z0 = std::sqrt(m.l / m.c);
      m.y0 = 1 / m.z0;
      m.delay = std::sqrt(m.l * m.c) * m.len;
      m.alpha = m.beta = m.r / (2 * m.l);
      m.attenuation = ClampedExp(-m.alpha * m.delay);
      if (m.alpha > 0) {
        m.intH1 = -1;
        m.intH2 = 1 - m.attenuation;
        m.intH3 = -m.attenuation;
      }
      SafeStep(m);
      return status::kOk;
    case kLtraRc:
      // The attenuation stays 0 for this kind, and AcceptLtraStep therefore posts no breakpoints
      // for its lines.
      m.intH1 = 0;
      m.intH2 = 1;
      m.intH3 = 0;
      m.rcA = m.c / m.r;
      m.rcB = m.r * m.c * m.len * m.len;
      m.delay = m.values[tline_model::kTd];
      return status::kOk;
    case kLtraRg:
      RgTerms(m, false);
      m.delay = m.values[tline_model::kTd];
      return status::kOk;
    case kLtraLc:
      m.attenuation = 1;
      m.z0 = std::sqrt(m.l / m.c);
      m.y0 = 1 / m.z0;
      m.delay = std::sqrt(m.l * m.c) * m.len;
      return status::kOk;
    default: return kUnsupported;
  }
}

// An RG line stores no energy and has the same resistive equations in every pass, so it never uses
// the histories.
bool OperatingPointForm(const LtraModel& m) { return Engine.LoadMode == LoadDc || m.kind == kLtraRg; }

struct Element {
  int row, col;
};

// A line's elements or their values: at most 16, kept without allocation
// (the load runs at every iteration).
template <class T>
struct ShortList {
  // The RC form fills all 16 places and the RLC form reaches 14 after Append. A longer form needs
  // a larger array.
  T items[16] = {};
  int count = 0;
  ShortList(std::initializer_list<T> list) {
    for (const T& item : list) items[count++] = item;
  }
  void Append(const ShortList& more) {
    for (int i = 0; i < more.count; ++i) items[count++] = more.items[i];
  }
};
using ElementList = ShortList<Element>;
using StampList = ShortList<double>;

// The elements of a line in the form the present pass uses, in stamping order.
ElementList ElementsOf(const LtraModel& m, const LossyLineRecord& x) {
  const int b1 = B1(x), b2 = B2(x), p1 = P1(x), n1 = N1(x), p2 = P2(x), n2 = N2(x);
  // The order of each list here must match the values in StampsOf position by position; the load
  // pairs them by index alone.
  if (m.kind == kLtraRg)
    return {{b1, p1}, {b1, n1}, {b1, p2}, {b1, n2}, {b1, b2}, {b2, b2}, {b2, p2},
            {b2, n2}, {b2, b1}, {p1, b1}, {n1, b1}, {p2, b2}, {n2, b2}};
  if (OperatingPointForm(m))
    return {{p1, b1}, {n1, b1}, {p2, b2}, {n2, b2}, {b1, b1}, {b1, b2}, {b2, p1}, {b2, p2}, {b2, b1}};
  const ElementList lc = {{b1, p1}, {b1, n1}, {b1, b1}, {p1, b1}, {n1, b1},
                          {b2, p2}, {b2, n2}, {b2, b2}, {p2, b2}, {n2, b2}};
  if (m.kind == kLtraLc) return lc;
  if (m.kind == kLtraRlc) {
    // These four positions occur again in the LC list, so that the port admittance becomes the sum
    // y0 (1 + first1); with y0 = 0.02 and first1 = 0.1 that is 0.022.
    ElementList rlc = {{b1, p1}, {b1, n1}, {b2, p2}, {b2, n2}};
    rlc.Append(lc);
    return rlc;
  }
  return {{b1, b1}, {p1, b1}, {n1, b1}, {b2, b2}, {p2, b2}, {n2, b2}, {b1, p1}, {b1, n1},
          {b2, p2}, {b2, n2}, {b1, b2}, {b2, b1}, {b1, p2}, {b1, n2}, {b2, p1}, {b2, n1}};
}

// The values of the line's stamps, in the order of ElementsOf.
StampList StampsOf(const LtraModel& m, bool structurePass) {
  if (m.kind == kLtraRg) {
    const double k = 1 + Options.GMIN;
    // Row b1 reads V1 - cosh V2 + series I2 = 0 and row b2 reads I1 + cosh I2 - shunt V2 = 0, with
    // V1 and V2 the port voltages.
    return {1, -1, -m.rgCosh, m.rgCosh, k * m.rgSeries, m.rgCosh, -k * m.rgShunt, k * m.rgShunt, 1, 1, -1, 1, -1};
  }
  // Row b1 states I1 + I2 = 0 and row b2 states V(p1) - V(p2) - R LEN I1 = 0. The structure pass
  // puts 0.001 in the last place, which would be zero for an LC line.
  if (OperatingPointForm(m)) return {1, -1, 1, -1, 1, 1, 1, -1, structurePass ? 0.001 : -m.r * m.len};
  const double y = m.y0;
  // Row b1 reads y0 V1 - I1 = Input1 and row b2 the same for port 2. The ports meet only through
  // the inputs, because nothing crosses the line within one delay.
  const StampList lc = {y, -y, -1, 1, -1, y, -y, -1, 1, -1};
  if (m.kind == kLtraLc) return lc;
  const LtraCoefficients& c = CoefficientsOf(m);
  if (m.kind == kLtraRlc) {
    StampList rlc = {y * c.first1, -y * c.first1, y * c.first1, -y * c.first1};
    rlc.Append(lc);
    return rlc;
  }
  const double c1 = c.first1, c2 = c.first2, c3 = c.first3;
  // An RC line has no pure delay, so the far port's present current and voltage enter each row at
  // once, weighted by first2 and first3.
  return {-1, 1, -1, -1, 1, -1, c1, -c1, c1, -c1, -c2, -c2, -c3, c3, -c3, c3};
}

// The delayed value of a history by the weights of the present point.
double Delayed(const LtraModel& m, const std::vector<double>& x) {
  // PrepareTimePoint must have set the index and weights for this time point; it keeps J+1 within
  // the accepted points.
  const int j = m.delayedIndex;
  if (m.quadratic) return m.qw[0] * x[j - 1] + m.qw[1] * x[j] + m.qw[2] * x[j + 1];
  return m.lw[0] * x[j] + m.lw[1] * x[j + 1];
}

// One convolution of a coefficient list with a port history less its
// initial value.
struct ConvolutionTerm {
  const std::vector<double>* h;
  const std::vector<double>* x;
  double x0;
};

// N convolutions over the indices from down to 1, in one pass: each sum is
// added up in the same order as alone, and their chains of additions overlap.
template <std::size_t N>
std::array<double, N> Convolutions(const std::array<ConvolutionTerm, N>& terms, int from) {
  std::array<double, N> sum{};
  // Index 0 is left out, and a start below 1 gives zero sums. A history that never leaves its
  // initial value adds nothing here; its effect comes from the intH terms.
  for (int j = from; j >= 1; --j) {
    const auto i = static_cast<std::size_t>(j);
    for (std::size_t n = 0; n < N; ++n) {
      const double h = (*terms[n].h)[i];
      if (h != 0) sum[n] += h * ((*terms[n].x)[i] - terms[n].x0);
    }
  }
  return sum;
}

void RlcInputs(const LtraModel& m, LossyLineRecord& x, double t) {
  const LtraCoefficients& c = CoefficientsOf(m);
  const int k = TimeIndex();
  const double y = m.y0;
  const auto own = Convolutions<2>({{{&c.h1, &x.U1, x.U1Initial}, {&c.h1, &x.U2, x.U2Initial}}}, k);
  // The matrix holds first1 times the whole present voltage, while the convolution wants only its
  // change from the initial value. The last term takes the difference out.
  x.Input1 = -y * (own[0] + x.U1Initial * m.intH1 - x.U1Initial * c.first1);
  x.Input2 = -y * (own[1] + x.U2Initial * m.intH1 - x.U2Initial * c.first1);
  // Until one delay has passed nothing from the far port has arrived, and only its initial values,
  // added at the end, have an effect.
  const bool past = t > m.delay;
  if (past) {
    const auto other = Convolutions<4>({{{&c.h2, &x.I2, x.I2Initial},
                                         {&c.h3, &x.U2, x.U2Initial},
                                         {&c.h2, &x.I1, x.I1Initial},
                                         {&c.h3, &x.U1, x.U1Initial}}},
                                       m.auxiliary);
    x.Input1 += other[0] + c.first2 * (Delayed(m, x.I2) - x.I2Initial) +
                y * (other[1] + c.first3 * (Delayed(m, x.U2) - x.U2Initial));
    x.Input2 += other[2] + c.first2 * (Delayed(m, x.I1) - x.I1Initial) +
                y * (other[3] + c.first3 * (Delayed(m, x.U1) - x.U1Initial));
  }
  x.Input1 += x.I2Initial * m.intH2 + y * x.U2Initial * m.intH3;
  x.Input2 += x.I1Initial * m.intH2 + y * x.U1Initial * m.intH3;
}

void DelayTerms(const LtraModel& m, LossyLineRecord& x, double t) {
  // Before one delay has passed the initial values stand in for the delayed ones. With an
  // attenuation of 0.5, y0 = 0.02, u2 = 2 V and i2 = 10 mA, Input1 grows by 0.5 (0.04 + 0.01) =
  // 0.025.
  const bool past = t > m.delay;
  const double u2 = past ? Delayed(m, x.U2) : x.U2Initial;
  const double i2 = past ? Delayed(m, x.I2) : x.I2Initial;
  const double u1 = past ? Delayed(m, x.U1) : x.U1Initial;
  const double i1 = past ? Delayed(m, x.I1) : x.I1Initial;
  x.Input1 += m.attenuation * (m.y0 * u2 + i2);
  x.Input2 += m.attenuation * (m.y0 * u1 + i1);
}

void RcInputs(const LtraModel& m, LossyLineRecord& x) {
  const LtraCoefficients& c = CoefficientsOf(m);
  const int k = TimeIndex();
  // Port 1's three convolutions, then port 2's.
  const auto sums = Convolutions<6>({{{&c.h1, &x.U1, x.U1Initial},
                                      {&c.h2, &x.I2, x.I2Initial},
                                      {&c.h3, &x.U2, x.U2Initial},
                                      {&c.h1, &x.U2, x.U2Initial},
                                      {&c.h2, &x.I1, x.I1Initial},
                                      {&c.h3, &x.U1, x.U1Initial}}},
                                    k);
  // Adds the initial value's share over all time and removes the part that the matrix already
  // counts through the first coefficient.
  const auto part = [](double sum, double first, double integral, double v0) {
    return sum + v0 * integral - v0 * first;
  };
  x.Input1 = -part(sums[0], c.first1, m.intH1, x.U1Initial) + part(sums[1], c.first2, m.intH2, x.I2Initial) +
             part(sums[2], c.first3, m.intH3, x.U2Initial);
  x.Input2 = -part(sums[3], c.first1, m.intH1, x.U2Initial) + part(sums[4], c.first2, m.intH2, x.I1Initial) +
             part(sums[5], c.first3, m.intH3, x.U1Initial);
}

// The model's own coefficient lists at time t.
int MakeCoefficients(LtraModel& m, double t, int k) {
  // The lists only grow, so indices up to k, which the convolutions read, are always present. LC
  // and RG lines leave them at zero.
  for (std::vector<double>* list : {&m.coefficients.h1, &m.coefficients.h2, &m.coefficients.h3})
    if (static_cast<int>(list->size()) < k + 2) list->resize(static_cast<std::size_t>(k) + 2, 0.0);
  if (m.kind == kLtraRlc)
    if (const int st = RlcCoefficients(m.coefficients, m.delay, m.alpha, m.beta, t, timePoints, k, m.auxiliary))
      return st;
  if (m.kind == kLtraRc)
    if (const int st = RcCoefficients(m.coefficients, m.rcA, m.rcB, t, timePoints, k)) return st;
  return status::kOk;
}

// The first iteration of a transient time point: coefficients, the delayed
// point and its weights.
int PrepareTimePoint(LtraModel& m) {
  const double t = Engine.CurrentTime;
  const int k = TimeIndex();
  // A twin reads the lists of the earlier model, but its convolutions take the limit from its own
  // field, so that is copied.
  if (m.twin >= 0) m.auxiliary = models[static_cast<std::size_t>(m.twin)].auxiliary;  // its lists are made
  else if (const int st = MakeCoefficients(m, t, k)) return st;
  if ((m.kind == kLtraRlc || m.kind == kLtraLc) && t > m.delay) {
    // Finds the last accepted point before t - delay. Starting at k - 1 leaves J+1 an accepted
    // point too. With points at 0, 4, 8 and 12, a delay of 10 and t = 15, the target is 5 and J is
    // 1.
    int j = k - 1;
    while (j >= 0 && !(timePoints[j] < t - m.delay)) --j;
    if (j < 0) return kNoDelayedPoint;
    m.delayedIndex = j;
    // At J = 0 no point lies before it, so the first two points are interpolated linearly.
    m.quadratic = j >= 1;
    if (m.quadratic) QuadraticInterpolationWeights(t - m.delay, timePoints[j - 1], timePoints[j], timePoints[j + 1], m.qw);
    else LinearInterpolationWeights(t - m.delay, timePoints[0], timePoints[1], m.lw);
  }
  return status::kOk;
}

// The inputs depend on accepted points alone, so they are formed once and reused by the later
// iterations of the same time point.
bool FirstIterationOfPoint() { return Engine.InitState == InitTransient || Engine.InitState == InitPredict; }

void StoreInitialValues(LossyLineRecord& x) {
  // With user-supplied initial conditions the values already in the record are kept.
  if (Engine.InitState != InitTransient || Engine.UseInitialConditions) return;
  x.U1Initial = VoltageAcross(P1(x), N1(x));
  x.U2Initial = VoltageAcross(P2(x), N2(x));
  x.I1Initial = Engine.Solution[B1(x)];
  x.I2Initial = Engine.Solution[B2(x)];
}

void StoreHistoryPoint(LossyLineRecord& x, int k) {
  for (std::vector<double>* h : {&x.U1, &x.U2, &x.I1, &x.I2})
    if (static_cast<int>(h->size()) <= k) h->resize(static_cast<std::size_t>(k) + 1, 0.0);
  // The index must equal that of the matching entry in timePoints, which AcceptLtraStep appends
  // first.
  x.U1[k] = VoltageAcross(P1(x), N1(x));
  x.U2[k] = VoltageAcross(P2(x), N2(x));
  x.I1[k] = Engine.Solution[B1(x)];
  x.I2[k] = Engine.Solution[B2(x)];
}

// The three newest points of every port history lie on a straight line
// (within the run's RELTOL and ABSTOL).
bool PortHistoriesStraight(const LossyLineRecord& x, int k) {
  const std::vector<double>& t = timePoints;
  for (const std::vector<double>* h : {&x.U1, &x.U2, &x.I1, &x.I2}) {
    const std::vector<double>& v = *h;
    // Reads the points k - 2 to k, so the caller must make sure that k is at least 2.
    if (!StraightLineCheck(t[k - 2], v[k - 2], t[k - 1], v[k - 1], t[k], v[k], Options.RELTOL, Options.ABSTOL))
      return false;
  }
  return true;
}

// Compaction: the newest point takes the place of the one before it in the
// time points and in every history, so straight waveforms keep two points.
void DropMiddlePoint(int k) {
  // Every line must have stored point k beforehand, since timePoints is common to all of them.
  // Straight points at 0, 1 and 2 become 0 and 2, and the newest index falls by one.
  const auto drop = [k](std::vector<double>& v) {
    v[static_cast<std::size_t>(k) - 1] = v[static_cast<std::size_t>(k)];
    v.resize(static_cast<std::size_t>(k));
  };
  drop(timePoints);
  for (LtraModel& m : models)
    for (LossyLineRecord* x : m.lines)
      for (std::vector<double>* h : {&x->U1, &x->U2, &x->I1, &x->I2}) drop(*h);
}

bool PortBends(const LtraModel& m, const std::vector<double>& u, const std::vector<double>& i, int k) {
  double q[3];
  // The attenuated wave at the three newest points, the newest first; w and z are the slopes of
  // the last two steps.
  for (int n = 0; n < 3; ++n) q[n] = m.attenuation * (m.z0 * i[k - n] + u[k - n]);
  const std::vector<double>& t = timePoints;
  const double w = (q[0] - q[1]) / (t[k] - t[k - 1]);
  const double z = (q[1] - q[2]) / (t[k - 1] - t[k - 2]);
  const double spread = std::max({q[0], q[1], q[2]}) - std::min({q[0], q[1], q[2]});
  // The slope test can hold only where the wave turns back: slopes of 5 and -3 differ by 8, at
  // least 1 + 5, while 0 and 5 differ by only 5. The spread test keeps out ripples near the
  // tolerances.
  return std::fabs(w - z) >= 1 + std::max(std::fabs(w), std::fabs(z)) &&
         spread >= 50 * std::fabs(Options.ABSTOL + Options.RELTOL * (q[0] + q[1] + q[2]) / 3);
}

// The second divided difference of three (time, value) points.
double Divided(double t1, double x1, double t2, double x2, double t3, double x3) {
  // Zero for points on a straight line, and 1 for (0, 0), (1, 1), (2, 4). The three times must
  // differ.
  return ((x3 - x2) / (t3 - t2) - (x2 - x1) / (t2 - t1)) / (t3 - t1);
}

double TruncationError(const LtraModel& m, const LossyLineRecord& x, double t) {
  const int k = TimeIndex();
  // The divided differences need two accepted points besides the present solution.
  if (k < 1) return 0;
  const std::vector<double>& tp = timePoints;
  const double h = t - tp[k];
  const auto now = [&](const std::vector<double>& v, double present) {
    return Divided(tp[k - 1], v[k - 1], tp[k], v[k], t, present);
  };
  const double u1 = VoltageAcross(P1(x), N1(x));
  const double u2 = VoltageAcross(P2(x), N2(x));
  if (m.kind == kLtraRc) {
    const double f = RcErfcTerm(h, m.rcB);
    const double e = h * f / 2 - LineIntegral1(0, h, 0, f, 0, h);
    return std::fabs(e * now(x.U1, u1)) + std::fabs(e * now(x.U2, u2));
  }
  if (m.kind != kLtraRlc) return m.kind == kLtraLc || m.kind == kLtraRg ? 0 : 1;
  const double f = RlcI0I1Term(h, m.beta);
  // Half the area h f less the first-moment integral weights the curvature of a port's own voltage
  // over the present step.
  const double e1 = h * f / 2 - LineIntegral1(0, h, 0, f, 0, h);
  // Within the first delay no far-port convolution takes part, so only the ports' own voltages
  // contribute.
  if (t <= m.delay) return m.y0 * std::fabs(e1 * now(x.U1, u1)) + m.y0 * std::fabs(e1 * now(x.U2, u2));
  const int n = RlcAuxiliaryIndex(m.delay, t, tp, k);
  // The third point of the stored pair must be an accepted one.
  if (n < 1 || n + 1 > k) return 14184;
  const auto h2 = [&m](double v) { return RlcH2Response(v, m.delay, m.alpha, m.beta); };
  const auto w3 = [&m](double v) { return RlcI0Term(v, m.delay, m.beta); };
  // The lag runs from lo to hi and is cut off below at the delay. With tp[k] = 12, tp[n] = 4, t =
  // 15 and a delay of 10, lo is 10, hi is 11 and s is 1.
  const double lo = std::max(tp[k] - tp[n], m.delay), hi = t - tp[n], s = t - m.delay - tp[n];
  const double e2 = s * LineIntegral2(lo, hi, lo, h2(lo), h2(hi), lo, hi) / 2 -
                    LineIntegral3(lo, hi, lo, lo, h2(lo), h2(hi), lo, hi);
  const double e3 = s * LineIntegral1(lo, hi, w3(lo), w3(hi), lo, hi) / 2 -
                    LineIntegral2(lo, hi, lo, w3(lo), w3(hi), lo, hi);
  const auto stored = [&](const std::vector<double>& v) {
    return Divided(tp[n - 1], v[n - 1], tp[n], v[n], tp[n + 1], v[n + 1]);
  };
  // Port 1's error: its own voltage, then the far port's stored voltage and current. The next sum
  // is the same for port 2, and the result adds both.
  const double a = m.y0 * std::fabs(e1 * now(x.U1, u1)) + m.y0 * std::fabs(e3 * stored(x.U2)) +
                   std::fabs(e2 * stored(x.I2));
  const double b = m.y0 * std::fabs(e1 * now(x.U2, u2)) + m.y0 * std::fabs(e3 * stored(x.U1)) +
                   std::fabs(e2 * stored(x.I1));
  return std::fabs(a) + std::fabs(b);
}

}  // namespace

int PrepareLtraModels() {
  // The entries hold pointers into the device list, so they must be made again whenever the line
  // records move or change.
  models.clear();
  for (LossyLineRecord& x : Devices.LtraList.As<LossyLineRecord>()) {
    auto found = std::find_if(models.begin(), models.end(), [&x](const LtraModel& m) { return m.values == x.ModelValues; });
    if (found == models.end()) {
      models.push_back({});
      // Appending may move the vector's storage, so the iterator has to be taken afresh.
      found = models.end() - 1;
      found->values = x.ModelValues;
    }
    found->lines.push_back(&x);
  }
  for (LtraModel& m : models) {
    const double* v = m.values;
    m.r = Given(v[tline_model::kR]);
    m.l = Given(v[tline_model::kL]);
    m.g = Given(v[tline_model::kG]);
    m.c = Given(v[tline_model::kC]);
    m.len = Given(v[tline_model::kLen]);
    if (m.len == 0) {
      // The message names the first line that uses the model. The status returned tells the caller
      // that the failure has been reported.
      ReportMessage("NE", m.lines.front()->Part, kLengthMissing);
      return status::kAlreadyReported;
    }
    if (const int st = Classify(m)) return st;
  }
  return status::kOk;
}

int ComputeLtraModelValues() {
  for (LtraModel& m : models) {
    if (const int st = Derive(m)) return st;
    m.coefficients = {};
    for (LossyLineRecord* x : m.lines) x->U1.clear(), x->U2.clear(), x->I1.clear(), x->I2.clear();
  }
  // Runs after all models are derived, since it compares the derived delays and damping terms, not
  // the input values.
  FindTwins();
  return status::kOk;
}

int SetupLtras() {
  for (const LtraModel& m : models) {
    if (!KnownKind(m.kind)) return kUnsupported;
    for (const LossyLineRecord* x : m.lines) {
      // The list follows Engine.LoadMode, so the elements reserved are those of the form in force
      // at set-up.
      const ElementList elements = ElementsOf(m, *x);
      for (int i = 0; i < elements.count; ++i)
        if (const int st = ReserveMatrixElement(elements.items[i].row, elements.items[i].col)) return st;
    }
  }
  return status::kOk;
}

int LoadLtras() {
  const bool structurePass = Engine.SetupDone == 0;
  for (LtraModel& m : models) {
    if (!KnownKind(m.kind)) return kUnsupported;
    if (m.kind == kLtraRg && Engine.LoadMode == LoadDc) RgTerms(m, true);
    const bool transient = !OperatingPointForm(m);
    // The time points exist from the run's first accepted point on.
    const bool newPoint = transient && FirstIterationOfPoint() && !timePoints.empty();
    if (newPoint)
      if (const int st = PrepareTimePoint(m)) return st;
    // The values are the same for all lines of a model, whereas the elements depend on each line's
    // nodes. This must follow PrepareTimePoint, which renews the first coefficients.
    const StampList stamps = StampsOf(m, structurePass);
    for (LossyLineRecord* x : m.lines) {
      const ElementList elements = ElementsOf(m, *x);
      assert(elements.count == stamps.count);
      for (int i = 0; i < stamps.count; ++i) StampAt(elements.items[i].row, elements.items[i].col, stamps.items[i]);
      if (!transient) {
        x->Input1 = x->Input2 = 0;
        continue;
      }
      // Comes before the inputs are formed, because they are built from these initial values.
      StoreInitialValues(*x);
      if (newPoint) {
        const double t = Engine.CurrentTime;
        if (m.kind == kLtraRc) {
          RcInputs(m, *x);
        } else {
          // DelayTerms only adds, so an LC line needs the zero start; for RLC, RlcInputs assigns
          // first.
          x->Input1 = x->Input2 = 0;
          if (m.kind == kLtraRlc) RlcInputs(m, *x, t);
          DelayTerms(m, *x, t);
        }
      }
      // Done at every iteration, with the inputs kept in the record from the point's first one.
      Engine.RightHandSide[B1(*x)] += x->Input1;
      Engine.RightHandSide[B2(*x)] += x->Input2;
    }
  }
  return status::kOk;
}

int AcceptLtraStep() {
  if (models.empty()) return status::kOk;
  timePoints.push_back(Engine.CurrentTime);
  const int k = TimeIndex();
  bool straight = MoreOptions.TRYTOCOMPACT != 0 && k >= 2;
  for (LtraModel& m : models) {
    for (LossyLineRecord* x : m.lines) {
      StoreHistoryPoint(*x, k);
      // One bent history in any line rules out compaction, but the points of the remaining lines
      // are still stored.
      if (straight) straight = PortHistoriesStraight(*x, k);
      if (k < 2 || m.attenuation == 0) continue;
      // The corner lies at the middle one of the three points and reaches the far port one delay
      // later: points at 3, 4 and 5 ns with a delay of 10 ns give a breakpoint at 14 ns.
      if (PortBends(m, x->U1, x->I1, k) || PortBends(m, x->U2, x->I2, k))
        if (const int st = ScheduleBreakpointAt(timePoints[k - 1] + m.delay, false)) return st;
    }
  }
  // Only after the loop do all histories hold point k, and the breakpoint test has used the middle
  // point by then.
  if (straight) DropMiddlePoint(k);
  return status::kOk;
}

int LtraTimeIndex() { return TimeIndex(); }

int CheckLtraTimeStep(double& step) {
  const double t = Engine.CurrentTime;
  for (const LtraModel& m : models) {
    if (!KnownKind(m.kind)) return kUnsupported;
    for (const LossyLineRecord* x : m.lines) {
      // A step no longer than the delay keeps t - delay at or before the newest accepted point, so
      // the delayed values are interpolated and not extrapolated.
      if (m.kind == kLtraRlc || m.kind == kLtraLc) step = std::min(step, m.delay);
      if (m.kind == kLtraRlc) step = std::min(step, m.maxSafeStep);
      if (m.kind != kLtraRlc && m.kind != kLtraRc) continue;
      const double tolerance =
          Options.TRTOL * (Options.ABSTOL + Options.RELTOL * (std::fabs(x->Input1) + std::fabs(x->Input2)));
      // Each line over its tolerance halves the step again: two such lines turn 8 ns into 2 ns.
      if (TruncationError(m, *x, t) >= tolerance) step *= 0.5;
    }
  }
  return status::kOk;
}

// The histories are freed through the device list, not the models' line
// pointers: the lines may have gone (and come again) since the models were
// made.
void FreeLtraModelTables() {
  // The models stay with their derived values; only the lists go. Swapping with an empty vector
  // releases the memory, which clear would keep.
  for (LtraModel& m : models) m.coefficients = {};
  for (LossyLineRecord& x : Devices.LtraList.As<LossyLineRecord>()) {
    std::vector<double>().swap(x.U1);
    std::vector<double>().swap(x.U2);
    std::vector<double>().swap(x.I1);
    std::vector<double>().swap(x.I2);
  }
  std::vector<double>().swap(timePoints);
}

void ForgetLtraModels() {
  // The lines' own histories are left alone; FreeLtraModelTables releases those.
  models.clear();
  std::vector<double>().swap(timePoints);
}

// A line whose value table belongs to no prepared model gives 0, as does LtraDelayOf.
int LtraKindOf(const LossyLineRecord& line) {
  const LtraModel* m = ModelOf(line);
  return m ? m->kind : 0;
}

double LtraDelayOf(const LossyLineRecord& line) {
  const LtraModel* m = ModelOf(line);
  return m ? m->delay : 0;
}

int LoadLossyLinesAc() {
  using Complex = std::complex<double>;
  const double w = Engine.AcOmega;
  for (const LtraModel& m : models) {
    Complex gamma, y0;
    switch (m.kind) {
      case kLtraRlc: {
        // z is the magnitude of R + j w L and mm that of y0. theta is half the loss angle: for R =
        // w L it is 22.5 degrees, so gamma lies at 67.5 degrees. Without R, gamma is purely
        // imaginary and y0 real.
        const double z = std::sqrt(m.r * m.r + w * w * m.l * m.l);
        const double mm = std::sqrt(w * m.c / z);
        const double theta = 0.5 * std::atan(m.r / (w * m.l));
        gamma = z * mm * std::polar(1.0, std::numbers::pi / 2 - theta);
        y0 = std::polar(mm, theta);
        break;
      }
      case kLtraRc: {
        // The square root of j is (1 + j) / sqrt(2), which makes the real and imaginary parts
        // equal.
        const double a = std::sqrt(m.r * w * m.c / 2), b = std::sqrt(w * m.c / (2 * m.r));
        gamma = {a, a};
        y0 = {b, b};
        break;
      }
      case kLtraLc:
        // Multiplied by LEN below, this gives the phase w times the delay, without loss.
        gamma = {0, w * m.delay / m.len};
        y0 = m.y0;
        break;
      case kLtraRg: break;
      default: return kUnsupported;
    }
    // The wave's change over the whole length, e^(-gamma LEN). An RG line leaves gamma at zero and
    // uses neither e nor wave.
    const Complex e = ClampedExp(-gamma.real() * m.len) * std::polar(1.0, -gamma.imag() * m.len);
    const Complex wave = y0 * e;
    for (const LossyLineRecord* x : m.lines) {
      const int b1 = B1(*x), b2 = B2(*x), p1 = P1(*x), n1 = N1(*x), p2 = P2(*x), n2 = N2(*x);
      if (m.kind == kLtraRg) {
        const double k = Options.GMIN + 1;
        for (auto [row, col, v] : {std::tuple{b1, p1, 1.0}, {b1, n1, -1.0}, {b1, p2, -m.rgCosh}, {b1, n2, m.rgCosh},
                                   {b1, b2, k * m.rgSeries}, {b2, b2, m.rgCosh}, {b2, p2, -k * m.rgShunt},
                                   {b2, n2, k * m.rgShunt}, {b2, b1, 1.0}})
          if (const int st = StampAcReal(row, col, v)) return st;
      } else {
        // Row b1 reads y0 V1 - I1 - e (y0 V2 + I2) = 0, the counterpart of the transient row with
        // e in place of attenuation and delay. Row b2 swaps the ports.
        for (auto [row, col, v] : {std::tuple{b1, p1, y0}, {b1, n1, -y0}, {b1, b1, Complex(-1)}, {b1, p2, -wave},
                                   {b1, n2, wave}, {b1, b2, -e}, {b2, p2, y0}, {b2, n2, -y0}, {b2, b2, Complex(-1)},
                                   {b2, p1, -wave}, {b2, n1, wave}, {b2, b1, -e}})
          if (const int st = StampAcAdmittance(row, col, v)) return st;
      }
      // For every kind, a port's current leaves the circuit at the plus node and returns at the
      // minus node.
      for (auto [row, col, v] : {std::tuple{p1, b1, 1.0}, {n1, b1, -1.0}, {p2, b2, 1.0}, {n2, b2, -1.0}})
        if (const int st = StampAcReal(row, col, v)) return st;
    }
  }
  return status::kOk;
}
