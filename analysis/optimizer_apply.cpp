/*
 * Turns the optimizer's result texts into edits of the circuit. Every row's parameter text is
 * split into words and resolved to a symbol, a part's value text or a model parameter; a row that
 * cannot be resolved stays kSkipped and changes nothing. The rows are then applied in order,
 * editing part attributes, the circuit's text or a model copy, and the text of each applied row in
 * the settings is rebuilt from its words. The undo step has to come before these edits and the new
 * preparation of the analysis after them.
 */
#include "analysis/optimizer_apply.h"

#include <optional>

#include "analysis/analysis_mode.h"
#include "analysis/optimizer_parameter_text.h"
#include "analysis/state_variables.h"
#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/device_kind.h"
#include "circuit/grid_text.h"
#include "circuit/part_attributes.h"
#include "circuit/text_area_lines.h"
#include "core/format_text.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "expr/define_circuit.h"
#include "expr/define_table.h"
#include "netlist/model.h"
#include "circuit/model_type.h"
#include "netlist/part_name_check.h"
#include "netlist/spice_circuit.h"

namespace {

using Kind = OptimizerApplyRow::Kind;

constexpr int kTopLevel = 1;
constexpr int kAnyScope = -1;
constexpr std::string_view kValueField = "value.";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool IsMethodWord(std::string_view word) {
  return EqualsNoCase(word, "DEC") || EqualsNoCase(word, "OCT") || EqualsNoCase(word, "LIN");
}

// "part" or "part ( param )" from `at`: the parameter (VALUE for none), or
// nothing when the words go on otherwise.
std::optional<std::string> PartParameter(const std::vector<std::string>& words, std::size_t at) {
  // With `at` 0, the single word "R1" gives Value and the four words "R1", "(", "TC1", ")" give
  // TC1. Any further word makes the count differ, and the row is then not taken as a part.
  if (words.size() == at + 1) return std::string("Value");
  if (words.size() == at + 4 && words[at + 1] == "(" && words[at + 3] == ")") return words[at + 2];
  return std::nullopt;
}

// Digital primitives name their model in the timing model attribute, so the attribute to read
// depends on the device kind. An unknown kind falls back to the plain model attribute.
int ModelAttributeOf(const CircuitObject& part) {
  const DeviceKind* kind = FindDeviceKind(part.DeviceKindNumber());
  return kind && kind->digitalClass == kDigitalPrimitive ? kAttrTimingModel : kAttrModel;
}

// -1 stands for a device kind that is not found; ResolvePartRow tests for it before it looks up a
// parameter index.
int ModelTypeOfPart(const CircuitObject& part) {
  const DeviceKind* kind = FindDeviceKind(part.DeviceKindNumber());
  return kind ? kind->modelType : -1;
}

// Resolves a row that names a part. The kind is set last on both paths, so an early return leaves
// the row kSkipped even when the part or the parameter has been filled in.
void ResolvePartRow(SpiceCircuit& circuit, OptimizerApplyRow& r, std::size_t at) {
  const std::optional<std::string> param = PartParameter(r.words, at);
  CircuitObject* part = FindPartByName(circuit, CopyUpperCase(r.words[at]), kAnyScope);
  if (!param || !part) return;
  r.part = part;
  r.param = *param;
  const bool value = EqualsNoCase(r.param, "Value") || StartsWithNoCase(r.param, kValueField);
  // The value text is the target when the part has no model record, or when the parameter is Value
  // or "value.<field>". Other parameters belong to the model, which is found through the part's
  // model attribute.
  if (!part->modelRecord || value) {
    r.kind = Kind::kPartValue;
    return;
  }
  r.modelType = ModelTypeOfPart(*part);
  r.paramIndex = r.modelType < 0 ? -1 : ModelParamIndex(r.modelType, r.param);
  r.name = std::string(GetPartAttribute(part, ModelAttributeOf(*part)));
  if (r.paramIndex >= 0 && !r.name.empty()) r.kind = Kind::kModelParameter;
}

// Sorts a row by its first word after an optional method word: PARAM, a model type, or else a part
// name. A row that is off or empty returns before its words are filled, which ApplyOptimizedValues
// relies on to leave its text alone.
void ResolveRow(SpiceCircuit& circuit, OptimizerApplyRow& r, const std::string& text) {
  if (text.empty() || text.starts_with('*')) return;
  r.words = OptimizerParameterWords(text);
  std::size_t at = !r.words.empty() && IsMethodWord(r.words[0]) ? 1 : 0;
  if (at >= r.words.size()) return;
  const std::string& first = r.words[at];
  if (EqualsNoCase(first, "PARAM")) {
    if (at + 1 >= r.words.size()) return;
    r.kind = Kind::kSymbol;
    r.name = r.words[at + 1];
    return;
  }
  const int modelType = ModelTypeByName(CopyUpperCase(first));
  // A word that is also a model type still means a part when nothing or a "(" follows it, because
  // a model row needs the model's name in that place.
  if (modelType < 0 || at + 1 >= r.words.size() || r.words[at + 1] == "(") return ResolvePartRow(circuit, r, at);
  // A model row has exactly five words from `at`: in "DEC NPN QX(BF)" `at` is 1 and the six words
  // end with ")". The name is then word 2, kept in modelNameWord so that it can be exchanged for
  // the copy's name later.
  if (r.words.size() != at + 5 || r.words[at + 2] != "(" || r.words[at + 4] != ")") return;
  r.modelType = modelType;
  r.name = r.words[at + 1];
  r.modelNameWord = static_cast<int>(at + 1);
  r.param = r.words[at + 3];
  r.paramIndex = ModelParamIndex(modelType, r.param);
  if (r.paramIndex >= 0) r.kind = Kind::kModelParameter;
}

// ---------------------------------------------------------------- part values

// "field=value" in a keyword list: the old value of the field replaced, or
// the assignment appended.
std::string ReplaceKeyword(const std::string& text, std::string_view field, const std::string& value) {
  const std::string assignment = FormatText("%s=%s", field, value);
  // The search for the key ignores case by using an upper-case copy, while the positions found cut
  // the original text, so the other fields keep their spelling.
  const std::string upper = CopyUpperCase(text);
  const std::string key = CopyUpperCase(field) + "=";
  for (std::size_t at = upper.find(key); at != std::string::npos; at = upper.find(key, at + 1)) {
    // The key must start the text or follow a blank. With field "C" and text "IC=1 C=2", the match
    // at 1 lies inside "IC=" and is passed over; the one at 5 is replaced, and a value of 5 gives
    // "IC=1 C=5".
    if (at > 0 && upper[at - 1] != ' ') continue;
    const std::size_t end = std::min(text.find(' ', at), text.size());
    return text.substr(0, at) + assignment + text.substr(end);
  }
  return text.empty() ? assignment : text + ' ' + assignment;
}

// A source's value text with a new first number: blanks, an optional "DC"
// and "=" and the old number (an expression in braces or one word) give
// way; the rest stays.
std::string SourceValueText(const std::string& text, const std::string& value) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return value;
  // "DC" counts as the keyword when a blank, "=" or the end follows it, so a longer word that
  // begins with these letters is taken as the old value instead.
  const bool dc = StartsWithNoCase(std::string_view(text).substr(at), "DC") &&
                  (at + 2 == text.size() || text[at + 2] == ' ' || text[at + 2] == '=');
  if (dc) at += 2;
  at = std::min(text.find_first_not_of(' ', at), text.size());
  if (at < text.size() && text[at] == '=') at = std::min(text.find_first_not_of(' ', at + 1), text.size());
  // An expression in braces may hold blanks, so it ends at its "}" and not at the first blank.
  // When the text ends after "DC" or "=", `at` equals the size; reading that position of a
  // std::string gives a null character, and nothing is left to keep.
  std::size_t end = text[at] == '{' ? text.find('}', at) : text.find(' ', at);
  end = end == std::string::npos ? text.size() : end + (text[at] == '{' ? 1 : 0);
  std::string rest = text.substr(end);
  TrimWhiteSpace(rest);
  // "DC 5 AC 1" with the value 7 becomes "DC=7 AC 1", and "5 AC 1" becomes "7 AC 1". The trim
  // removes the blank left over when there is no rest.
  std::string result = FormatText(dc ? "DC=%s %s" : "%s %s", value, rest);
  TrimWhiteSpace(result);
  return result;
}

void ApplyPartValue(SpiceCircuit& circuit, const OptimizerApplyRow& r) {
  const std::string old(GetPartAttribute(r.part, kAttrValue));
  std::string text;
  const DeviceKind* kind = FindDeviceKind(r.part->DeviceKindNumber());
  if (StartsWithNoCase(r.param, kValueField)) {
    text = ReplaceKeyword(old, std::string_view(r.param).substr(kValueField.size()), r.value);
  } else if (kind && (kind->letter == 'V' || kind->letter == 'I')) {
    text = SourceValueText(old, r.value);
  } else {
    const std::size_t blank = old.find(' ');
    // "10k TC=1" with the value 22k becomes "22k TC=1"; a text without a blank is replaced as a
    // whole.
    text = blank == std::string::npos ? r.value : r.value + ' ' + old.substr(blank + 1);
  }
  SetPartAttribute(&circuit.document, *r.part, kAttrValue, text);
}

// ---------------------------------------------------------------- symbols

// The old definition of a symbol disabled: its text line on the schematic,
// or its line of the circuit's text, begins with "*".
void DisableDefinition(CircuitDocument& document, const DefineEntry& entry, std::string_view name) {
  if (entry.sourceKind == define_source::kTextLine && entry.source) {
    auto* line = const_cast<GridText*>(static_cast<const GridText*>(entry.source));
    // The first character is overwritten and not shifted, so ".define" turns into "*define" and
    // the length of the text stays the same.
    if (!line->text.empty()) line->text[0] = '*';
    return;
  }
  std::string& area = document.textArea;
  for (std::size_t start = 0; start < area.size();) {
    std::size_t end = area.find_first_of("\r\n", start);
    if (end == std::string::npos) end = area.size();
    const std::vector<std::string> words = OptimizerParameterWords(area.substr(start, end - start));
    const bool defines = words.size() >= 2 && (EqualsNoCase(words[0], ".define") || EqualsNoCase(words[0], ".param"));
    // The symbol may stand alone or be joined to its value: for the name R both "R" and "R=5"
    // match, while "R1=5" does not, since the character after the name is neither the end nor "=".
    if (defines && StartsWithNoCase(words[1], name) &&
        (words[1].size() == name.size() || words[1][name.size()] == '=')) {
      area[area.find_first_not_of(" \t", start)] = '*';
      return;
    }
    start = area.find_first_not_of("\r\n", end);
    if (start == std::string::npos) break;
  }
}

// Replaces an existing top-level definition. A symbol without an entry in the table, or a row
// without a value, leaves the circuit unchanged.
void ApplySymbol(SpiceCircuit& circuit, const OptimizerApplyRow& r) {
  DefineTable* defines = circuit.Defines();
  const DefineEntry* entry = defines ? defines->Find(CopyUpperCase(r.name), kTopLevel) : nullptr;
  if (!entry || r.value.empty()) return;
  // The old definition is disabled before the new one is appended, so the scan of the circuit's
  // text cannot come upon the new line.
  DisableDefinition(circuit.document, *entry, r.name);
  AppendCircuitTextLine(circuit.document, FormatText(".define %s %s", r.name, r.value));
}

}  // namespace

std::vector<OptimizerApplyRow> ResolveOptimizerRows(SpiceCircuit& circuit, const OptimizerSettings& settings,
                                                   const std::array<std::string, kOptimizerParameterCount>& values) {
  std::vector<OptimizerApplyRow> rows(kOptimizerParameterCount);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].value = values[i];
    TrimWhiteSpace(rows[i].value);
    ResolveRow(circuit, rows[i], settings.findText[i]);
  }
  return rows;
}

int ApplyOptimizedValues(SpiceCircuit& circuit, CircuitAnalysis& mode, OptimizerSettings& settings,
                         const std::array<std::string, kOptimizerParameterCount>& values, OptimizerApplyHost& host) {
  host.SaveUndoStep("Optimize");
  // Parts are found by the names the circuit gives them.
  DefineCircuit* previous = SetActiveDefineCircuit(&circuit);
  // All rows are resolved before the first is applied, so no row is resolved against edits made by
  // an earlier one.
  std::vector<OptimizerApplyRow> rows = ResolveOptimizerRows(circuit, settings, values);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    OptimizerApplyRow& r = rows[i];
    // A row that was off has no words; joining them would erase its text in the settings.
    if (r.kind == Kind::kSkipped) continue;
    if (r.kind == Kind::kSymbol) ApplySymbol(circuit, r);
    if (r.kind == Kind::kPartValue && !r.value.empty()) ApplyPartValue(circuit, r);
    // The whole list is passed because rows of the same model share one copy, and handling one row
    // can fill in the values of others.
    if (r.kind == Kind::kModelParameter) MakeOptimizedModel(circuit, rows, i);
    // A row of a model names the copy that now holds its value.
    if (r.modelNameWord >= 0 && !r.copyName.empty()) r.words[static_cast<std::size_t>(r.modelNameWord)] = r.copyName;
    settings.findText[i] = JoinOptimizerParameterWords(r.words);
  }
  // The previous circuit has to be active again before the analysis is prepared, and this point is
  // reached whatever the rows contained.
  SetActiveDefineCircuit(previous);
  const int st = mode.PrepareAnalysisRun(false);
  if (st) host.CloseOptimizerWindows();
  return st;
}
