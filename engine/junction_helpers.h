#pragma once
// What every semiconductor family shares: the charge and capacitance of a pn
// junction, and the limiting of new junction and terminal voltages between
// Newton iterations that keeps the exponentials from running away. Families
// call these; none carries its own copy.

// Junction charge into ChargeStates[k] and its capacitance into cap (both
// added when accumulate is set). coeffs holds the depletion threshold FC x VJ
// at depCapIndex and the linear-extension coefficients F1, F2, F3 from
// f1Index on. vd the junction voltage, vj the junction potential, m the
// grading coefficient, tt the transit time, id and gd the junction current
// and conductance, cj0 the zero-bias capacitance.
void JunctionCharge(const double* coeffs, int depCapIndex, int f1Index, int k, double vd, double vj, double m,
                    double tt, double id, double cj0, double gd, double& cap, int accumulate);

// Limits vnew against vold around the critical voltage (in place). The flag is
// cleared when nothing was limited and left as it was otherwise; callers set it
// to 1 before the call.
void LimitJunctionVoltage(double& vnew, int& limitedFlag, double vold, double vt, double vcrit);
// The same, returning the limited voltage; the flag becomes 1 when it limited, else 0.
double LimitJunctionVoltageFlagged(int& limitedFlag, double vnew, double vold, double vt, double vcrit);

// FET gate-voltage limiting around the threshold vto.
double LimitFetVoltage(double vnew, double vold, double vto);
void LimitFetVoltageInPlace(double& vnew, double vold, double vto);

// MOSFET drain-source limiting.
double LimitDrainSourceVoltage(double vnew, double vold);

// The critical voltage of a junction: vt x ln(vt / (is x sqrt 2)), with is <= 0
// taken as 1e-6; 0.1 when the logarithm's argument is at most 1.
double CriticalVoltage(double vt, double is);
