/*
 * Edits the models of a model library file held in one list. A current type and an index counted
 * within that type pick the model that the name, memo, parameter and delete calls work on; index
 * -1 means none, and those calls then change nothing. Typed parameter text goes through
 * ApplyParamText, which has numbers and states checked before they are stored. Edits raise
 * modified_, and Open or a successful Save lowers it.
 */
#include "netlist/lbr_document.h"

#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/parse_value.h"
#include "expr/define_table.h"
#include "netlist/model_param_rules.h"
#include "circuit/model_type.h"
#include "netlist/model_type_description.h"
#include "netlist/model_value_text.h"

namespace {

constexpr std::string_view kUnnamed = "New";
constexpr std::string_view kUndefined = "undefined";
constexpr std::size_t kNameLimit = kLbrNameField - 1;
// With "_copy" added, a shortened name has at most 18 + 5 = 23 characters.
constexpr std::size_t kCopyNameLimit = 18;

bool IsListedType(int modelType) { return IsAnalogModelType(modelType) && modelType != model_type::kLpnp; }

}  // namespace

int LbrDocument::Open() {
  models_.clear();
  const int code = ReadLbrFile(models_, path_, true);
  modified_ = false;
  // Runs even when the read fails, so the selection always fits the list that was just filled.
  ShowBusiestType();
  return code;
}

int LbrDocument::Save() {
  const int code = WriteLbrFile(models_, path_);
  // A failed write leaves the flag as it was, so unsaved edits still count as unsaved.
  if (code == status::kOk) modified_ = false;
  return code;
}

int LbrDocument::Merge(std::string_view path) {
  // The list is not cleared first, unlike in Open, so the models read join those already there.
  const int code = ReadLbrFile(models_, path, true);
  modified_ = true;
  return code;
}

void LbrDocument::ShowBusiestType() {
  int best = 0;
  int bestCount = 0;
  for (int type = 0; type < kModelTypeCount; ++type) {
    const int count = IsListedType(type) ? CountLbrModelsOfType(models_, type) : 0;
    // Strictly greater, so a tie goes to the lower type number: counts 3, 5, 5 for types 0, 1, 2
    // select type 1. With no listed models the result is type 0 and no selection.
    if (count > bestCount) {
      best = type;
      bestCount = count;
    }
  }
  SelectType(best);
}

void LbrDocument::SelectType(int modelType) {
  currentType_ = modelType;
  SelectModel(0);
}

void LbrDocument::SelectModel(int index) {
  currentIndex_ = index >= 0 && index < CountLbrModelsOfType(models_, currentType_) ? index : -1;
}

// The pointer leads into the storage of models_, so it holds only until a model is added, removed
// or sorted.
LbrModel* LbrDocument::CurrentModel() {
  return currentIndex_ < 0 ? nullptr : NthLbrModelOfType(models_, currentType_, currentIndex_);
}

std::vector<std::string> LbrDocument::NameList() const {
  std::vector<std::string> names;
  for (const LbrModel& model : models_) {
    // An unnamed model still takes a row, so that rows keep matching the index within the type.
    if (model.modelType == currentType_) names.push_back(model.name.empty() ? std::string(kUnnamed) : model.name);
  }
  return names;
}

void LbrDocument::AddModel() {
  NewLbrModel(models_, currentType_);
  modified_ = true;
  // Relies on the new model being the last of its type.
  SelectModel(CountLbrModelsOfType(models_, currentType_) - 1);
}

void LbrDocument::DeleteCurrentModel() {
  const LbrModel* model = CurrentModel();
  if (!model) return;
  // currentIndex_ counts only models of the current type, so the position in the whole list is
  // taken from the pointer.
  models_.erase(models_.begin() + (model - models_.data()));
  modified_ = true;
  // Moves to the model before the deleted one, or stays at 0 when the first was deleted. If that
  // was the last of its type, SelectModel turns the 0 into -1.
  SelectModel(std::max(currentIndex_ - 1, 0));
}

void LbrDocument::Pack() {
  SortLbrModels(models_);
  SelectModel(0);
}

bool LbrDocument::SetCurrentName(std::string_view text) {
  LbrModel* model = CurrentModel();
  if (!model) return false;
  std::string name = MakeIdentifierName(text);
  // Compared after the conversion, so a text that converts to the present name is no change.
  if (name == model->name) return false;
  model->name = std::move(name);
  modified_ = true;
  return true;
}

bool LbrDocument::SetCurrentMemo(std::string_view text) {
  LbrModel* model = CurrentModel();
  if (!model || model->memo == text) return false;
  model->memo = text;
  modified_ = true;
  return true;
}

void LbrDocument::SetValueTexts(std::vector<std::string> texts, DefineTable* defines) {
  valueTexts_ = std::move(texts);
  defines_ = defines;
}

// The value of a number text: "undefined" for a parameter not given by
// default, else the value (expanded with value texts, which may hold a
// define or a braced expression before a tolerance).
double LbrDocument::NumberOfText(const ModelParam& param, const std::string& text) const {
  if (param.defaultValue == NotGivenValue && EqualsNoCase(text, kUndefined)) return NotGivenValue;
  if (!HasValueTexts()) return ParseValue(CopyUpperCase(text));
  const std::size_t open = text.find('{');
  const std::size_t close = text.find('}');
  // A braced expression may contain blanks, so it is cut after its closing brace; other text ends
  // at the first blank. "{2 * RB} LOT=5%" gives "{2 * RB}", and "10 LOT=5%" gives "10". Without a
  // blank the whole text is taken.
  const std::size_t end = open != std::string::npos && close != std::string::npos ? close + 1 : text.find(' ');
  const std::string part = text.substr(0, end);
  std::string expanded = part;
  // After a failed expansion the unexpanded text is parsed instead, whatever Expand left behind.
  if (defines_ && defines_->Expand(expanded, 1, part, false) != status::kOk) expanded = part;
  return ParseValue(CopyUpperCase(expanded));
}

// Needs a current model and an index that is not negative; ApplyParamText tests both before
// calling.
bool LbrDocument::ApplyValueText(int paramIndex, const std::string& text) {
  LbrModel* model = CurrentModel();
  if (paramIndex >= static_cast<int>(valueTexts_.size())) return false;
  if (valueTexts_[paramIndex] == text) return false;
  const ModelParam& param = ModelParamRow(model->modelType, paramIndex);
  ModelValue value;
  if (param.valueKind == kValueNumber) value.number = NumberOfText(param, text);
  if (CheckAndReportModelParameter(view_, 1, paramIndex, model->modelType, value, model->name) != status::kOk) {
    return false;
  }
  // Number and text are stored only after the check has passed, so a refused text leaves the pair
  // as it was.
  if (param.valueKind == kValueNumber) model->values[paramIndex].number = value.number;
  valueTexts_[paramIndex] = text;
  modified_ = true;
  return true;
}

bool LbrDocument::ApplyParamText(int paramIndex, std::string_view text) {
  LbrModel* model = CurrentModel();
  if (!model || paramIndex < 0 || paramIndex >= static_cast<int>(model->values.size())) return false;
  const ModelParam& param = ModelParamRow(model->modelType, paramIndex);
  ModelValue& stored = model->values[paramIndex];
  std::string trimmed(text);
  TrimWhiteSpace(trimmed);
  // Comes before the branches by kind: once value texts are set, parameters of each kind are
  // edited through them.
  if (HasValueTexts()) return ApplyValueText(paramIndex, trimmed);
  if (param.valueKind == kValueText) {
    const bool changed = !EqualsNoCase(stored.text, trimmed);
    stored.text = trimmed;
    modified_ = modified_ || changed;
    return changed;
  }
  ModelValue value;
  if (param.valueKind == kValueState) {
    // A state is kept as the code of its first letter in upper case: "n" is stored as 78, and
    // ParamText turns that back into "N". Empty text is stored as 0 and shown as empty again.
    value.number = trimmed.empty() ? 0.0 : static_cast<unsigned char>(ToUpperChar(trimmed[0]));
  } else {
    value.number = NumberOfText(param, trimmed);
  }
  if (CheckAndReportModelParameter(view_, 1, paramIndex, model->modelType, value, model->name) != status::kOk) {
    return false;
  }
  const bool changed = value.number != stored.number;
  // The modified flag follows the formatted value, while the return value follows the exact
  // number. A difference too small to show is stored and returned as a change but does not raise
  // the flag.
  if (FormatModelValue(value.number) != FormatModelValue(stored.number)) modified_ = true;
  stored.number = value.number;
  return changed;
}

std::string LbrDocument::ParamText(int paramIndex) {
  const LbrModel* model = CurrentModel();
  if (!model || paramIndex < 0 || paramIndex >= static_cast<int>(model->values.size())) return {};
  if (paramIndex < static_cast<int>(valueTexts_.size())) return valueTexts_[paramIndex];
  const ModelValue& value = model->values[paramIndex];
  switch (ModelParamRow(model->modelType, paramIndex).valueKind) {
    case kValueState: return value.number == 0.0 ? std::string() : std::string(1, static_cast<char>(value.number));
    case kValueText: return value.text;
    default: return FormatModelValue(value.number);
  }
}

int LbrDocument::FindParameter(std::string_view text) const {
  const std::string name = CopyUpperCase(text);
  // The exact match comes first, so a full name that also begins a longer one finds its own row.
  // Otherwise the first row starting with the text wins.
  if (const int exact = ModelParamIndex(currentType_, name); exact >= 0) return exact;
  const auto params = ModelParams(currentType_);
  for (std::size_t i = 0; i < params.size(); ++i) {
    // Without the empty test an empty text would match the first row, as each name starts with it.
    if (!name.empty() && params[i].name.starts_with(name)) return static_cast<int>(i);
  }
  return -1;
}

std::string MakeUniqueModelName(const LbrModelList& models, int modelType, std::string_view name) {
  std::string base(name);
  std::string candidate = base;
  for (int counter = 1; FindLbrModelIndex(models, candidate, modelType) >= 0; ++counter) {
    if (base.size() >= kNameLimit) {
      base = "new";
      // The loop still adds 1 after continue, so if "new" is taken too, the next candidate is
      // "new1".
      counter = 0;
      candidate = base;
      continue;
    }
    // The number is added to the base, not to the last candidate: "DX" is followed by "DX1" and
    // then "DX2".
    candidate = base + std::to_string(counter);
  }
  return candidate;
}

int CopyLbrModel(LbrDocument& source, int modelType, std::string_view name, LbrDocument& target) {
  const int index = FindLbrModelIndex(source.Models(), name, modelType);
  if (index < 0) return -1;
  const LbrModel original = *NthLbrModelOfType(source.Models(), modelType, index);
  std::string copyName = original.name;
  // Only a copy within the same document is renamed up front: "DX" becomes "DX_copy", and a second
  // copy "DX_copy1". A copy into another document keeps its name unless that is taken there.
  if (&source == &target) copyName = copyName.substr(0, kCopyNameLimit) + "_copy";
  LbrModel copy = original;
  copy.name = MakeUniqueModelName(target.Models(), modelType, copyName);
  target.Models().push_back(std::move(copy));
  target.SetModified(true);
  // The new model is last in the list, so this is its index within its type. The target's
  // selection is not moved.
  return CountLbrModelsOfType(target.Models(), modelType) - 1;
}
