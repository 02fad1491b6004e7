#pragma once
// The waveform shapes of the independent sources as pure functions of time:
// sine (with its decay envelope) and SFFM, pulse, exponential, and the pulse
// corners of a SPICE PULSE as a record of absolute times.

// Modes of SineWaveValue.
inline constexpr int kSineMode = 2;
inline constexpr int kSffmMode = 5;

// mode 2: base + amplitude x envelope x sin(2 pi frequency (t - delay) + phase);
// mode 5: base + amplitude x sin(2 pi frequency t + modIndex sin(2 pi modFrequency t)).
// base before the delay. The envelope e^-(t' / decayTime), with t' the time
// since the start of the present repeat period, applies when both decayTime
// and repeatPeriod are nonzero. The arguments are reduced to one period
// exactly, so that long runs keep their resolution.
double SineWaveValue(int mode, double base, double frequency, double amplitude, double decayTime,
                     double repeatPeriod, double delay, double phase, double modIndex, double modFrequency,
                     double time);

// A pulse whose corners are absolute times within each period, repeating
// from time 0 with the delay inside every period; low for a period of 0 and
// at or before time 0.
double PulseWaveValue(double time, double low, double high, double delay, double endRise, double endWidth,
                      double endFall, double period);

// The SPICE PULSE: v1 until the delay, then one pulse every period counted
// from the delay (a single pulse when period <= 0).
double SpicePulseValue(double time, double v1, double v2, double delay, double rise, double fall, double width,
                       double period);

// The SPICE EXP: rises from base towards v2 after td1, falls back after td2;
// a time constant <= 0 jumps.
double ExpWaveValue(double time, double base, double v2, double td1, double tau1, double td2, double tau2);

// A nonzero value below 1e-50 in magnitude becomes +-1e-50; 0 stays 0.
void ClampTinyMagnitude(double& value);
