#pragma once
// The drain currents of MOSFET levels 2 (Grove-Frohman) and 3 (semi-empirical
// short-channel). Both take the voltages of the device's present orientation
// (gate, drain and bulk against the source that is the source in that
// orientation) and set the device's operating state.

#include <algorithm>
#include <cmath>

#include "devices/mosfet_instance.h"

// Drain current and its derivatives; von and vdsat without the polarity.
struct MosfetChannelCurrent {
  double cdrain = 0, gm = 0, gds = 0, gmbs = 0, von = 0, vdsat = 0;
};

MosfetChannelCurrent MosfetLevel2DrainCurrent(MosfetInstance& d, double vgs, double vds, double vbs);
MosfetChannelCurrent MosfetLevel3DrainCurrent(MosfetInstance& d, double vgs, double vds, double vbs);

// Shared by both levels: exponentials of arguments clamped to -350 .. 350 and
// square roots of magnitudes keep every bias finite.
inline double MosfetClampedExp(double x) { return std::exp(std::clamp(x, -350.0, 350.0)); }
inline double MosfetRootAbs(double x) { return std::sqrt(std::fabs(x)); }
