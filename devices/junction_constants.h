#pragma once
// The linear continuation of the bottom and sidewall junction charge above
// FC x PB: capacitance f2 + f3 v, charge f4 + v (f2 + v f3 / 2).

struct JunctionConstants {
  double f2 = 0, f3 = 0, f4 = 0;
};
JunctionConstants JunctionConstantsOf(double cbot, double cside, double fc, double pb, double mj, double mjsw);
