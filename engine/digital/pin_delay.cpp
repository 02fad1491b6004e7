/*
 * Passes input levels to paired outputs with computed delays, and runs the timing checks written
 * in the same text. ParsePindly stores a record both in the device table and in a list that the
 * run-wide functions walk. Evaluating output 1 updates the paths, the other outputs return what
 * was stored, and SchedulePindlyOutput uses the delay left in the path. ResetPindlyChecks prepares
 * the changes for a run, and CommitPindlyChanges makes the present ones the reference for later
 * transitions.
 */
#include "engine/digital/pin_delay.h"

#include <algorithm>
#include <memory>

#include "core/message_reporter.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/digital_primitives.h"
#include "engine/digital/digital_text_parser.h"
#include "engine/engine_state.h"

namespace {

DigitalCircuit& D = Digital;

// Shares ownership with the device table and keeps the concrete type, so the run-wide functions
// need no cast.
std::vector<std::shared_ptr<PindlyRecord>> pindlys;

int NodeOfPin(int device, int pin) { return std::max(D.Pin(device, pin), 0); }

// No enable, or the enable pin at the level its polarity asks for.
bool OutputsEnabled(const PindlyRecord& r, const CheckRecord& check) {
  if (check.enable < 0) return true;
  const int level = LevelOf(D.NodeState[static_cast<size_t>(NodeOfPin(r.device, check.enable))]);
  // An enable level that is neither high nor low, such as unknown, leaves the outputs disabled
  // under both polarities.
  return check.enablePolarity == 1 ? level == digital_state::kHigh : level == digital_state::kLow;
}

// The paths of the record's outputs take their inputs' levels, and their
// delays from the record's expression.
void DriveOutputs(PindlyRecord& r, const CheckRecord& check, uint32_t now) {
  const bool enabled = OutputsEnabled(r, check);
  // A disabled output still follows its input's level, but with drive 0 for low and high alike.
  const int driveLow = enabled ? D.NominalDriveLow[r.device] : 0;
  const int driveHigh = enabled ? D.NominalDriveHigh[r.device] : 0;
  for (const int output : check.outputs) {
    // Outputs are listed by pin index: with 6 input-side pins, pin 7 gives k = 1 and is driven
    // from input pin 1.
    const int k = output - r.inputSideCount;
    if (k < 0 || k >= r.pathCount) continue;
    const int level = LevelOf(D.NodeState[static_cast<size_t>(NodeOfPin(r.device, k))]);
    const int state = MakeState(level, DigitalLevelIndex(level) != digital_state::kLow ? driveHigh : driveLow);
    PinDelayPath& path = r.paths[static_cast<size_t>(k)];
    // Outside recording, the pending state and drives stay as they were, while the change below is
    // updated regardless. The old delay is carried over because the program may fail to write a
    // new one.
    if (D.Recording) path = {path.delay, state, driveLow, driveHigh};
    // Path k uses the change slot of input pin k. What goes in is the state meant for the output,
    // enable included, so turning the enable off can count as a transition too.
    DigitalPinChanges& change = r.changes[static_cast<size_t>(k)];
    change.present = {static_cast<int32_t>(now), state, TransitionCode(change.previous.state, state)};
    // The operating point needs the states but no delays, so the program is skipped there.
    if (Engine.OperatingPointPass) continue;
    DigitalDeviceView view;
    view.digitalKind = check.type == check_type::kTristate ? kTristateDigitalKind : 0;
    view.program = &check.condition;
    view.inputStates = r.variables.values;
    view.changes = r.changes;
    const int present = D.NodeState[static_cast<size_t>(NodeOfPin(r.device, r.inputSideCount + k))];
    // A program the evaluator cannot run leaves the path's last delay; the
    // user is told once.
    if (EvaluatePinDelayProgram(view, state, present, &path.delay, nullptr) != 0 && !r.delayFailureReported) {
      r.delayFailureReported = true;
      ReportMessage("NsF", D.DevicePart[static_cast<size_t>(r.device)], 'W',
                    "The delay expression of this PINDLY cannot be evaluated; its outputs keep their last delays.");
    }
  }
}

void UpdatePaths(PindlyRecord& r) {
  const uint32_t now = static_cast<uint32_t>(Engine.CurrentTick);
  const bool checksEnabled = D.AcceptedPointCount > 0 && TimingChecksAllowed();
  ReadCheckInputs(r, r.inputSideCount, now);
  for (CheckRecord& check : r.checks) {
    if (PastErrorLimit(check)) break;
    // Relies on the order of the type codes: those from kPindly up drive outputs, those below
    // check timing. ResetPindlyChecks splits the sections the same way.
    if (check.type >= check_type::kPindly)
      DriveOutputs(r, check, now);
    else
      RunCheckRecord(r, check, now, checksEnabled);
  }
}

void StartChange(DigitalPinChanges& change, uint32_t start, int state) {
  change.present = {static_cast<int32_t>(start), state, TransitionCode(change.previous.state, state)};
}

}  // namespace

const PinDelayPath* PindlyRecord::PathOfNode(int node) const {
  // If several outputs sit on one node, the first path is the one returned.
  for (int k = 0; k < pathCount; ++k)
    if (D.Pin(device, inputSideCount + k) == node) return &paths[static_cast<size_t>(k)];
  return nullptr;
}

int PindlyRecord::Evaluate(int dev, int outputIndex, int& node, int& driveLow, int& driveHigh) {
  if (outputIndex == 1) UpdatePaths(*this);
  // Outputs go forward from the first output pin.
  node = D.Pin(dev, inputSideCount + outputIndex - 1);
  D.MultiDriver = 1;
  // An index outside the paths returns state 0 and leaves the caller's drive values untouched.
  if (outputIndex < 1 || outputIndex > pathCount) return 0;
  const PinDelayPath& path = paths[static_cast<size_t>(outputIndex - 1)];
  driveLow = path.driveLow;
  driveHigh = path.driveHigh;
  return path.pending;
}

int PindlyRecord::OutputStrength(int node, int level) const {
  const PinDelayPath* path = PathOfNode(node);
  // The value -1 says that no output path of this device is on the node.
  if (!path) return -1;
  return DigitalLevelIndex(level) == digital_state::kLow ? path->driveLow : path->driveHigh;
}

int ParsePindly(const CircuitObject* part, std::string_view text, int device, int pathCount,
                const std::vector<std::string>& pinNames, const std::vector<char>& pinTypes) {
  auto record = std::make_shared<PindlyRecord>();
  record->device = device;
  record->pathCount = std::max(pathCount, 0);
  // With 4 paths, 1 enable and 1 reference pin there are 10 names, so the input side has 6 pins.
  // The enable pins then end at 4 + 1 = 5, and pin 4 is the only enable.
  record->inputSideCount = std::max(static_cast<int>(pinNames.size()) - record->pathCount, 0);
  const int enableEnd = record->pathCount + static_cast<int>(std::count(pinTypes.begin(), pinTypes.end(), 'e'));
  if (const int status = DeclarePinVariables(part, pinNames, record->inputSideCount, record->variables)) return status;
  if (const int status = ParseCheckSections(part, text, *record, true, record->pathCount, enableEnd)) return status;
  // Sized after the sections are parsed, so the count covers the variable table as parsing left
  // it.
  record->changes.assign(record->variables.names.size(), DigitalPinChanges{});
  record->paths.assign(static_cast<size_t>(record->pathCount), PinDelayPath{});
  D.DeviceAux[static_cast<size_t>(device)] = record;
  pindlys.push_back(std::move(record));
  return 0;
}

int SchedulePindlyOutput(uint32_t tick, int driveLow, int driveHigh, int node, int device, int state) {
  // A device whose record is of another kind, or that has none, gives null here, and the function
  // returns 0 without scheduling.
  const auto* record = dynamic_cast<const PindlyRecord*>(D.DeviceAux[static_cast<size_t>(device)].get());
  const PinDelayPath* path = record ? record->PathOfNode(node) : nullptr;
  if (!path) return 0;
  const DelayTicks delay = path->delay;
  // With tick 100 and a delay of 2, 5 and 9, modes 1 to 3 schedule at 102, 105 and 109. The worst
  // case receives 2 for column 0 and 9 for any other column, so the typical value plays no part in
  // it.
  switch (D.DeviceTimingMode[device]) {
    case 1: return ScheduleOutput(tick + delay.min, driveLow, driveHigh, node, device, state);
    case 2: return ScheduleOutput(tick + delay.typ, driveLow, driveHigh, node, device, state);
    case 3: return ScheduleOutput(tick + delay.max, driveLow, driveHigh, node, device, state);
    case 4:
      return ScheduleWorstCase(tick, driveLow, driveHigh, node, device, state,
                               [&](int, int, int column) { return column == 0 ? delay.min : delay.max; });
    default: return 0;
  }
}

void ResetPindlyChecks() {
  const uint32_t start = RunStartTick();
  for (const auto& r : pindlys) {
    r->delayFailureReported = false;
    for (CheckRecord& check : r->checks) {
      if (check.type < check_type::kPindly) {
        // Timing sections start from the actual node states of the input-side pins; the size test
        // guards against a shorter change list.
        for (size_t p = 0; p < r->changes.size() && static_cast<int>(p) < r->inputSideCount; ++p)
          StartChange(r->changes[p], start, D.NodeState[static_cast<size_t>(NodeOfPin(r->device, static_cast<int>(p)))]);
        ResetCheck(check);
        continue;
      }
      const bool enabled = OutputsEnabled(*r, check);
      for (const int output : check.outputs) {
        const int k = output - r->inputSideCount;
        if (k < 0 || k >= r->pathCount) continue;
        const int state = D.NodeState[static_cast<size_t>(NodeOfPin(r->device, k))];
        // A disabled path starts with the bare level of its input, without strength, in line with
        // the zero drive that DriveOutputs gives it.
        StartChange(r->changes[static_cast<size_t>(k)], start, enabled ? state : LevelOf(state));
      }
    }
    for (DigitalPinChanges& change : r->changes) {
      change.present.tick = static_cast<int32_t>(start);
      // StartChange derived the kind from a state left over from before the reset, so it is
      // cleared. Copying present to previous then makes the first transition of the run count from
      // the starting state.
      change.present.kind = change_kind::kNone;
      change.previous = change.present;
    }
  }
}

// Until this is called, repeated evaluations compare with the same previous state, so a recomputed
// point does not use its own earlier result as the reference.
void CommitPindlyChanges() {
  for (const auto& r : pindlys)
    for (DigitalPinChanges& c : r->changes) c.previous = c.present;
}

void ConvertPindlyTimes() {
  for (const auto& r : pindlys) ConvertCheckTimes(*r);
}

// Drops only this list's share; a record lives on while the device table still holds it.
void FreePindlys() { pindlys.clear(); }
