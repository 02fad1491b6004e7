#pragma once
// Magnetic cores: the windings of a K part with a CORE model share a core
// that follows the Jiles-Atherton hysteresis model. Each load solves every
// core once for the field its windings' currents apply; each winding gets
// its flux and incremental inductance from the core's magnetisation.

#include <vector>

#include "engine/coupling_devices.h"

// The cores' fields from the winding currents, the cores solved, every
// winding's inductance and flux. 0 or the status of a coupling value.
int UpdateCoreCouplings();

// The Langevin function L(x) = coth(x) - 1/x of the anhysteretic loop, its
// derivative, and the residual F = Man - MS L and F' = 1 - MS ALPHA L'/A.
void LangevinTerms(double& f, double& df, double a, double alpha, double ms, double man, double x, double& dl);

// 0: every core's state to 0; 1: the present state accepted; 2: back to the
// accepted state after a rejected step.
void SaveRestoreCoreStates(int mode);

// Forgets every core. The states are found by the K part's record, so they
// go when the device lists are emptied: a later circuit's K record may lie
// where a freed one did. Within one circuit only the start of a transient
// (which then finds its own operating point) forgets them, so the matrix
// set-ups of the AC sweep and the time steps keep the operating point's
// magnetisation.
void ForgetCoreStates();

// The magnetisation M (A/m) and the field H in the core (A/m) of a K part
// with a core; 0 for any other record.
double CoreMagnetisation(const DeviceRecord& couplingPart);

// The accepted state of every core for the state variables file, five values
// a core in inductor-list order of its windings: Man, Happ, H, M and the
// averaged slope. Mode 0 writes them into the values, 1 reads them back, 2
// only counts. Returns the number of cores.
int ExchangeCoreStateVariables(std::vector<double>& values, int mode);
double CoreField(const DeviceRecord& couplingPart);
