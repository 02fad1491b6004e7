// The pages of a circuit window: adding, deleting, renaming and finding them,
// and which page or the text area each pane shows.

#include <algorithm>

#include "analysis/analysis_kind.h"
#include "circuit/node_numbering.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/text_compare.h"
#include "core/window_text.h"
#include "schematic/cir_draw.h"
#include "shell/text_entry_request.h"

namespace {

// Keeps a list of pages to which objects, grid texts and panes refer by index. AddPage and
// DeletePage renumber the objects and texts behind the changed place, and AfterPagesDeleted has to
// follow a series of deletions. A page index counts from 0 while a page's tab counts from 1, tab 0
// being the text area. Changes to the page a pane shows are followed by FollowActivePage, and the
// Show methods choose which pane changes.
constexpr int kRenameTaken = 13515;
constexpr int kDeleteNotEmpty = 13555;
constexpr int kYesNoCancelQuestion = 0x23;
constexpr int kAnswerYes = 6;
constexpr std::size_t kPageNameLength = 40;
constexpr int kRenameDialog = 12202;

bool Same(std::string_view a, std::string_view b) { return SameTextNoCase(a, b); }

template <class Node>
bool OnPage(const LinkedList<Node>& list, int page) {
  for (const Node& node : list) {
    if (node.page == page) return true;
  }
  return false;
}

template <class Node>
void RemovePage(LinkedList<Node>& list, int page) {
  for (Node* node = list.Head(); node;) node = node->page == page ? list.Remove(node) : node->next;
}

}  // namespace

int CCirDraw::FindPageByName(std::string_view name) const {
  for (std::size_t i = 0; i < circuit_.pages.size(); ++i) {
    if (Same(circuit_.pages[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

// The name Text is reserved in any case of letters, even when no page bears it.
bool CCirDraw::IsPageNameUsed(std::string_view name) const { return Same(name, "Text") || FindPageByName(name) >= 0; }

int CCirDraw::GetPaneTab(int pane) const { return IsTextPane(pane) ? 0 : GetPanePage(pane) + 1; }

void CCirDraw::InvalidatePageTabs(int pane) {
  if (host_) host_->InvalidateTabBar(pane);
}

// With undo set, the call also saves an undo step, switches the active pane to the new page and
// leaves the text area; without it the pane keeps its page index.
void CCirDraw::AddPage(int position, const std::string* name, bool undo, bool widenBar) {
  if (CurrentAnalysisKind != kNoAnalysis) return;
  auto& pages = circuit_.pages;
  position = std::clamp(position, 0, static_cast<int>(pages.size()));
  const bool textShown = IsTextPane(GetActivePane());
  if (undo) SaveUndo("Add Page");
  if (position < static_cast<int>(pages.size())) {
    // Pages from the new place on move up by one: inserting at 1 among pages 0 to 2 turns 1 and 2
    // into 2 and 3. Appending moves nothing.
    for (CircuitObject& object : circuit_.objects) object.page += object.page >= position ? 1 : 0;
    for (GridText& text : circuit_.gridTexts) text.page += text.page >= position ? 1 : 0;
  }
  pages.insert(pages.begin() + position, SchematicPage{});
  if (position < static_cast<int>(view_.pages.size())) view_.pages.insert(view_.pages.begin() + position, PageView{});
  std::string chosen;
  if (name) {
    chosen = *name;
  } else {
    // The count already includes the new page, so the third page tries Page 3 first, then Page 4
    // and so on until a name is free.
    for (int n = static_cast<int>(pages.size());; ++n) {
      chosen = FormatText("Page %d", n);
      if (!IsPageNameUsed(chosen)) break;
    }
  }
  pages[static_cast<std::size_t>(position)].name = chosen;
  const int active = std::max(GetActivePane(), 0);
  if (undo) view_.paneCurrentPage[static_cast<std::size_t>(active)] = static_cast<std::int16_t>(position);
  FollowActivePage();
  if (widenBar && host_) {
    bool widened = false;
    for (int pane = 0; pane < kPaneCount; ++pane) {
      if (!IsPaneVisible(pane)) continue;
      const int advance = TabBar(pane).GetTabAdvance(position + 1);
      const Rect rect = GetPaneRect(pane);
      int& size = Panes().tabSize[static_cast<std::size_t>(pane)];
      if (rect.right - rect.left - size > advance) {
        size += advance;
        widened = true;
      }
    }
    if (widened) LayoutPanes(false);
  }
  ScrollTabsToShow(position + 1);
  MarkChanged();
  if (textShown && undo) SetTextPane(active, false);
  if (host_) host_->InvalidateAll(true);
}

// Neither saves an undo step nor marks the circuit as changed, and refuses to delete the only
// page. The user is asked only when the page holds objects or texts, and any answer but yes leaves
// everything as it was.
bool CCirDraw::DeletePage(int page) {
  auto& pages = circuit_.pages;
  if (page < 0 || page >= static_cast<int>(pages.size()) || pages.size() <= 1) return false;
  const bool used = OnPage(circuit_.objects, page) || OnPage(circuit_.gridTexts, page);
  if (used) {
    const std::string& name = pages[static_cast<std::size_t>(page)].name;
    if (ReportMessage("AES", kDeleteNotEmpty, kYesNoCancelQuestion, name) != kAnswerYes) return false;
    RemovePage(circuit_.objects, page);
    RemovePage(circuit_.gridTexts, page);
    // These may point into the nodes just removed.
    componentBeingPlaced = nullptr;
    currentPart = nullptr;
    currentAttribute = nullptr;
  }
  for (CircuitObject& object : circuit_.objects) object.page -= object.page > page ? 1 : 0;
  for (GridText& text : circuit_.gridTexts) text.page -= text.page > page ? 1 : 0;
  pages.erase(pages.begin() + page);
  if (page < static_cast<int>(view_.pages.size())) view_.pages.erase(view_.pages.begin() + page);
  // A pane that showed the deleted page keeps its index and so shows the page that followed: after
  // deleting 1, a pane on 3 goes to 2 and a pane on 1 stays at 1.
  for (auto& shown : view_.paneCurrentPage) shown = static_cast<std::int16_t>(shown > page ? shown - 1 : shown);
  FollowActivePage();
  return true;
}

// Run after the last DeletePage. If a pane showed the last page and that was deleted, its index
// lies one past the end until the clamp here.
void CCirDraw::AfterPagesDeleted() {
  MarkChanged();
  UpdateCircuitNodes(circuit_, true);
  const int last = static_cast<int>(circuit_.pages.size()) - 1;
  for (auto& shown : view_.paneCurrentPage) shown = static_cast<std::int16_t>(std::clamp<int>(shown, 0, last));
  FollowActivePage();
  if (host_) host_->InvalidateAll(true);
}

// Returns 0 both on success and when there is nothing to do, and kRenameTaken when the name is in
// use.
int CCirDraw::RenamePage(int tab, std::string_view name) {
  if (CurrentAnalysisKind != kNoAnalysis || tab < 1 || tab > static_cast<int>(circuit_.pages.size())) return 0;
  std::string& current = circuit_.pages[static_cast<std::size_t>(tab - 1)].name;
  if (name.empty() || name == current) return 0;
  SaveUndo("Rename Page");
  // A name that differs from the page's own only in letter case is let through, or the page would
  // clash with itself.
  if (!Same(name, current) && IsPageNameUsed(name)) {
    ReportMessage("E", kRenameTaken);
    return kRenameTaken;
  }
  MarkChanged();
  current = std::string(name.substr(0, kPageNameLength));
  for (int pane = 0; pane < kPaneCount; ++pane) {
    if (IsPaneVisible(pane)) InvalidatePageTabs(pane);
  }
  return 0;
}

void CCirDraw::RenamePageByDialog(int tab) {
  if (CurrentAnalysisKind != kNoAnalysis || tab < 1 || tab > static_cast<int>(circuit_.pages.size())) return;
  static RememberedPosition position;
  TextEntryRequest request;
  request.text = circuit_.pages[static_cast<std::size_t>(tab - 1)].name;
  request.maxLength = 129;
  request.caption = QT_TRANSLATE_NOOP("Quarvel", "Rename Page");
  request.templateId = kRenameDialog;
  request.options = kEntryCaption | kEntryPosition;
  request.position = &position;
  if (request.Run() == 1) RenamePage(tab, request.text);
}

void CCirDraw::ShowTabInPane(int pane, int page) {
  if (pane < 0 || pane >= kPaneCount) return;
  if (page == -1 || IsTextPane(pane)) {
    if (TextPaneShown()) InvalidatePageTabs(TextPaneNumber());
    SetTextPane(pane, true);
    if (page == -1) return;
  }
  if (page < 0 || page >= static_cast<int>(circuit_.pages.size())) return;
  auto& shown = view_.paneCurrentPage[static_cast<std::size_t>(pane)];
  if (shown == page && !IsTextPane(pane)) return;
  shown = static_cast<std::int16_t>(page);
  FollowActivePage();
  UpdatePaneScrollBars(pane);
  InvalidatePane(pane, true);
  InvalidatePageTabs(pane);
}

// A visible pane already showing the page is enough. Otherwise the page takes the place of the
// text area if that is visible, else it goes to the active pane. The index is not checked here;
// ShowPagePoint does so before the call.
void CCirDraw::ShowPage(int page) {
  for (int pane = 0; pane < kPaneCount; ++pane) {
    if (IsPaneVisible(pane) && !IsTextPane(pane) && GetPanePage(pane) == page) return;
  }
  int pane = GetActivePane();
  if (TextPaneShown() && IsPaneVisible(TextPaneNumber())) {
    pane = TextPaneNumber();
    SetTextPane(pane, false);
  }
  if (pane < 0) return;
  view_.paneCurrentPage[static_cast<std::size_t>(pane)] = static_cast<std::int16_t>(page);
  FollowActivePage();
  InvalidatePane(pane, true);
  InvalidatePageTabs(pane);
}

// Only ever raises the first tab shown, and stops at the tab itself, so a tab wider than the bar
// can't keep the loop running.
void CCirDraw::ScrollTabsToShow(int tab) {
  const int pane = std::max(GetActivePane(), 0);
  if (tab < 0 || tab > static_cast<int>(circuit_.pages.size())) return;
  int& first = Panes().firstTab[static_cast<std::size_t>(pane)];
  CCirTabs& bar = TabBar(pane);
  if (bar.Width() <= 0) return;
  while (first < tab && bar.TabsOverflow(first, tab)) ++first;
}

void CCirDraw::ShowPagePoint(int page, Point point, bool activePane) {
  if (page < 0 || page >= static_cast<int>(circuit_.pages.size())) return;
  if (activePane) {
    const int pane = std::max(GetActivePane(), 0);
    ShowTabInPane(pane, page);
    CenterPaneOn(point, pane, true);
  } else {
    ShowPage(page);
    CenterPanesShowingPage(page, point);
  }
}

void CCirDraw::ShowTextPane() {
  if (TextPaneShown() && IsPaneVisible(TextPaneNumber())) return;
  for (int pane = 0; pane < kPaneCount; ++pane) {
    if (!IsPaneVisible(pane)) continue;
    Panes().textQuad = pane;
    LayoutPanes(true);
    return;
  }
}
