/*
 * Holds a minimum and a maximum per parameter of every analog model type in one shared table,
 * fills it from section files and compares model numbers with it. AllocModelLimits must size the
 * tables first, since reading and loading only replace entries that exist. A file read turns
 * section headers into a type and keys into a parameter index, so a later file overrides an
 * earlier one. ForEachLimitViolation does the comparing and hands its findings to a callback,
 * which lets the model warnings and the library report share one rule.
 */
#include "netlist/model_limits.h"

#include <algorithm>

#include "core/format_text.h"
#include "core/key_line_split.h"
#include "core/parse_value.h"
#include "core/program_folders.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/version_word.h"
#include "netlist/model.h"
#include "netlist/model_circuit.h"
#include "netlist/model_type_description.h"
#include "netlist/model_value_text.h"
#include "engine/model_warnings.h"

namespace {

ModelLimitTables limitTables;

// Upper case because SetLimitsFromValue raises the whole value before its fields are compared, so
// the "None" that LimitFieldText writes is recognised again.
constexpr std::string_view kNoLimitWord = "NONE";

// The analog type whose "[description]" the header line names, -1 for none.
int TypeOfSectionHeader(std::string_view header) {
  for (int type = 0; type < kModelTypeCount; ++type) {
    // The header still has its brackets here, so they are added to the description. The first
    // matching type wins.
    if (IsAnalogModelType(type) && EqualsNoCase(header, "[" + ModelTypeDescription(type) + "]")) return type;
  }
  return -1;
}

void SetLimitFromField(std::string_view field, bool& none, double& limit) {
  none = field == kNoLimitWord;
  limit = none ? 0.0 : ParseValue(field);
}

// "min,max", each a number or NONE.
void SetLimitsFromValue(ModelLimit& limit, std::string_view value) {
  // The cursor and the fields are views into this copy, so it must live until both limits are set.
  // "1,None" becomes "1,NONE", which gives a minimum of 1 and no maximum.
  const std::string upper = CopyUpperCase(value);
  std::string_view cursor = upper;
  SetLimitFromField(NextCommaField(cursor), limit.minimumNone, limit.minimum);
  SetLimitFromField(NextCommaField(cursor), limit.maximumNone, limit.maximum);
}

// The key is upper case; the first parameter of that name takes the limits.
void ReadLimitKey(int type, std::string_view key, std::string_view value) {
  const auto params = ModelParams(type);
  // The table's size bounds the search, so a type whose table is empty ignores its keys.
  for (std::size_t i = 0; i < limitTables[type].size(); ++i) {
    if (params[i].name == key) return SetLimitsFromValue(limitTables[type][i], value);
  }
}

std::string LimitFieldText(bool none, double limit) { return none ? std::string("None") : FormatModelValue(limit); }

int WriteTypeSection(SectionFile& file, int type) {
  file.WriteSectionHeader(ModelTypeDescription(type));
  const auto params = ModelParams(type);
  for (std::size_t i = 0; i < limitTables[type].size(); ++i) {
    const ModelLimit& limit = limitTables[type][i];
    file.WriteKeyText(params[i].name, LimitFieldText(limit.minimumNone, limit.minimum) + "," +
                                          LimitFieldText(limit.maximumNone, limit.maximum));
  }
  return file.Error();
}

}  // namespace

ModelLimitTables& ModelLimits() { return limitTables; }

int AllocModelLimits() {
  for (int type = 0; type < kModelTypeCount; ++type) {
    limitTables[type].assign(IsAnalogModelType(type) ? ModelTypeRow(type).storedParamCount : 0, ModelLimit{});
  }
  LoadDefaultModelLimits();
  return status::kOk;
}

void LoadDefaultModelLimits() {
  // Resets the entries but keeps the sizes. After FreeModelLimits the sizes are 0, and
  // AllocModelLimits has to run again before a load has any effect.
  for (auto& table : limitTables) table.assign(table.size(), ModelLimit{});
  ReadModelLimitsFile(false);
}

void ReadModelLimitsFile(bool user) {
  ReadModelLimitsFrom(user ? RootFolderPath(kUserLimitsFile) : ProgramFolderPath(kDefaultLimitsFile));
}

void ReadModelLimitsFrom(std::string_view path) {
  SectionFile file;
  if (file.OpenRead(path) != status::kOk) return;
  // While this is -1 keys are skipped. That covers the lines before the first header and those of
  // a section that names no analog type.
  int type = -1;
  std::string line;
  std::string key;
  std::string value;
  for (;;) {
    // A false return means a new section or the end of the file; a pending header tells the two
    // apart.
    if (file.NextKeyLineBuf(line, 1 << 20)) {
      SplitKeyValue(line, key, value);
      if (type >= 0) ReadLimitKey(type, key, value);
    } else if (!file.PendingHeader().empty()) {
      type = TypeOfSectionHeader(file.PendingHeader());
    } else {
      break;
    }
  }
  file.Close();
}

int WriteUserModelLimits() { return WriteModelLimitsTo(RootFolderPath(kUserLimitsFile)); }

int WriteModelLimitsTo(std::string_view path) {
  SectionFile file;
  if (const int code = file.OpenWrite(path); code != status::kOk) return code;
  file.WriteSectionHeader("Main");
  file.WriteFileHeader(kUserLimitsFile, ParseVersion("1.00"));
  file.WriteKeyText("Purpose", "This file specifies the min/max limits for the model parameter sanity check.");
  // Parameters without limits are written too, as "None,None", so reading the file back also
  // clears a default limit the user removed.
  for (int type = 0; type < kModelTypeCount; ++type) {
    if (IsAnalogModelType(type)) WriteTypeSection(file, type);
  }
  return file.Close();
}

void FreeModelLimits() {
  for (auto& table : limitTables) table.clear();
}

// The indices are not checked, so the type must be analog and its table allocated.
std::string GetModelLimitText(int modelType, int paramIndex, bool maximum) {
  const ModelLimit& limit = limitTables[modelType][paramIndex];
  return FormatModelValue(maximum ? limit.maximum : limit.minimum);
}

void ForEachLimitViolation(int modelType, const ModelValueArray& values,
                           const std::function<void(int, int, double)>& found) {
  if (!IsAnalogModelType(modelType)) return;
  const auto& table = limitTables[modelType];
  const auto params = ModelParams(modelType);
  // The shortest array sets the bound, so after FreeModelLimits nothing is compared.
  const std::size_t count = std::min({table.size(), values.size(), params.size()});
  for (std::size_t i = 0; i < count; ++i) {
    const double value = values[i].number;
    if (params[i].valueKind != kValueNumber || value == NotGivenValue) continue;
    const int index = static_cast<int>(i);
    // With crossed limits of 10 and 1, a value of 5 is reported below the minimum first and then
    // above the maximum.
    if (!table[i].minimumNone && table[i].minimum > value) found(index, model_warning::kBelowMinimum, value);
    // Written as a negated comparison so that a NaN also counts as above the maximum; the minimum
    // test lets it pass.
    if (!table[i].maximumNone && !(value <= table[i].maximum)) found(index, model_warning::kAboveMaximum, value);
  }
}

void CheckModelAgainstLimits(const Model& model) {
  ForEachLimitViolation(model.modelType, model.working, [&](int paramIndex, int kind, double value) {
    AddModelWarning(model.statement, ModelParamRow(model.modelType, paramIndex).name, kind);
    // Completes the entry AddModelWarning has just put at the end, so no other warning may be
    // added in between.
    ModelWarnings().back().value = value;
    ModelWarnings().back().paramIndex = paramIndex;
  });
}

std::string LimitViolationLine(int modelType, int paramIndex, double value, int kind, std::string_view modelName) {
  const bool below = kind == model_warning::kBelowMinimum;
  return FormatText("\tParameter %s=%s is to %s(%s=%s) in model %s.\n", ModelParamRow(modelType, paramIndex).name,
                    FormatModelValue(value), below ? "small" : "big", below ? "min" : "max",
                    GetModelLimitText(modelType, paramIndex, !below), modelName);
}

// CheckParsedModel calls this once the fixed rules have passed. A violation here becomes a warning
// and does not refuse the model.
void ModelCircuit::CheckModelLimits(Model& model) { CheckModelAgainstLimits(model); }
