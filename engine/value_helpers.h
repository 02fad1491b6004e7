#pragma once
// Small value helpers that the loads share.

// Stores value into slot; true, and NonConvergenceCount raised, when it moved by
// more than RELTOL x max(|value|, |slot|) + 1e-20.
bool StoreWithConvergenceCheck(double& slot, double value);

// 0 becomes RMIN; 0 < |x| < RMIN becomes RMIN with the sign of x.
void ClampToRmin(double& x);
// 0 becomes +1e-20; 0 < |x| < 1e-20 becomes 1e-20 with the sign of x.
void AvoidZero(double& x);
// A nonzero value below 1e-50 in magnitude becomes 1e-50 with its sign.
double RaiseTinyMagnitude(double x);
// |x| limited to the bound, sign kept.
double LimitMagnitude(double x, double bound);

double MaxAbs(double a, double b);
double MaxDouble(double a, double b);
double MinDouble(double a, double b);
