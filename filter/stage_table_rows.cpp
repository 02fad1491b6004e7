/*
 * Copies the design's stage table into a StageDesign and back. Both directions bound their loops
 * with RowCount, so rows that were read out, edited and stored line up again with the design's
 * arrays.
 */
#include "filter/stage_table_rows.h"

#include <algorithm>

#include "filter/design_filter.h"
#include "filter/filter_design.h"

namespace filter {

namespace {

// Rows the table can hold: its columns, and the per-stage gains from 1.
int RowCount(const FilterDesign& design) {
  int odd = 0, lowOrHigh = 0;
  return std::clamp(GetFilterStageCount(design, &odd, &lowOrHigh), 0, kStageEntries);
}

}  // namespace

StageDesign StageTableOf(const FilterDesign& design) {
  StageDesign table;
  int odd = 0, lowOrHigh = 0;
  GetFilterStageCount(design, &odd, &lowOrHigh);
  const int rows = RowCount(design);
  // Row i joins f0[i], q0[i] and fn[i] with gain[i + 1] and topology i + 1, so row 0 shows
  // gain[1].
  for (int i = 0; i < rows; ++i)
    table.stages.push_back({.f0 = design.f0[i],
                            .q0 = design.q0[i],
                            .fn = design.fn[i],
                            .gain = design.gain[i + 1],
                            .circuitKind = design.GetStageTopology(i + 1)});
  table.overallGain = design.settings.gainUsed;
  table.mode = design.settings.type;
  table.responseType = design.settings.response;
  table.oddOrder = odd != 0;
  table.lowOrHighPass = lowOrHigh != 0;
  return table;
}

void StoreStageTable(const StageDesign& table, FilterDesign& design) {
  // A table with fewer rows leaves the design's remaining rows as they were.
  const int rows = std::min(RowCount(design), static_cast<int>(table.stages.size()));
  for (int i = 0; i < rows; ++i) {
    const FilterStage& stage = table.stages[static_cast<std::size_t>(i)];
    design.f0[i] = stage.f0, design.q0[i] = stage.q0, design.fn[i] = stage.fn;
    design.gain[i + 1] = stage.gain;
  }
  // An unmodified table leaves the flag as it stands; nothing here sets it again.
  if (table.modified) design.stageTableReset = 0;
}

}  // namespace filter
