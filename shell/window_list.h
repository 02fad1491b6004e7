#pragma once
// The program-wide list of document views, the walks over it (closing by
// category, repaints, showing and hiding, auto-save), and the lists of child
// windows of one kind that a circuit keeps per analysis (3D, performance and
// Monte Carlo windows), which may hold closed windows that reopen where they
// were.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/window_placement.h"

class DocumentView;

// ForEachWindow flags.
enum WindowWalk : int {
  kWalkInvalidate = 0x01,
  kWalkShow = 0x02,
  kWalkHideOthers = 0x04,
  kWalkMarkModified = 0x08,  // circuits: modified and to be built again
  kWalkCloseAll = 0x10,
  kWalkRedraw = 0x40,        // circuits
  kWalkCloseGroupA = 0x200,
  kWalkCloseGroupB = 0x400,
  kWalkCloseGroupC = 0x800,
  kWalkRedrawFrame = 0x1000,
};

class WindowList {
 public:
  static WindowList& Get();

  DocumentView* Head() const { return head_; }
  int Count() const { return count_; }
  // Enters the view at the head or the tail by the list insert mode; a view
  // already listed stays where it is.
  void Insert(DocumentView* view);
  void Remove(DocumentView* view);
  bool IsListed(const DocumentView* view) const;
  // Every listed view, from the head.
  std::vector<DocumentView*> Views() const;

 private:
  DocumentView* head_ = nullptr;
  DocumentView* tail_ = nullptr;
  int count_ = 0;
};

// Visits every listed view that takes part in walks and has a frame, and
// applies the flags in their order; except is the one frame that 0x04 keeps
// and that 0x1000 is limited to (null: every frame).
void ForEachWindow(const DocumentView* except, int flags);
inline void HideOtherWindows(const DocumentView* view) { ForEachWindow(view, kWalkHideOthers); }

// Auto-save: every modified circuit, text or model-library document that has
// a name is written under it; untitled ones wait for the user.
void SaveModifiedWindows();

// A window of a ChildWindowList: open or closed, it keeps its placement.
class ChildWindow {
 public:
  virtual ~ChildWindow() = default;
  virtual bool IsOpen() const = 0;
  virtual std::string Title() const = 0;
  virtual WindowPlacement Placement() const = 0;
  // Destroys the window but keeps the object.
  virtual void CloseWindow() = 0;
  // Creates the window again at the placement and activates it.
  virtual bool ReopenAt(const WindowPlacement& placement) = 0;
  WindowPlacement savedPlacement;
  bool kept = false;
};

class ChildWindowList {
 public:
  int Count() const { return static_cast<int>(windows_.size()); }
  ChildWindow* At(int n) const { return n >= 0 && n < Count() ? windows_[static_cast<std::size_t>(n)].get() : nullptr; }
  // At the head or the tail by the list insert mode.
  void Add(std::unique_ptr<ChildWindow> window);
  // Deletes the window object.
  void Remove(ChildWindow* window);
  void RemoveAll() { windows_.clear(); }
  // Closes every open window, keeping its object and placement.
  void CloseAll();
  // The n-th window: closed when open, reopened at its placement when
  // closed; the list length when there is no n-th window, else 0.
  int ToggleNth(int n);
  // Asks which windows to delete (chooser: the titles in, the chosen indices
  // out, nothing when cancelled) and takes them from the last to the first:
  // an open one is closed as its user would, a closed one removed.
  using Chooser = std::function<std::vector<int>(const std::vector<std::string>& titles)>;
  using CloseRequest = std::function<void(ChildWindow&)>;
  void CloseWindowsDialog(const Chooser& choose, const CloseRequest& close);

 private:
  static void Keep(ChildWindow& window);
  std::vector<std::unique_ptr<ChildWindow>> windows_;
};
