/*
 * Lets tests drive the shell's window code without opening windows. A view enters the shared
 * window list when it is built and leaves it in CloseFrame; in between, calls on it are kept as
 * words, counts or step texts for the test to compare.
 */
#pragma once
// Document views without windows for the shell's walks and closing: each
// records what was done to its frame, and a file-backed one saves into a
// counter (or fails with a message number).

#include <string>
#include <vector>

#include "shell/document_view.h"
#include "shell/file_document.h"
#include "shell/window_list.h"

class StubDocument : public FileDocument {
 public:
  StubDocument() : FileDocument(true) {}
  void Name(std::string_view path) { SetTitle(path); }
  int saves = 0;
  int saveResult = 0;

 protected:
  int SaveToFile(const std::string&) override {
    // Counted before the result is returned, so a failing save counts as an attempt too.
    ++saves;
    return saveResult;
  }
  // Answers without a dialog and leaves the path untouched.
  bool QuerySaveAsPath(std::string&) override { return false; }
};

class StubView : public DocumentView {
 public:
  explicit StubView(int type, std::string_view title = {}) {
    // Type, flags and title are set before the insert, so the list receives a view that is already
    // complete.
    SetType(type);
    flags = kViewListed;
    document.Name(title);
    WindowList::Get().Insert(this);
  }
  bool FrameExists() const override { return open; }
  void CloseFrame() override {
    // Cleared before the removal, so FrameExists is already false when the list drops the view.
    open = false;
    WindowList::Get().Remove(this);
  }
  void ShowFrame() override { events += "show "; }
  void HideFrame() override { events += "hide "; }
  WindowPlacement FramePlacement() const override { return placement; }
  void InvalidateView(bool) override { events += "invalidate "; }
  void RedrawFrame() override { events += "frame "; }
  void Redraw(int f) override { events += "redraw " + std::to_string(f) + " "; }
  void MarkNeedsRebuild() override { events += "rebuild "; }
  void ModeChanged() override { ++modeChanges; }
  void PrinterChanged() override { events += "printer "; }
  // Views of other types hand out null although the member exists, so callers meet views without a
  // document.
  FileDocument* Document() override { return Type() >= 1 && Type() <= 3 ? &document : nullptr; }
  bool ApplyUndoStep(UndoStep& step, bool redo) override {
    // A refused step leaves no trace in applied.
    if (refuseUndo) return false;
    applied.push_back((redo ? "redo " : "undo ") + step.description);
    return true;
  }

  StubDocument document;
  bool open = true;
  WindowPlacement placement;
  std::string events;
  int modeChanges = 0;
  std::vector<std::string> applied;
  bool refuseUndo = false;
};
