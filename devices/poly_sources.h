#pragma once
// Controlled sources whose output is a polynomial of n controlling voltages or
// branch currents (POLY(n)): GIofV, FIofI, EVofV and HVofI. The load
// linearises the polynomial at the present inputs.

#include "devices/device_conventions.h"
#include "engine/poly_source_device.h"

// Device kinds of the family.
inline constexpr int kPolyGIofV = 50;
inline constexpr int kPolyFIofI = 51;
inline constexpr int kPolyEVofV = 52;
inline constexpr int kPolyHVofI = 53;

inline bool PolyVoltageOutput(int kind) { return kind == kPolyEVofV || kind == kPolyHVofI; }
inline bool PolyCurrentControlled(int kind) { return kind == kPolyFIofI || kind == kPolyHVofI; }

// The first row of an input: the controlling branch of a current input
// (renumbered through the head when its control source is set), else the
// plus node.
int PolyInputPlus(const PolySourceRecord& source, int input);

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
