/*
 * Looks up and edits per-page views, and keeps the panes' page numbers in step when pages come and
 * go.
 */
#include "circuit/circuit_view_state.h"

#include <algorithm>

const PageView& CircuitViewState::Page(int index) const {
  static const PageView kUnseen;
  if (index < 0 || index >= static_cast<int>(pages.size())) return kUnseen;
  return pages[static_cast<std::size_t>(index)];
}

PageView& CircuitViewState::EditPage(int index) {
  const auto slot = static_cast<std::size_t>(std::max(index, 0));
  if (pages.size() <= slot) pages.resize(slot + 1);
  return pages[slot];
}

void CircuitViewState::InsertPage(int index) {
  if (index < 0) return;
  if (index < static_cast<int>(pages.size())) pages.insert(pages.begin() + index, PageView{});
  // Runs even when no view is stored at the index, because a pane may show a page past the end of
  // the vector.
  for (std::int16_t& page : paneCurrentPage) page = static_cast<std::int16_t>(page >= index ? page + 1 : page);
}

void CircuitViewState::ErasePage(int index) {
  if (index < 0) return;
  if (index < static_cast<int>(pages.size())) pages.erase(pages.begin() + index);
  // After erasing page 2, a pane on 3 moves to 2, while a pane on 2 keeps its number.
  for (std::int16_t& page : paneCurrentPage) page = static_cast<std::int16_t>(page > index ? page - 1 : page);
}
