/*
 * Keeps document views in a doubly linked list whose links live in the views themselves, and runs
 * bulk operations over it. ForEachWindow and SaveModifiedWindows both walk a copy from Views() and
 * check IsListed again at each step. ForEachWindow first asks ClosesView and hands ApplyWalk only
 * the views that it does not close. ChildWindowList is separate: it owns its windows, and one
 * closed through Keep stays in it with its placement until removed.
 */
#include "shell/window_list.h"

#include <algorithm>
#include <memory>

#include "core/linked_list.h"
#include "shell/circuit_redraw.h"
#include "shell/document_view.h"
#include "shell/file_document.h"

namespace {

struct CloseCategory {
  int walkFlag;
  int viewFlag;  // 0: every view
};
constexpr CloseCategory kCloseCategories[] = {
    {kWalkCloseGroupA, kViewCloseGroupA},
    {kWalkCloseGroupB, kViewCloseGroupB},
    {kWalkCloseGroupC, kViewCloseGroupC},
    {kWalkCloseAll, 0},
};

// A category counts only when its walk flag is set: kWalkCloseGroupA closes just views carrying
// kViewCloseGroupA, while kWalkCloseAll has view flag 0 and matches every view.
bool ClosesView(const DocumentView& view, int flags) {
  for (const CloseCategory& category : kCloseCategories) {
    if ((flags & category.walkFlag) && (category.viewFlag == 0 || (view.flags & category.viewFlag))) return true;
  }
  return false;
}

// Every walk but closing; closing ends the view's part of the walk.
void ApplyWalk(DocumentView& view, const DocumentView* except, int flags) {
  if (view.Type() == kCircuitView) {
    if (flags & kWalkMarkModified) {
      if (FileDocument* document = view.Document()) document->SetModified(true);
      view.MarkNeedsRebuild();
    }
    if (flags & kWalkRedraw) view.Redraw(kRedrawNormaliseWires | kRedrawLayout | kRedrawAll);
  }
  if (flags & kWalkInvalidate) view.InvalidateView(true);
  if ((flags & kWalkRedrawFrame) && (except == nullptr || except == &view)) view.RedrawFrame();
  if (flags & kWalkShow) view.ShowFrame();
  if ((flags & kWalkHideOthers) && &view != except) {
    // The placement is read before HideFrame, while the frame still stands as the user left it.
    if (view.Type() == kCircuitView || view.Type() == kTextView) view.rememberedPlacement = view.FramePlacement();
    view.HideFrame();
  }
}

}  // namespace

WindowList& WindowList::Get() {
  static WindowList list;
  return list;
}

void WindowList::Insert(DocumentView* view) {
  // The listed flag guards the links: entering a view twice would overwrite its next and prev and
  // break the chain.
  if (view == nullptr || view->listed) return;
  view->listed = true;
  if (ListInsertMode == 1) {
    view->next = head_;
    view->prev = nullptr;
    (head_ ? head_->prev : tail_) = view;
    head_ = view;
  } else {
    view->prev = tail_;
    view->next = nullptr;
    (tail_ ? tail_->next : head_) = view;
    tail_ = view;
  }
  ++count_;
}

void WindowList::Remove(DocumentView* view) {
  if (view == nullptr || !view->listed) return;
  (view->prev ? view->prev->next : head_) = view->next;
  (view->next ? view->next->prev : tail_) = view->prev;
  // With links and flag cleared, the view can be inserted again later.
  view->next = view->prev = nullptr;
  view->listed = false;
  --count_;
}

bool WindowList::IsListed(const DocumentView* view) const { return view != nullptr && view->listed; }

std::vector<DocumentView*> WindowList::Views() const {
  std::vector<DocumentView*> views;
  for (DocumentView* view = head_; view != nullptr; view = view->next) views.push_back(view);
  return views;
}

void ForEachWindow(const DocumentView* except, int flags) {
  // A closed view leaves the list (and may be destroyed): take a snapshot and
  // skip views that are gone by the time the walk reaches them.
  for (DocumentView* view : WindowList::Get().Views()) {
    if (!WindowList::Get().IsListed(view)) continue;
    if (!(view->flags & kViewListed) || !view->FrameExists()) continue;
    if (ClosesView(*view, flags)) {
      view->CloseFrame();
      continue;
    }
    ApplyWalk(*view, except, flags);
  }
}

void SaveModifiedWindows() {
  for (DocumentView* view : WindowList::Get().Views()) {
    if (!WindowList::Get().IsListed(view) || !(view->flags & kViewListed)) continue;
    if (view->Type() < kCircuitView || view->Type() > kLibraryView) continue;
    FileDocument* document = view->Document();
    // Untitled documents are passed over because Title() serves as the path to save to.
    if (document == nullptr || !document->IsModified() || document->IsUntitled()) continue;
    document->SaveToPath(document->Title());
  }
}

void ChildWindowList::Add(std::unique_ptr<ChildWindow> window) {
  if (!window) return;
  if (ListInsertMode == 1) {
    windows_.insert(windows_.begin(), std::move(window));
  } else {
    windows_.push_back(std::move(window));
  }
}

void ChildWindowList::Remove(ChildWindow* window) {
  std::erase_if(windows_, [window](const std::unique_ptr<ChildWindow>& w) { return w.get() == window; });
}

// Placement() has to be asked before CloseWindow(), which destroys the window it describes;
// ToggleNth later hands the saved value to ReopenAt.
void ChildWindowList::Keep(ChildWindow& window) {
  window.kept = true;
  window.savedPlacement = window.Placement();
  window.CloseWindow();
}

void ChildWindowList::CloseAll() {
  for (const auto& window : windows_) {
    if (window->IsOpen()) Keep(*window);
  }
}

int ChildWindowList::ToggleNth(int n) {
  ChildWindow* window = At(n);
  if (window == nullptr) return Count();
  if (window->IsOpen()) {
    Keep(*window);
  } else {
    window->ReopenAt(window->savedPlacement);
  }
  return 0;
}

void ChildWindowList::CloseWindowsDialog(const Chooser& choose, const CloseRequest& close) {
  std::vector<std::string> titles;
  for (const auto& window : windows_) titles.push_back(window->Title());
  std::vector<int> chosen = choose(titles);
  // Indices must be ascending and unique, because removing a window shifts those behind it. For
  // {2, 0, 2} the loop takes 2, then 0; with the duplicate left in, the second 2 would hit
  // whatever had moved into that place.
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  for (auto index = chosen.rbegin(); index != chosen.rend(); ++index) {
    // An index outside the list gives null and is skipped.
    ChildWindow* window = At(*index);
    if (window == nullptr) continue;
    if (window->IsOpen()) {
      close(*window);
    } else {
      Remove(window);
    }
  }
}
