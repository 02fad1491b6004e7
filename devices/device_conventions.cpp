/*
 * Lays out the charge states as consecutive family blocks, four slots per quantity, and supplies
 * the steps that the device loads share around them. Block positions are computed from the current
 * device counts on each call, so they hold only while the lists stay unchanged. The voltage
 * helpers read the engine's solution histories, while the convergence and power helpers add to
 * engine-wide totals.
 */
#include "devices/device_conventions.h"

#include "engine/nonconvergence.h"

namespace {

// This order fixes the slot layout: FirstStateSlot adds up the entries ahead of a family, and
// CountStateGroups adds up all of them.
constexpr StateFamily kStateFamilies[] = {StateFamily::Capacitors, StateFamily::Inductors, StateFamily::Diodes,
                                          StateFamily::Jfets,      StateFamily::GaAsFets,  StateFamily::Bjts,
                                          StateFamily::Mosfets};

const DeviceList& ListOf(StateFamily family) {
  switch (family) {
    case StateFamily::Capacitors: return Devices.CapacitorList;
    case StateFamily::Inductors: return Devices.InductorList;
    case StateFamily::Diodes: return Devices.DiodeList;
    case StateFamily::Jfets: return Devices.JfetList;
    case StateFamily::GaAsFets: return Devices.GaAsFetList;
    case StateFamily::Bjts: return Devices.BjtList;
    case StateFamily::Mosfets: return Devices.MosfetList;
  }
  return Devices.CapacitorList;
}

int Groups(StateFamily family) { return StateQuantities(family) * ListOf(family).Count(); }

}  // namespace

int StateQuantities(StateFamily family) {
  switch (family) {
    case StateFamily::Jfets: return 2;
    case StateFamily::GaAsFets: return 3;
    case StateFamily::Bjts: return 5;
    case StateFamily::Mosfets: return 7;
    default: return 1;
  }
}

int FirstStateSlot(StateFamily family) {
  int groups = 0;
  // With 2 capacitors, 1 inductor and 3 diodes, the JFET block starts at 4 x (2 + 1 + 3) = 24.
  for (StateFamily before : kStateFamilies) {
    if (before == family) break;
    groups += Groups(before);
  }
  return 4 * groups;
}

int CountStateGroups() {
  int groups = 0;
  for (StateFamily family : kStateFamilies) groups += Groups(family);
  return groups;
}

// The off mark changes the answer only in InitFix; InitJunction gives StartValues for an off
// device too.
VoltageSource JunctionVoltageSource(bool deviceOff) {
  switch (Engine.InitState) {
    case InitJunction: return VoltageSource::StartValues;
    case InitFix: return deviceOff ? VoltageSource::Zero : VoltageSource::Solution;
    case InitSmallSignal:
    case InitTransient: return VoltageSource::Stored;
    case InitPredict: return VoltageSource::Predicted;
    default: return VoltageSource::Solution;
  }
}

double AcceptedVoltage(int plus, int minus) { return Engine.AcceptedSolution[plus] - Engine.AcceptedSolution[minus]; }

double PredictedVoltage(int plus, int minus) {
  const double older = Engine.OlderAcceptedSolution[plus] - Engine.OlderAcceptedSolution[minus];
  // Linear extrapolation: with a ratio of 0.5, 3 V accepted and 2 V before it, this gives 1.5 x 3
  // - 0.5 x 2 = 3.5 V.
  return Engine.StepRatioPlusOne * AcceptedVoltage(plus, minus) - Engine.StepRatio * older;
}

void CopyFirstPointCharges(int firstSlot, int quantities) {
  // Quantities lie 4 slots apart, so from firstSlot 24 the second one copies slot 28 into 29.
  for (int q = 0; q < quantities; ++q) Engine.ChargeStates[firstSlot + 4 * q + 1] = Engine.ChargeStates[firstSlot + 4 * q];
}

void CopyFirstPointCurrents(int firstSlot, int quantities) {
  for (int q = 0; q < quantities; ++q)
    Engine.CurrentStates[firstSlot + 4 * q + 1] = Engine.CurrentStates[firstSlot + 4 * q];
}

void NoteLimitedJunction(const DeviceRecord& device, int junctionCode) {
  ++Engine.NonConvergenceCount;
  RecordNonConvergence(&device, junctionCode, 0);
}

void AccountDevicePower(const DeviceList& list, const DevicePower& power, DevicePower& kept, int& operatingState) {
  // Without a request, the kept figures and the operating state stay as they were.
  if (!list.PowerRequest) return;
  kept = power;
  Engine.DissipatedPower += power.Dissipated;
  Engine.StoredPower += power.Stored;
  // Replaces the region code set earlier; stored power does not count towards the limit.
  if (power.Dissipated > 0.1) operatingState = kDissipating;
}
