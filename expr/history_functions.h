#pragma once
// Phase and group delay from point to point, also used by the plot windows
// for their own phase and group-delay columns.

#include "expr/complex_value.h"

// The phase of the value in degrees as a real value; with unwrap, the
// multiple of 360 (up to +-57600) that brings it nearest the previous phase is
// added.
ComplexValue PhaseDegrees(const ComplexValue& value, double previous, bool unwrap);

// The group delay in seconds from the phase change since the previous
// frequency point (the program-wide AC frequency history), extrapolated from
// the two previous delays when the new one jumps. The unwrapped phase of the
// value is written to phase when given.
double GroupDelay(const ComplexValue& value, double previousPhase, double delay1, double delay2,
                  double* phase = nullptr);
