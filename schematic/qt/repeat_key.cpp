#include "schematic/qt/repeat_key.h"

#include <QMetaObject>

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"
#include "plots/qt/analysis_window.h"
#include "schematic/qt/dynamic_dc_mode.h"
#include "shell/qt/document_frame.h"

bool RepeatKeyEndsAnalysis() {
  if (AnalysisRun.DynamicDcMode != 0) {
    LeaveDynamicDC();
    return true;
  }
  if (CurrentAnalysisKind == kNoAnalysis) return false;
  if (AnalysisPlotView* window = CurrentAnalysisWindow(); window != nullptr && window->Frame() != nullptr)
    QMetaObject::invokeMethod(window->Frame(), "close", Qt::QueuedConnection);
  return true;
}
