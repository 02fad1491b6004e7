#pragma once
// Inductors as branches of the nodal equations, whose unknown is the current
// and whose integrated state is the flux, with a current-dependent inductance
// (IL1, IL2), initial currents, and mutual couplings between pairs.

#include "devices/device_conventions.h"
#include "engine/linear_devices.h"
#include "expr/compiled_expression.h"

// Slots of the IND model block.
namespace inductor_model {
inline constexpr int kL = 0, kIl1 = 1, kIl2 = 2, kTc1 = 3, kTc2 = 4;
}

struct CouplingRecord : DeviceRecord {
  InductorRecord* First = nullptr;
  InductorRecord* Second = nullptr;
  double K = 0;
  CompiledExpression KExpression;  // no tokens when k is a plain number
  int KConstant = 1;
  int KStepped = 0;  // a stepping slot of the present analysis drives K
};

int SetupInductors();
// The five elements of every inductor.
int ReserveInductorElements();
// The inductor family's load; an expression's failure ends it and is returned.
int LoadInductors();

// The coupling's k at this iteration. 0 or an evaluator failure.
int CouplingCoefficient(CouplingRecord& coupling, double& k);
// The right-hand-side term of the other inductor's current through M.
void MutualCurrentTerm(double& term, const InductorRecord& inductor, double m);

// The ChargeStates slot of the flux of the inductor at a list position (from
// 0; the record's Ordinal - 1).
int InductorFluxSlot(int position);
