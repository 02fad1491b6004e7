#pragma once
// Reading the present solution at nodes and branches.

#include "engine/engine_state.h"

inline double NodeVoltage(int node) { return Engine.Solution[node]; }
inline double VoltageAcross(int plus, int minus) { return Engine.Solution[plus] - Engine.Solution[minus]; }
