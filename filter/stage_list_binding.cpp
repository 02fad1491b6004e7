#include "filter/stage_list_binding.h"

#include <cmath>

#include "core/format_text.h"
#include "filter/design_filter.h"
#include "filter/stage_macro_names.h"

namespace filter {

void StageListBinding::Fill(const FilterDesign& design) {
  int odd = 0, lowOrHigh = 0;
  const int count = GetFilterStageCount(design, &odd, &lowOrHigh);
  const int type = design.settings.type;
  view = StageDesign{};
  view.overallGain = design.settings.gainUsed;
  view.mode = type < kDelay ? type : kNotch;
  view.responseType = type;
  view.optionBit = ResponseHasZeros(design.settings.response);
  view.oddOrder = odd != 0 && lowOrHigh != 0;
  rows.clear();
  for (int row = 0; row < count && row < kStageEntries; ++row) {
    const auto index = static_cast<std::size_t>(row);
    const int topology = design.GetStageTopology(row + 1);
    view.stages.push_back({design.f0[index], design.q0[index], design.fn[index], design.gain[index + 1], topology});
  }
  for (int row = 0; row < static_cast<int>(view.stages.size()); ++row) {
    const StageRowTexts cells = StageRowCells(view, row);
    const int topology = view.stages[static_cast<std::size_t>(row)].circuitKind;
    const bool named = design.IsActive() && topology >= 0 && topology < kTopologyCount;
    rows.push_back({FormatText("%d", row + 1), named ? std::string(kTopologyNames[static_cast<std::size_t>(topology)]) : "",
                    FormatText("%.16g", 20 * std::log10(view.stages[static_cast<std::size_t>(row)].gain)), cells.f0,
                    cells.q0, cells.fn});
  }
}

void StageListBinding::Store(FilterDesign& design) const {
  for (std::size_t row = 0; row < view.stages.size(); ++row) {
    const FilterStage& stage = view.stages[row];
    design.f0[row] = stage.f0;
    design.q0[row] = stage.q0;
    design.fn[row] = stage.fn;
    design.gain[row + 1] = stage.gain;
  }
  design.stageTableReset = 0;
}

}  // namespace filter
