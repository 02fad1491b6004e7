#include "devices/ac_stamps.h"

#include <tuple>

#include "engine/engine_state.h"

namespace {

// The element's real part (the imaginary part follows it).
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
  double* value = NextElement(row, col);
  if (!value) return 15002;
  value[1] += x;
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
