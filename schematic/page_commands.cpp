/*
 * Decides when pages may be added or deleted and carries both commands out on the view. Deletion
 * runs from the availability check through the dialog to a single undo step, then removes the
 * pages and lets the view update once at the end.
 */
#include "schematic/page_commands.h"

#include <algorithm>

#include "core/message_reporter.h"
#include "schematic/cir_draw.h"
#include "shell/frame_state.h"

void OnAddPage(CCirDraw& view) {
  view.AddPage(static_cast<int>(view.Circuit().pages.size()), nullptr, true, true);
}

bool CanAddPage(const CCirDraw& view) { return !IsAnalysisWindowActive() && view.dragState == kDragIdle; }

bool CanDeletePages(const CCirDraw& view) {
  return CanAddPage(view) && view.Circuit().pages.size() >= 2 && !IsDigitalPathWindowOpen();
}

DeletePagesRequest::DeletePagesRequest(CCirDraw& view) {
  for (const SchematicPage& page : view.Circuit().pages) names.push_back(page.name);
  initialSelection = view.GetPanePage(view.GetActivePane());
}

bool DeletePagesRequest::Accept(const std::vector<int>& chosen) const {
  // Only the number of choices is compared, so the indices must be distinct.
  if (chosen.size() < names.size()) return true;
  ReportMessage("E", kMustKeepOnePage);
  return false;
}

void OnDeletePages(CCirDraw& view, DeletePagesDialogRunner& runner) {
  if (!CanDeletePages(view)) return;
  const DeletePagesRequest request(view);
  std::vector<int> chosen;
  if (!runner.Run(request, chosen) || chosen.empty()) return;
  std::sort(chosen.begin(), chosen.end());
  view.SaveUndo("Delete Page");
  bool deleted = false;
  // Going from the highest index down keeps the remaining ones valid: with 1 and 3 chosen,
  // deleting 3 leaves page 1 in place. DeletePage stands left of || so that it runs for each page
  // even after one succeeded.
  for (auto page = chosen.rbegin(); page != chosen.rend(); ++page) deleted = view.DeletePage(*page) || deleted;
  if (deleted) view.AfterPagesDeleted();
}
