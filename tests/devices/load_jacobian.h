#pragma once
// The Jacobian a device load stamps against central differences of the
// currents it linearises: for a circuit that holds only the devices under
// test, the current the load sees leaving node r at the node voltages x is
// (A x - b)[r], A and b the matrix and right-hand side it stamped there. Each
// load comes right after one at a nearby point, so that the devices neither
// bypass nor limit it, and every column of A must then be the derivative of
// those currents by that node's voltage.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/device_passes.h"
#include "engine/engine_state.h"
#include "engine/sparse_matrix.h"
#include "tests/devices/central_differences.h"

struct LinearisedLoad {
  std::vector<double> currents;            // leaving nodes 1..n, index 0 unused
  std::vector<std::vector<double>> matrix;  // [row][column] over nodes 1..n
};

// One operating-point load at the node voltages (index 0 is ground), after
// one at voltages moved by a millivolt per node number. With a leading
// integration coefficient ag0 the loads are transient ones of order 1 against
// a history that stays as it is, so the currents take ag0 times the charges
// and the stamps ag0 times the capacitances.
inline LinearisedLoad LoadAt(const std::vector<double>& voltages, double ag0 = 0) {
  const std::size_t n = voltages.size() - 1;
  Engine.LoadMode = ag0 > 0 ? LoadTransient : LoadDc;
  Engine.DcKind = DcOperatingPoint;
  Engine.InitState = InitFloat;
  Engine.OperatingPointPass = ag0 > 0 ? 0 : 1;
  Engine.IntegrationOrder = 1;
  Engine.Ag0 = ag0;
  Engine.Ag1 = -ag0;
  for (std::size_t k = 0; k <= n; ++k) Engine.Solution[k] = voltages[k] + (k == 0 ? 0 : 1e-3 * k);
  EXPECT_EQ(LoadAllDevices(), 0);
  for (std::size_t k = 0; k <= n; ++k) Engine.Solution[k] = voltages[k];
  EXPECT_EQ(LoadAllDevices(), 0);
  LinearisedLoad load;
  load.currents.assign(n + 1, 0.0);
  load.matrix.assign(n + 1, std::vector<double>(n + 1, 0.0));
  SparseMatrix* matrix = Engine.ActivePair->Matrix.get();
  for (std::size_t r = 1; r <= n; ++r) {
    double sum = -Engine.RightHandSide[r];
    for (std::size_t c = 1; c <= n; ++c) {
      load.matrix[r][c] = *GetMatrixElement(matrix, static_cast<int>(r), static_cast<int>(c));
      sum += load.matrix[r][c] * voltages[c];
    }
    load.currents[r] = sum;
  }
  return load;
}

// How far the secant conductance (current over voltage) that the junctions
// of SPICE3's diode, bipolar and FET loads take when reversed beyond 5 VT N
// may stand off the derivative: IS / |v| at |v| of 5 VT or more, IS the sum
// of the saturation currents of the junctions on one node.
inline double ReverseSecantAllowance(double saturationCurrents, double thermalVoltage) {
  return saturationCurrents / (5 * thermalVoltage);
}

// Every stamped conductance at the node voltages agrees with the central
// difference of the loaded currents; the floor scales with the largest one,
// plus an allowance for a family that knowingly stamps a little off.
inline void ExpectJacobianMatchesDifferences(const std::vector<double>& voltages, const std::string& what,
                                             double allowance = 0, double step = 1e-6, double ag0 = 0) {
  const std::size_t n = voltages.size() - 1;
  for (int settle = 0; settle < 50; ++settle) LoadAt(voltages, ag0);
  const LinearisedLoad here = LoadAt(voltages, ag0);
  double largest = 0;
  for (std::size_t r = 1; r <= n; ++r)
    for (std::size_t c = 1; c <= n; ++c) largest = std::fmax(largest, std::fabs(here.matrix[r][c]));
  const double floor = 1e-8 * largest + 1e-14 + allowance;
  for (std::size_t c = 1; c <= n; ++c) {
    std::vector<double> up = voltages, down = voltages;
    up[c] += step;
    down[c] -= step;
    const LinearisedLoad above = LoadAt(up, ag0), below = LoadAt(down, ag0);
    for (std::size_t r = 1; r <= n; ++r) {
      const double difference = (above.currents[r] - below.currents[r]) / (2 * step);
      EXPECT_TRUE(AgreesWithDifference(here.matrix[r][c], difference, floor))
          << what << ": d I(" << r << ") / d V(" << c << ")";
    }
  }
}

// At a frequency low enough for every capacitance to drop out, the real
// parts of the admittances the small-signal loads stamp are the conductances
// the large-signal load stamps at the operating point. stampAc stamps the
// devices' small-signal system into the active matrix.
template <class StampAc>
void ExpectAcConductancesMatchTheLoad(const std::vector<double>& voltages, const std::string& what,
                                      const StampAc& stampAc) {
  const std::size_t n = voltages.size() - 1;
  for (int settle = 0; settle < 50; ++settle) LoadAt(voltages);
  const LinearisedLoad dc = LoadAt(voltages);
  Engine.InitState = InitSmallSignal;
  EXPECT_EQ(LoadAllDevices(), 0);
  Engine.AcOmega = 2 * std::numbers::pi * 1e-9;
  MatrixPair& pair = Engine.DynamicPair;
  pair.Reservations.clear();
  ASSERT_EQ(CreateMatrix(pair.Matrix, Options.PIVREL, Options.PIVTOL), 0);
  Engine.ActivePair = &pair;
  Engine.RightHandSide.assign(2 * (static_cast<std::size_t>(Engine.UnknownCount) + 3), 0.0);
  Engine.AcReservationPass = 1;
  ASSERT_EQ(stampAc(), 0) << what;
  Engine.AcReservationPass = 0;
  double largest = 0;
  for (std::size_t r = 1; r <= n; ++r)
    for (std::size_t c = 1; c <= n; ++c) largest = std::fmax(largest, std::fabs(dc.matrix[r][c]));
  for (std::size_t r = 1; r <= n; ++r)
    for (std::size_t c = 1; c <= n; ++c) {
      const double ac = *GetMatrixElement(pair.Matrix.get(), static_cast<int>(r), static_cast<int>(c));
      EXPECT_NEAR(ac, dc.matrix[r][c], 1e-9 * largest + 1e-15)
          << what << ": small-signal G(" << r << ", " << c << ") against the load's";
    }
  Engine.ActivePair = &Engine.DcPair;
}
