#pragma once
// The convolution coefficients of the lossy transmission line: the port
// histories are piecewise linear between the accepted time points, so each
// convolution with an impulse response of the line becomes a weighted sum
// of the stored values. The coefficient lists of the RC and RLC lines at
// the present time, and the numerical functions they are built from.

#include <vector>

// Three coefficient lists indexed like the time points (index 0 unused)
// and their first coefficients.
struct LtraCoefficients {
  std::vector<double> h1, h2, h3;
  double first1 = 0, first2 = 0, first3 = 0;
};

// The RC line's lists at time t for the points t[0..k], with a = C/R and
// b = R C LEN^2. 0, or 15002 when k is not below the lists' size.
int RcCoefficients(LtraCoefficients& c, double a, double b, double t, const std::vector<double>& times, int k);
// The RLC line's lists; the auxiliary index (the newest point more than one
// delay before t) comes back. 0 or 15002 likewise.
int RlcCoefficients(LtraCoefficients& c, double delay, double alpha, double beta, double t,
                    const std::vector<double>& times, int k, int& auxiliary);
// The auxiliary index alone.
int RlcAuxiliaryIndex(double delay, double t, const std::vector<double>& times, int k);

double BesselI0(double x);
double BesselI1(double x);
double BesselI1OverX(double x);
double ErfcApprox(double x);
double RlcH2Response(double t, double delay, double alpha, double beta);
double RlcI0Term(double t, double delay, double beta);
// RlcH2Response and RlcI0Term at one time, with their common factors evaluated once;
// decay is exp(-beta delay). The values are those of the two functions.
struct RlcResponses {
  double h2 = 0, w3 = 0;
};
RlcResponses RlcResponsesAt(double t, double delay, double alpha, double beta, double decay);
double RlcI0I1Term(double x, double beta);
double RcSqrtTerm(double x, double a);
double RcErfcTerm(double x, double b);
double LineIntegral1(double a, double b, double y1, double y2, double x1, double x2);
double LineIntegral2(double a, double b, double c, double y1, double y2, double x1, double x2);
double LineIntegral3(double a, double b, double c, double d, double y1, double y2, double x1, double x2);
bool StraightLineCheck(double x1, double y1, double x2, double y2, double x3, double y3, double rel, double abs);
// Lagrange weights of three points at t; 1 (weights untouched) when two points coincide.
int QuadraticInterpolationWeights(double t, double t1, double t2, double t3, double w[3]);
int LinearInterpolationWeights(double t, double t1, double t2, double w[2]);
