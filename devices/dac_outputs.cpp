#include "devices/dac_outputs.h"

#include <cmath>

#include "devices/ac_stamps.h"
#include "engine/device_lists.h"
#include "engine/digital/analog_digital.h"
#include "engine/engine_state.h"
#include "engine/matrix_reservation.h"
#include "engine/source_devices.h"

namespace {

DacRecord& DacOf(const DacOutputRecord& s) { return Interfaces.dacs[static_cast<std::size_t>(s.Dac)]; }

// The output voltage: nothing in the structure pass; the codes count two
// units per input bit, so one unit is (V(reference) - V(ground)) / 2^(bits+1).
double DacOutputValue(const DacRecord& r) {
  if (!Engine.SetupDone) return 0;
  const std::vector<double>& x = Engine.Solution;
  const double unit = (x[r.referenceNode] - x[r.groundNode]) / std::ldexp(1.0, r.bits + 1);
  const double present = r.presentCode * unit;
  const double since = Engine.CurrentTime - r.lastChange;
  const double tsw = DacSwitchTime(r);
  if (Engine.OperatingPointPass || tsw <= 0 || since > tsw) return present;
  const double previous = r.previousCode * unit;
  return previous + (present - previous) * since / tsw;
}

}  // namespace

void AddDacOutputs() {
  for (std::size_t i = 0; i < Interfaces.dacs.size(); ++i)
    Devices.DacList.AddNew<DacOutputRecord>()->Dac = static_cast<int>(i);
}

int SetupDacOutputs() {
  for (const DacOutputRecord& s : Devices.DacList.As<DacOutputRecord>()) {
    const DacRecord& r = DacOf(s);
    if (const int status = ReserveBranchElements(s.BranchRow, r.outputNode, r.groundNode)) return status;
  }
  return 0;
}

int LoadDacOutputs() {
  if (Devices.DacList.Empty()) return 0;
  // An operating point holds the codes its settled inputs give, with no ramp
  // into them at the first time point.
  if (Engine.OperatingPointPass) {
    ReadDacInputCodes();
    for (DacRecord& r : Interfaces.dacs) r.previousCode = r.presentCode = r.inputCode;
  }
  for (const DacOutputRecord& s : Devices.DacList.As<DacOutputRecord>()) {
    const DacRecord& r = DacOf(s);
    StampBranchSource(s.BranchRow, r.outputNode, r.groundNode, Engine.SourceFactor * DacOutputValue(r));
  }
  return 0;
}

int LoadDacOutputsAc() {
  for (const DacOutputRecord& s : Devices.DacList.As<DacOutputRecord>()) {
    const DacRecord& r = DacOf(s);
    if (const int status = StampAcVoltageBranch(s.BranchRow, r.outputNode, r.groundNode)) return status;
  }
  return 0;
}
