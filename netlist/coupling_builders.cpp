/*
 * Turns transformer, K and transmission line parts into engine records. The builders work on the
 * current part of the shared build state: they expand its attributes, add and fill a record and
 * register it with the part. K parts take two passes: BuildCouplingPart keeps only the coupling
 * text and the core, and ProcessCouplings looks up the inductors once their records exist.
 * BuildTline chooses between a lossless and a lossy record, whose update functions lay the part's
 * values over the model's. Once a message is out, kAlreadyReported travels up through the callers.
 */
#include "netlist/coupling_builders.h"

#include <algorithm>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/part_attributes.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "core/string_list.h"
#include "core/text_compare.h"
#include "engine/coupling_devices.h"
#include "engine/number_lists.h"
#include "expr/define_table.h"
#include "netlist/model.h"
#include "netlist/model_blocks.h"
#include "netlist/model_circuit.h"
#include "netlist/model_statement.h"
#include "netlist/netlist_build.h"
#include "netlist/part_registration.h"
#include "netlist/spice_circuit.h"
#include "netlist/value_template.h"

namespace {

constexpr int kInductorTwice = 10801;
constexpr int kInductorNotFound = 10802;
constexpr int kNamedTwice = 10803;
constexpr int kTooManyInductors = 10804;
constexpr int kMissingK = 10806;
constexpr int kNeedTwoNames = 10808;
constexpr int kMissingNames = 10811;
constexpr int kKOutOfRange = 10836;
constexpr int kIllegalTline = 10859;
constexpr int kTlineNeedsNlAndF = 10867;
constexpr int kInductorKind = 3;
constexpr int kTlineModelType = 7;
constexpr std::size_t kInductorLimit = 50;
constexpr int kModelBlockSlots = 32;

// Reports the message for the part and returns the status that tells callers to stop without
// reporting again, so a check can end in a single return.
int Fail(const CircuitObject* part, int code, std::string_view text = {}) {
  ReportMessage("NE", part, code, text);
  return status::kAlreadyReported;
}

// An inductor without a part between two nodes.
InductorRecord* NewWinding(int a, int b, double value) {
  // The nodes reach NewInductorDevice through the shared pinNodes, so slots 0 and 1 are
  // overwritten here. A caller that still needs its own pins must copy them first.
  NetlistBuildState& build = NetlistBuild();
  build.pinNodes[0] = a;
  build.pinNodes[1] = b;
  return NewInductorDevice(value);
}

// The second inductor may be null, for a single inductor on a core. The factor is left for the
// caller to set.
InductorCouplingRecord* NewCoupling(InductorRecord* first, InductorRecord* second) {
  auto* coupling = Devices.TransformerList.AddNew<InductorCouplingRecord>();
  coupling->First = first;
  coupling->Second = second;
  return coupling;
}

}  // namespace

int BuildTransformer() {
  CircuitObject& part = *NetlistBuild().currentPart;
  int status = status::kOk;
  const std::string value = ExpandedAttribute(part, kAttrValue, status);
  if (status) return status;
  if (const int s = ParseRequiredNumbers(value, 3)) {
    ReportMessage("NtE", &part, value, s);
    return status::kAlreadyReported;
  }
  // The parsed numbers sit in a shared result list, so they are copied out before anything else
  // can parse into it.
  const double primary = NumberListResults.values[0];
  const double secondary = NumberListResults.values[1];
  const double k = NumberListResults.values[2];
  TakeFourPinNodes();
  const NetlistBuildState& build = NetlistBuild();
  // A copy, not a reference: the first NewWinding call below replaces pinNodes[0] and [1], which
  // the second winding and the resistor still need.
  const int pins[4] = {build.pinNodes[0], build.pinNodes[1], build.pinNodes[2], build.pinNodes[3]};
  // Both limits are allowed, so 0 and 1 pass. The test comes before any device is made.
  if (k < 0.0 || k > 1.0) return Fail(&part, kKOutOfRange);
  InductorRecord* a = NewWinding(pins[2], pins[3], primary);
  InductorRecord* b = NewWinding(pins[0], pins[1], secondary);
  InductorCouplingRecord* coupling = NewCoupling(a, b);
  coupling->Factor = k;
  coupling->Count = 1;
  a->Coupling = b->Coupling = coupling;
  // The windings share no conductor, only the coupling. This resistor ties one end of each
  // together, so that a side with no ground of its own has a DC path through the other.
  NewResistorDevice(pins[0], pins[2], build.inverseGmin, 0);
  return RegisterNetlistPart(coupling, 10, nullptr, nullptr, part);
}

int BuildCouplingPart() {
  CircuitObject& part = *NetlistBuild().currentPart;
  auto* record = Devices.CouplingList.AddNew<CouplingPartRecord>();
  record->Kind = 123;
  int status = status::kOk;
  // Kept as text, because the factor is evaluated only in CoupleInductors. Here just an empty
  // attribute is refused.
  record->CouplingText = ExpandedAttribute(part, kAttrCoupling, status);
  if (status) return status;
  if (record->CouplingText.empty()) return Fail(&part, kMissingK);
  Model* core = nullptr;
  // The model is optional. Without one CoreModelValues is not set, and CoupleInductors reads a
  // null there as a K part without a core. A model that is named but cannot be found ends the
  // build.
  if (!GetPartAttribute(&part, kAttrModel).empty()) {
    SpiceCircuit& circuit = *NetlistBuild().circuit;
    const int index = FindPartModelStatement(circuit, &part, kAttrModel);
    core = index < 0 ? nullptr : GetModel(circuit, -1, index);
    if (!core) return status::kAlreadyReported;
    record->CoreModelValues = ModelBlock(*core, kModelBlockSlots);
  }
  return RegisterNetlistPart(record, 123, core, nullptr, part);
}

// Works in two steps: the name picks the first matching inductor part in the scope, then the part
// picks its record. Messages go to the build state's current part, so the caller must have set
// that to the part that names the inductor.
InductorRecord* FindInductorByName(std::string_view name, int scope, int& error) {
  error = status::kOk;
  const CircuitObject* inductorPart = nullptr;
  for (const CircuitObject& part : NetlistBuild().circuit->document.objects) {
    if (!part.IsPart() || part.scope != scope || part.DeviceKindNumber() != kInductorKind) continue;
    if (!SameTextNoCase(GetPartAttribute(&part, kAttrPart), name)) continue;
    inductorPart = &part;
    break;
  }
  InductorRecord* found = nullptr;
  for (InductorRecord& inductor : Devices.InductorList.As<InductorRecord>()) {
    // The null test matters when no part matched: transformer windings are inductors without a
    // part, and comparing null with null would take one of them for the result.
    if (!inductorPart || inductor.Part != inductorPart) continue;
    if (found) {
      error = Fail(NetlistBuild().currentPart, kInductorTwice, name);
      return nullptr;
    }
    found = &inductor;
  }
  if (!found) error = Fail(NetlistBuild().currentPart, kInductorNotFound, name);
  return found;
}

namespace {

int CollectInductors(CircuitObject& part, std::vector<InductorRecord*>& inductors) {
  int status = status::kOk;
  const std::string names = ExpandedAttribute(part, kAttrInductors, status);
  if (status) return status;
  StringList list;
  list.TokenizeLine(names, true);
  for (std::size_t i = 0; i < list.UsedCount(); ++i) {
    // Tested before the lookup, so 50 names are accepted and the 51st is the error.
    if (inductors.size() == kInductorLimit) return Fail(&part, kTooManyInductors);
    InductorRecord* inductor = FindInductorByName(list[i], part.scope, status);
    if (!inductor) return status;
    // Compares records rather than names, so the same inductor written in a different letter case
    // is still caught as a duplicate.
    if (std::find(inductors.begin(), inductors.end(), inductor) != inductors.end())
      return Fail(&part, kNamedTwice, list[i]);
    inductors.push_back(inductor);
  }
  return status::kOk;
}

int CoupleInductors(CouplingPartRecord& k) {
  CircuitObject& part = *const_cast<CircuitObject*>(k.Part);
  // FindInductorByName reports against the current part, so it must be this K part before the
  // names are collected.
  NetlistBuild().currentPart = &part;
  std::vector<InductorRecord*> inductors;
  if (const int s = CollectInductors(part, inductors)) return s;
  const bool hasCore = k.CoreModelValues != nullptr;
  if (inductors.empty()) return Fail(&part, kMissingNames);
  // One inductor has nothing to couple with unless a core is present, in which case it gets a
  // coupling whose second inductor is null.
  if (inductors.size() == 1 && !hasCore) return Fail(&part, kNeedTwoNames);
  int error = 0;
  k.Coupling = ParseValueOrExpression(k.CouplingText, error);
  if (error) return Fail(&part, error);
  if (hasCore)
    for (InductorRecord* inductor : inductors) inductor->Core = &k;
  if (inductors.size() == 1) {
    InductorCouplingRecord* coupling = NewCoupling(inductors[0], nullptr);
    coupling->Source = &k;
    coupling->Factor = k.Coupling;
    part.extraLink = &coupling->Factor;
    return status::kOk;
  }
  // Each unordered pair is visited once, as j starts after i. Three inductors give the pairs 0-1,
  // 0-2 and 1-2, thus three couplings with the same factor and three resistors that link the
  // positive nodes.
  for (std::size_t i = 0; i < inductors.size(); ++i) {
    for (std::size_t j = i + 1; j < inductors.size(); ++j) {
      NewResistorDevice(inductors[i]->NodePlus, inductors[j]->NodePlus, NetlistBuild().inverseGmin, 0);
      InductorCouplingRecord* coupling = NewCoupling(inductors[i], inductors[j]);
      coupling->Source = &k;
      coupling->Factor = k.Coupling;
      part.extraLink = &coupling->Factor;
    }
  }
  return status::kOk;
}

}  // namespace

int ProcessCouplings() {
  for (CouplingPartRecord& k : Devices.CouplingList.As<CouplingPartRecord>())
    if (const int s = CoupleInductors(k)) return s;
  NetlistBuild().currentPart = nullptr;
  return status::kOk;
}

namespace {

// "F", "TD" or "NL" at the start or after a blank, followed by '='.
bool HasLosslessKeyword(const std::string& upper) {
  // Z0 is not in the list, so "Z0=50" alone leaves the choice to the model. "Z0=50 TD=10N" is
  // lossless through TD, while in "LEN=1 C=5PF" the F follows a P and does not count.
  for (std::string_view name : {"F", "TD", "NL"}) {
    const std::size_t at = upper.find(name);
    if (at == std::string::npos) continue;
    if (at > 0 && upper[at - 1] != ' ') continue;
    std::size_t after = at + name.size();
    while (after < upper.size() && upper[after] == ' ') ++after;
    if (after < upper.size() && upper[after] == '=') return true;
  }
  return false;
}

bool ModelGivesLossless(const Model& model) {
  const ModelCircuit& circuit = *NetlistBuild().circuit;
  for (int index : {tline_model::kZo, tline_model::kF, tline_model::kTd, tline_model::kNl})
    if (ModelParamGiven(circuit, model, index)) return true;
  return false;
}

Model* TlineModel(CircuitObject& part) {
  SpiceCircuit& circuit = *NetlistBuild().circuit;
  // Without a model name the lookup goes by model type instead of by statement. A null result
  // makes BuildTline stop with the error status.
  if (GetPartAttribute(&part, kAttrModel).empty()) return GetModel(circuit, kTlineModelType, -1);
  const int index = FindPartModelStatement(circuit, &part, kAttrModel);
  return index < 0 ? nullptr : GetModel(circuit, -1, index);
}

// A value that was not given leaves the slot alone, so the model's own value stays in force.
void CopyGiven(double* model, int slot, const GivenValue& value) {
  if (value.Given) model[slot] = value.Value;
}

int BuildLosslessTline(CircuitObject& part, Model& model, const std::string& upper) {
  auto* line = Devices.TlineList.AddNew<TlineRecord>();
  line->Kind = 15;
  line->ModelValues = ModelBlock(model, kModelBlockSlots);
  if (!upper.empty()) {
    // The impedance keyword may be spelled with the letter O or the digit zero; the template is
    // built with the spelling found in the text.
    const std::string_view z0 = upper.find("ZO") != std::string::npos ? "ZO" : "Z0";
    // With TD in the text the template has no F or NL entries; without it, F and NL take the place
    // of TD.
    const int s = upper.find("TD") != std::string::npos
                      ? ReadValueTemplate(&part, {{z0, {&line->Z0.Value}, &line->Z0.Given},
                                                  {"TD", {&line->TD.Value}, &line->TD.Given}}, upper)
                      : ReadValueTemplate(&part, {{z0, {&line->Z0.Value}, &line->Z0.Given},
                                                  {"F", {&line->F.Value}, &line->F.Given},
                                                  {"NL", {&line->NL.Value}, &line->NL.Given}}, upper);
    if (s) return s;
  }
  line->ModelValues[tline_model::kLosslessMark] = 1.0;
  if (const int s = UpdateLosslessTline(*line)) return s;
  TakeFourPinNodes();
  const int* pins = NetlistBuild().pinNodes;
  line->Port1Minus = pins[1];
  line->Port1Plus = pins[0];
  line->Port2Minus = pins[3];
  line->Port2Plus = pins[2];
  line->Internal1 = AddSeriesNode(0, 1.0);
  line->Internal2 = AddSeriesNode(0, 1.0);
  return RegisterNetlistPart(line, 15, &model, line, part);
}

int BuildLossyTline(CircuitObject& part, Model& model, const std::string& upper) {
  auto* line = Devices.LtraList.AddNew<LossyLineRecord>();
  line->Kind = 15;
  line->ModelValues = ModelBlock(model, kModelBlockSlots);
  line->Ordinal = Devices.LtraList.Count();
  // The entry with the empty name and LEN fill the same field.
  if (const int s = ReadValueTemplate(&part,
                                      {{"", {&line->LEN.Value}, &line->LEN.Given},
                                       {"LEN", {&line->LEN.Value}, &line->LEN.Given},
                                       {"R", {&line->R.Value}, &line->R.Given},
                                       {"L", {&line->L.Value}, &line->L.Given},
                                       {"G", {&line->G.Value}, &line->G.Given},
                                       {"C", {&line->C.Value}, &line->C.Given}},
                                      upper))
    return s;
  UpdateLossyTline(*line);
  TakeFourPinNodes();
  std::copy(NetlistBuild().pinNodes, NetlistBuild().pinNodes + 4, line->Pins);
  return RegisterNetlistPart(line, 15, &model, line, part);
}

}  // namespace

void UpdateLossyTline(LossyLineRecord& line) {
  double* values = line.ModelValues;
  values[tline_model::kLosslessMark] = 0.0;
  CopyGiven(values, tline_model::kR, line.R);
  CopyGiven(values, tline_model::kL, line.L);
  CopyGiven(values, tline_model::kG, line.G);
  CopyGiven(values, tline_model::kC, line.C);
  CopyGiven(values, tline_model::kLen, line.LEN);
}

int UpdateLosslessTline(TlineRecord& line) {
  double* values = line.ModelValues;
  CopyGiven(values, tline_model::kZo, line.Z0);
  CopyGiven(values, tline_model::kTd, line.TD);
  CopyGiven(values, tline_model::kF, line.F);
  CopyGiven(values, tline_model::kNl, line.NL);
  // While the line is being built it is not yet registered and may have no part, so messages then
  // go to the current part.
  const CircuitObject* part = line.Part ? line.Part : NetlistBuild().currentPart;
  const auto given = [](double v) { return v != NotGivenValue; };
  if (!given(values[tline_model::kZo])) return Fail(part, kIllegalTline);
  const bool tdGiven = given(values[tline_model::kTd]);
  if (!tdGiven && !given(values[tline_model::kF])) return Fail(part, kIllegalTline);
  // A given TD wins, and F and NL are not looked at. Otherwise NL = 0.25 and F = 1e6 give TD =
  // 0.25 / 1e6 = 250 ns. A zero F would divide by zero, and a zero NL would give no delay, so both
  // are refused.
  if (!tdGiven) {
    const double f = values[tline_model::kF];
    const double nl = values[tline_model::kNl];
    if (f == 0.0 || !given(nl) || nl == 0.0) return Fail(part, kTlineNeedsNlAndF);
    values[tline_model::kTd] = nl / f;
  }
  line.TdInUse = 1;
  return status::kOk;
}

int BuildTline() {
  CircuitObject& part = *NetlistBuild().currentPart;
  Model* model = TlineModel(part);
  if (!model) return status::kAlreadyReported;
  int status = status::kOk;
  std::string upper = ExpandedAttribute(part, kAttrValue, status);
  if (status) return status;
  // The keyword searches and templates use capitals, so the text is raised first. Taking unsigned
  // char keeps negative char values away from toupper, where they are undefined.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  // A line is lossy unless its model or its own keywords make it lossless.
  if (ModelGivesLossless(*model) || HasLosslessKeyword(upper)) return BuildLosslessTline(part, *model, upper);
  return BuildLossyTline(part, *model, upper);
}
