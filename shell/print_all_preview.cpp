#include "shell/print_all_preview.h"

#include "analysis/analysis_kind.h"

namespace {

PrintAllPreview& Installed() {
  static PrintAllPreview preview;
  return preview;
}

}  // namespace

void SetPrintAllPreview(PrintAllPreview preview) { Installed() = std::move(preview); }

bool RunPrintAllPreviewDuringAnalysis() {
  if (CurrentAnalysisKind == kNoAnalysis || !Installed()) return false;
  Installed()();
  return true;
}
