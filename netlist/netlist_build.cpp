/*
 * Turns a circuit into engine device records in a fixed sequence of phases. BuildNetlist resets
 * the shared state, runs RunPhases and then frees what the outcome no longer needs;
 * PrepareAnalysis may repeat it after a rename. The phases and part builders communicate through
 * the single NetlistBuildState, which holds the circuit, the part in hand, its pin nodes and the
 * running counts. Node numbers must be settled before the part walk, and the records must exist
 * before couplings, engine sizes and expressions are handled. A nonzero status stops the phases at
 * once.
 */
#include "netlist/netlist_build.h"

#include <algorithm>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/device_kind.h"
#include "circuit/node_numbering.h"
#include "circuit/part_attributes.h"
#include "circuit/rename_components.h"
#include "core/format_text.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/message_table.h"
#include "core/option_bits.h"
#include "core/status_sink.h"
#include "core/status_codes.h"
#include "engine/device_lists.h"
#include "engine/behavioural_devices.h"
#include "engine/engine_state.h"
#include "engine/source_devices.h"
#include "engine/sport_record.h"
#include "engine/transient_run.h"
#include "engine/linear_devices.h"
#include "engine/number_lists.h"
#include "engine/run_errors.h"
#include "expr/compile_request.h"
#include "expr/define_table.h"
#include "expr/expression_evaluator.h"
#include "netlist/analysis_statements.h"
#include "netlist/behavioural_source_builders.h"
#include "netlist/circuit_checks.h"
#include "netlist/definition_sources.h"
#include "netlist/digital_interfaces.h"
#include "netlist/digital_parts.h"
#include "netlist/drawn_hierarchy.h"
#include "netlist/initial_conditions.h"
#include "netlist/node_table.h"
#include "netlist/opamp_builder.h"
#include "engine/model_warnings.h"
#include "netlist/options_statements.h"
#include "engine/simulator_options.h"
#include "netlist/part_name_check.h"
#include "netlist/part_registration.h"
#include "netlist/coupling_builders.h"
#include "netlist/model_blocks.h"
#include "netlist/model_statement.h"
#include "netlist/passive_builders.h"
#include "netlist/poly_source_builder.h"
#include "netlist/semiconductor_builders.h"
#include "netlist/source_builders.h"
#include "netlist/spice_circuit.h"
#include "netlist/status_progress.h"
#include "netlist/switch_builders.h"
#include "netlist/model_source_builders.h"
#include "netlist/spice_reader.h"
#include "netlist/sport_builder.h"
#include "netlist/subcircuit_calls.h"

namespace {

constexpr int kNullDefinition = 10887;
constexpr int kCircuitMissingGround = 10831;
constexpr int kSpiceMissingGround = 10838;
constexpr int kBlankKind = 47;
constexpr std::uint32_t kOutsideRunMask = 0x8;
constexpr int kPromptMacros = 17902;
constexpr int kPromptDigital = 17905;
constexpr int kPromptLoops = 17906;
constexpr int kPromptExpressions = 17908;
constexpr int kStrictConnectionCount = 0x10;  // bit of OptionBits

// Shows a prompt of the build in the status bar while it lives.
class BuildPrompt {
 public:
  // The destructor clears the status bar, so the enclosing braces decide how long a prompt stays
  // up, and an early return from a failing phase clears it as well.
  explicit BuildPrompt(int number) { ShowStatusText(FindMessageText(number)); }
  ~BuildPrompt() { ShowStatusText({}); }
  BuildPrompt(const BuildPrompt&) = delete;
  BuildPrompt& operator=(const BuildPrompt&) = delete;
};

// "Processing component i of N p%" while the parts of a large circuit are built.
void ShowPartProgress(StatusProgress& progress, int position) {
  if (!progress.Due(position)) return;
  // The division is done in double and then cut to an integer: part 150 of 600 shows 25%, part 1
  // of 3 shows 33%.
  const int percent = static_cast<int>(static_cast<double>(position) / progress.Total() * 100);
  progress.Show(FormatText("Processing component %d of %d %d%%", position, progress.Total(), percent));
}
constexpr std::uint32_t kAnalogOptionWord = 0x800;

// Builders that take the part's expanded VALUE text.
int BuildValueSource(CircuitObject& part, int kind, bool toGround) {
  int error = 0;
  const std::optional<std::string> value = ExpandPartAttribute(*NetlistBuild().circuit, &part, kAttrValue, error);
  if (error) return error;
  // Fills the shared pinNodes array from the current part, so it has to run before the pins are
  // read.
  TakeTwoPinNodes();
  const int* pins = NetlistBuild().pinNodes;
  // With toGround the second terminal is node 0. That counts as a ground reference, so such a part
  // satisfies the ground check in RunPhases even if the circuit has no ground symbol.
  if (toGround) NetlistBuild().groundSeen = true;
  return BuildSpiceSource(pins[0], toGround ? 0 : pins[1], kind, value.value_or(""), part);
}

// A pin beyond the part's node array reads as node 0, which is ground, instead of running past the
// end of the array.
int PinNode(int pin) {
  const auto& nodes = NetlistBuild().currentPart->nodes;
  return pin < static_cast<int>(nodes.size()) ? nodes[pin] : 0;
}

// The builders that take the expanded VALUE text: semiconductors by their pins, POLY sources.
int BuildFromValueText(CircuitObject& part, int kind) {
  int status = status::kOk;
  const std::optional<std::string> value = ExpandPartAttribute(*NetlistBuild().circuit, &part, kAttrValue, status);
  if (status) return status;
  // A part without a VALUE attribute goes to its builder with empty text; deciding what that means
  // is left to the builder.
  const std::string text = value.value_or("");
  switch (kind) {
    case 5: BuildDiode(PinNode(0), PinNode(1), text, part, status); break;
    // The builder takes the pins in the order 1, 2, 0. The three-pin kinds give node 0 for the
    // fourth terminal, and the four-pin kinds below give pin 3.
    case 6: case 7: BuildBjt(PinNode(1), PinNode(2), PinNode(0), 0, text, kind, part, status); break;
    case 36: case 38: BuildBjt(PinNode(1), PinNode(2), PinNode(0), PinNode(3), text, kind, part, status); break;
    case 50: case 51: case 52: case 53: status = BuildPolySource(part, text); break;
    // BuildPart sends just the two JFET kinds here beyond those listed above. A new kind added to
    // that group in BuildPart needs its own case, or it would be built as a JFET.
    default: BuildJfet(PinNode(1), PinNode(0), PinNode(2), kind, text, part, status); break;
  }
  return status;
}

// Kinds 26-29: up to three comma-separated numbers, the first the gain.
int BuildLinearControlled(CircuitObject& part, int kind) {
  int status = status::kOk;
  const std::string text = ExpandPartAttribute(*NetlistBuild().circuit, &part, kAttrValue, status).value_or("");
  if (status) return status;
  // A nonzero result is a message number, reported here with the part and its text. The caller
  // then gets kAlreadyReported, so that the failure is not shown a second time.
  if (const int s = ParseOptionalNumbers(text, 3)) {
    ReportMessage("NtE", &part, text, s);
    return status::kAlreadyReported;
  }
  // The record joins the engine's list before registration. If registration fails it stays there
  // until BuildNetlist resets the simulation data on the failure path.
  auto* record = Devices.ControlledSourceList.AddNew<ControlledSourceRecord>();
  record->Kind = record->SourceKind = kind;
  if (const int s = RegisterNetlistPart(record, kind, nullptr, &record->Gain, part)) return s;
  // Pins 0 and 1 are the output pair, 2 and 3 the controlling pair.
  TakeFourPinNodes();
  const int* pins = NetlistBuild().pinNodes;
  record->ControlPlus = pins[2];
  record->ControlMinus = pins[3];
  record->OutputPlus = pins[0];
  record->OutputMinus = pins[1];
  // The parsed numbers sit in a shared result array, so no other number list may be parsed between
  // ParseOptionalNumbers and this line.
  record->Gain = NumberListResults.values[0];
  return status::kOk;
}

// The builder of the part's device kind; kinds without one build nothing.
int BuildPart(CircuitObject& part, int kind) {
  using namespace device_kind;
  // Builders called without the part reach it through NetlistBuild().currentPart, so
  // BuildNetlistParts must have set that first. A kind that falls to the default is accepted
  // silently and leaves no record.
  switch (kind) {
    case kDiode: case kNpn: case kPnp: case kNpn4: case kPnp4: case kPjfet: case kNjfet:
    case kPolyIofV: case kPolyIofI: case kPolyVofV: case kPolyVofI: return BuildFromValueText(part, kind);
    case kLinearIofV: case kLinearIofI: case kLinearVofV: case kLinearVofI: return BuildLinearControlled(part, kind);
    case kFunctionI: case kFunctionV: return BuildFunctionSource(part, kind);
    case kTableIofV: case kTableIofI: case kTableVofV: case kTableVofI: return BuildTableSource(part, kind);
    case kLaplaceIofV: case kLaplaceIofI: case kLaplaceVofV: case kLaplaceVofI:
    case kZLaplaceIofV: case kZLaplaceIofI: case kZLaplaceVofV: case kZLaplaceVofI:
      return BuildLaplaceSource(part, kind);
    case kFreqIofV: case kFreqIofI: case kFreqVofV: case kFreqVofI: return BuildLaplaceTable(part, kind);
    case kSampleHold: return BuildSampleHold(part);
    case kSwitch: return BuildSwitch(part);
    case kVoltageSwitch: return BuildSSwitch(part);
    case kCurrentSwitch: return BuildWSwitch(part);
    case kPulseSource: return BuildPulseSource(part);
    case kSineSource: return BuildSineSource(part);
    case kUserSource: return BuildUserSource(part);
    case kDigitalLed: return BuildDigitalLed(part);
    case kSevenSegment: return BuildSevenSegment(part);
    case kPmos: case kNmos: return BuildMosfet(kind);
    case kGaAsFet: return BuildGaAsFet();
    case kTransformer: return BuildTransformer();
    case kCoupling: return BuildCouplingPart();
    case kTline: return BuildTline();
    case kOpamp: return BuildOpamp();
    case kSportKind: return BuildSportDevice(part);
    // A battery is built as a plain SPICE voltage source, just as kIsource becomes a SPICE current
    // source, so both follow the VALUE syntax of those sources.
    case kBattery: return BuildValueSource(part, kSpiceVoltageSource, false);
    case kSpiceCurrentSource: case kSpiceVoltageSource: return BuildValueSource(part, kind, false);
    case kIsource: return BuildValueSource(part, kSpiceCurrentSource, false);
    case kAnalogState: return BuildValueSource(part, kSpiceVoltageSource, true);
    case kResistor: return BuildResistor();
    case kInductor: return BuildInductor();
    case kCapacitor: return BuildCapacitor();
    // These calls are registered by name without a device record.
    case kMacro: case kSubckt: return RegisterNetlistPart(nullptr, kind, nullptr, nullptr, part);
    // Ground creates no device; it only satisfies the later check for a missing ground.
    case kGround: NetlistBuild().groundSeen = true; return status::kOk;
    default: return status::kOk;
  }
}

// Scope 1 is the circuit itself, so parts that belong to other scopes are built but left out of
// this count.
bool IsAnalogPartOfCircuit(const CircuitObject& part, const DeviceKind& row, int kind) {
  return row.pinNameId != kPinNamesLettered && kind != 0 && kind != kBlankKind && part.scope == 1;
}

// Text circuits: the parts' node arrays hold node-table indices until here.
void RemapNodes(SpiceCircuit& circuit) {
  const NodeTable& table = RunNodeTable();
  for (CircuitObject& part : circuit.document.objects) {
    if (!part.IsPart()) continue;
    // Replaces each index by the number in its record: index 7 becomes 3 if records[7].number is
    // 3. This must happen once per build, because a second pass would treat the new numbers as
    // indices. Values outside the table are left as they are.
    for (std::int32_t& node : part.nodes)
      if (node >= 0 && static_cast<std::size_t>(node) < table.records.size())
        node = table.records[static_cast<std::size_t>(node)].number;
  }
  NetlistBuild().nodeCount = table.highestNumber;
  if (table.groundReferenced) NetlistBuild().groundSeen = true;
}

// Text circuits with digital parts: analog and digital nodes numbered apart.
void RemapMixedNodes(SpiceCircuit& circuit) {
  BuildDigitalNodes(circuit, false, NetlistBuild().settings.probeMode);
  // Both counts are read after BuildDigitalNodes, which numbers the two domains.
  NetlistBuild().nodeCount = circuit.document.analogNodeCount;
  NetlistBuild().digitalNodeCount = circuit.document.digitalNodeCount;
  if (RunNodeTable().groundReferenced) NetlistBuild().groundSeen = true;
}

// Drawn circuits: the expansion numbered the nodes apart by domain.
void UseDrawnNodes(const SpiceCircuit& circuit) {
  NetlistBuild().nodeCount = circuit.document.analogNodeCount;
  NetlistBuild().digitalNodeCount = circuit.document.digitalNodeCount;
  if (RunNodeTable().groundReferenced) NetlistBuild().groundSeen = true;
}

// Drawn circuits: the drawing numbered afresh when it changed; a hidden pin
// whose node name no part gives fails the build.
int NumberDrawing(SpiceCircuit& circuit) {
  CircuitDocument& document = circuit.document;
  // Runs ahead of the missing-pin test, which looks at what this numbering left in the document.
  UpdateCircuitNodes(document, true);
  if (!document.missingHiddenNode) return status::kOk;
  ReportMessage("NE", document.missingHiddenNode->part, kHiddenNodeMissing, document.missingHiddenNode->name);
  return status::kAlreadyReported;
}

int ReadTextCircuit(SpiceCircuit& circuit) {
  // A status that has already been reported passes through; any other is shown here and turned
  // into kAlreadyReported, so that either way the user sees one message.
  if (const int s = ReadSpiceText(circuit)) return s == status::kAlreadyReported ? s : (ReportMessage("E", s), status::kAlreadyReported);
  return status::kOk;
}

// The options of the circuit, the hierarchy expanded, the options of its scopes.
int ApplyOptionsAndExpand(SpiceCircuit& circuit, bool textWindow) {
  // The settings first, so that one circuit's .OPTIONS never outlive its build.
  ConvertGlobalSettingTexts(false);
  // Starts from zero so that a limit from an earlier build does not carry over. Both passes over
  // the options run before the result is handed to the transient run.
  RunOptionValues().maxTimeStep = 0.0;
  if (const int s = ApplyOptionsStatements(circuit, true, textWindow)) return s;
  // Taken after the first options pass, which can change GMIN. With GMIN at 1e-12 the resistance
  // is 1e12.
  NetlistBuild().inverseGmin = 1.0 / Options.GMIN;
  const int expanded = textWindow ? ExpandSubcircuitCalls(circuit) : ExpandDrawnHierarchy(circuit);
  if (expanded) return expanded;
  const int applied = ApplyOptionsStatements(circuit, false, textWindow);
  // The transient run takes the smallest MAXTIMESTEP given.
  TransientRun.UserMaxStep = RunOptionValues().maxTimeStep;
  return applied;
}

int CompileDeviceExpressions() {
  // The entries are value texts that were not plain numbers when the passive parts were built.
  // Each is compiled into its record, evaluated once, and the real part becomes the starting value
  // in all three value fields.
  for (NetlistBuildState::PendingValue& pending : NetlistBuild().pendingValues) {
    CompileRequest request;
    CompileRequest::Init(request, pending.text, &pending.record->ValueExpression, kOutsideRunMask, kAnalogOptionWord);
    request.part = pending.part;
    // Names in the text are looked up in the part's own scope, so a value inside a subcircuit can
    // use that subcircuit's parameters.
    request.scope = pending.part->scope;
    if (const int s = CompileExpression(request)) return ReportPartValueError(pending.part, s);
    ComplexValue result;
    if (const int s = EvaluateExpression(pending.record->ValueExpression, &result))
      return ReportPartValueError(pending.part, s);
    TwoTerminalRecord& record = *pending.record;
    record.Value = record.NominalValue = record.EffectiveValue = result.re;
  }
  // The entries point at records and parts, so they are dropped once used. After a failure, the
  // kNameIndexes cleanup in BuildNetlist drops them instead.
  NetlistBuild().pendingValues.clear();
  return status::kOk;
}

int SizeEngine() {
  Engine.NodeCount = NetlistBuild().nodeCount;
  const int unknowns = MatrixUnknownCount();
  // Each device kind needs a fixed number of state groups. Two MOSFETs, one diode and one
  // capacitor give 7 * 2 + 1 + 1 = 16. The sum needs complete device lists, so a builder that adds
  // such devices must run before this.
  Engine.StateGroupCount = 7 * Devices.MosfetList.Count() + 5 * Devices.BjtList.Count() +
                           3 * Devices.GaAsFetList.Count() + 2 * Devices.JfetList.Count() +
                           Devices.DiodeList.Count() + Devices.InductorList.Count() +
                           Devices.CapacitorList.Count();
  AllocateEngineVectors(unknowns);
  return status::kOk;
}

int ReportMissingGround(const NetlistBuildSettings& settings) {
  // The message depends on whether the circuit was drawn or typed.
  ReportMessage("LE", 1, settings.windowType == 1 ? kCircuitMissingGround : kSpiceMissingGround);
  return status::kAlreadyReported;
}

int RunPhases(SpiceCircuit& circuit, const NetlistBuildSettings& settings) {
  NetlistBuildState& build = NetlistBuild();
  const bool textWindow = settings.windowType == 2;
  // A drawing gets its node numbers before anything is read, while a text circuit gets its parts
  // from ReadTextCircuit, after the definitions.
  if (!textWindow)
    if (const int s = NumberDrawing(circuit)) return s;
  if (const int s = ReadDefinitionSources(circuit, false, definition_read::kForBuild)) return s;
  if (textWindow)
    if (const int s = ReadTextCircuit(circuit)) return s;
  // The reader can only switch this on; a value of true from the caller's settings is kept.
  if (SpiceReader().skipInductorLoops) build.settings.skipInductorLoops = true;
  {
    BuildPrompt prompt(kPromptMacros);
    if (const int s = ApplyOptionsAndExpand(circuit, textWindow)) return s;
  }
  if (textWindow) SetDefaultTemperatureText(circuit);
  if (const int s = ReadInitialConditions(circuit)) return s;
  if (textWindow) ApplyNumdgtToCurveRows(circuit);
  // Asked after the hierarchy is expanded, so digital parts brought in by subcircuits count. The
  // answer is kept for the digital setup further down.
  const bool digital = HasDigitalParts(circuit);
  if (!textWindow) {
    UseDrawnNodes(circuit);
  } else if (digital) {
    {
      BuildPrompt prompt(kScanForInterfaces);
      // The interfaces go in while the parts still hold node-table indices, before the remapping
      // below turns these into numbers.
      if (const int s = InsertDigitalInterfaces(circuit)) return s;
    }
    BuildPrompt prompt(kRemappingNodes);
    RemapMixedNodes(circuit);
  } else {
    RemapNodes(circuit);
  }
  // From here on the node arrays hold final numbers, which this check and the part builders rely
  // on.
  if (const int s = CheckConnections(circuit, build.nodeCount, (OptionBits & kStrictConnectionCount) != 0)) return s;
  if (const int s = BuildNetlistParts(circuit, build.analogPartCount)) return s;
  if (circuit.prepareOutputTest)
    if (const int s = circuit.prepareOutputTest()) return s;
  // Waits for the end of the part walk because a coupling may name an inductor that comes later in
  // the circuit than the coupling itself.
  if (const int s = ProcessCouplings()) return s;
  if (const int s = CheckSwitchInductors()) return s;
  // Tested after the walk, since parts set groundSeen as they are built. A circuit with no analog
  // nodes, such as a purely digital one, needs no ground.
  if (build.nodeCount > 0 && !build.groundSeen) return ReportMissingGround(settings);
  if (digital) {
    BuildPrompt prompt(kPromptDigital);
    if (const int s = SetupDigitalParts(circuit, circuit.document.digitalNodeCount)) return s;
  }
  // The vectors are allocated once the device lists and node count are complete, and before the
  // initial conditions are passed to the engine.
  if (const int s = SizeEngine()) return s;
  if (const int s = PassInitialConditionsToEngine(circuit)) return s;
  if (const int s = ResolvePolyControls()) return s;
  if (const int s = ResolveWControls(circuit)) return s;
  {
    BuildPrompt prompt(kPromptExpressions);
    // Device values are settled first, then the behavioural sources are compiled, and only after
    // both are the derivatives built.
    if (const int s = CompileDeviceExpressions()) return s;
    if (const int s = CompileBehaviouralExpressions()) return s;
  }
  if (const int s = BuildFunctionDerivatives()) return s;
  // The control names have been resolved by now and are of no further use.
  FreePolyControlNames();
  // A quiet run or the digital path window skips both topology checks, whatever checkDcPath says.
  if (!settings.digitalPath && !settings.quietRun) {
    {
      BuildPrompt prompt(kPromptLoops);
      if (const int s = CheckVoltageLoops(build.nodeCount)) return s;
    }
    if (settings.checkDcPath)
      if (const int s = CheckDcPaths(build.nodeCount)) return s;
  }
  if (const int s = CheckCoreTurns()) return s;
  return WarnPartNodeNames(circuit);
}

std::function<void(const BuildStatistics&)>& StatisticsHook() {
  // The hook lives in a function-local static, so it exists from its first use, whichever function
  // asks first.
  static std::function<void(const BuildStatistics&)> hook;
  return hook;
}

void RecordBuildStatistics() {
  // With no hook set, or with an empty one, nothing is collected.
  if (!StatisticsHook()) return;
  const NetlistBuildState& build = NetlistBuild();
  BuildStatistics statistics;
  statistics.analogNodes = build.nodeCount;
  statistics.digitalNodes = build.digitalNodeCount;
  statistics.analogParts = build.analogPartCount;
  statistics.partsByKind = build.partsByKind;
  StatisticsHook()(statistics);
}

}  // namespace

// Replaces the earlier hook; passing an empty function turns the statistics off.
void SetBuildStatisticsHook(std::function<void(const BuildStatistics&)> hook) { StatisticsHook() = std::move(hook); }

NetlistBuildState& NetlistBuild() {
  // One state serves the whole program. BuildNetlist assigns new contents to this same object, so
  // references to it remain valid but their fields are reset by the next build.
  static NetlistBuildState state;
  return state;
}

void ReportOutOfMemory() {
  // The circuit pointer is set only while BuildNetlist runs; outside a build just the message is
  // given.
  if (NetlistBuild().circuit) ClearRunArrays(*NetlistBuild().circuit, run_arrays::kNameIndexes | run_arrays::kDefines);
  ReportMessage("E", status::kInsufficientMemory);
}

// The blocks are independent, but their order matters where flags are combined: the expansion is
// undone before temporary attributes are deleted and before a drawing is renumbered.
void ClearRunArrays(SpiceCircuit& circuit, int flags) {
  if (flags & run_arrays::kModelStatements) {
    FreeModelStatements(circuit);
    // Models are built from their statements and go with them.
    for (auto& list : circuit.modelLists) list.Clear();
    ModelWarnings().clear();
  }
  if (flags & run_arrays::kDefines) {
    // The circuit may have no define table, while the library parameters are cleared in either
    // case.
    if (DefineTable* defines = circuit.Defines()) defines->Clear();
    circuit.libraryParams.Clear();
  }
  if (flags & run_arrays::kNameIndexes) {
    ClearPartNameIndex();
    RunNodeTable().scopeMappings.ClearScopeMappings();
    NetlistBuild().pendingValues.clear();
    // The statements became the engine's initial-value entries.
    SpiceReader().initialConditionStatements.clear();
  }
  // The temporary components are what the expansion's parts are made of, so
  // freeing them takes those parts out first.
  if (flags & (run_arrays::kRenumber | run_arrays::kExpansion | run_arrays::kOwnComponents))
    RestoreDrawnCircuit(circuit);
  if (flags & run_arrays::kTemporaryAttributes) DeleteAllTemporaryAttributes(circuit.document);
  if (flags & run_arrays::kNodeTable) {
    // The model blocks go along with the node table, so a caller that wants to keep the blocks
    // must not pass kNodeTable.
    ClearNodeTable();
    ClearModelBlocks();
  }
  // Comes after the restore above, so that the numbering sees the drawing's own parts and not
  // those of the expansion. Text circuits have no drawing to number.
  if ((flags & run_arrays::kRenumber) && !circuit.text) UpdateCircuitNodes(circuit.document, true);
  if (flags & run_arrays::kNameIndexes) EndSpiceReading();
}

// Counts are collected in the same pass as the building, so after a failure they cover just the
// parts reached so far.
int BuildNetlistParts(SpiceCircuit& circuit, int& analogPartCount) {
  NetlistBuildState& build = NetlistBuild();
  analogPartCount = 0;
  StatusProgress progress(circuit.document.objects.Count(), false);
  int position = 0;
  for (CircuitObject& object : circuit.document.objects) {
    ShowPartProgress(progress, ++position);
    // Done for every object reached, parts or not. The records of an earlier build have been freed
    // by then, and a leftover deviceRecord would point at one of them.
    object.style.state &= ~0x20;
    object.deviceRecord = nullptr;
    if (!object.IsPart()) continue;
    // Must be set before BuildPart, because the pin helpers and many builders read the part from
    // here.
    build.currentPart = &object;
    const int kind = object.DeviceKindNumber();
    const DeviceKind* row = FindDeviceKind(kind);
    // This also protects the partsByKind index below, which must be a known, positive kind.
    if (kind <= 0 || !row) {
      ReportMessage("NE", &object, kNullDefinition);
      return status::kAlreadyReported;
    }
    if (IsAnalogPartOfCircuit(object, *row, kind)) ++analogPartCount;
    ++build.partsByKind[static_cast<std::size_t>(kind)];
    // Digital primitives are counted here, but SetupDigitalParts handles them later in RunPhases.
    if (row->digitalClass == kDigitalPrimitive) continue;
    if (const int s = BuildPart(object, kind)) return s;
  }
  build.currentPart = nullptr;
  return status::kOk;
}

int BuildNetlist(SpiceCircuit& circuit, const NetlistBuildSettings& settings) {
  NetlistBuildState& build = NetlistBuild();
  // Clears the counts, groundSeen and pending values of the previous build. The circuit and
  // settings are filled in afterwards, since this assignment would wipe them.
  build = NetlistBuildState();
  // Cleared here so that PrepareAnalysis sees only a request made during this build.
  RenameRequested() = false;
  build.circuit = &circuit;
  build.settings = settings;
  // The warnings belong to one build; the numeric output writes them.
  ModelWarnings().clear();
  // The model blocks are found by the model and read by the records: they go
  // whenever the records go (the reset below is the first time), so that no
  // block is found by a model that has gone since.
  AddCircuitStateDropper(ClearModelBlocks);
  // The node table outlives a good build for the run; a new build numbers its
  // nodes afresh, or an earlier build's records (the internal nodes of its
  // devices, nodes since taken out of the text) would count as nodes of this
  // circuit that nothing touches.
  ClearNodeTable();
  // Device records left by an earlier build (an export or a run preparation
  // that did not reset) would join this build's lists: a voltage source
  // twice over is a loop of sources.
  ResetSimulationData();
  // A drawn circuit is expanded afresh from the drawing.
  RestoreDrawnCircuit(circuit);
  // Name lookups work on the active circuit. The previous one is put back on success and on
  // failure, so a build started while another circuit is active leaves that setting as it was.
  DefineCircuit* previous = SetActiveDefineCircuit(&circuit);
  int status = RunPhases(circuit, settings);
  // The build changed the parts' node arrays; the next numbering renumbers the drawing.
  if (settings.windowType == 1) circuit.document.nodesStale = true;
  // A failed build gives up its device records, node table and expansion. A good one keeps all
  // three for the run and drops only the lookup data that served the build.
  if (status) {
    ResetSimulationData();
    ClearRunArrays(circuit, run_arrays::kNameIndexes | run_arrays::kNodeTable | run_arrays::kExpansion);
  } else {
    ClearRunArrays(circuit, run_arrays::kNameIndexes);
    RecordBuildStatistics();
  }
  SetActiveDefineCircuit(previous);
  // Marks the build as over; ReportOutOfMemory tests this pointer before it frees anything.
  build.circuit = nullptr;
  return status;
}

bool AcSignalsAllZero() {
  // These three kinds count by their mere presence, whatever their amplitude. Function and SPICE
  // sources are inspected one by one below, and the first that can excite the circuit settles the
  // answer.
  if (Devices.SineSourceList.Count() > 0 || Devices.PulseSourceList.Count() > 0 || Devices.UserSourceList.Count() > 0)
    return false;
  for (const FunctionSourceRecord& s : Devices.FunctionSourceList.As<FunctionSourceRecord>())
    if (!s.FrequencyExpression.IsEmpty()) return false;
  for (const SpiceSourceRecord& s : Devices.SpiceSourceList.As<SpiceSourceRecord>())
    if (s.AcMagnitude != 0.0) return false;
  return true;
}

// The rename is done even if the first build failed, and the second build's status then replaces
// the first. There is a single repeat: a rename requested during the second build is not acted on
// here. Text windows return after the first build.
int PrepareAnalysis(SpiceCircuit& circuit, const NetlistBuildSettings& settings) {
  const int status = BuildNetlist(circuit, settings);
  if (settings.windowType != 1 || !RenameRequested()) return status;
  RenameComponents(circuit.document);
  return BuildNetlist(circuit, settings);
}
