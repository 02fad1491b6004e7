#pragma once
// The digital simulator's tables: numbered devices with their pin slices,
// output slots, per-node states, driver and fan-out ranges, built once per
// run by the digital set-up and walked by the event engine. Indexes of nodes,
// devices, pins and journal records are 32-bit; state words are 16-bit.
//
// One simulation runs at a time, so the tables are one program-wide record,
// `Digital`, like the analog engine's `Engine`.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CircuitObject;

// The digital options of the global settings, with their defaults.
struct DigitalOptions {
  double DIGOVRDRV = 3;
  double DIGDRVF = 2;
  double DIGDRVZ = 20e3;
  int DIGMNTYMX = 2;
  int DIGIOLVL = 2;
  int DIGINITSTATE = 0;
  int DIGERRLIMIT = 10000;
  int DIGERRDEFAULT = 20;
  int NOOUTMSG = 0;
};
inline DigitalOptions DigitalSettings;

// A state change of a node at a tick, for the transient loop's output of
// digital changes and for the undo.
struct NodeChangeRecord {
  int32_t node = 0;
  int32_t device = 0;
  int16_t newState = 0;
  int16_t stateBefore = 0;
  int16_t projectedBefore = 0;
  int32_t tick = 0;
};

// Device data that some kinds keep beside the flat tables (flip-flop check
// times, LOGICEXP and PINDLY records, PLA programs, interface records).
struct DigitalAux {
  virtual ~DigitalAux() = default;
  // The strength with which the device drives the node at the level, or -1
  // when the device's drive bytes decide (PINDLY outputs keep their own).
  virtual int OutputStrength(int /*node*/, int /*level*/) const { return -1; }
  // The text-defined kinds (LOGICEXP, PINDLY, CONSTRAINT) evaluate here: the
  // new state of output `outputIndex`, with the node and drive bytes to use.
  virtual int Evaluate(int /*device*/, int /*outputIndex*/, int& /*node*/, int& /*driveLow*/,
                       int& /*driveHigh*/) {
    return 0;
  }
};

struct DigitalCircuit {
  int NodeCount = 0;    // nodes 1..NodeCount; 0 is ground and stands for no node
  // Nodes 1..CircuitNodeCount are the circuit's; the CONSTRAINT devices'
  // private nodes follow them.
  int CircuitNodeCount = 0;
  int DeviceCount = 0;  // devices 1..DeviceCount

  // Per device (DeviceCount + 2 entries).
  std::vector<int32_t> PinStart;  // PinStart[n + 1] ends device n's slice
  std::vector<int16_t> DeviceModelType;
  std::vector<int16_t> DeviceTimingMode;
  std::vector<int16_t> DeviceKindOf;
  std::vector<const CircuitObject*> DevicePart;
  std::vector<std::vector<int32_t>> DeviceDelays;  // ticks, in the timing model's parameter order
  std::vector<std::shared_ptr<DigitalAux>> DeviceAux;
  std::vector<int32_t> OutputSlotEnd;
  std::vector<uint8_t> DriveLow, DriveHigh, NominalDriveLow, NominalDriveHigh;

  // Node numbers per device in pin order, outputs last, then the output
  // count; an inverted PLA input is a negative node number.
  std::vector<int32_t> PinList;

  // Per node (NodeCount + 2 entries).
  std::vector<int16_t> NodeState, ProjectedState, PriorState;
  std::vector<uint8_t> AnalogCoupledNode;
  std::vector<int32_t> DriverStart;  // node o's drivers: [DriverStart[o], DriverStart[o + 1])
  std::vector<int32_t> DriverDevice;
  std::vector<int16_t> DriverKind;
  std::vector<int32_t> FanoutStart;
  std::vector<int32_t> FanoutDevice;  // 0: a repeated device

  // Per output slot: device n's output i uses slot OutputSlotEnd[n] - i.
  std::vector<int16_t> OutputDriveValue, OutputProjectedValue;
  std::vector<int32_t> OutputEventTick, FallDelayAdjust, RiseDelayAdjust;

  // The nodes changed at the present time point; a node is listed once after
  // the walk cursor (the generation stamp says whether it already is).
  std::vector<int32_t> ChangedNodeList;
  int ChangedNodeCursor = 0;
  std::vector<uint32_t> ChangedNodeStamp;
  std::vector<int32_t> ChangedNodePosition;
  uint32_t ChangedGeneration = 1;

  std::vector<NodeChangeRecord> NodeChangeJournal;
  // The last record of each (node, device, tick), for the duplicate search.
  std::unordered_map<uint64_t, int32_t> LastNodeChange;

  int Recording = 1;
  int ZeroDelayStable = 1;
  int ForceSchedule = 0;
  int InertialCancel = 0;
  int PathQueryMode = 0;
  int TimingCheckCount = 0;
  int AcceptedPointCount = 0;
  // The fixed supply nodes "$D_HI", "$D_LO" and "$D_X" (0 when absent).
  int HighNode = 0, LowNode = 0, UnknownNode = 0;

  // What EvaluateDevice hands to the evaluators and schedulers.
  int ChangedNode = 0;  // the input node whose change is being evaluated
  int OutputIndex = 0;  // i, output 1 is the last pin
  int OutputCount = 0;  // k
  int MultiDriver = 0;
  int EvaluationError = 0;

  int Pins(int device) const { return PinStart[device + 1] - PinStart[device] - 1; }
  int Outputs(int device) const { return PinList[PinStart[device + 1] - 1]; }
  // Pin p (0-based) of the device.
  int32_t Pin(int device, int p) const { return PinList[PinStart[device] + p]; }
  // The node of output i (1: the last pin).
  int32_t OutputNode(int device, int i) const { return PinList[PinStart[device + 1] - 1 - i]; }
  int OutputSlot(int device, int i) const { return OutputSlotEnd[device] - i; }
};

inline DigitalCircuit Digital;

// Writes of the tables that an analog step can take back go through these:
// while the write journal is on, the old value is kept, and UndoWrites()
// restores every written cell, newest first.
void WriteState(int16_t& cell, int value);
void WriteState(int32_t& cell, int value);
void WriteState(uint8_t& cell, int value);
void SetWriteJournal(bool on);
void UndoWrites();
void ForgetWrites();

// Frees the tables (engine reset).
void ResetDigitalCircuit();
