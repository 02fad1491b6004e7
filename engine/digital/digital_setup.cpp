/*
 * Builds the flat device, pin and node arrays that the event engine works on, and turns delays
 * into ticks at the start of a run. Setup drops the previous circuit, appends the devices part by
 * part, closes and sizes the arrays, and then derives the ranges that lead from a node to its
 * drivers and to its readers. The part specs stay stored by device number, because each run
 * converts its delays anew from their seconds, once the time base is known. Device 0 and node 0
 * stand for none, so real numbers begin at 1.
 */
#include "engine/digital/digital_setup.h"

#include <algorithm>
#include <cmath>

#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/digital_primitives.h"
#include "engine/digital/digital_texts.h"
#include "engine/digital/event_list.h"
#include "engine/digital/flip_flops.h"
#include "engine/engine_state.h"
#include "expr/digital_program.h"
#include "expr/expression_circuit.h"
#include "expr/digital_ticks.h"

namespace {

using namespace digital_kind;
using namespace digital_model;

DigitalCircuit& D = Digital;
std::vector<DigitalPartSpec> deviceSpecs;  // by device number; entry 0 unused

constexpr int kUnknownWord = digital_word::kStrongX;

// The model type of a device kind (the kinds the digital simulator runs).
int ModelTypeOfKind(int kind) {
  switch (kind) {
    case kDtoa: return kDinput;
    case kAtod: return kDoutput;
    case kAdc: return kUadc;
    case kDac: return kUdac;
    case kBuf3: case kInv3: case kAnd3: case kNand3: case kOr3: case kNor3: case kXor3: case kNxor3:
      return kUtgate;
    case kJkff: case kDff: return kUeff;
    case kSrff: case kDltch: return kUgff;
    case kDlyline: return kUdly;
    case kRom: return kUrom;
    case kRam: return kUram;
    case kNbtg: case kPbtg: return kUbtg;
    case kStim: case kFstim: case kDigitalSwitch: case kDigitalState: case kPindly: case kConstraint:
    case kPullup: case kPulldn:
      // Devices without a model type get no delay record: ConvertDigitalDelays passes them by.
      return kNone;
    default:
      return IsPla(kind) ? kUpld : kUgate;
  }
}

// Relies on the four group kinds having consecutive codes from kAo to kOai.
bool IsGroupKind(int kind) { return kind >= kAo && kind <= kOai; }

// A given mode of 0 means that the part sets none, and DIGMNTYMX decides, raised to at least 1.
// ScheduleGateOutput takes modes 1 to 3 as delay column mode - 1 and mode 4 as worst-case timing.
int TimingModeOf(int given) {
  const int fallback = std::max(DigitalSettings.DIGMNTYMX, 1);
  return given == 0 ? fallback : given;
}

// Grows every per-device array by one entry, so that they all stay indexed by the same device
// number. PinStart takes the present end of PinList; the caller must therefore append this
// device's pins next, before another device is added.
void AppendDevice(const DigitalPartSpec& spec, int kind, int modelType) {
  ++D.DeviceCount;
  D.DeviceKindOf.push_back(static_cast<int16_t>(kind));
  D.DeviceModelType.push_back(static_cast<int16_t>(modelType));
  D.DeviceTimingMode.push_back(static_cast<int16_t>(TimingModeOf(spec.timingMode)));
  D.DevicePart.push_back(spec.part);
  D.DeviceAux.emplace_back();
  D.DeviceDelays.emplace_back();
  D.PinStart.push_back(static_cast<int32_t>(D.PinList.size()));
  deviceSpecs.push_back(spec);
}

// The slice of a device holds its inputs, then its outputs, then the number of outputs. A gate
// with inputs 4 and 5 and output 9 is stored as 4, 5, 9, 1.
void AppendPins(const std::vector<int>& pins, size_t from, int outputs) {
  for (size_t p = from; p < pins.size(); ++p) D.PinList.push_back(pins[p]);
  D.PinList.push_back(outputs);
}

// A pin that the part does not have reads as node 0, which the driver and fanout ranges leave out.
int Pin(const DigitalPartSpec& spec, size_t p) { return p < spec.pins.size() ? spec.pins[p] : 0; }

// Keeps the analog nodes, state tables and timing of an interface part, which have no place in the
// pin list. The record's device number links it back to the digital side.
void AddInterfaceRecords(const DigitalPartSpec& spec, int device) {
  switch (spec.kind) {
    case kAtod: {
      AtodRecord r;
      r.part = spec.part;
      r.digitalNode = Pin(spec, 2);
      r.interfaceNode = Pin(spec, 0);
      r.referenceNode = Pin(spec, 1);
      r.device = device;
      r.states = spec.atodStates;
      r.outsideState = spec.atodOutsideState;
      r.modelName = spec.modelName;
      r.modelFile = spec.modelFile;
      Interfaces.atods.push_back(std::move(r));
      break;
    }
    case kDtoa: {
      DtoaRecord r;
      r.part = spec.part;
      r.digitalNode = Pin(spec, 3);
      r.interfaceNode = Pin(spec, 0);
      r.highNode = Pin(spec, 2);
      r.lowNode = Pin(spec, 1);
      r.device = device;
      r.states = spec.dtoaStates;
      r.rloTarget = r.rloStart = r.rlo = 2.0;
      r.rhiTarget = r.rhiStart = r.rhi = 1.0;
      r.rloBranch = spec.rloBranch;
      r.rhiBranch = spec.rhiBranch;
      Interfaces.dtoas.push_back(std::move(r));
      break;
    }
    case kAdc: {
      AdcRecord r;
      r.inputNode = Pin(spec, 0);
      r.referenceNode = Pin(spec, 1);
      r.groundNode = Pin(spec, 2);
      r.convertNode = Pin(spec, 3);
      r.statusNode = Pin(spec, 4);
      r.overRangeNode = Pin(spec, 5);
      r.bits = spec.firstCount;
      r.device = device;
      // The data pins are collected from the last one back to pin 6: with 14 pins, dataNodes[0] is
      // pin 13 and dataNodes[7] is pin 6. The DAC below keeps its input pins in their given order.
      for (size_t p = spec.pins.size(); p > 6; --p) r.dataNodes.push_back(spec.pins[p - 1]);
      r.timingMode = TimingModeOf(spec.timingMode);
      for (int c = 0; c < 3; ++c) {
        // A time that is missing or negative counts as 0. The nine values are three triples, and c
        // picks the column within each.
        auto value = [&](size_t j) { return j < spec.timing.size() ? std::max(spec.timing[j], 0.0) : 0.0; };
        r.tpcs[c] = value(c);
        r.tpsd[c] = value(3 + c);
        r.tpds[c] = value(6 + c);
      }
      Interfaces.adcs.push_back(std::move(r));
      break;
    }
    case kDac: {
      DacRecord r;
      r.outputNode = Pin(spec, 0);
      r.referenceNode = Pin(spec, 1);
      r.groundNode = Pin(spec, 2);
      r.bits = spec.firstCount;
      r.device = device;
      for (size_t p = 3; p < spec.pins.size(); ++p) r.inputNodes.push_back(spec.pins[p]);
      // Tells a part without any times from one whose times are zero.
      r.hasTiming = !spec.timing.empty();
      for (int c = 0; c < 3 && c < static_cast<int>(spec.timing.size()); ++c) r.tsw[c] = std::max(spec.timing[c], 0.0);
      r.timingMode = TimingModeOf(spec.timingMode);
      Interfaces.dacs.push_back(std::move(r));
      break;
    }
    default:
      break;
  }
}

// The pin slice of one part's device (not a PLA), and its records.
int AddPartDevice(const DigitalPartSpec& spec, int& privateNode) {
  const int kind = spec.kind;
  AppendDevice(spec, kind, ModelTypeOfKind(kind));
  const int device = D.DeviceCount;
  const std::vector<int>& pins = spec.pins;
  const int pinCount = static_cast<int>(pins.size());
  if (IsFlipFlop(kind)) {
    if (pinCount < 6) return status::kAlreadyReported;
    std::vector<int> exchanged = pins;
    // The last two pins, which are the outputs, change places: pins ending in 7, 8 are stored as
    // 8, 7, followed by the count 2.
    std::swap(exchanged[pinCount - 1], exchanged[pinCount - 2]);
    AppendPins(exchanged, 0, 2);
    auto checks = std::make_shared<FlipFlopCheckRecord>();
    checks->device = device;
    D.DeviceAux[device] = checks;
    return 0;
  }
  switch (kind) {
    case kAo: case kOa: case kAoi: case kOai: {
      // At least 1, because the number of groups below is a division by it.
      const int perGroup = std::max(spec.firstCount, 1);
      for (int p = 0; p + 1 < pinCount; ++p) D.PinList.push_back(pins[p]);
      // Group size and group count sit between the inputs and the output, where GateLevel finds
      // them as the last two input entries. Inputs 11 to 14 in pairs with output 20 give 11, 12,
      // 13, 14, 2, 2, 20, 1.
      D.PinList.push_back(perGroup);
      D.PinList.push_back((pinCount - 1) / perGroup);
      D.PinList.push_back(pinCount > 0 ? pins[pinCount - 1] : 0);
      D.PinList.push_back(1);
      return 0;
    }
    case kLogicexp: case kPindly:
      AppendPins(pins, 0, spec.secondCount);
      return 0;
    case kConstraint:
      for (const int node : pins) D.PinList.push_back(node);
      // A constraint has no output pin of its own, so it gets a new node numbered above the
      // circuit's nodes. That gives it an output slot like other devices without touching a real
      // node.
      D.PinList.push_back(++privateNode);
      D.PinList.push_back(1);
      return 0;
    case kStim: case kFstim:
      // Every pin of a stimulus is an output, so the slice has no input entries.
      AppendPins(pins, 0, pinCount);
      return 0;
    case kDtoa:
      // Only the digital node enters the slice, as an input with no outputs; the AtoD below is the
      // reverse, a single output with no inputs.
      D.PinList.push_back(Pin(spec, 3));
      D.PinList.push_back(0);
      break;
    case kAtod:
      D.PinList.push_back(Pin(spec, 2));
      D.PinList.push_back(1);
      break;
    case kAdc:
      AppendPins(pins, 3, 1);
      D.DeviceDelays[device].assign(1, 0);
      break;
    case kDac:
      AppendPins(pins, 3, 0);
      break;
    default:
      AppendPins(pins, 0, 1);
      return 0;
  }
  // Reached only by the four interface kinds, which leave the switch by break; all others have
  // returned.
  AddInterfaceRecords(spec, device);
  return 0;
}

// ROM, RAM and the bidirectional transfer gates are not simulated: their
// outputs keep their start state, which the user is told.
void WarnWithoutEvaluator(const DigitalPartSpec& spec) {
  const int modelType = ModelTypeOfKind(spec.kind);
  if (modelType != kUrom && modelType != kUram && modelType != kUbtg) return;
  ReportMessage("NsF", spec.part, 'W', "The digital simulator has no model for this part; its outputs stay at their start state.");
}

void AllocateNodeArrays() {
  const size_t n = static_cast<size_t>(D.NodeCount) + 2;
  D.NodeState.assign(n, kUnknownWord);
  D.ProjectedState.assign(n, kUnknownWord);
  D.PriorState.assign(n, kUnknownWord);
  D.AnalogCoupledNode.assign(n, 0);
  D.ChangedNodeStamp.assign(n, 0);
  D.ChangedNodePosition.assign(n, 0);
  // Node 0 has state 0 and with it strength 0, so a gate input on it reads as undriven.
  D.NodeState[0] = D.ProjectedState[0] = D.PriorState[0] = 0;
}

void FinishDeviceArrays() {
  // Closes the slice of the last device, since the length of a slice comes from the start of the
  // next one. With three devices, entries 0 to 3 exist before this line and entry 4 is the end
  // mark.
  D.PinStart.push_back(static_cast<int32_t>(D.PinList.size()));
  const size_t n = static_cast<size_t>(D.DeviceCount) + 2;
  D.PinStart.resize(n + 1, static_cast<int32_t>(D.PinList.size()));
  D.DeviceKindOf.resize(n);
  D.DeviceModelType.resize(n);
  D.DeviceTimingMode.resize(n);
  D.DevicePart.resize(n);
  D.DeviceAux.resize(n);
  D.DeviceDelays.resize(n);
  D.DriveLow.assign(n, 0);
  D.DriveHigh.assign(n, 0);
  D.NominalDriveLow.assign(n, 0);
  D.NominalDriveHigh.assign(n, 0);
}

void SetDriveStrengths() {
  for (int device = 1; device <= D.DeviceCount; ++device) {
    const DigitalPartSpec& spec = deviceSpecs[device];
    // Both pairs start out equal. EvaluateGate reads the nominal pair and zeroes only its caller's
    // copy when a tristate gate is disabled.
    D.DriveLow[device] = D.NominalDriveLow[device] = static_cast<uint8_t>(DriveStrengthOf(spec.drvl));
    D.DriveHigh[device] = D.NominalDriveHigh[device] = static_cast<uint8_t>(DriveStrengthOf(spec.drvh));
  }
}

void BuildOutputSlots() {
  D.OutputSlotEnd.assign(static_cast<size_t>(D.DeviceCount) + 2, 0);
  int total = 0;
  for (int device = 1; device <= D.DeviceCount; ++device) {
    // A running total: devices with 2, 0 and 1 outputs get the ends 2, 2 and 3. A device without
    // outputs thus repeats the end before it and owns no slot.
    total += D.Outputs(device);
    D.OutputSlotEnd[device] = total;
  }
  const size_t slots = static_cast<size_t>(total) + 2;
  D.OutputDriveValue.assign(slots, kUnknownWord);
  D.OutputProjectedValue.assign(slots, kUnknownWord);
  D.OutputEventTick.assign(slots, 0);
  D.FallDelayAdjust.assign(slots, 0);
  D.RiseDelayAdjust.assign(slots, 0);
}

// Ranges by node from a count per node: start[o] .. start[o + 1], at least
// one entry each.
std::vector<int32_t> RangesFromCounts(std::vector<int32_t>& counts) {
  std::vector<int32_t> start(counts.size() + 1, 0);
  // Counts of 0, 2 and 1 give the starts 0, 1, 3, 4. A node without entries still owns one, which
  // stays 0 and means no device.
  for (size_t o = 0; o < counts.size(); ++o) start[o + 1] = start[o] + std::max(counts[o], 1);
  return start;
}

// Works in two passes: the first counts the drivers of each node, the second writes them through a
// cursor per node that begins at the range's start. Both passes must accept the same outputs, or a
// cursor would run into the next node's range. A node number outside the circuit fails the setup.
int BuildDriverRanges() {
  const size_t nodes = static_cast<size_t>(D.NodeCount) + 2;
  std::vector<int32_t> counts(nodes, 0);
  for (int device = 1; device <= D.DeviceCount; ++device)
    for (int i = 1; i <= D.Outputs(device); ++i) {
      const int node = D.OutputNode(device, i);
      if (node < 0 || node > D.NodeCount) return status::kAlreadyReported;
      if (node > 0) ++counts[node];
    }
  D.DriverStart = RangesFromCounts(counts);
  D.DriverDevice.assign(static_cast<size_t>(D.DriverStart.back()), 0);
  D.DriverKind.assign(static_cast<size_t>(D.DriverStart.back()), 0);
  std::vector<int32_t> fill(D.DriverStart.begin(), D.DriverStart.end() - 1);
  for (int device = 1; device <= D.DeviceCount; ++device)
    for (int i = D.Outputs(device); i >= 1; --i) {
      const int node = D.OutputNode(device, i);
      if (node <= 0) continue;
      D.DriverDevice[fill[node]] = device;
      D.DriverKind[fill[node]] = D.DeviceKindOf[device];
      ++fill[node];
    }
  return 0;
}

// The node entries of a device that are inputs (the group counts of AO..
// are no nodes).
int InputEntryCount(int device) {
  const int count = D.Pins(device) - D.Outputs(device);
  return IsGroupKind(D.DeviceKindOf[device]) ? count - 2 : count;
}

int BuildFanoutRanges() {
  const size_t nodes = static_cast<size_t>(D.NodeCount) + 2;
  std::vector<int32_t> counts(nodes, 0);
  for (int device = 1; device <= D.DeviceCount; ++device)
    for (int p = 0; p < InputEntryCount(device); ++p) {
      // A negative entry is a complemented PLA input; the device reads the node all the same.
      const int node = std::abs(D.Pin(device, p));
      if (node > D.NodeCount) return status::kAlreadyReported;
      if (node > 0) ++counts[node];
    }
  D.FanoutStart = RangesFromCounts(counts);
  D.FanoutDevice.assign(static_cast<size_t>(D.FanoutStart.back()), 0);
  std::vector<int32_t> fill(D.FanoutStart.begin(), D.FanoutStart.end() - 1);
  for (int device = 1; device <= D.DeviceCount; ++device)
    for (int p = 0; p < InputEntryCount(device); ++p) {
      const int node = std::abs(D.Pin(device, p));
      if (node <= 0) continue;
      bool present = false;
      for (int f = D.FanoutStart[node]; f < fill[node]; ++f) present |= D.FanoutDevice[f] == device;
      // A device that reads a node through several pins is listed once, and its further entries
      // are 0. If device 7 has both inputs on node 4, the range holds 7, 0, so the load of its
      // input is also added once.
      D.FanoutDevice[fill[node]++] = present ? 0 : device;
    }
  return 0;
}

// Marks the digital nodes read by a DtoA or a DAC. It has to run after AllocateNodeArrays, which
// clears the marks.
void MarkCoupledNodes() {
  for (const DtoaRecord& r : Interfaces.dtoas)
    if (r.digitalNode > 0 && r.digitalNode <= D.NodeCount) D.AnalogCoupledNode[r.digitalNode] = 1;
  for (const DacRecord& r : Interfaces.dacs)
    for (const int node : r.inputNodes)
      if (node > 0 && node <= D.NodeCount) D.AnalogCoupledNode[node] = 1;
}

// Raises both limits to at least 0.001, because DriveStrengthOf takes their logarithms. DIGDRVZ
// must then be strictly greater, since the difference of the logarithms is a divisor there and the
// two bound its clamp.
int CheckDriveRange() {
  DigitalSettings.DIGDRVZ = std::max(DigitalSettings.DIGDRVZ, 0.001);
  DigitalSettings.DIGDRVF = std::max(DigitalSettings.DIGDRVF, 0.001);
  if (DigitalSettings.DIGDRVZ > DigitalSettings.DIGDRVF) return 0;
  ReportMessage("sF", 'E', "DIGDRVZ (%g) must be greater than DIGDRVF (%g).", DigitalSettings.DIGDRVZ,
                DigitalSettings.DIGDRVF);
  return status::kAlreadyReported;
}

// Delay-value treatment of the model types: triples (min, typ, max),
// pairs (widths, setup and hold) or single values.
enum class Treatment { kNone, kTriple, kPair, kSingle };

// The index j is where a group begins. Triples and pairs both advance by three values, so j == 15
// speaks for entries 15 to 17.
Treatment TreatmentOf(int modelType, size_t j) {
  switch (modelType) {
    case kDoutput: case kDinput: return Treatment::kNone;
    case kUdac: return Treatment::kPair;
    case kUeff: return j == 6 || j == 15 || j == 18 || j == 21 || j == 24 || j == 27 ? Treatment::kPair : Treatment::kTriple;
    case kUgff: return j == 6 || j == 21 || j == 24 || j == 27 || j == 30 ? Treatment::kPair : Treatment::kTriple;
    case kUpld: return j < 6 ? Treatment::kTriple : Treatment::kSingle;
    case kUram: return Treatment::kSingle;
    default: return modelType >= kDoutput && modelType <= kUio ? Treatment::kTriple : Treatment::kSingle;
  }
}

// The timing values in seconds with every delay triple completed.
std::vector<double> CompletedTiming(int modelType, const std::vector<double>& values) {
  std::vector<double> seconds;
  for (size_t j = 0; j < values.size();) {
    const Treatment t = TreatmentOf(modelType, j);
    if (t == Treatment::kNone) return seconds;
    if (t == Treatment::kSingle) {
      seconds.push_back(values[j]);
      ++j;
      continue;
    }
    // Entries beyond the end of the record go in as -1, so the last group always comes out whole:
    // four given values yield six.
    auto at = [&](size_t k) { return k < values.size() ? values[k] : -1.0; };
    const DelaySeconds d = t == Treatment::kTriple ? CompleteDelayTriple(at(j), at(j + 1), at(j + 2))
                                                   : CompleteDelayTriplePlain(at(j), at(j + 1), at(j + 2));
    seconds.insert(seconds.end(), {d.min, d.typ, d.max});
    j += 3;
  }
  return seconds;
}

std::vector<int32_t> ConvertTiming(int modelType, const std::vector<double>& values) {
  std::vector<int32_t> ticks;
  for (const double seconds : CompletedTiming(modelType, values)) {
    int32_t v = SecondsToTicks(seconds);
    // A DAC's times (all of them pairs) last ten ticks at least.
    if (modelType == kUdac && v < 11) v = 10;
    ticks.push_back(v);
  }
  return ticks;
}

// Takes the switching time of the interface off the delays of a gate marked as driving a DtoA.
// Other model types, levels outside 1 to 4 and records without both the rising and the falling
// triple are left as they are.
void ApplyInterfaceSwitchTimes(int device) {
  const DigitalPartSpec& spec = deviceSpecs[device];
  const int modelType = D.DeviceModelType[device];
  if (!spec.isDtoaGate || (modelType != kUgate && modelType != kUtgate)) return;
  const int level = spec.ioLevel == 0 ? DigitalSettings.DIGIOLVL : spec.ioLevel;
  if (level < 1 || level > 4) return;
  std::vector<int32_t>& delays = D.DeviceDelays[device];
  if (delays.size() < 6) return;
  const int32_t lh = SecondsToTicks(spec.tswlh[level - 1]);
  const int32_t hl = SecondsToTicks(spec.tswhl[level - 1]);
  // At level 1 the minimum, typical and maximum delays are all shortened, at levels 2 to 4 the
  // minimum alone.
  const int columns = level == 1 ? 3 : 1;
  for (int c = 0; c < columns; ++c) {
    // A delay of 12 ticks less a switch time of 5 leaves 7; one of 3 ticks stops at 0 instead of
    // turning negative.
    delays[c] = std::max(delays[c] - lh, 0);
    delays[3 + c] = std::max(delays[3 + c] - hl, 0);
  }
}

bool LoadsInput(int kind) { return kind != kLogicexp && kind != kPindly && kind != kConstraint; }

// Computes the extra delay of each output from its load: its own capacitance plus the input load
// of each reading device, times the drive resistance and ln 2. For 10 pF, 100 ohms and a tick of 1
// ps that is 693 ticks. It needs the fanout ranges and the tick length.
void ApplyLoadDelays() {
  const double k = std::log(2.0) / TickSeconds();
  for (int device = 1; device <= D.DeviceCount; ++device) {
    const DigitalPartSpec& own = deviceSpecs[device];
    for (int i = 1; i <= D.Outputs(device); ++i) {
      const int node = D.OutputNode(device, i);
      double c = own.outld;
      if (node > 0 && node <= D.NodeCount)
        for (int f = D.FanoutStart[node]; f < D.FanoutStart[node + 1]; ++f) {
          const int reader = D.FanoutDevice[f];
          if (reader != 0 && LoadsInput(D.DeviceKindOf[reader])) c += deviceSpecs[reader].inld;
        }
      const int slot = D.OutputSlot(device, i);
      // A falling edge is driven through the low-side resistance, a rising one through the high
      // side.
      D.FallDelayAdjust[slot] = TruncateToInt32(c * k * own.drvl);
      D.RiseDelayAdjust[slot] = TruncateToInt32(c * k * own.drvh);
    }
  }
}

}  // namespace

// Adds a device whose pin entries the caller has already laid out, inputs first, and returns its
// number. It may only be used before FinishDeviceArrays closes the pin slices.
int AppendDigitalDevice(const DigitalPartSpec& spec, int kind, int modelType, const std::vector<int>& entries,
                        int outputs) {
  AppendDevice(spec, kind, modelType);
  AppendPins(entries, 0, outputs);
  return D.DeviceCount;
}

// Maps a resistance to a strength on a logarithmic scale: DIGDRVZ and above give 0, lower
// resistances more, and the result stays within 0 to 63, which fits the strength field of a state.
// The logarithmic distance is cut to a whole number before scaling, so strengths come in steps.
// With DIGDRVZ 20000 and DIGDRVF 2, 200 ohms lie 4.6 below, cut to 4, and 63 * 4 / 9.21 gives 27.
int DriveStrengthOf(double resistance) {
  const double z = std::log(DigitalSettings.DIGDRVZ);
  const double span = std::log(DigitalSettings.DIGDRVF) - z;
  const double r = std::clamp(resistance, DigitalSettings.DIGDRVF, DigitalSettings.DIGDRVZ);
  return static_cast<int>(std::trunc(63 * std::trunc(std::log(r) - z) / span));
}

std::vector<double> DeviceTimingSeconds(int device) {
  if (device < 1 || device > D.DeviceCount || static_cast<size_t>(device) >= deviceSpecs.size()) return {};
  const int modelType = D.DeviceModelType[device];
  if (modelType == kNone) return {};
  return CompletedTiming(modelType, deviceSpecs[device].timing);
}

// The pointer leads into a vector, so it must not be kept across the adding of devices or a new
// setup. Device 0 and numbers out of range give null.
const DigitalPartSpec* DevicePartSpec(int device) {
  if (device <= 0 || static_cast<size_t>(device) >= deviceSpecs.size()) return nullptr;
  return &deviceSpecs[device];
}

void FreeDigitalSimulation() {
  ResetDigitalCircuit();
  Interfaces = InterfaceTables{};
  FreeDigitalTexts();
  // One empty spec stays as entry 0, so that device numbers index the specs directly.
  deviceSpecs.assign(1, DigitalPartSpec{});
  Events.Clear();
}

int SetupDigitalSimulation(const DigitalCircuitSpec& circuit) {
  FreeDigitalSimulation();
  Interfaces.dtoaStepFraction = DtoaStepFractionFor(Options.RELTOL);
  // Checked before any strength is computed from the two limits.
  if (const int status = CheckDriveRange()) return status;
  D.NodeCount = D.CircuitNodeCount = circuit.nodeCount;
  D.HighNode = circuit.highNode;
  D.LowNode = circuit.lowNode;
  D.UnknownNode = circuit.unknownNode;
  D.InertialCancel = circuit.inertialCancel ? 1 : 0;
  // Device 0 stands for no device.
  D.PinStart.push_back(0);
  D.DeviceKindOf.push_back(0);
  D.DeviceModelType.push_back(0);
  D.DeviceTimingMode.push_back(0);
  D.DevicePart.push_back(nullptr);
  D.DeviceAux.emplace_back();
  D.DeviceDelays.emplace_back();
  D.PinList.push_back(0);
  BuildJkTable();
  int privateNode = circuit.nodeCount;
  for (const DigitalPartSpec& spec : circuit.parts) {
    if (IsPla(spec.kind)) {
      if (const int status = AddPlaDevices(spec)) return status;
      continue;
    }
    if (const int status = AddPartDevice(spec, privateNode)) return status;
    WarnWithoutEvaluator(spec);
    if (const int status = ReadPartText(spec, D.DeviceCount)) return status;
  }
  // The private nodes count from here on, so this must precede the node arrays and ranges sized by
  // NodeCount. CircuitNodeCount keeps the number without them.
  D.NodeCount = privateNode;
  // The slices must be closed before the steps below ask for the pins and outputs of a device.
  FinishDeviceArrays();
  AllocateNodeArrays();
  MarkCoupledNodes();
  SetDriveStrengths();
  BuildOutputSlots();
  if (const int status = BuildDriverRanges()) return status;
  if (const int status = BuildFanoutRanges()) return status;
  return 0;
}

void SetDigitalTimeBase(double tmin, double tmax) {
  TimeBase.EndTick = 1000000000u;
  TimeBase.TickOrigin = tmin;
  // A run to tmax spans 1000000000 ticks, whatever its length: for a tmax of 1 ms a tick is 1 ps.
  // StartTick is computed last because it needs this length.
  Engine.TickLength = tmax * 1e-9;
  Engine.Tmax = tmax;
  TimeBase.StartTick = static_cast<uint32_t>(TruncateToInt32(tmin / TickSeconds()));
}

namespace {

// The expression engine converts delays with its run's time base; while the
// digital delays are converted, that is the digital time base.
class DigitalTimeBaseRun : public ExpressionRun {
 public:
  // Registers itself for as long as the object lives; the destructor brings the previous run back
  // on every way out of the scope.
  DigitalTimeBaseRun() : previous_(&CurrentExpressionRun()) { SetExpressionRun(this); }
  ~DigitalTimeBaseRun() override { SetExpressionRun(previous_); }
  double TimeOrigin() const override { return TimeBase.TickOrigin; }
  double TickLength() const override { return TickSeconds(); }

 private:
  ExpressionRun* previous_;
};

}  // namespace

// Starts from the seconds in the specs each time, so it can be repeated for every run with another
// tick length.
void ConvertDigitalDelays() {
  DigitalTimeBaseRun timeBase;
  for (int device = 1; device <= D.DeviceCount; ++device) {
    const int modelType = D.DeviceModelType[device];
    if (modelType == kNone) continue;
    std::vector<int32_t> ticks = ConvertTiming(modelType, deviceSpecs[device].timing);
    if (modelType == kUadc) ticks.push_back(0);  // the convert flag
    // The record is replaced as a whole before the switch times come off, so a second run does not
    // subtract them twice.
    D.DeviceDelays[device] = std::move(ticks);
    ApplyInterfaceSwitchTimes(device);
  }
  ConvertDigitalTextTimes();
  ApplyLoadDelays();
}
