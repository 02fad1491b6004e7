#pragma once
// The two passes that bring a circuit to one temperature before a run: the
// model update prepares every model's working values (thermal voltage,
// semiconductor model limits and conversions, pulse edges), then the instance
// update gives resistors, capacitors and inductors their temperature factors
// and brings the semiconductor models and devices to the temperature. The
// callers restore the nominal model values before the pair.

#include "devices/independent_sources.h"

// The circuit temperature in kelvin of the last instance update.
inline double CircuitTempKelvin = 300.15;

// T in Celsius. 0 or a status.
int UpdateModelTemperatures(double T);
int UpdateInstanceTemperatures(double T);

// A zero rise or fall of the pulse's corner times is widened to 0.001 x its
// period where the pulse has room. 1 when it changed.
int AdjustPulseEdges(PulseSpec& spec);
