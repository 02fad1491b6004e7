#pragma once
// The noise current sources of the device families at the present AC
// frequency, from the values the operating point left in the device records:
// thermal noise of the series resistances, shot and flicker noise of the
// junctions, channel thermal and flicker noise of the FETs, and the noise
// expressions of function sources. Resistors and switches are the engine's.

#include <string_view>

struct NoiseInputSource;

// Adds the entries of every family after the engine's, in the order diodes,
// bipolar transistors, MOSFETs of levels 1 to 5, MOSFETs of level 8, JFETs and
// GaAsFETs, function sources. 0, or 15055 after a noise expression failed.
int AddDeviceNoiseSources();

// The independent source of that part name (case ignored) that a noise run
// may take as its input: a SPICE current or voltage source, a pulse, user or
// sine source. False when there is none.
bool FindNoiseInputSource(std::string_view name, NoiseInputSource& source);
