/*
 * Keeps the window layer in use and has a library's unsaved edits saved through it once the user
 * agrees.
 */
#include "netlist/library_windows.h"

#include "core/composed_message.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"

namespace {

LibraryWindows headlessWindows;
LibraryWindows* installedWindows = &headlessWindows;

constexpr int kSaveBeforeIndexing = 10879;
constexpr int kStyleOkCancel = 1;

}  // namespace

// The pointer is not owned: the installed object must live until another one or null replaces it.
void SetLibraryWindows(LibraryWindows* windows) { installedWindows = windows ? windows : &headlessWindows; }

LibraryWindows& CurrentLibraryWindows() { return *installedWindows; }

int CheckLibrarySaved(std::string_view path) {
  if (!installedWindows->HasUnsavedEdits(path)) return status::kOk;
  const int button = ReportMessage("AES", kSaveBeforeIndexing, kStyleWarningIcon | kStyleOkCancel, path);
  if (button != kButtonOk) return status::kAlreadyReported;
  return installedWindows->SaveDocument(path);
}
