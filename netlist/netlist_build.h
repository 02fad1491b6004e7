#pragma once
// The netlist build: a circuit becomes the engine's device lists, its node
// numbers and the sizes of the run's vectors. The phases run in a fixed order
// with a status prompt for each; the part walk calls the builder of every
// part's device kind. The builders reach the circuit and the part being built
// through the program-wide build state.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "circuit/device_kind.h"

class CircuitObject;
class SpiceCircuit;
struct TwoTerminalRecord;

// The settings of the view and of the preferences that a build reads.
struct NetlistBuildSettings {
  int windowType = 2;          // 1 circuit window, 2 text window
  bool quietRun = false;       // a tool runs the analysis silently
  bool digitalPath = false;    // the digital path window prepares its own build
  bool checkDcPath = true;     // "Check DC Path To Ground"
  bool addDcPath = false;      // "Add DC Path To Ground"
  int addDcPathWarning = 1;    // "Add DC Path To Ground Warning", bound to the message's check box
  bool dynamicDc = false;      // the circuit window shows the dynamic DC operating point
  bool skipInductorLoops = false;  // ".SKIP_L_LOOP"
  bool probeMode = false;      // the analysis was entered in probe mode: a pin on a node of the other domain gets -1
};

// The sizes of a build for the usage statistics: the analog and digital node
// counts, the analog parts of the circuit itself and every part built, by
// device kind.
struct BuildStatistics {
  int analogNodes = 0;
  int digitalNodes = 0;
  int analogParts = 0;
  std::array<int, kDeviceKindCount> partsByKind{};
};

// Called after every good build; the application's usage statistics set it.
void SetBuildStatisticsHook(std::function<void(const BuildStatistics&)> hook);

struct NetlistBuildState {
  SpiceCircuit* circuit = nullptr;     // the current circuit
  CircuitObject* currentPart = nullptr;
  int pinNodes[4] = {};                // filled by TakeTwoPinNodes and TakeFourPinNodes
  bool groundSeen = false;
  double inverseGmin = 1e12;           // the resistance of every resistor the builders add
  int nodeCount = 0;                   // analog nodes 1..nodeCount, internal ones included
  int digitalNodeCount = 0;
  int analogPartCount = 0;
  std::array<int, kDeviceKindCount> partsByKind{};
  NetlistBuildSettings settings;
  // Value texts of resistors, capacitors and inductors that are no plain
  // number; compiled in the device-expression phase.
  struct PendingValue {
    TwoTerminalRecord* record = nullptr;
    const CircuitObject* part = nullptr;
    std::string text;
  };
  std::vector<PendingValue> pendingValues;
};

NetlistBuildState& NetlistBuild();

// Builds the circuit's netlist. 0, or 15055 after the message (the run data
// are then freed).
int BuildNetlist(SpiceCircuit& circuit, const NetlistBuildSettings& settings);

// The build of a circuit entering an analysis: when the user agreed during
// the build to rename the drawn parts whose names are illegal, the parts are
// renamed and the circuit is built once more.
int PrepareAnalysis(SpiceCircuit& circuit, const NetlistBuildSettings& settings);

// Walks the circuit's parts and builds each by its device kind; the count of
// analog parts of the circuit itself comes back. 0 or the first failure.
int BuildNetlistParts(SpiceCircuit& circuit, int& analogPartCount);

// Whether an AC analysis of the built circuit has nothing to excite it: no
// sine, pulse or user source, no function source with an AC form, and every
// SPICE source of AC magnitude 0 (also when there is none).
bool AcSignalsAllZero();

// Frees the run data and reports 15002 "%EInsufficient memory."; the caller returns 15055.
void ReportOutOfMemory();

// Bits of ClearRunArrays.
namespace run_arrays {
inline constexpr int kNameIndexes = 0x01;          // the part-name index, scope mappings, pending value and .IC/.NODESET texts
inline constexpr int kDefines = 0x02;              // every level of the circuit's define table
inline constexpr int kNodeTable = 0x04;            // the node table and the model blocks
inline constexpr int kRenumber = 0x08;             // the expansion undone and a drawing numbered afresh
inline constexpr int kExpansion = 0x10;            // a drawn circuit's expansion undone
inline constexpr int kModelStatements = 0x40;      // the model statements, their models and the statement warnings
inline constexpr int kTemporaryAttributes = 0x80;  // the attributes a build gave the parts for the run
inline constexpr int kOwnComponents = 0x100;       // the circuit's own components, the parts made of them first
inline constexpr int kAll = 0x1ff;
}  // namespace run_arrays

// Frees run data by the flag bits of run_arrays.
void ClearRunArrays(SpiceCircuit& circuit, int flags);
