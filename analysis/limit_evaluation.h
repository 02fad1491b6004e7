#pragma once
// The limit texts of the view's analysis kind evaluated for a run: .define
// and .param names expanded with the current circuit's symbols, then parsed.
// A bad field is reported once per run, with the caret put into its field.

#include <string>

class AnalysisView;

// Limit text `index` after expansion at scope level 1 (inside braces too),
// in capitals; the text itself when the view has no define table.
std::string ExpandLimitText(const AnalysisView& view, int index);

// Up to three numbers of the field (`second`, `third`, `count` may be null).
// After a run error was shown in this run every asked value is 0 and nothing
// is evaluated; a parse error is reported on the field.
int EvaluateLimitFieldValues(const AnalysisView& view, int index, double* first, double* second = nullptr,
                             double* third = nullptr, int* count = nullptr);
int EvaluateLimitField(const AnalysisView& view, int index, double& value);
// The field as a point count: 5 when it fails or is 5 or less.
int GetLimitPointCount(const AnalysisView& view, int index);
