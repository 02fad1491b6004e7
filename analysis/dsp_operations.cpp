/*
 * Runs one waveform function on whole arrays of samples and leaves the result in the first
 * operand. ApplyDspOperation hands the code to Apply, which picks a helper; spectra, correlations
 * and coherence build on one another through CrossSpectrum and CrossCorrelation. Work happens in
 * place, so the order of copies matters wherever an operand is used twice. Afterwards the
 * imaginary part is zeroed unless KeepsImaginaryPart names the code, and a failed transform or
 * allocation comes back as a status.
 */
#include "analysis/dsp_operations.h"

#include <cmath>
#include <new>

#include "analysis/fft.h"
#include "core/physical_constants.h"
#include "core/status_codes.h"
#include "expr/opcodes.h"

namespace {


double Magnitude(const DspArray& a, std::size_t k) { return std::hypot(a.re[k], a.im[k]); }

void ClearImaginary(DspArray& a) { a.im.assign(a.im.size(), 0.0); }

void Scale(DspArray& a, double factor) {
  for (std::size_t k = 0; k < a.re.size(); ++k) {
    a.re[k] *= factor;
    a.im[k] *= factor;
  }
}

// a := a x conj(b), or a x b.
void Multiply(DspArray& a, const DspArray& b, bool conjugate) {
  const double sign = conjugate ? -1.0 : 1.0;
  for (std::size_t k = 0; k < a.re.size(); ++k) {
    // Both parts are worked out before either is stored, since each needs the old values. (1 + 2i)
    // times the conjugate of (3 + 4i) gives 11 + 2i.
    const double re = a.re[k] * b.re[k] - a.im[k] * sign * b.im[k];
    const double im = a.im[k] * b.re[k] + a.re[k] * sign * b.im[k];
    a.re[k] = re;
    a.im[k] = im;
  }
}

int Transform(DspArray& a, int direction) { return FastFourierTransform(a.Size(), a.re, a.im, direction); }

// FFT(x1) x conj(FFT(x2)), the second operand transformed in a copy.
int CrossSpectrum(DspArray& first, const DspArray& second) {
  // The copy is taken before the first transform because the auto functions pass one array as both
  // operands.
  DspArray other = second;
  if (const int st = Transform(first, kForwardTransform)) return st;
  if (const int st = Transform(other, kForwardTransform)) return st;
  Multiply(first, other, true);
  return 0;
}

// IFT(FFT(x1) x conj(FFT(x2))) x dt.
int CrossCorrelation(const DspSampling& s, DspArray& first, const DspArray& second) {
  if (const int st = CrossSpectrum(first, second)) return st;
  if (const int st = Transform(first, kInverseTransform)) return st;
  Scale(first, s.inputStep);
  return 0;
}

// The correlation normalised by the signals' energies: the cross-correlation
// divided by the root of the product of the two auto-correlations at lag 0,
// so that a signal's coherence with itself is 1 at lag 0.
int Coherence(const DspSampling& s, DspArray& first, const DspArray& second) {
  // The two auto-correlations are worked out in copies first, as the last correlation overwrites
  // the first operand.
  DspArray autoFirst = first, autoSecond = second;
  if (const int st = CrossCorrelation(s, autoFirst, first)) return st;
  if (const int st = CrossCorrelation(s, autoSecond, second)) return st;
  if (const int st = CrossCorrelation(s, first, second)) return st;
  const double norm = std::sqrt(std::fabs(autoFirst.re[0] * autoSecond.re[0]));
  // A signal that is zero throughout gives a norm of 0; the correlation is then left undivided.
  if (norm != 0) Scale(first, 1.0 / norm);
  return 0;
}

int Harmonics(DspArray& a) {
  if (const int st = Transform(a, kForwardTransform)) return st;
  const double n = a.Size();
  // Bin 0 is divided by N and the others by N / 2: with 1024 points, by 1024 and 512. The old
  // imaginary part is cleared later by ApplyDspOperation.
  for (std::size_t k = 0; k < a.re.size(); ++k) a.re[k] = Magnitude(a, k) / (k == 0 ? n : n / 2);
  return 0;
}

// The bin of the fundamental F0 (the second operand's sample 1): the highest
// bin within 1 % of F0, else bin 1.
std::size_t FundamentalBin(const DspSampling& s, const DspArray& second) {
  const double f0 = second.Size() > 1 ? second.re[1] : 0.0;
  // With an output step of 50 and F0 of 1000, bin 20 matches exactly and bin 21 is off by 50 /
  // 1050, nearly 5 %, so 20 is taken.
  std::size_t bin = 1;
  if (f0 > 0)
    for (int k = 1; k <= s.n; ++k)
      if (std::fabs(f0 - k * s.outputStep) / (k * s.outputStep) < 0.01) bin = static_cast<std::size_t>(k);
  // Keeps the bin inside arrays of N samples, as the search runs up to N itself.
  return std::min(bin, static_cast<std::size_t>(std::max(s.n - 1, 1)));
}

// Distortion up to each harmonic bin in percent of the fundamental.
void Distortion(const DspSampling& s, DspArray& a, const DspArray& second) {
  const std::size_t c = FundamentalBin(s, second);
  const double onePercent = Magnitude(a, c) * 0.01;
  const std::size_t half = a.re.size() / 2;
  // Bins up to the fundamental and above the middle stay 0. With a fundamental of magnitude 10 and
  // next bins of 3 and 4, the results are 30 and then 50 percent.
  std::vector<double> result(a.re.size(), 0.0);
  double sum = 0;
  for (std::size_t k = c + 1; k <= half && k < a.re.size(); ++k) {
    sum += a.re[k] * a.re[k] + a.im[k] * a.im[k];
    result[k] = onePercent != 0 ? std::sqrt(sum) / onePercent : std::sqrt(sum);
  }
  a.re = std::move(result);
}

void CumulativeMagnitude(DspArray& a) {
  double sum = 0;
  for (std::size_t k = 0; k < a.re.size() / 2; ++k) {
    // Magnitudes 3 and 4 give 3 and then 5; the sum takes the old real part before it is replaced.
    sum += a.re[k] * a.re[k] + a.im[k] * a.im[k];
    a.re[k] = std::sqrt(sum);
  }
}

void PartOfValue(int code, DspArray& a) {
  for (std::size_t k = 0; k < a.re.size(); ++k) {
    if (code == opcode::kWaveformImaginary) a.re[k] = a.im[k];
    if (code == opcode::kWaveformMagnitude) a.re[k] = Magnitude(a, k);
    if (code == opcode::kWaveformPhase) a.re[k] = std::atan2(a.im[k], a.re[k]) * kDegreesPerRadian;
  }
}

// The operations whose result keeps its imaginary part.
bool KeepsImaginaryPart(int code) {
  switch (code) {
    case opcode::kFft:
    case opcode::kIft:
    case opcode::kConj:
    case opcode::kCmul:
    case opcode::kPsd:
    case opcode::kWaveformSum:
    case opcode::kWaveformDel:
    case opcode::kWaveformAvg:
      return true;
    default:
      return false;
  }
}

int Apply(const DspSampling& s, int code, DspArray& first, const DspArray& second) {
  switch (code) {
    case opcode::kHarm:
      return Harmonics(first);
    case opcode::kFft:
      return Transform(first, kForwardTransform);
    case opcode::kIft:
      return Transform(first, kInverseTransform);
    case opcode::kConj:
      for (double& im : first.im) im = -im;
      return 0;
    case opcode::kCmul:
      Multiply(first, second, false);
      return 0;
    case opcode::kCrossSpectrum:
      if (const int st = CrossSpectrum(first, second)) return st;
      // One input step for each of the two transforms multiplied together.
      Scale(first, s.inputStep * s.inputStep);
      return 0;
    case opcode::kCrossCorrelation:
      return CrossCorrelation(s, first, second);
    case opcode::kAutoSpectrum:
      if (const int st = CrossSpectrum(first, first)) return st;
      Scale(first, s.inputStep * s.inputStep);
      return 0;
    case opcode::kAutoCorrelation:
      return CrossCorrelation(s, first, first);
    case opcode::kCoherence:
      return Coherence(s, first, second);
    case opcode::kThd:
    case opcode::kIhd:
      Distortion(s, first, second);
      return 0;
    case opcode::kWaveformRms:
      CumulativeMagnitude(first);
      return 0;
    case opcode::kWaveformImaginary:
    case opcode::kWaveformMagnitude:
    case opcode::kWaveformPhase:
      PartOfValue(code, first);
      return 0;
    default:
      return 0;
  }
}

}  // namespace

int ApplyDspOperation(const DspSampling& sampling, int code, DspArray& first, const DspArray& second) {
  try {
    if (const int st = Apply(sampling, code, first, second)) return st;
  } catch (const std::bad_alloc&) {
    return status::kInsufficientMemory;
  }
  if (!KeepsImaginaryPart(code)) ClearImaginary(first);
  return 0;
}
