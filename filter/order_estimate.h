#pragma once
// The smallest order that meets a passband/stopband requirement, per
// response.

namespace filter {

struct OrderInputs {
  double fp = 0;         // passband-side value
  double fst = 0;        // stopband-side value
  double omega = 10;     // steepness
  double ratio = 10;     // for the logarithmic formula
  double e = 10;         // discrimination factor
  double atten = 10;     // dB
  double ripple = 0;     // dB
};

// The order by response; `previous` where the Butterworth formula cannot be
// evaluated.
int EstimateOrder(int response, const OrderInputs& in, int previous);

int EstimateEllipticOrder(double ripple, double fp, double atten, double fst);
double NomeLogRatio(double x);
int EstimateBesselOrder(double atten, double ratio);

// Attenuation (dB) and group delay at ω of the 3-dB-normalised Bessel
// polynomial of the order.
struct BesselPoint {
  double attenuation = 0, delay = 0;
};
BesselPoint BesselResponseAt(int order, double omega);

}  // namespace filter
