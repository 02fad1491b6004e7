#pragma once
// Controlled sources whose output is a polynomial of n controlling voltages or
// branch currents (POLY(n)): GIofV, FIofI, EVofV and HVofI. The load
// linearises the polynomial at the present inputs.

#include <vector>

#include "devices/device_conventions.h"

// Device kinds of the family.
inline constexpr int kPolyGIofV = 50;
inline constexpr int kPolyFIofI = 51;
inline constexpr int kPolyEVofV = 52;
inline constexpr int kPolyHVofI = 53;

struct PolyInput {
  // Two node rows; for a current input the first is the controlling branch
  // (taken from the head's ControlBranchRows when a control source is set)
  // and the second ground.
  int Node1 = 0;
  int Node2 = 0;
  double InitialValue = 0;
  double Value = 0;       // the present, possibly limited, value
  double Derivative = 0;  // of the polynomial with respect to this input
};

struct PolySourceRecord : PolySourceHead {
  int OutPlus = 0;
  int OutMinus = 0;
  std::vector<double> Coefficients;  // P0, P1, ... in the SPICE POLY order
  std::vector<PolyInput> Inputs;     // the dimension n is their count
  double Value = 0;                  // the polynomial at the last iteration
  double Power = 0;
  int Limited = 0;
  std::vector<int> Exponents;  // scratch of the evaluation, sized by the set-up

  bool VoltageOutput() const { return Kind == kPolyEVofV || Kind == kPolyHVofI; }
  bool CurrentControlled() const { return Kind == kPolyFIofI || Kind == kPolyHVofI; }
};

int SetupPolySources();
int LoadPolySources();

// x^e for e >= 0: 1 for e = 0, products up to e = 4, 0 for x = 0.
double IntegerPower(double x, int e);
// The polynomial (k = 0) or its partial derivative by input k (1..n) at the
// inputs' present values, clamped to 1e-30 .. 1e30 in magnitude (0 stays 0).
double PolyValue(PolySourceRecord& source, int k);
// The controlling value of an input for this iteration; may mark the source limited.
double PolyControlValue(int node1, int node2, double initialValue, int& limited);
// The current test of current-output kinds: true when converged.
bool PolyCurrentConverged(double value, double stored);

// Steps an exponent vector to the next term of the SPICE POLY order.
void NextPolyExponents(std::vector<int>& exponents);
