#include "plots/plot_object_curves.h"

namespace {

enum class Attach { kFound, kAbsolute, kLost };

// One point's curve from its alias id; an unknown alias (0) is taken from
// the curve index instead and counts as found.
Attach AttachPoint(std::span<const PlotGroup> curves, int& curve, int& alias) {
  if (alias == 0) {
    if (curve == -1) {
      alias = -1;
    } else if (curve >= 0 && curve < static_cast<int>(curves.size())) {
      alias = curves[static_cast<std::size_t>(curve)].AliasID;
    }
    return Attach::kFound;
  }
  // A curve row without an alias id never takes an absolute object.
  if (alias == -1) {
    curve = -1;
    return Attach::kAbsolute;
  }
  if (const int found = GroupByAliasId(curves, alias); found >= 0) {
    curve = found;
    return Attach::kFound;
  }
  return Attach::kLost;
}

}  // namespace

int CurveAliasId(std::span<const PlotGroup> curves, int index) {
  if (index < 0 || index >= static_cast<int>(curves.size())) return -1;
  return curves[static_cast<std::size_t>(index)].AliasID;
}

int GroupByAliasId(std::span<const PlotGroup> curves, int alias) {
  for (std::size_t i = 0; i < curves.size(); ++i)
    if (curves[i].AliasID == alias) return static_cast<int>(i);
  return -1;
}

// Only measure objects have a second curve of their own: the second point of
// every other kind follows the first, and a measure object is orphaned when
// either of its curves went.
void ReattachPlotObjects(std::vector<PlotObject>& objects, std::span<const PlotGroup> curves, int analysisKind) {
  for (PlotObject& object : objects) {
    if (object.analysis != analysisKind + 1) continue;
    bool lost = AttachPoint(curves, object.curve1, object.alias1) == Attach::kLost;
    if (object.IsMeasure()) {
      lost = AttachPoint(curves, object.curve2, object.alias2) == Attach::kLost || lost;
    } else {
      object.curve2 = object.curve1;
      object.alias2 = object.alias1;
    }
    if (lost) {
      object.style.state |= kStateOrphaned;
    } else {
      object.style.state &= static_cast<std::uint8_t>(~kStateOrphaned);
    }
  }
}
