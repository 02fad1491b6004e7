#pragma once
// Stamping into the complex AC matrix. The first AC load of a run
// (AcReservationPass set) reserves one reference per stamp, at (column, row)
// when the matrix is built transposed for noise; every later load adds
// through the cursor in the same order. A stamp of 0 still takes its place.

#include <complex>

#include "expr/complex_value.h"

// Modes of the semiconductor AC loads.
enum AcLoadMode : int { kAcStamp = 0, kAcCurrents = 1 };

// 0, or 15002 when a reference or element cannot be created.
int StampAcReal(int row, int col, double x);
int StampAcImaginary(int row, int col, double x);
// Re(a,a) += g, Re(b,b) += g, Re(a,b) -= g, Re(b,a) -= g.
int StampAcConductance(int a, int b, double g);
// (r, c) += y as the real then the imaginary stamp.
int StampAcAdmittance(int row, int col, std::complex<double> y);

// Re(k,p) += 1, Re(k,m) -= 1, Re(p,k) += 1, Re(m,k) -= 1: branch unknown k
// between plus node p and minus node m.
int StampAcVoltageBranch(int k, int p, int m);
// RightHandSide[k] += v, then the branch.
int StampAcVoltageSource(int k, int p, int m, std::complex<double> v);
// The current g x (V(a) - V(b)) from c to d: (c,a) += g, (c,b) -= g,
// (d,a) -= g, (d,b) += g.
int StampAcTransconductance(int a, int b, int c, int d, std::complex<double> g);
// A controlled source of kind 0 VCCS, 1 CCCS, 2 VCVS, 3 CCVS with gain g,
// controlled through a, b (or branch k1), output c to d (branch k2).
// controlBranch: stamp the control's sensing branch (and take k1 as the
// VCVS row); outputBranch 1: tie the output branch to c, d. Other kinds: 0.
int StampAcControlledSource(int controlBranch, int outputBranch, int kind, int k1, int k2, int a, int b, int c,
                            int d, std::complex<double> g);
// The output current of such a source in the AC solution: g x (V(a) - V(b))
// for a VCCS, g x V(k1) (the current of the sensing branch) for a CCCS; the
// voltage outputs, whose current is their branch unknown, give 0.
std::complex<double> AcControlledCurrent(int kind, int k1, int a, int b, std::complex<double> g);

// The currents the AC loads keep in the device records for the expressions.
inline ComplexValue ToComplexValue(std::complex<double> v) { return {v.real(), v.imag()}; }

// The complex AC solution at an unknown (0 at ground).
std::complex<double> AcVoltage(int node);
std::complex<double> AcVoltageAcross(int plus, int minus);
