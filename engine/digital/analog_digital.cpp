/*
 * Carries signals across the border between the analog solution and the digital circuit: voltages
 * become states through windows or ADC codes, and states become resistances or DAC codes. The
 * devices live in the Interfaces tables, while change flags and step factors go out through
 * Engine. CheckAtodCrossings judges a trial solution and, outside operating points, leaves the
 * present states alone; UpdateAtods later takes the new states and evaluates the nodes they feed.
 * UpdateDtoaState notes a new state, StartDtoaTransitions opens its ramp, and LoadDtoaResistances
 * works out where the ramp stands. A failing device ends its loop with a nonzero status, and
 * devices handled before it keep their changes.
 */
#include "engine/digital/analog_digital.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "expr/define_names.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/digital_warnings.h"
#include "engine/digital/event_list.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "engine/run_helpers.h"

namespace {

constexpr int kIllegalDtoaState = 15032;
constexpr int kNoAtodDefault = 15033;
constexpr int kNoDtoaDefault = 15034;
constexpr int kIllegalStateLetter = 15035;
// Stands in for a switching time of zero, which would otherwise divide by zero in
// LoadDtoaResistances and give a step limit of zero in StartDtoaTransitions.
constexpr double kShortestSwitch = 1e-11;

DigitalCircuit& D = Digital;

// Node 0 and indexes outside the solution read as 0 V, so callers need no test of their own for
// such a pin.
double V(int node) { return node > 0 && node < static_cast<int>(Engine.Solution.size()) ? Engine.Solution[node] : 0; }
double AcceptedV(int node) {
  return node > 0 && node < static_cast<int>(Engine.AcceptedSolution.size()) ? Engine.AcceptedSolution[node] : 0;
}
double Tmin() { return TimeBase.TickOrigin; }
double SwitchTime(double tsw) { return tsw == 0 ? kShortestSwitch : tsw; }

double AtodVoltage(const AtodRecord& r) { return V(r.interfaceNode) - V(r.referenceNode); }

// The state whose window holds the voltage (searched from the present one,
// wrapping once), else SXNAME's, else the nearest window middle.
int AtodStateFromVoltage(AtodRecord& r, bool reportHazard) {
  // Starting at the present state gives hysteresis where windows overlap: with "0" from -1 to 1.7
  // and "1" from 0.9 to 7, 1.2 V keeps whichever state the device already has. A window includes
  // its lower edge but not its upper one.
  const double v = AtodVoltage(r);
  const int n = static_cast<int>(r.states.size());
  for (int step = 0; step < n; ++step) {
    const int k = (r.present + step) % n;
    if (r.states[k].vlo <= v && v < r.states[k].vhi) {
      // Being back inside a window arms the warning again, so one excursion outside the windows
      // warns once, however many points it lasts. Calls without reportHazard neither warn nor
      // touch the flag.
      if (reportHazard) r.hazardReported = 0;
      return k;
    }
  }
  int found = r.outsideState;
  if (found < 0) {
    double best = 0;
    for (int k = 0; k < n; ++k) {
      const double distance = std::fabs((r.states[k].vlo + r.states[k].vhi) / 2 - v);
      if (found < 0 || distance < best) {
        found = k;
        best = distance;
      }
    }
  }
  if (reportHazard && !r.hazardReported) {
    r.hazardReported = 1;
    ++D.TimingCheckCount;
    BeginDigitalWarning();
    WriteDigitalWarningLine("Input voltage hazard on ATOD interface device %s.\n", WarningPartName(r.part).c_str());
    WriteDigitalWarningLine("Analog input node %s is at %3.3e volts at T=%3.3e\n",
                            RunNodeName(r.interfaceNode, false).c_str(), v, Engine.CurrentTime);
  }
  return found < 0 ? 0 : found;
}

char AtodLetter(const AtodRecord& r, int state) {
  return state >= 0 && state < static_cast<int>(r.states.size()) ? r.states[state].name : 0;
}

// Returns 0 for a legal letter. Otherwise the fault is reported here when the model has a name,
// and the status then tells the caller not to report it again; without a name the bare error code
// goes back.
int CheckAtodLetter(const AtodRecord& r, int state) {
  const char letter = AtodLetter(r, state);
  if (IoStateLevel(letter) >= 0) return 0;
  if (r.modelName.empty()) return kIllegalStateLetter;
  char param[16];
  std::snprintf(param, sizeof param, "S%dNAME", state);
  // A state without a letter is shown as a blank, since a zero character would end the message
  // text early.
  const std::string value(1, letter ? letter : ' ');
  ReportMessage("EMMM", kIllegalStateLetter, param, value.c_str(), "Model", r.modelName.c_str(), "File",
                r.modelFile.c_str());
  return status::kAlreadyReported;
}

// The letter must have been checked before: an illegal one would hand level -1 to MakeState.
int AtodWord(const AtodRecord& r, int state) { return MakeState(IoStateLevel(AtodLetter(r, state)), 63); }

int FindDtoaState(const DtoaRecord& r, char letter) {
  for (size_t k = 0; k < r.states.size(); ++k)
    if (r.states[k].name == letter) return static_cast<int>(k);
  return -1;
}

// Start and target are made equal, so the interpolation in LoadDtoaResistances gives the target at
// any time and no ramp is seen. The present and previous state indexes are left to the caller.
void JumpDtoa(DtoaRecord& r, int state) {
  const DtoaState& s = r.states[state];
  r.changeTime = Tmin();
  r.tsw = SwitchTime(s.tsw);
  r.rloStart = r.rloTarget = s.rlo;
  r.rhiStart = r.rhiTarget = s.rhi;
}

// Prefers "X" over "0" wherever they stand in the list; -1 means the model has neither.
template <class States>
int DefaultState(const States& states) {
  for (const char want : {'X', '0'})
    for (size_t k = 0; k < states.size(); ++k)
      if (states[k].name == want) return static_cast<int>(k);
  return -1;
}

uint32_t TickAt(double time) { return TimeToTick(time); }

// Only a low level takes the low drive; every other level, unknown included, takes the high drive.
int DriveFor(int device, int level) {
  return DigitalLevelIndex(level) == digital_state::kLow ? D.DriveLow[device] : D.DriveHigh[device];
}

// Pins on node 0 or below are passed over as a success. The projected state is written only once
// the event has been scheduled.
int ScheduleAdcPin(int device, int node, int level, double time) {
  if (node <= 0) return 0;
  const int state = MakeState(level, DriveFor(device, level));
  if (const int status = Events.ScheduleEvent(TickAt(time), D.DriveLow[device], D.DriveHigh[device], 1, node,
                                              device, state))
    return status;
  WriteState(D.ProjectedState[node], state);
  return 0;
}

void SetAdcPin(int node, int level) {
  if (node > 0) D.NodeState[node] = static_cast<int16_t>(MakeState(level, 63));
}

// Plays one conversion onto the output pins. With delays tpcs 10 ns, tpsd 20 ns and tpds 5 ns,
// status rises and the data turn unknown at 10 ns, the new data appear at 30 ns, and status falls
// at 35 ns.
int ScheduleAdcOutputs(AdcRecord& r, bool changed, bool outOfRange) {
  // Timing modes 1 to 3 pick columns 0 to 2; other values are pulled to the nearer end.
  const int column = std::clamp(r.timingMode, 1, 3) - 1;
  const double tpsd = r.tpsd[column];
  const double tpds = r.tpds[column];
  double c = r.tpcs[column];
  using namespace digital_state;
  // An operating point has no time axis, so the pins are set directly and nothing is scheduled.
  if (Engine.OperatingPointPass) {
    if (tpsd > 0)
      for (const int node : r.dataNodes) SetAdcPin(node, kUnknown);
    SetAdcPin(r.statusNode, kLow);
    SetAdcPin(r.overRangeNode, kUnknown);
    return 0;
  }
  const double now = Engine.CurrentTime;
  if (const int status = ScheduleAdcPin(r.device, r.statusNode, kHigh, now + c)) return status;
  if (tpsd > 0) {
    for (const int node : r.dataNodes)
      if (const int status = ScheduleAdcPin(r.device, node, kUnknown, now + c)) return status;
    if (const int status = ScheduleAdcPin(r.device, r.overRangeNode, kUnknown, now + c)) return status;
    // From here on c is the delay at which the data become valid, and the final tpds counts from
    // there.
    c += tpsd;
  }
  // With no unknown phase and the same code, the data pins already show the right bits and need no
  // events.
  if (changed || tpsd > 0) {
    for (size_t i = 0; i < r.dataNodes.size(); ++i) {
      const int level = (r.code >> i) & 1 ? kHigh : kLow;
      if (const int status = ScheduleAdcPin(r.device, r.dataNodes[i], level, now + c)) return status;
    }
    if (const int status = ScheduleAdcPin(r.device, r.overRangeNode, outOfRange ? kHigh : kLow, now + c))
      return status;
  }
  return ScheduleAdcPin(r.device, r.statusNode, kLow, now + c + tpds);
}

// With nothing changed, neither the evaluation nor the commit of the prior states takes place.
int EvaluateAtCurrentTime() {
  if (D.ChangedNodeList.empty()) return 0;
  if (const int status = EvaluateChangedNodes(TickAt(Engine.CurrentTime))) return status;
  CommitPriorStates();
  return 0;
}

}  // namespace

int IoStateLevel(char letter) {
  switch (letter) {
    case '0': return 0;
    case 'R': return 1;
    case 'F': return 2;
    case '1': return 3;
    case 'X': return 4;
    case '?': return 5;
    default: return -1;
  }
}

// A RELTOL of 1e-3 gives 3 * 6 + 2 = 20 and so a fraction of 0.05; 1e-6 gives 38, about 0.026. The
// floor of 20 keeps looser tolerances from allowing more than 0.05.
double DtoaStepFractionFor(double reltol) {
  return 1.0 / std::max(20.0, std::fabs(std::log10(reltol)) * 6 + 2);
}

int UpdateCoupledNode(int node) {
  if (const int status = UpdateDtoaState(node)) return status;
  ReadDacInputCodes();
  return 0;
}

std::vector<double> DtoaTargets() {
  std::vector<double> targets;
  for (const DtoaRecord& r : Interfaces.dtoas) {
    targets.push_back(r.rloTarget);
    targets.push_back(r.rhiTarget);
  }
  return targets;
}

int UpdateDtoaState(int node) {
  for (DtoaRecord& r : Interfaces.dtoas) {
    if (r.digitalNode != node) continue;
    const int state = FindDtoaState(r, DigitalStateChar(D.NodeState[node]));
    if (state < 0) return kIllegalDtoaState;
    r.present = state;
    // The previous index stays as it is, because StartDtoaTransitions compares against it to find
    // the change.
    if (state != r.previous || Engine.OperatingPointPass) Engine.DtoaStateChanged = 1;
    // Before the first accepted point there is no earlier resistance to move from, so the device
    // takes its new values at once.
    if (Engine.OperatingPointPass || D.AcceptedPointCount == 0) JumpDtoa(r, state);
  }
  return 0;
}

void ReadDacInputCodes() {
  for (DacRecord& r : Interfaces.dacs) {
    int code = 0;
    const int count = static_cast<int>(r.inputNodes.size());
    for (int i = 0; i < count; ++i) {
      const int node = r.inputNodes[count - 1 - i];
      const int level = node > 0 ? LevelOf(D.NodeState[node]) : 0;
      // A high bit weighs 2 and an unknown bit 1, so an unknown input lands midway between its low
      // and high readings. Pins 1, X, 0 give 8 + 2 + 0 = 10, which is 5 LSB, between 4 for 100 and
      // 6 for 110.
      if (level == digital_state::kHigh) code += 2 << i;
      if (level == digital_state::kUnknown) code += 1 << i;
    }
    r.inputCode = code;
    if (code != r.presentCode || Engine.OperatingPointPass) Engine.DacInputChanged = 1;
  }
}

// Needs PriorState to still hold the level from before the change, so it has to run before the
// prior states are committed. The flag is rewritten on each call, not only on a rising edge.
void MarkAdcConversion(int device) {
  for (AdcRecord& r : Interfaces.adcs) {
    if (r.device != device) continue;
    const bool rising = DigitalLevelIndex(D.NodeState[r.convertNode]) == digital_state::kHigh &&
                        DigitalLevelIndex(D.PriorState[r.convertNode]) == digital_state::kLow;
    r.convertFlag = rising ? 1 : 0;
    if (rising) Engine.AdcConvertPending = 1;
  }
}

// Finds out whether the trial solution carries an input into another state, and how much of the
// step would bring it just past the window edge. Operating points take the state at once instead.
int CheckAtodCrossings() {
  Engine.DigitalStepFactor = 1e30;
  Engine.AtodStepCut = 0;
  Engine.AtodCrossing = 0;
  const double reltol = Options.RELTOL;
  for (AtodRecord& r : Interfaces.atods) {
    if (r.states.empty()) continue;
    const int s = AtodStateFromVoltage(r, false);
    if (const int status = CheckAtodLetter(r, s)) return status;
    if (Engine.OperatingPointPass) {
      if (r.digitalNode > 0) D.NodeState[r.digitalNode] = static_cast<int16_t>(AtodWord(r, s));
      r.present = s;
      continue;
    }
    // Letters are compared rather than indexes, so moving between two windows with the same letter
    // is no crossing.
    if (AtodLetter(r, s) == AtodLetter(r, r.present)) continue;
    Engine.AtodCrossing = 1;
    const double va = AcceptedV(r.interfaceNode) - AcceptedV(r.referenceNode);
    const double vb = AtodVoltage(r);
    const double g = vb - va;
    const double edge = g > 0 ? r.states[r.present].vhi : r.states[r.present].vlo;
    if (g == 0) continue;
    // A state taken between windows (the nearest one) leaves the accepted
    // voltage beyond the window's edge already: no shorter step lands the
    // change on that edge, so the step is not cut (it would be cut forever).
    if ((edge - va) / g < 0) continue;
    // Linear interpolation between the accepted and the trial voltage. From 1 V to 3 V with the
    // edge at 2 V and RELTOL 1e-3, h is 1.002 * 0.5 = 0.501; the small excess puts the shorter
    // step just beyond the edge rather than short of it. The floor of 0.01 bounds a single cut.
    const double h = std::max(0.01, (2 * reltol + 1) * (edge - va) / g);
    const double overshoot = std::fabs(vb - edge) / std::max(std::fabs(edge), 1.0);
    // No cut is asked for when it would hardly shorten the step, or when the voltage is already
    // within RELTOL of the edge; otherwise the cutting would not end.
    if (h < 1 - reltol && reltol < overshoot) {
      Engine.AtodStepCut = 1;
      // The smallest fraction wins, so the step is cut for the earliest crossing.
      Engine.DigitalStepFactor = std::min(Engine.DigitalStepFactor, h);
    }
  }
  return 0;
}

int UpdateAtods() {
  Engine.DigitalStepFactor = 1e30;
  ClearChangedNodes();
  for (AtodRecord& r : Interfaces.atods) {
    if (r.states.empty()) continue;
    const int s = AtodStateFromVoltage(r, true);
    if (IoStateLevel(AtodLetter(r, s)) < 0) return kIllegalStateLetter;
    // Before the first accepted point each connected output is marked as changed, so the digital
    // circuit sees its starting inputs even where the state did not move.
    if ((D.AcceptedPointCount == 0 || AtodLetter(r, s) != AtodLetter(r, r.present)) && r.digitalNode > 0) {
      MarkNodeChanged(r.digitalNode);
      D.NodeState[r.digitalNode] = D.ProjectedState[r.digitalNode] = static_cast<int16_t>(AtodWord(r, s));
    }
    r.present = s;
  }
  return EvaluateAtCurrentTime();
}

int RunAdcConversions() {
  if (Engine.OperatingPointPass) ClearChangedNodes();
  for (AdcRecord& r : Interfaces.adcs) {
    if (!r.convertFlag && !Engine.OperatingPointPass) continue;
    // Taken back before the conversion, so one rising edge converts once.
    r.convertFlag = 0;
    const double full = std::ldexp(1.0, r.bits);
    const double low = V(r.groundNode);
    const double span = V(r.referenceNode) - low;
    // Rounds to the nearest code: 8 bits, a 5 V span and 2.5 V in give floor(128 + 0.5) = 128. An
    // input equal to the reference gives 256, which is out of range and is held at 255. A zero
    // span yields the top code instead of a division by zero.
    const double value = span != 0 ? std::floor((V(r.inputNode) - low) * full / span + 0.5) : full - 1;
    const bool outOfRange = value < 0 || value > full - 1;
    r.code = static_cast<int>(std::clamp(value, 0.0, full - 1));
    if (const int status = ScheduleAdcOutputs(r, r.code != r.previousCode, outOfRange)) return status;
    r.previousCode = r.code;
  }
  return EvaluateAtCurrentTime();
}

// Must run before the resistor load, which stamps the values written here.
void LoadDtoaResistances() {
  for (DtoaRecord& r : Interfaces.dtoas) {
    double a = 0;
    if (!Engine.OperatingPointPass)
      a = std::clamp(1 - (Engine.CurrentTime - r.changeTime) / SwitchTime(r.tsw), 0.0, 1.0);
    // The weight a falls from 1 to 0 over the switching time. From 100 to 20 ohms over 10 ns, a is
    // 0.6 after 4 ns and the resistance is 20 + 0.6 * 80 = 68 ohms. In an operating point a is 0,
    // so the target applies directly.
    r.rlo = r.rloTarget + a * (r.rloStart - r.rloTarget);
    r.rhi = r.rhiTarget + a * (r.rhiStart - r.rhiTarget);
    if (r.rloBranch) r.rloBranch->Value = r.rlo;
    if (r.rhiBranch) r.rhiBranch->Value = r.rhi;
  }
}

int StartDtoaTransitions() {
  Interfaces.dtoaStepLimited = 0;
  Interfaces.dtoaStepLimit = 1e30;
  for (DtoaRecord& r : Interfaces.dtoas) {
    const int state = FindDtoaState(r, DigitalStateChar(r.digitalNode > 0 ? D.NodeState[r.digitalNode] : 0));
    if (state < 0) return kIllegalDtoaState;
    r.present = state;
    if (state != r.previous || Engine.OperatingPointPass || D.AcceptedPointCount == 0) {
      // The old targets have to be saved as the start of the ramp before the new state's values
      // replace them.
      r.rloStart = r.rloTarget;
      r.rhiStart = r.rhiTarget;
      r.changeTime = Engine.CurrentTime;
      r.tsw = SwitchTime(r.states[state].tsw);
      r.rloTarget = r.states[state].rlo;
      r.rhiTarget = r.states[state].rhi;
      r.previous = r.present;
    }
    // While a ramp runs it limits the step, and the tightest limit of the devices counts: a 10 ns
    // switch with a fraction of 0.05 allows 0.5 ns.
    if (Engine.CurrentTime - r.changeTime < r.tsw) {
      Interfaces.dtoaStepLimited = 1;
      Interfaces.dtoaStepLimit = std::min(Interfaces.dtoaStepLimit, Interfaces.dtoaStepFraction * r.tsw);
    }
  }
  return 0;
}

double DacSwitchTime(const DacRecord& r) { return r.hasTiming ? r.tsw[std::clamp(r.timingMode, 1, 3) - 1] : 1e-8; }

int UpdateDacs() {
  for (DacRecord& r : Interfaces.dacs) {
    if (r.inputCode == r.presentCode && !Engine.OperatingPointPass) continue;
    Engine.DacInputChanged = 1;
    // The history moves from oldest to newest, each value saved before it is overwritten;
    // RestoreDacsAt relies on these copies to take back one change.
    r.changeBefore = r.lastChange;
    r.olderCode = r.previousCode;
    r.codeBefore = r.presentCode;
    r.previousCode = r.presentCode;
    r.presentCode = r.inputCode;
    r.lastChange = Engine.CurrentTime;
    if (Engine.OperatingPointPass) continue;
    // The event names no node or device; it only puts the moment the output finishes moving on the
    // event list.
    if (const int status = Events.ScheduleEvent(TickAt(Engine.CurrentTime + DacSwitchTime(r)), 0, 0, 0, 0, 0, 0))
      return status;
  }
  return 0;
}

void RestoreDacsAt(double time) {
  for (DacRecord& r : Interfaces.dacs) {
    // The exact comparison works because lastChange was copied from Engine.CurrentTime, so the
    // caller must pass that same value and not a recomputed one. The input code is left alone, so
    // the next UpdateDacs can still see the difference and apply the change again.
    if (r.lastChange != time) continue;
    r.presentCode = r.codeBefore;
    r.previousCode = r.olderCode;
    r.lastChange = r.changeBefore;
  }
}

void ResetAdcs() {
  for (AdcRecord& r : Interfaces.adcs) r.code = r.previousCode = r.convertFlag = 0;
}

void ResetDacs(bool full) {
  for (DacRecord& r : Interfaces.dacs) {
    if (full) {
      r.presentCode = r.previousCode = r.olderCode = r.codeBefore = 0;
      r.lastChange = r.changeBefore = Tmin();
      continue;
    }
    // A partial reset keeps the codes and moves the times back by one run length: with Tmax at 100
    // ns and a start at 0, a change at 95 ns becomes -5 ns, and the output goes on from where it
    // was. A DAC that never changed during the run just gets the start time.
    if (r.lastChange > Tmin()) {
      r.lastChange -= Engine.Tmax;
      r.changeBefore -= Engine.Tmax;
    } else {
      r.lastChange = r.changeBefore = Tmin();
    }
  }
}

int ResetAtods(bool full) {
  for (AtodRecord& r : Interfaces.atods) {
    // Even a partial reset arms the hazard warning again, so a new run can warn once more.
    r.hazardReported = 0;
    if (!full) continue;
    r.last = static_cast<int>(r.states.size()) - 1;
    const int state = DefaultState(r.states);
    if (state < 0) return kNoAtodDefault;
    r.present = r.next = state;
  }
  return 0;
}

int ResetDtoas(bool full) {
  for (DtoaRecord& r : Interfaces.dtoas) {
    r.last = static_cast<int>(r.states.size()) - 1;
    if (full) {
      const int state = DefaultState(r.states);
      if (state < 0) return kNoDtoaDefault;
      JumpDtoa(r, state);
    }
    // JumpDtoa has already done this on a full reset; the partial one needs it so that no change
    // time from the earlier run remains. Its targets are kept.
    r.changeTime = Tmin();
  }
  return 0;
}
