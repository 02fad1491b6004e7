#pragma once
// LbrDocument: what the model library window shows and edits, without the
// window: the library's model list, the model type on show and the model
// selected among the models of that type, and the edits (name, memo,
// parameter values, add, delete, pack, merge, copy to another library).
// The window holds one and turns its controls' events into these calls.

#include <string>
#include <string_view>
#include <vector>

#include "core/message_subjects.h"
#include "circuit/model_type.h"
#include "netlist/lbr_file.h"

class DefineTable;

class LbrDocument {
 public:
  LbrDocument() = default;
  explicit LbrDocument(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  LbrModelList& Models() { return models_; }
  const LbrModelList& Models() const { return models_; }
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  // The view that messages of the edits belong to (null headless).
  void SetView(const CDraw* view) { view_ = view; }

  // The part attribute dialog's mode: the current model's parameters are
  // edited as texts (one per parameter), each expanded through the define
  // table at scope 1 before its value is checked.
  void SetValueTexts(std::vector<std::string> texts, DefineTable* defines);
  bool HasValueTexts() const { return !valueTexts_.empty(); }
  const std::vector<std::string>& ValueTexts() const { return valueTexts_; }

  // Reads the file (replacing the list) and shows its busiest type; 0 or
  // 15055 after the failure was reported.
  int Open();
  // The list emptied and the file read again.
  int Revert() { return Open(); }
  // Writes the file; the modified mark is cleared only when it was written.
  int Save();
  // Appends the models of another library; what was read before an error stays.
  int Merge(std::string_view path);

  // The analog type (LPNP excepted) with the most models, the first such in
  // type order; 0 for an empty library. Selects its first model.
  void ShowBusiestType();
  int CurrentType() const { return currentType_; }
  // Shows a type and selects its first model (none when it has none).
  void SelectType(int modelType);
  // Index of the selected model among the models of the current type, -1 none.
  int CurrentIndex() const { return currentIndex_; }
  void SelectModel(int index);
  LbrModel* CurrentModel();
  // The name list: one entry per model of the current type, "New" for an
  // unnamed one.
  std::vector<std::string> NameList() const;

  // A new model of the current type with the type's defaults, selected.
  void AddModel();
  void DeleteCurrentModel();
  // Removes duplicates and sorts; the first model of the current type is selected.
  void Pack();

  // The name passed through MakeIdentifierName; true when it changed.
  bool SetCurrentName(std::string_view text);
  bool SetCurrentMemo(std::string_view text);
  // Stores the text as the value of the current model's parameter: a number
  // ("undefined" for a parameter whose default is not given), a state
  // character or a text. A value that breaks the parameter's rule is reported
  // and not stored. True when the value changed. With value texts the text
  // is stored as typed once its value (the text up to its "}" when it holds
  // braces, else up to its first blank, expanded) keeps the rule.
  bool ApplyParamText(int paramIndex, std::string_view text);
  // The text a parameter row shows.
  std::string ParamText(int paramIndex);

  // The parameter that Go To finds: the exact name, else the first of the
  // current type whose name begins with the text; -1 when none.
  int FindParameter(std::string_view text) const;

 private:
  double NumberOfText(const ModelParam& param, const std::string& text) const;
  bool ApplyValueText(int paramIndex, const std::string& text);

  std::string path_;
  LbrModelList models_;
  bool modified_ = false;
  const CDraw* view_ = nullptr;
  std::vector<std::string> valueTexts_;
  DefineTable* defines_ = nullptr;
  int currentType_ = 0;
  int currentIndex_ = -1;
};

// A name that no model of the type in the list has: the name itself, else the
// name with 1, 2, 3 ... appended (a name of 23 characters or more starts over
// from "new").
std::string MakeUniqueModelName(const LbrModelList& models, int modelType, std::string_view name);

// Copies the model of the type and name (without regard to case) from the
// source into the target: all values and the memo, under the source name made
// unique among the target's models of that type (within the same library cut
// to 18 characters with "_copy" appended). The index of the copy among the
// target's models of that type, or -1 when the source has no such model.
int CopyLbrModel(LbrDocument& source, int modelType, std::string_view name, LbrDocument& target);
