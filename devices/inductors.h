#pragma once
// Inductors as branches of the nodal equations, whose unknown is the current
// and whose integrated state is the flux, with a current-dependent inductance
// (IL1, IL2), initial currents, and mutual couplings between pairs (the
// couplings of the transformer list).

#include "devices/device_conventions.h"
#include "engine/coupling_devices.h"

// Slots of the IND model block.
namespace inductor_model {
inline constexpr int kL = 0, kIl1 = 1, kIl2 = 2, kTc1 = 3, kTc2 = 4;
}

int SetupInductors();
// The five elements of every inductor.
int ReserveInductorElements();
// The inductor family's load; an expression's failure ends it and is returned.
int LoadInductors();

// The coupling's k at this iteration (its factor, which stepping writes in
// place). 0.
int CouplingCoefficient(const InductorCouplingRecord& coupling, double& k);
// The right-hand-side term of the other inductor's current through M.
void MutualCurrentTerm(double& term, const InductorRecord& inductor, double m);

// The ChargeStates slot of the flux of the inductor at a list position (from
// 0; the record's Ordinal - 1).
int InductorFluxSlot(int position);
