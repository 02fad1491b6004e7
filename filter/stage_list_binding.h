#pragma once
// The stage list of the designer pages over a design's stage table: the rows
// the list shows (stage number, circuit, gain in dB, F0, Q0, FN), and the
// stage-table rules' view of the design through which the list edits cells.
// An edit is written back into the design, whose next pass then takes the
// table as the user left it.

#include <string>
#include <vector>

#include "filter/filter_design.h"
#include "shell/stage_table_rules.h"

namespace filter {

struct StageListRow {
  std::string stage, circuit, gain, f0, q0, fn;
};

class StageListBinding {
 public:
  // The rows of the design's stage table; the list's view follows.
  void Fill(const FilterDesign& design);
  // The view's values back into the design (F0, Q0, FN, gains); the next
  // design pass keeps the table.
  void Store(FilterDesign& design) const;

  std::vector<StageListRow> rows;
  StageDesign view;
};

}  // namespace filter
