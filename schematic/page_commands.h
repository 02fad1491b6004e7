#pragma once
// Add Page (12200) and Delete Page (12201) of the circuit window's menus.
// Delete Page asks which pages go in a multiple-choice list of the page names
// (the active pane's page chosen first); OK is refused while every page is
// chosen, since a circuit keeps at least one page.

#include <string>
#include <vector>

class CCirDraw;

inline constexpr int kMustKeepOnePage = 13553;

// Appends a page after the last one, with the undo step "Add Page".
void OnAddPage(CCirDraw& view);

// Not while an analysis window leads or a mouse drag is half done (the
// page's records may lie outside the drawing until the button is released).
bool CanAddPage(const CCirDraw& view);
// As Add Page, and not while the digital path window is open or the circuit
// has one page only.
bool CanDeletePages(const CCirDraw& view);

// The list the dialog shows and its answer.
class DeletePagesRequest {
 public:
  explicit DeletePagesRequest(CCirDraw& view);
  std::vector<std::string> names;
  int initialSelection = 0;
  // OK with the chosen page indices: false (13553 reported) when they are all
  // of them, so the list stays open.
  bool Accept(const std::vector<int>& chosen) const;
};

class DeletePagesDialogRunner {
 public:
  virtual ~DeletePagesDialogRunner() = default;
  // False on Cancel; else chosen holds the accepted page indices.
  virtual bool Run(const DeletePagesRequest& request, std::vector<int>& chosen) = 0;
};

// The dialog, then the undo step "Delete Page" and the chosen pages deleted
// from the last to the first (each may ask about its contents).
void OnDeletePages(CCirDraw& view, DeletePagesDialogRunner& runner);
