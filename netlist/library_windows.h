#pragma once
// What the model-library search needs of the windows: whether a library file
// is open in a window with unsaved edits, saving it, the text area of a
// circuit file used as a library, and the mark that a text window sets when
// its edits make the file's index out of date. The window layer installs its
// own; the headless default has no windows and reads no circuit files.

#include <optional>
#include <string>
#include <string_view>

class LibraryWindows {
 public:
  virtual ~LibraryWindows() = default;

  // The file is open in a window, is not the active circuit, and has unsaved edits.
  virtual bool HasUnsavedEdits(std::string_view /*path*/) { return false; }
  // The file is the active circuit's own document and has unsaved edits (its
  // index, made from the unsaved text, must not outlive the search).
  virtual bool IsModifiedActiveCircuit(std::string_view /*path*/) { return false; }
  // Saves the window of the file; 0 or the status of the save.
  virtual int SaveDocument(std::string_view /*path*/) { return 0; }
  // True once after the file's window was edited (the mark is cleared).
  virtual bool TakeIndexOutOfDateMark(std::string_view /*path*/) { return false; }
  // The text area of a circuit file, read through a hidden circuit window;
  // nothing for a file that is not a circuit file.
  virtual std::optional<std::string> CircuitFileText(std::string_view /*path*/) { return std::nullopt; }
  // Shows a file the program wrote (a report, a converted library) in a text window.
  virtual void ShowTextFile(std::string_view /*path*/) {}
};

// Installs the window layer's implementation; null restores the headless one.
void SetLibraryWindows(LibraryWindows* windows);
LibraryWindows& CurrentLibraryWindows();

// 0 when the file has no unsaved edits in a window; otherwise asks 10879 with
// OK and Cancel: OK saves the window (its status), Cancel gives 15055.
int CheckLibrarySaved(std::string_view path);
