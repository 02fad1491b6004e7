#pragma once
// What every analog device family shares in its set-up and load: the
// operating-state codes, the layout of the charge states by family, the
// junction voltages by initialisation state (with the predictor), the first
// transient point's history copies, the convergence record of a limited
// junction and the power figures. Each family file calls these in the same
// places; the limiting and charge formulas themselves live in
// engine/junction_helpers.h.

#include "engine/device_lists.h"
#include "engine/engine_state.h"

// Operating-region codes of device records.
enum OperatingState : int {
  kSaturated = 1,
  kConducting = 2,
  kCutOff = 3,
  kDissipating = 4,  // dissipates more than 0.1 W (set with the power figures)
  kBreakdown = 5,
  kLinear = 6,
  kWeakInversion = 7,
};

// Polarity of a device: +1 N-type, -1 P-type.
constexpr double kNType = 1.0;
constexpr double kPType = -1.0;

// The families that own charge states, in the order of their blocks.
enum class StateFamily : int { Capacitors, Inductors, Diodes, Jfets, GaAsFets, Bjts, Mosfets };

// Charge quantities per device of a family.
int StateQuantities(StateFamily family);
// The first ChargeStates slot of the family: 4 x the quantities of all the
// families before it. A family's device n starts at that slot plus
// 4 x n x its own quantity count.
int FirstStateSlot(StateFamily family);
// The number of state groups of the whole layout (StateGroupCount).
int CountStateGroups();

// Loads each record of the family's list in list order, with the first slot
// of its charge states (the family's devices follow one another, 4 x their
// quantity count slots each). The loads cannot fail.
template <class Record, class Load>
int LoadWithStates(const DeviceList& list, StateFamily family, Load load) {
  const int stride = 4 * StateQuantities(family);
  int state = FirstStateSlot(family);
  for (Record& d : list.As<Record>()) {
    load(d, state);
    state += stride;
  }
  return 0;
}

// Where the loads take junction voltages from in the present InitState.
enum class VoltageSource {
  Solution,      // InitFloat, and InitFix for a device not marked off
  StartValues,   // InitJunction: the family's start values (0 for a device marked off)
  Zero,          // InitFix for a device marked off
  Stored,        // InitSmallSignal (and InitTransient for the families that say so)
  Predicted,     // InitPredict
};
VoltageSource JunctionVoltageSource(bool deviceOff);

// The predicted voltage between two nodes at a new time point:
// (1 + StepRatio) x the last accepted value - StepRatio x the one before.
double PredictedVoltage(int plus, int minus);
// The accepted voltage between two nodes (the first transient point's terminal
// differences).
double AcceptedVoltage(int plus, int minus);

// First transient point: slot 0 of each of the device's charges into slot 1
// (before integrating), then, after integrating, slot 0 of each current.
void CopyFirstPointCharges(int firstSlot, int quantities);
void CopyFirstPointCurrents(int firstSlot, int quantities);

// A limited junction counts as not converged and records the device with the
// family's junction code.
void NoteLimitedJunction(const DeviceRecord& device, int junctionCode);

// The power figures of a device, when its list asks for them: the dissipated
// power (its own plus its series resistances) and the power into its charges
// are kept and added to the totals; above 0.1 W the state becomes kDissipating.
struct DevicePower {
  double Dissipated = 0;
  double Stored = 0;
};
void AccountDevicePower(const DeviceList& list, const DevicePower& power, DevicePower& kept, int& operatingState);
