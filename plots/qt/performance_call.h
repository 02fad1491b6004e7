#pragma once
// The performance-function call that the Get buttons of the Monte Carlo
// options and of the optimizer's criteria insert: built for the view by the
// performance-function sheet, nothing when cancelled. Installed by the
// window that owns the sheet; without one Get does nothing.

#include <functional>
#include <optional>
#include <string>

class AnalysisView;

inline std::function<std::optional<std::string>(AnalysisView&)> BuildPerformanceCall;

class QLineEdit;

// Get: the call built for the view goes in at the edit's caret.
void InsertPerformanceCall(AnalysisView& view, QLineEdit& edit);
