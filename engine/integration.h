#pragma once
// Numerical integration of the charge states and the truncation-error step:
// trapezoidal of orders 1 and 2, variable-step Gear of orders 1 to 6.

#include <cmath>
#include <limits>

#include "engine/engine_state.h"

// The highest Gear order.
constexpr int kMaxGearOrder = 6;

// Fills IntegrationCoefficients for METHOD, IntegrationOrder, TimeStep and
// PreviousSteps; Ag0 and Ag1 become coefficients 0 and 1. A zero TimeStep must
// not reach it.
void ComputeIntegrationCoefficients();

// The current of state k by the method and order into CurrentStates[k]; false
// for an unknown METHOD. An order outside the method's range leaves it as it
// was. Inline: every charge of every device load passes through it.
inline bool IntegratedCurrent(int k) {
  const double* q = Engine.ChargeStates.data() + k;
  double* i = Engine.CurrentStates.data() + k;
  const int order = Engine.IntegrationOrder;
  if (Options.METHOD == MethodTrapezoidal) {
    if (order == 1) i[0] = Engine.Ag0 * q[0] + Engine.Ag1 * q[1];
    if (order == 2) i[0] = Engine.Ag0 * (q[0] - q[1]) - Engine.Ag1 * i[1];
    return true;
  }
  if (Options.METHOD != MethodGear) return false;
  if (order < 1 || order > kMaxGearOrder) return true;
  double sum = Engine.Ag0 * q[0] + Engine.Ag1 * q[1];
  for (int j = 2; j <= order; ++j) sum += Engine.IntegrationCoefficients[j] * q[j];
  i[0] = sum;
  return true;
}

// The current of state k into CurrentStates[k]; geq := Ag0 x capacitance,
// ceq := CurrentStates[k] - Ag0 x ChargeStates[k]. Nothing for an unknown METHOD.
inline void IntegrateCharge(double& geq, double& ceq, double capacitance, int k) {
  if (!IntegratedCurrent(k)) return;
  geq = Engine.Ag0 * capacitance;
  ceq = Engine.CurrentStates[k] - Engine.Ag0 * Engine.ChargeStates[k];
}
// IntegrateCharge for count consecutive states from k (slots k, k + 4, ...)
// with the method and order looked up once: geq[s] and ceq[s] of state s as
// IntegrateCharge gives them, untouched for an unknown METHOD.
inline void IntegrateCharges(int k, int count, const double* capacitance, double* geq, double* ceq) {
  const double* q = Engine.ChargeStates.data() + k;
  double* i = Engine.CurrentStates.data() + k;
  const int order = Engine.IntegrationOrder;
  const double ag0 = Engine.Ag0, ag1 = Engine.Ag1;
  const bool trapezoidal = Options.METHOD == MethodTrapezoidal;
  if (!trapezoidal && Options.METHOD != MethodGear) return;
  // The callers pass a few states, a count the compiler knows: unrolled,
  // the method's tests are made once.
#pragma GCC unroll 4
  for (int s = 0; s < count; ++s, q += 4, i += 4) {
    if (trapezoidal) {
      if (order == 1) i[0] = ag0 * q[0] + ag1 * q[1];
      else if (order == 2) i[0] = ag0 * (q[0] - q[1]) - ag1 * i[1];
    } else if (order >= 1 && order <= kMaxGearOrder) {
      double sum = ag0 * q[0] + ag1 * q[1];
      for (int j = 2; j <= order; ++j) sum += Engine.IntegrationCoefficients[j] * q[j];
      i[0] = sum;
    }
    geq[s] = ag0 * capacitance[s];
    ceq[s] = i[0] - ag0 * q[0];
  }
}
inline void IntegrateState(double& geq, int k, double capacitance) {
  if (IntegratedCurrent(k)) geq = Engine.Ag0 * capacitance;
}
inline void IntegrateMosCharge(int k) { IntegratedCurrent(k); }

// How closely two evaluations of the integrated current of state k can agree
// in a transient load: a few units in the last place of its charge, times
// Ag0. Two loads whose voltages agree to their last place still give charges
// a unit apart, so their currents differ by about ulp(q) / h, which at small
// steps and a small ABSTOL is more than the current tests allow: a test of a
// current that holds the charge's current asks no closer agreement than this.
// 0 outside transient loads, where no charge is integrated.
inline double ChargeCurrentResolution(int k) {
  if (Engine.LoadMode != LoadTransient) return 0;
  return 4 * std::numeric_limits<double>::epsilon() * std::fabs(Engine.Ag0 * Engine.ChargeStates[k]);
}

// min(best, d^2) with d the step the truncation error of state k allows.
double StateTruncationStep(int k, double best);
// min(sqrt(best over the tested states), MaxTimeStep, 2 x TimeStep).
double TruncationErrorStep();
// The same without the doubling bound.
double TruncationErrorStepUnbounded();

// Keeps the accepted solution: the older buffer takes the accepted one, which
// receives the solution; PreviousIterate := Solution.
void AcceptSolution();
// Every state: slot 3 := 2, 2 := 1, 1 := 0, in both state arrays.
void ShiftStateHistory();
// Every state: slots 2 and 3 := slot 1.
void FillStateHistory();
void ClearStateVectors();
