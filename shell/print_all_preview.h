#pragma once
// While an analysis is active, Print Preview of any window shows the sheet on
// which all analysis windows print together; the plot windows install that
// preview here, and the previews of the other windows ask it first.

#include <functional>

using PrintAllPreview = std::function<void()>;

// Installs the preview (an empty function removes it).
void SetPrintAllPreview(PrintAllPreview preview);
// Runs the installed preview when an analysis is active; false when the
// caller's own preview is to run instead.
bool RunPrintAllPreviewDuringAnalysis();
