#pragma once
// The tolerance tests of the Newton iteration and the semiconductor loads.
// The "within" tests are strict and change nothing; the "check" tests count a
// non-convergence (NonConvergenceCount + 1) only strictly beyond the tolerance.

bool WithinCurrentTolerance(double a, double b);
bool WithinVoltageTolerance(double a, double b);
// A current test's tolerance is widened by resolution, the part of the
// current that the arithmetic cannot resolve (ChargeCurrentResolution).
bool CheckCurrentConvergence(double a, double b, double resolution = 0);
bool CheckVoltageConvergence(double a, double b);
