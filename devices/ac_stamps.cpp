/*
 * Adds elements and excitations to the complex AC system. Each matrix stamp comes down to
 * StampAcReal and StampAcImaginary, which get their element from NextElement: the reservation pass
 * creates it and records a reference, a later pass takes the next reference at the cursor. Row and
 * column therefore count only in the reservation pass, and a caller that skips or swaps a stamp
 * later would shift the ones that follow onto wrong elements.
 */
#include "devices/ac_stamps.h"

#include <tuple>

#include "engine/engine_state.h"

namespace {

// The element's real part.
double* NextElement(int row, int col) {
  if (!Engine.AcReservationPass) return (Engine.ElementCursor++)->Value;
  SparseMatrix* matrix = ActiveMatrix();
  double* value = Engine.NoiseRequested ? GetMatrixElement(matrix, col, row) : GetMatrixElement(matrix, row, col);
  if (!value) return nullptr;
  Engine.ActivePair->Reservations.push_back({value});
  return value;
}

}  // namespace

int StampAcReal(int row, int col, double x) {
  double* value = NextElement(row, col);
  if (!value) return 15002;
  value[0] += x;
  return 0;
}

int StampAcImaginary(int row, int col, double x) {
  // The imaginary part takes a reservation of its own, so an admittance uses two places for one
  // element.
  double* value = ImaginaryPartOf(ActiveMatrix(), NextElement(row, col));
  if (!value) return 15002;
  *value += x;
  return 0;
}

int StampAcConductance(int a, int b, double g) {
  for (auto [row, col, x] : {std::tuple{a, a, g}, {b, b, g}, {a, b, -g}, {b, a, -g}})
    if (const int s = StampAcReal(row, col, x)) return s;
  return 0;
}

int StampAcAdmittance(int row, int col, std::complex<double> y) {
  if (const int s = StampAcReal(row, col, y.real())) return s;
  return StampAcImaginary(row, col, y.imag());
}

std::complex<double> AcVoltage(int node) {
  return {Engine.AcSolution[2 * node], Engine.AcSolution[2 * node + 1]};
}

std::complex<double> AcVoltageAcross(int plus, int minus) { return AcVoltage(plus) - AcVoltage(minus); }

int StampAcVoltageBranch(int k, int p, int m) {
  for (auto [row, col, x] : {std::tuple{k, p, 1.0}, {k, m, -1.0}, {p, k, 1.0}, {m, k, -1.0}})
    if (const int s = StampAcReal(row, col, x)) return s;
  return 0;
}

int StampAcVoltageSource(int k, int p, int m, std::complex<double> v) {
  Engine.RightHandSide[2 * k] += v.real();
  Engine.RightHandSide[2 * k + 1] += v.imag();
  return StampAcVoltageBranch(k, p, m);
}

int StampAcTransconductance(int a, int b, int c, int d, std::complex<double> g) {
  for (auto [row, col, y] : {std::tuple{c, a, g}, {c, b, -g}, {d, a, -g}, {d, b, g}})
    if (const int s = StampAcAdmittance(row, col, y)) return s;
  return 0;
}

int StampAcControlledSource(int controlBranch, int outputBranch, int kind, int k1, int k2, int a, int b, int c,
                            int d, std::complex<double> g) {
  switch (kind) {
    case 0: return StampAcTransconductance(a, b, c, d, g);
    case 1:
      if (controlBranch)
        if (const int s = StampAcVoltageBranch(k1, a, b)) return s;
      // The controlling current is unknown k1, so the gain stands in its column: a gain of 2
      // carries 2 x I(k1) from c to d.
      if (const int s = StampAcAdmittance(c, k1, g)) return s;
      return StampAcAdmittance(d, k1, -g);
    case 2: {
      // A VCVS needs one branch only. Its row reads V(c) - V(d) - g x (V(a) - V(b)) = 0, and a
      // further term of the same source adds only its g entries.
      const int row = controlBranch ? k1 : k2;
      if (const int s = StampAcAdmittance(row, a, -g)) return s;
      if (const int s = StampAcAdmittance(row, b, g)) return s;
      return outputBranch == 1 ? StampAcVoltageBranch(row, c, d) : 0;
    }
    case 3:
      if (controlBranch)
        if (const int s = StampAcVoltageBranch(k1, a, b)) return s;
      if (outputBranch == 1)
        if (const int s = StampAcVoltageBranch(k2, c, d)) return s;
      // Completes the output row to V(c) - V(d) - g x I(k1) = 0.
      return StampAcAdmittance(k2, k1, -g);
    default: return 0;
  }
}

std::complex<double> AcControlledCurrent(int kind, int k1, int a, int b, std::complex<double> g) {
  switch (kind) {
    case 0: return g * AcVoltageAcross(a, b);
    case 1: return g * AcVoltage(k1);
    default: return 0;
  }
}
