#pragma once
// Bessel functions of the first (J) and second (Y) kind of integer order n for
// a complex argument, summed as power series of `terms` + 1 terms (k = 0 ..
// terms; the count is taken as its magnitude and limited to 80). A series
// stops early, without adding the term, when a part of the term exceeds 1e300
// in magnitude or is not 0 but below 1e-300. Powers go through ComplexPowReal,
// so Y of 0 is a large finite value, never an infinity. A negative order uses
// J_-n = (-1)^n J_n and Y_-n = (-1)^n Y_n; the magnitude of the order is
// limited to 1000.

#include "expr/complex_value.h"

ComplexValue ComplexBesselJ(int n, const ComplexValue& z, int terms);
ComplexValue ComplexBesselY(int n, const ComplexValue& z, int terms);
