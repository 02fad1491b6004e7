/*
 * Fills the designer's stage list from a design and carries the edited view back, with the numeric
 * view, not the row texts, as the source of what is stored.
 */
#include "filter/stage_list_binding.h"

#include <cmath>

#include "core/format_text.h"
#include "filter/design_filter.h"
#include "filter/stage_macro_names.h"
#include "filter/stage_table_rows.h"

namespace filter {

void StageListBinding::Fill(const FilterDesign& design) {
  view = StageTableOf(design);
  rows.clear();
  for (int row = 0; row < static_cast<int>(view.stages.size()); ++row) {
    const StageRowTexts cells = StageRowCells(view, row);
    const int topology = view.stages[static_cast<std::size_t>(row)].circuitKind;
    // The range test comes before the name lookup, so an unknown circuit shows as an empty cell.
    const bool named = design.IsActive() && topology >= 0 && topology < kTopologyCount;
    rows.push_back({FormatText("%d", row + 1), named ? std::string(kTopologyNames[static_cast<std::size_t>(topology)]) : "",
                    FormatText("%.16g", 20 * std::log10(view.stages[static_cast<std::size_t>(row)].gain)), cells.f0,
                    cells.q0, cells.fn});
  }
}

// Called after an edit or a swap: the table leads the next design.
void StageListBinding::Store(FilterDesign& design) const {
  StoreStageTable(view, design);
  // With the flag at 0 the band transforms load their sections from the table instead of
  // overwriting it.
  design.stageTableReset = 0;
}

}  // namespace filter
