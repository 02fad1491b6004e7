/*
 * Evaluates sine, SFFM, pulse and exponential waveforms at a given time. The functions keep no
 * state between calls, so times may come in any order. Both pulse forms fold the time into one
 * period and share one piecewise shape, but one counts periods from time 0 and the other from the
 * delay.
 */
#include "devices/source_waveforms.h"

#include <algorithm>
#include <cmath>

#include "engine/value_helpers.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The bounds keep the result finite and nonzero: e^350 is about 1e152.
double ClampedExp(double x) { return std::exp(std::clamp(x, -350.0, 350.0)); }

// 2 pi x the fractional part of cycles: the phase of a sine after that many
// cycles, without the loss of precision of a large argument.
double ReducedPhase(double cycles) { return kTwoPi * std::fmod(cycles, 1.0); }

// One period of a pulse at the time tl within it.
double PulseInPeriod(double tl, double low, double high, double delay, double endRise, double endWidth,
                     double endFall) {
  if (tl <= delay) return low;
  // Each comparison also guards its division: when endRise equals delay, a tl past the delay fails
  // this test and goes on to high, so a zero rise time never divides by zero. The fall works the
  // same way.
  if (tl <= endRise) return low + (tl - delay) * (high - low) / (endRise - delay);
  if (tl <= endWidth) return high;
  if (tl <= endFall) return high + (low - high) * (tl - endWidth) / (endFall - endWidth);
  return low;
}

}  // namespace

double SineWaveValue(int mode, double base, double frequency, double amplitude, double decayTime,
                     double repeatPeriod, double delay, double phase, double modIndex, double modFrequency,
                     double time) {
  double envelope = 1;
  if (decayTime != 0 && repeatPeriod != 0) {
    const double sincePeriodStart = (time - delay) - repeatPeriod * std::floor(time / repeatPeriod);
    envelope = ClampedExp(-sincePeriodStart / decayTime);
  }
  if (time < delay) return base;
  const double u = time - delay;
  // In SFFM mode the modulation replaces the constant phase, which is then ignored.
  const double phaseTerm = mode == kSffmMode ? modIndex * std::sin(ReducedPhase(modFrequency * u)) : phase;
  return base + amplitude * envelope * std::sin(ReducedPhase(frequency * u) + phaseTerm);
}

double PulseWaveValue(double time, double low, double high, double delay, double endRise, double endWidth,
                      double endFall, double period) {
  if (period == 0 || time <= 0) return low;
  const double tl = time - period * std::floor(time / period);
  return PulseInPeriod(tl, low, high, delay, endRise, endWidth, endFall);
}

double SpicePulseValue(double time, double v1, double v2, double delay, double rise, double fall, double width,
                       double period) {
  double u = time - delay;
  if (u < 0) return v1;
  // With a delay of 2 and a period of 10, time 25 gives u = 23, which folds to 3.
  if (period > 0) u -= period * std::floor(u / period);
  return PulseInPeriod(u, v1, v2, 0, rise, rise + width, rise + width + fall);
}

double ExpWaveValue(double time, double base, double v2, double td1, double tau1, double td2, double tau2) {
  if (time <= td1) return base;
  const double rising = tau1 <= 0 ? v2 : base + (v2 - base) * (1 - ClampedExp((td1 - time) / tau1));
  if (time <= td2) return rising;
  if (tau2 <= 0) return rising + (base - v2);
  // The fall is added to the rise, which goes on by itself, so the curve has no step at td2.
  return rising + (base - v2) * (1 - ClampedExp((td2 - time) / tau2));
}

void ClampTinyMagnitude(double& value) { value = RaiseTinyMagnitude(value); }
