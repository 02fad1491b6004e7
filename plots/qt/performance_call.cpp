/*
 * Inserts the built call in place of any selected text, then focuses the edit.
 */
#include "plots/qt/performance_call.h"

#include <QLineEdit>

void InsertPerformanceCall(AnalysisView& view, QLineEdit& edit) {
  if (!BuildPerformanceCall) return;
  const std::optional<std::string> call = BuildPerformanceCall(view);
  if (!call) return;
  edit.insert(QString::fromStdString(*call));
  edit.setFocus();
}
