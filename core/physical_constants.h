#pragma once
// The physical and numeric constants of the device equations, each with the
// figure the published model values and reference results were made with, so
// that every family computes with the same bits.

// Boltzmann's constant and the elementary charge, in the older figures that
// circuit simulators have long used (not the present CODATA values).
inline constexpr double kBoltzmannConstant = 1.3806226e-23;  // J/K
inline constexpr double kElectronCharge = 1.6021918e-19;     // C
// k/q in V/K as the MOS models write it.
inline constexpr double kBoltzmannOverCharge = 8.617086918058125e-5;
// 0 degrees Celsius in kelvin.
inline constexpr double kKelvinOffset = 273.15;

// The square root of 2 rounded to single precision, as the junction and MOS
// equations were written with it; their results depend on these bits.
inline constexpr double kFloatRootTwo = 1.414213538169861;

// Angle conversions: pi / 180 and 180 / pi.
inline constexpr double kRadiansPerDegree = 0.017453292519943295;
inline constexpr double kDegreesPerRadian = 57.29577951308232;
