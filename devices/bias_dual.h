#pragma once
// A value that carries its partial derivatives by the drain-source,
// gate-source and bulk-source voltages, so that a device equation written
// once gives its conductances (and a charge its capacitances) exactly.

#include <algorithm>
#include <cmath>

struct BiasDual {
  double v = 0, dd = 0, dg = 0, db = 0;  // value, d/dvds, d/dvgs, d/dvbs

  BiasDual() = default;
  BiasDual(double value) : v(value) {}  // NOLINT: constants mix freely
  BiasDual(double value, double ddValue, double dgValue, double dbValue)
      : v(value), dd(ddValue), dg(dgValue), db(dbValue) {}

  // The function f of this value with slope df there.
  BiasDual Chain(double f, double df) const { return {f, df * dd, df * dg, df * db}; }
};

inline BiasDual operator+(const BiasDual& a, const BiasDual& b) {
  return {a.v + b.v, a.dd + b.dd, a.dg + b.dg, a.db + b.db};
}
inline BiasDual operator-(const BiasDual& a, const BiasDual& b) {
  return {a.v - b.v, a.dd - b.dd, a.dg - b.dg, a.db - b.db};
}
inline BiasDual operator-(const BiasDual& a) { return {-a.v, -a.dd, -a.dg, -a.db}; }
inline BiasDual operator*(const BiasDual& a, const BiasDual& b) {
  return {a.v * b.v, a.dd * b.v + a.v * b.dd, a.dg * b.v + a.v * b.dg, a.db * b.v + a.v * b.db};
}
inline BiasDual operator/(const BiasDual& a, const BiasDual& b) {
  const double q = a.v / b.v;
  return {q, (a.dd - q * b.dd) / b.v, (a.dg - q * b.dg) / b.v, (a.db - q * b.db) / b.v};
}
inline BiasDual& operator+=(BiasDual& a, const BiasDual& b) { return a = a + b; }
inline BiasDual& operator*=(BiasDual& a, const BiasDual& b) { return a = a * b; }

// exp with its argument limited to +-350; a limited argument has no slope.
inline BiasDual Exp(const BiasDual& a) {
  const double x = std::clamp(a.v, -350.0, 350.0);
  const double e = std::exp(x);
  return a.Chain(e, x == a.v ? e : 0.0);
}
inline BiasDual Sqrt(const BiasDual& a) {
  const double r = std::sqrt(a.v);
  return a.Chain(r, 0.5 / r);
}
inline BiasDual Tanh(const BiasDual& a) {
  const double t = std::tanh(a.v);
  return a.Chain(t, 1 - t * t);
}
// The larger of a and the constant floor, with the slope of the one taken.
inline BiasDual AtLeast(const BiasDual& a, double floor) { return a.v < floor ? BiasDual(floor) : a; }
