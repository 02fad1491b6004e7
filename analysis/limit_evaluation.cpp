/*
 * Expands a limit text through the view's define table, parses it into numbers and reports a parse
 * error on its field. The single value and the point count both go through
 * EvaluateLimitFieldValues, so the stop after a shown run error holds for them too.
 */
#include "analysis/limit_evaluation.h"

#include "analysis/analysis_view.h"
#include "analysis/limit_fields.h"
#include "core/text_edits.h"
#include "engine/run_errors.h"
#include "expr/define_table.h"

namespace {

void Zero(double* value) {
  if (value) *value = 0.0;
}

}  // namespace

std::string ExpandLimitText(const AnalysisView& view, int index) {
  const std::string upper = CopyUpperCase(view.LimitText(index));
  if (!view.defines) return upper;
  std::string expanded;
  view.defines->Expand(expanded, 1, upper, true);  // a failure is reported; the text as far as it went
  return expanded;
}

int EvaluateLimitFieldValues(const AnalysisView& view, int index, double* first, double* second, double* third,
                             int* count) {
  // The status is 0 here, as after a good parse; GetLimitPointCount then turns the value 0 into 5
  // points.
  if (RunErrorShown) {
    for (double* value : {first, second, third}) Zero(value);
    if (count) *count = 0;
    return 0;
  }
  const std::string text = ExpandLimitText(view, index);
  const int status = ParseLimitNumbers(text, first, second, third, count);
  // The report carries the expanded text, which is what the parser saw, not the text as typed.
  if (status) ReportRunErrorText(1, index, -1, text, status, {}, {});
  return status;
}

int EvaluateLimitField(const AnalysisView& view, int index, double& value) {
  return EvaluateLimitFieldValues(view, index, &value);
}

int GetLimitPointCount(const AnalysisView& view, int index) {
  double value = 0.0;
  return EvaluateLimitField(view, index, value) ? LimitPointCountOf(0.0) : LimitPointCountOf(value);
}
