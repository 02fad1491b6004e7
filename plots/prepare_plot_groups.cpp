#include "plots/prepare_plot_groups.h"

#include "plots/auto_scale.h"
#include "plots/plot_areas.h"
#include "plots/tick_labels.h"

namespace {

constexpr double kDigitalRangeMax = 20;

// An auto axis takes the range of the first curve of its area whose axis is
// not auto; a Y axis only from a curve of the same kind (digital or analog).
void ShareFixedRanges(std::span<PlotGroup> groups) {
  for (PlotGroup& group : groups) {
    for (int axis = 0; axis < 2; ++axis) {
      if (group.RangeMode[axis] != kRangeAuto) continue;
      for (const PlotGroup& mate : groups) {
        if (mate.PlotNumber != group.PlotNumber || mate.RangeMode[axis] == kRangeAuto) continue;
        if (axis == 1 && mate.Digital != group.Digital) continue;
        group.AxisMin[axis] = mate.AxisMin[axis];
        group.AxisMax[axis] = mate.AxisMax[axis];
        break;
      }
    }
  }
}

}  // namespace

void PreparePlotGroups(std::span<PlotGroup> groups, bool commonYScale) {
  RenumberPlotAreas(groups);
  SetPlotAreaKinds(groups);
  ShareFixedRanges(groups);
  for (PlotGroup& group : groups) {
    if (group.AreaKind != 1) continue;
    group.AxisMin[1] = 0;
    group.AxisMax[1] = kDigitalRangeMax;
  }
  AssignYScales(groups, commonYScale);
  for (PlotGroup& group : groups) {
    group.LimitMin = group.AxisMin;
    group.LimitMax = group.AxisMax;
  }
  for (PlotGroup& group : groups) {
    if (!(group.useFlags & (kUseOutput | kUsePlotted))) continue;
    SetAxisTickFormat(group, 0);
    SetAxisTickFormat(group, 1);
  }
}
