#pragma once
// The two directions between the stage table (F0, Q0, FN and gain per stage)
// and the normalised section coefficients of a design: the builders fill the
// table from the prototype (band-pass and notch through the low-pass-to-band
// transformations) while the reset flag is set, and derive the sections from
// the table while it is clear.

#include "filter/filter_design.h"

namespace filter {

// 1 for low-pass and high-pass, 1/(2π) for band-pass and notch.
inline constexpr double kBandScale = 0.15915494309189535;

// Coefficients of stage s (and of s + 1 where stages pair) from the table.
void LoadStageFromTable(FilterDesign& design, int type, double c, int n, int s);

// Pole entries s and s + 1 from a1_s and a0_s.
void SectionPolesFromCoefficients(FilterWorkArrays& work, int n, int s);

// Table row of low-pass or high-pass stage s, from the prototype section.
void WriteLowHighStageRow(FilterDesign& design, int type, int s);
// The first-order stage's row, after the second-order ones (m stages).
void WriteFirstOrderStageRow(FilterDesign& design, int type, int m);

// Low-pass section (s + 1)/2 (σ, ω its pole, zero the square root of its
// zero²) into stages s and s + 1, or into the single stage n of an odd order.
struct BandSection {
  double sigma = 0, omega = 0, zero = 0;
  bool hasZeros = false;
};
void TransformBandPassSection(FilterDesign& design, int n, int s, double qb, const BandSection& section);
void TransformNotchSection(FilterDesign& design, int n, int s, double qn, const BandSection& section);

// Roots of x·p² + a·p + b = 0 as re ± j·im, the real part's sign dropped.
struct QuadraticRootPair {
  double re = 0, im = 0;
};
QuadraticRootPair QuadraticRoots(double x, double a, double b);
// The magnitudes of the two real roots of x·p² + a·p − b = 0 (0, 0 when none).
struct RealRootPair {
  double r1 = 0, r2 = 0;
};
RealRootPair ComplexQuadraticRoots(double x, double a, double b);

}  // namespace filter
