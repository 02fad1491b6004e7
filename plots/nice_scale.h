#pragma once
// NiceScale: a rounded axis range for auto-scaling. The range spans exactly n
// grid steps of a "nice" size (a table entry times a power of ten); the data
// fit within the first n - 1 steps and the spare step lies at the upper end.

// Returns 0 and sets lo, hi and step, or -1 (nothing set) when no step fits.
// a > b gives a descending result (lo > hi).
int NiceScale(int n, double a, double b, double& lo, double& hi, double& step);
