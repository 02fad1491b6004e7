// The model copies that applying the optimizer's results makes: a copy of
// the model's statement named "<base>_OPT<n>" with the optimized parameter
// values, appended to the circuit's text, and the parts switched to it.

#include "analysis/optimizer_apply.h"

#include <algorithm>
#include <cctype>

#include "analysis/state_variables.h"
#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "circuit/text_area_lines.h"
#include "core/format_text.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "netlist/circuit_text_area.h"
#include "netlist/model_param_rules.h"
#include "netlist/model_statement.h"
#include "netlist/model_statement_text.h"
#include "circuit/model_type.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_export.h"

namespace {

using Kind = OptimizerApplyRow::Kind;

// Must stay in upper case, because BaseName looks for it in an upper-case copy of the name.
constexpr std::string_view kCopySuffix = "_OPT";
constexpr int kCircuitScope = 1;

// Part and parameter play no role here: two rows for different parameters of one model match,
// which lets them share a copy.
bool SameModel(const OptimizerApplyRow& a, const OptimizerApplyRow& b) {
  return a.kind == Kind::kModelParameter && b.kind == Kind::kModelParameter &&
         BaseModelType(a.modelType) == BaseModelType(b.modelType) && EqualsNoCase(a.name, b.name);
}

// The model's name without the suffix of an earlier copy, so that copies
// of copies count on from the first name.
std::string BaseName(const std::string& name) {
  // Only the last suffix goes, and only when digits alone follow it: "Q1_OPT2" gives "Q1", while
  // "Q1_OPT" and "Q1_OPT2B" stay whole. The position found in the upper-case copy is used on the
  // name itself, which keeps its own case.
  const std::string upper = CopyUpperCase(name);
  const std::size_t at = upper.rfind(kCopySuffix);
  // The length test is needed because all_of is true for an empty range, so a bare "_OPT" at the
  // end would otherwise pass as a number.
  if (at == std::string::npos || at + kCopySuffix.size() == name.size()) return name;
  const bool digits = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at + kCopySuffix.size()), name.end(),
                                  [](unsigned char c) { return std::isdigit(c) != 0; });
  return digits ? name.substr(0, at) : name;
}

bool NameTaken(const SpiceCircuit& circuit, const std::vector<OptimizerApplyRow>& rows, std::size_t row,
               int modelType, const std::string& name) {
  // Copies made for earlier rows are checked through the rows, since making one appends text to
  // the document and does not itself add to modelStatements. The model type is ignored here, so a
  // diode and a transistor both named "X" get "X_OPT1" and "X_OPT2".
  for (std::size_t i = 0; i < row; ++i)
    if (EqualsNoCase(rows[i].copyName, name)) return true;
  const std::string upper = CopyUpperCase(name);
  return std::any_of(circuit.modelStatements.begin(), circuit.modelStatements.end(), [&](const ModelStatement& s) {
    return s.baseType == BaseModelType(modelType) && s.name == upper;
  });
}

std::string CopyName(const SpiceCircuit& circuit, const std::vector<OptimizerApplyRow>& rows, std::size_t row) {
  const OptimizerApplyRow& r = rows[row];
  const std::string base = BaseName(r.name);
  // Takes the lowest free number: with "Q1_OPT1" taken, the next copy of either "Q1" or "Q1_OPT1"
  // is "Q1_OPT2".
  for (int n = 1;; ++n) {
    std::string name = FormatText("%s%s%d", base, kCopySuffix, n);
    if (!NameTaken(circuit, rows, row, r.modelType, name)) return name;
  }
}

// The statement of the model in the circuit; an LPNP model may be filed
// as PNP.
const ModelStatement* StatementOf(const SpiceCircuit& circuit, const OptimizerApplyRow& r) {
  // The result points into circuit.modelStatements and holds only while that list is unchanged;
  // null means the model has no statement there.
  int index = FindModelStatement(circuit, r.modelType, kCircuitScope, CopyUpperCase(r.name));
  if (index < 0 && r.modelType == model_type::kLpnp)
    index = FindModelStatement(circuit, model_type::kPnp, kCircuitScope, CopyUpperCase(r.name));
  return index < 0 ? nullptr : &circuit.modelStatements[static_cast<std::size_t>(index)];
}

// The parameter texts the statement gives (empty for the others).
std::vector<std::string> StatementTexts(const ModelStatement& statement, int modelType) {
  const std::span<const ModelParam> params = ModelParams(modelType);
  // One entry per parameter in the order of ModelParams, so a parameter's index finds its text. An
  // entry stays empty when the flag is missing or unset, or when reading the text fails.
  std::vector<std::string> texts(params.size());
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (i >= statement.givenFlags.size() || !statement.givenFlags[i]) continue;
    std::string text;
    if (GetModelParamValueText(statement.paramText, text, params[i].name, params[i].defaultValue) == 0) texts[i] = text;
  }
  return texts;
}

// Digital primitives name their model in the timing model attribute. Reading and writing must both
// ask here, or a part would be compared by one attribute and changed in another.
int AttributeFor(const CircuitObject& part) {
  const DeviceKind* kind = FindDeviceKind(part.DeviceKindNumber());
  return kind && kind->digitalClass == kDigitalPrimitive ? kAttrTimingModel : kAttrModel;
}

void AppendLines(CircuitDocument& document, const std::string& text) {
  for (const std::string& line : SplitTextLines(text)) AppendCircuitTextLine(document, line);
}

// Every part whose kind takes this model type and that uses the old name
// goes over to the copy. True when one did.
bool SwitchPartsToCopy(SpiceCircuit& circuit, const OptimizerApplyRow& r) {
  // The result decides whether the caller appends the copy's statement, so a copy that no part
  // took over is not added to the text.
  bool switched = false;
  for (CircuitObject& part : circuit.document.objects) {
    if (!part.IsPart()) continue;
    const DeviceKind* kind = FindDeviceKind(part.DeviceKindNumber());
    if (!kind || kind->modelType < 0 || BaseModelType(kind->modelType) != BaseModelType(r.modelType)) continue;
    const int attribute = AttributeFor(part);
    if (!EqualsNoCase(GetPartAttribute(&part, attribute), r.name)) continue;
    SetPartAttribute(&circuit.document, part, attribute, r.copyName);
    switched = true;
  }
  return switched;
}

}  // namespace

bool MakeOptimizedModel(SpiceCircuit& circuit, std::vector<OptimizerApplyRow>& rows, std::size_t row) {
  OptimizerApplyRow& r = rows[row];
  // An earlier row that already led to a copy of this model lends its name, and no second
  // statement is written.
  for (std::size_t i = 0; i < row; ++i) {
    if (!SameModel(rows[i], r) || rows[i].copyName.empty()) continue;
    r.copyName = rows[i].copyName;
    return false;
  }
  const ModelStatement* statement = StatementOf(circuit, r);
  if (!statement) return false;
  // The type comes from the statement and not from the row, as an LPNP row may have been found
  // under PNP. The texts and the parameter indexes below must use this same type.
  const int type = statement->actualType;
  std::vector<std::string> texts = StatementTexts(*statement, type);
  const std::string copyName = CopyName(circuit, rows, row);
  bool changed = false;
  // Gathers all open rows of the model, so that optimizing two parameters of "Q1" yields one
  // "Q1_OPT1" with both values. Marking them applied keeps later calls from handling them again.
  for (std::size_t i = row; i < rows.size(); ++i) {
    OptimizerApplyRow& other = rows[i];
    if (other.applied || !SameModel(other, r)) continue;
    other.applied = true;
    other.copyName = copyName;
    const int index = ModelParamIndex(type, other.param);
    // The comparison is by text without regard to case: "1k" equals "1K", but "1000" counts as a
    // change. A parameter the statement does not give has an empty text, so a value for it is a
    // change too.
    if (index < 0 || other.value.empty() || EqualsNoCase(other.value, texts[static_cast<std::size_t>(index)])) continue;
    texts[static_cast<std::size_t>(index)] = other.value;
    changed = true;
  }
  // No copy is written in this case, so its name must leave the rows; otherwise a later row would
  // take over the name of a model that does not exist. The rows stay marked as applied.
  if (!changed) {
    for (OptimizerApplyRow& other : rows)
      if (other.copyName == copyName) other.copyName.clear();
    return false;
  }
  // The array holds only the type's defaults. The statement's own values and the optimized ones go
  // to the formatter as texts.
  ModelValueArray values(static_cast<std::size_t>(ModelTypeRow(type).valueSlotCount));
  SetModelDefaults(values, type, true);
  std::string text = FormatModelStatement(type, model_text::kContinuationPlus, values, ModelTypeRow(type).paramCount,
                                          copyName, nullptr, &texts);
  RemoveChar(text, '\r');
  if (r.part) {
    // A row tied to one part switches that part alone; without a part, every part using the old
    // name is switched.
    SetPartAttribute(&circuit.document, *r.part, AttributeFor(*r.part), copyName);
    AppendLines(circuit.document, text);
  } else if (SwitchPartsToCopy(circuit, r)) {
    AppendLines(circuit.document, text);
  }
  return true;
}
