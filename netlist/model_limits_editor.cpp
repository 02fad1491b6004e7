/*
 * Edits the shared limit tables in place, so a typed limit or a reload of the defaults takes
 * effect at once, and Cancel undoes it from the copy made at construction.
 */
#include "netlist/model_limits_editor.h"

#include "core/parse_value.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "netlist/model_value_text.h"

ModelLimitsEditor::ModelLimitsEditor() : saved_(ModelLimits()) {}

bool ModelLimitsEditor::SetLimitText(int modelType, int paramIndex, bool maximum, std::string_view text) {
  ModelLimit& limit = ModelLimits()[modelType][paramIndex];
  std::string trimmed(text);
  TrimWhiteSpace(trimmed);
  const bool none = trimmed.empty() || EqualsNoCase(trimmed, "none");
  int error = 0;
  const double value = none ? 0.0 : ParseValueOrExpression(CopyUpperCase(trimmed), error);
  // Returns before either field is written, which keeps the old limit whole when the text does not
  // parse.
  if (error) return false;
  (maximum ? limit.maximumNone : limit.minimumNone) = none;
  (maximum ? limit.maximum : limit.minimum) = value;
  return true;
}

std::string ModelLimitsEditor::LimitText(int modelType, int paramIndex, bool maximum) const {
  const ModelLimit& limit = ModelLimits()[modelType][paramIndex];
  if (maximum ? limit.maximumNone : limit.minimumNone) return "None";
  return GetModelLimitText(modelType, paramIndex, maximum);
}

void ModelLimitsEditor::Default() { LoadDefaultModelLimits(); }

int ModelLimitsEditor::Ok() { return WriteUserModelLimits(); }

// Restores the tables in memory; a file already written by Ok keeps its contents.
void ModelLimitsEditor::Cancel() { ModelLimits() = saved_; }
