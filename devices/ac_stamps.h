#pragma once
// Stamping into the complex AC matrix. The first AC load of a run
// (AcReservationPass set) reserves one reference per stamp, at (column, row)
// when the matrix is built transposed for noise; every later load adds
// through the cursor in the same order. A stamp of 0 still takes its place.

#include <complex>

// Modes of the semiconductor AC loads.
enum AcLoadMode : int { kAcStamp = 0, kAcCurrents = 1 };

// 0, or 15002 when a reference or element cannot be created.
int StampAcReal(int row, int col, double x);
int StampAcImaginary(int row, int col, double x);
// Re(a,a) += g, Re(b,b) += g, Re(a,b) -= g, Re(b,a) -= g.
int StampAcConductance(int a, int b, double g);
// (r, c) += y as the real then the imaginary stamp.
int StampAcAdmittance(int row, int col, std::complex<double> y);

// The complex AC solution at an unknown (0 at ground).
std::complex<double> AcVoltage(int node);
std::complex<double> AcVoltageAcross(int plus, int minus);
