// The FFT against a direct DFT, and the DSP operations of the waveform
// functions on arrays with known answers: harmonics of whole-period sines,
// spectra and correlations, coherence and distortion.

#include "analysis/dsp_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "analysis/fft.h"
#include "expr/opcodes.h"

namespace {

// Checks the FFT first against a plain double-loop DFT, then feeds small arrays with answers known
// in closed form to the DSP operations. An operation overwrites the array it is given, so the
// tests copy an input, or rebuild it from its helper, whenever they need the untouched samples
// afterwards.
constexpr double kPi = std::numbers::pi;

std::vector<std::complex<double>> DirectDft(const std::vector<double>& re, const std::vector<double>& im, int sign) {
  const std::size_t n = re.size();
  std::vector<std::complex<double>> out(n);
  // Quadratic sum without any 1/N factor, with sign -1 for the forward direction. Reducing k * j
  // modulo n as integers keeps the angle below one turn, so large indices lose no precision in the
  // phase.
  for (std::size_t k = 0; k < n; ++k)
    for (std::size_t j = 0; j < n; ++j)
      out[k] += std::complex<double>(re[j], im[j]) * std::polar(1.0, sign * 2 * kPi * double(k * j % n) / double(n));
  return out;
}

// A signal with no symmetry: a few tones, a ramp and an offset, complex.
DspArray Signal(int n) {
  DspArray a(n);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / n;
    // t runs from 0 up to but not including 1, so the factors 3, 17 and 5 count whole periods. The
    // highest, 17, stays below N/2 even for the smallest size used, 64.
    a.re[std::size_t(i)] = 0.3 + std::sin(2 * kPi * 3 * t) + 0.5 * std::cos(2 * kPi * 17 * t + 0.4) + t * t;
    a.im[std::size_t(i)] = 0.2 * std::sin(2 * kPi * 5 * t) - t;
  }
  return a;
}

// Fills only the real part. A whole number of periods keeps the energy in the bins `periods` and n
// - `periods`.
DspArray Sine(int n, double amplitude, int periods, double phase = 0) {
  DspArray a(n);
  for (int i = 0; i < n; ++i) a.re[std::size_t(i)] = amplitude * std::sin(2 * kPi * periods * i / n + phase);
  return a;
}

}  // namespace

TEST(FastFourierTransform, AgreesWithTheDirectTransformBothWays) {
  for (int n = 64; n <= 4096; n *= 2) {
    DspArray a = Signal(n);
    // Must be taken before the FFT call, which replaces the samples in a.
    const auto forward = DirectDft(a.re, a.im, -1);
    ASSERT_EQ(FastFourierTransform(n, a.re, a.im, kForwardTransform), 0);
    double largest = 0, error = 0;
    for (std::size_t k = 0; k < forward.size(); ++k) {
      largest = std::max(largest, std::abs(forward[k]));
      error = std::max(error, std::abs(forward[k] - std::complex<double>(a.re[k], a.im[k])));
    }
    // The bound is relative to the largest bin, because unscaled bins grow with N.
    EXPECT_LT(error, 1e-9 * largest) << "N = " << n;

    const DspArray original = Signal(n);
    // Starts from the spectrum left in a by the forward call. Getting the samples back without
    // dividing here means that the inverse direction carries the 1/N.
    ASSERT_EQ(FastFourierTransform(n, a.re, a.im, kInverseTransform), 0);
    for (std::size_t j = 0; j < a.re.size(); ++j) {
      EXPECT_NEAR(a.re[j], original.re[j], 1e-12) << "N = " << n << " inverse at " << j;
      EXPECT_NEAR(a.im[j], original.im[j], 1e-12) << "N = " << n << " inverse at " << j;
    }
  }
}

TEST(DspOperation, HarmonicsOfWholePeriodSinesStandAtTheirBins) {
  const DspSampling s{1024, 1e-6, 1.0 / 1024e-6};
  DspArray a = Sine(1024, 1.0, 8, 0.3);
  // Adds a mean and a weaker tone at bin 24. The 0.3 rad phase of the bin-8 sine gives its bin
  // both real and imaginary parts, so the expected 1.0 is a magnitude.
  for (std::size_t i = 0; i < a.re.size(); ++i) a.re[i] += 0.25 + 0.1 * std::sin(2 * kPi * 24 * double(i) / 1024);
  ASSERT_EQ(ApplyDspOperation(s, opcode::kHarm, a, DspArray()), 0);
  EXPECT_NEAR(a.re[8], 1.0, 1e-6) << "the 1 V sine";
  EXPECT_NEAR(a.re[0], 0.25, 1e-9) << "the mean stands at bin 0 unhalved";
  EXPECT_NEAR(a.re[24], 0.1, 1e-9);
  EXPECT_NEAR(a.re[1016], 1.0, 1e-6) << "its mirror";
  // The neighbours of both tones are included, since leakage would show there first.
  for (int k : {1, 7, 9, 23, 25, 100, 511})
    EXPECT_LT(std::fabs(a.re[std::size_t(k)]), 1e-9) << "bin " << k;
  for (double im : a.im) EXPECT_EQ(im, 0.0) << "a real result";
}

TEST(DspOperation, SpectraAndCorrelationsFollowTheirDefinitions) {
  const int n = 256;
  const double dt = 1e-3;
  const DspSampling s{n, dt, 1.0 / (n * dt)};
  const DspArray x = Sine(n, 2.0, 4);
  // x delayed by 10 samples, circularly.
  DspArray delayed(n);
  // Wrapping the index keeps the shifted sine periodic, which the circular correlation relies on.
  for (int i = 0; i < n; ++i) delayed.re[std::size_t((i + 10) % n)] = x.re[std::size_t(i)];

  DspArray cc = delayed;
  ASSERT_EQ(ApplyDspOperation(s, opcode::kCrossCorrelation, cc, x), 0);
  // CC[m] = dt sum x1[i + m] x2[i]: the sine's energy times dt at the delay.
  const double energy = 0.5 * 4.0 * n * dt;
  EXPECT_NEAR(cc.re[10], energy, 1e-9);
  // Four periods in 256 samples make 64 samples a period, so n / 16 = 16 samples is a quarter of
  // it, where the correlation of a sine crosses zero.
  EXPECT_NEAR(cc.re[10 + n / 16], 0.0, 1e-9) << "a quarter period further";

  DspArray autoCorrelation = x;
  ASSERT_EQ(ApplyDspOperation(s, opcode::kAutoCorrelation, autoCorrelation, DspArray()), 0);
  EXPECT_NEAR(autoCorrelation.re[0], energy, 1e-9);

  DspArray autoSpectrum = x;
  ASSERT_EQ(ApplyDspOperation(s, opcode::kAutoSpectrum, autoSpectrum, DspArray()), 0);
  // |X4| = amplitude N / 2.
  EXPECT_NEAR(autoSpectrum.re[4], std::pow(2.0 * n / 2 * dt, 2), 1e-9);

  DspArray crossSpectrum = x;
  ASSERT_EQ(ApplyDspOperation(s, opcode::kCrossSpectrum, crossSpectrum, x), 0);
  // The cross spectrum of a signal with itself must reduce to its auto spectrum, here (2 * 128 *
  // 0.001)^2 = 0.065536.
  EXPECT_NEAR(crossSpectrum.re[4], autoSpectrum.re[4], 1e-9);

  DspArray product = Signal(n), conjugate = Signal(n);
  const DspArray other = Sine(n, 1.0, 3);
  ASSERT_EQ(ApplyDspOperation(s, opcode::kConj, conjugate, DspArray()), 0);
  ASSERT_EQ(ApplyDspOperation(s, opcode::kCmul, product, other), 0);
  const DspArray signal = Signal(n);
  for (std::size_t i = 0; i < std::size_t(n); i += 37) {
    EXPECT_EQ(conjugate.im[i], -signal.im[i]);
    // Multiplying by the real part alone is enough, because Sine leaves the imaginary part zero.
    const std::complex<double> z = std::complex<double>(signal.re[i], signal.im[i]) * other.re[i];
    EXPECT_NEAR(product.re[i], z.real(), 1e-12);
    EXPECT_NEAR(product.im[i], z.imag(), 1e-12);
  }
}

// The coherence is normalised by the two signals' energies, so a signal's
// coherence with itself is 1 at lag 0 (with the sum of the squared
// energies under the root it would be 1/sqrt(2)).
TEST(DspOperation, CoherenceOfASignalWithItselfIsOne) {
  const int n = 512;
  const DspSampling s{n, 1e-6, 1.0 / (n * 1e-6)};
  DspArray x = Signal(n);
  // Signal is complex, and this check wants a real waveform, so the imaginary part is cleared
  // before the copies are made.
  x.im.assign(x.im.size(), 0.0);
  DspArray coherence = x;
  ASSERT_EQ(ApplyDspOperation(s, opcode::kCoherence, coherence, x), 0);
  EXPECT_NEAR(coherence.re[0], 1.0, 1e-12);
  for (double v : coherence.re) EXPECT_LE(std::fabs(v), 1.0 + 1e-12);

  DspArray scaled = x;
  // Normalising by the energies cancels the factor 3 and leaves only the sign, hence -1 at lag 0.
  for (double& v : scaled.re) v *= -3.0;
  DspArray opposite = x;
  ASSERT_EQ(ApplyDspOperation(s, opcode::kCoherence, opposite, scaled), 0);
  EXPECT_NEAR(opposite.re[0], -1.0, 1e-12) << "a scaled, inverted copy";
}

TEST(DspOperation, DistortionIsInPercentOfTheFundamental) {
  const int n = 64;
  const DspSampling s{n, 1e-3, 1000.0 / n};  // bins 15.625 Hz apart
  DspArray spectrum(n);
  spectrum.re[2] = 1.0;  // the fundamental at bin 2
  spectrum.re[4] = 0.03;
  spectrum.re[6] = 0.04;
  DspArray fundamental(n);
  // The frequency operand arrives as an array with the same value in every sample: 31.25 / 15.625
  // = bin 2.
  fundamental.re.assign(std::size_t(n), 31.25);  // THD(..., 31.25): bin 2

  DspArray thd = spectrum;
  ASSERT_EQ(ApplyDspOperation(s, opcode::kThd, thd, fundamental), 0);
  EXPECT_EQ(thd.re[2], 0.0) << "up to the fundamental";
  EXPECT_NEAR(thd.re[4], 3.0, 1e-12);
  // The distortion accumulates over the bins: 100 * sqrt(0.03^2 + 0.04^2) / 1.0 = 5. It then holds
  // that value up to bin N/2 = 32, as no further lines follow.
  EXPECT_NEAR(thd.re[6], 5.0, 1e-12);
  EXPECT_NEAR(thd.re[32], 5.0, 1e-12);
  EXPECT_EQ(thd.re[33], 0.0) << "above N/2";

  // Without a fundamental frequency bin 1 is taken.
  DspArray noFundamental(n);
  // A negative frequency stands for no fundamental given.
  noFundamental.re.assign(std::size_t(n), -1.0);
  DspArray ihd = spectrum;
  // Gives bin 1 a nonzero reference: the line of 1.0 at bin 2 is then 1.0 / 0.5 = 200 %.
  ihd.re[1] = 0.5;
  ASSERT_EQ(ApplyDspOperation(s, opcode::kIhd, ihd, noFundamental), 0);
  EXPECT_NEAR(ihd.re[2], 200.0, 1e-9) << "the bin-2 line is 200 % of bin 1";
}

TEST(DspOperation, PartsOfTheSamples) {
  const DspSampling s{64, 1, 1.0 / 64};
  struct Case {
    int code;
    double re;
  } cases[] = {
      {opcode::kWaveformReal, 3.0},
      {opcode::kWaveformImaginary, -4.0},
      {opcode::kWaveformMagnitude, 5.0},
      {opcode::kWaveformPhase, std::atan2(-4.0, 3.0) * 180 / kPi},
  };
  // Every sample is 3 - 4i, so the magnitude is 5 and the phase about -53.13 degrees. Each result
  // is real, with the imaginary part cleared.
  for (const Case& c : cases) {
    DspArray a(64);
    a.re.assign(64, 3.0);
    a.im.assign(64, -4.0);
    ASSERT_EQ(ApplyDspOperation(s, c.code, a, DspArray()), 0);
    EXPECT_NEAR(a.re[5], c.re, 1e-12) << "code " << c.code;
    EXPECT_EQ(a.im[5], 0.0) << "code " << c.code;
  }
  DspArray cumulative(64);
  cumulative.re[0] = 3.0;
  cumulative.re[1] = 4.0;
  // The value at a sample is the root of the sum of squares so far, not divided by the count:
  // sqrt(9 + 16) = 5 at sample 1, where a mean would give about 3.54. The zeros that follow leave
  // it at 5.
  ASSERT_EQ(ApplyDspOperation(s, opcode::kWaveformRms, cumulative, DspArray(64)), 0);
  EXPECT_DOUBLE_EQ(cumulative.re[0], 3.0);
  EXPECT_DOUBLE_EQ(cumulative.re[1], 5.0);
  EXPECT_DOUBLE_EQ(cumulative.re[31], 5.0);
}
