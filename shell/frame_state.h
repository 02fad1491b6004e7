#pragma once
// Program-wide state of the window layer that command rules, the idle work and
// the closing sequence read: open modal dialogs, the digital path window, the
// key poll of a run, and whether an analysis window is the one in charge.

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"

// Raised and lowered by the dialog bases around every modal dialog.
inline int ModalDialogDepth = 0;
// The toolkit's own modal dialogs (file, print, colour) do not pass through
// our dialog bases and so are not counted; the window layer installs the test
// that sees them. Null without windows.
inline bool (*ToolkitModalDialogOpen)() = nullptr;
// A modal dialog is open, ours or the toolkit's: the keys of the windows
// behind it and the timed auto-save stand aside until it closes.
inline bool AModalDialogIsOpen() {
  return ModalDialogDepth != 0 || (ToolkitModalDialogOpen != nullptr && ToolkitModalDialogOpen());
}
// The digital path window is open: most commands and all closing wait for it,
// and the circuit cannot be edited. Only the window sets it.
inline bool DigitalPathOpen = false;
inline bool IsDigitalPathWindowOpen() { return DigitalPathOpen; }
// Set while a run's key poll pumps the event queue.
inline int KeyPollDepth = 0;

// Keeps a modal dialog counted for as long as it lives.
struct ModalDialogScope {
  ModalDialogScope() { ++ModalDialogDepth; }
  ~ModalDialogScope() { --ModalDialogDepth; }
  ModalDialogScope(const ModalDialogScope&) = delete;
  ModalDialogScope& operator=(const ModalDialogScope&) = delete;
};

// An analysis is active and its window leads (dynamic DC mode shows the
// operating point on the schematic instead).
inline bool IsAnalysisWindowActive() {
  return CurrentAnalysisKind != kNoAnalysis && AnalysisRun.DynamicDcMode == 0;
}
inline bool RunInProgress() { return AnalysisRun.Running != 0; }
