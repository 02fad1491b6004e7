// Smooth voltage- and current-controlled switches and range switches.

#include <cmath>

#include "engine/linear_devices.h"
#include "engine/matrix_reservation.h"
#include "engine/node_values.h"
#include "engine/nonconvergence.h"

namespace {

// Region changes of all three switch families are recorded under this one kind.
constexpr int kSwitchRecordKind = 18;

template <class Record>
int ReserveOutputs(const DeviceList& list) {
  // Reserves the same node pair that the load functions stamp; the first nonzero status ends the
  // walk and goes to the caller.
  for (const Record& device : list.As<Record>())
    if (const int s = ReserveConductanceElements(device.OutputPlus, device.OutputMinus)) return s;
  return 0;
}

// Region and resistance of a smooth switch at control value c. Equal on and
// off thresholds have no transition: the switch is on at or beyond the
// threshold and off below it.
int SmoothRegion(const double* model, double c, double& resistance) {
  const double ron = model[linear_model::kSwitchRon];
  const double roff = model[linear_model::kSwitchRoff];
  const double on = model[linear_model::kSwitchOnThreshold];
  const double off = model[linear_model::kSwitchOffThreshold];
  // The order of the thresholds sets the polarity: with on above off the switch closes as c rises,
  // with on below off as c falls.
  const bool onRegion = (on > off && c >= on) || (on < off && c <= on) || (on == off && c >= on);
  if (onRegion) {
    resistance = ron;
    return kSwitchOn;
  }
  if ((on > off && c <= off) || (on < off && c >= off) || on == off) {
    resistance = roff;
    return kSwitchOff;
  }
  // A cubic in log resistance joins both ends with zero slope. With ron 1, roff 1e6, on 2 and off
  // 1, c = 1.5 gives d = 0 and resistance sqrt(1e6) = 1000; at c = 2 the two l terms add up to
  // l/2, which gives ron.
  const double d = c - (on + off) / 2;
  const double w = on - off;
  const double l = std::log(ron / roff);
  double logR = std::log(std::sqrt(ron * roff)) + 3 * l * d / (2 * w) - 2 * l * d * d * d / (w * w * w);
  // The bound keeps exp finite and above zero, so the caller can divide by the resistance.
  logR = std::fmin(std::fmax(logR, -350.0), 350.0);
  resistance = std::exp(logR);
  return kSwitchTransition;
}

template <class Record>
void NoteRegion(Record& device, int region) {
  // A change of region counts against convergence in this load; LastRegion follows at once, so a
  // repeat load in the same region adds nothing.
  if (region != device.LastRegion) {
    ++Engine.NonConvergenceCount;
    RecordNonConvergence(&device, kSwitchRecordKind, 0);
    device.LastRegion = region;
  }
  device.Region = region;
}

template <class Record>
void OutputFigures(Record& device, double g, bool power) {
  // Without a power request, Current and Power keep their earlier values.
  if (!power) return;
  const double v = VoltageAcross(device.OutputPlus, device.OutputMinus);
  device.Current = g * v;
  device.Power = device.Current * v;
}

void LoadSmoothSwitch(SmoothSwitchRecord& device, double control, bool power) {
  double resistance = 1;
  NoteRegion(device, SmoothRegion(device.ModelValues, control, resistance));
  const double g = 1.0 / resistance;
  // Only the output conductance is stamped, with no term for the control, so a changed control
  // acts through the next load.
  StampConductance(device.OutputPlus, device.OutputMinus, g);
  device.Resistance = resistance;
  OutputFigures(device, g, power);
}

// Whether a range switch conducts at control value x.
bool RangeConducts(double x, double t1, double t2) {
  if (t1 < t2) return t1 <= x && x <= t2;
  // Reversed thresholds conduct outside the band: with t1 = 5 and t2 = 2 the switch is on at 1 and
  // 6 and off at 3.
  if (t1 > t2) return x <= t2 || x >= t1;
  return false;
}

// The control value of a range switch; false for a control kind it does not
// know (the switch then stays off).
bool RangeControl(const RangeSwitchRecord& s, double& x) {
  switch (s.ControlKind) {
    case 1: x = Engine.CurrentTime; return true;
    // B is passed first, in the place the plus node takes in the other calls.
    case 2: x = VoltageAcross(s.ControlB, s.ControlA); return true;
    case 3:
      if (!s.ControlInductor) return false;
      x = Engine.Solution[s.ControlInductor->BranchRow];
      return true;
    default: return false;
  }
}

}  // namespace

int SetupVoltageSwitches() { return ReserveOutputs<VoltageSwitchRecord>(Devices.VoltageSwitchList); }
int SetupCurrentSwitches() { return ReserveOutputs<CurrentSwitchRecord>(Devices.CurrentSwitchList); }
int SetupSwitches() { return ReserveOutputs<RangeSwitchRecord>(Devices.SwitchList); }

void LoadVoltageSwitches() {
  const bool power = Devices.VoltageSwitchList.PowerRequest != 0;
  for (VoltageSwitchRecord& s : Devices.VoltageSwitchList.As<VoltageSwitchRecord>())
    LoadSmoothSwitch(s, VoltageAcross(s.ControlPlus, s.ControlMinus), power);
}

void LoadCurrentSwitches() {
  const bool power = Devices.CurrentSwitchList.PowerRequest != 0;
  for (CurrentSwitchRecord& s : Devices.CurrentSwitchList.As<CurrentSwitchRecord>()) {
    // Without a control source the control is 0, and the thresholds still decide the region.
    const double control = s.ControlSource ? Engine.Solution[s.ControlSource->BranchRow] : 0.0;
    LoadSmoothSwitch(s, control, power);
  }
}

void LoadSwitches() {
  const bool power = Devices.SwitchList.PowerRequest != 0;
  for (RangeSwitchRecord& s : Devices.SwitchList.As<RangeSwitchRecord>()) {
    double x = 0;
    // When RangeControl fails, the range test is skipped and the switch takes its off conductance.
    const bool on = RangeControl(s, x) && RangeConducts(x, s.Threshold1, s.Threshold2);
    const double g = on ? s.OnConductance : s.OffConductance;
    NoteRegion(s, on ? kSwitchOn : kSwitchOff);
    s.Resistance = 1.0 / g;
    StampConductance(s.OutputPlus, s.OutputMinus, g);
    OutputFigures(s, g, power);
  }
}
