#include "shell/scale_format_records.h"

#include "shell/document_view.h"
#include "shell/preference_values.h"

namespace {

constexpr int kX = 0, kY = 1, kZ = 2;

struct RecordIds {
  int buttonId;
  int staticId;
};
constexpr RecordIds kScaleIds[] = {{19736, 19748}, {19737, 19749}, {19738, 19750}};
constexpr RecordIds kValueIds[] = {{19739, 19752}, {19740, 19753}, {19741, 19754}};
constexpr RecordIds kOptimizerIds = {18976, 19751};
constexpr RecordIds kTimeIds = {19756, 19755};

PlotFormats* FormatsOf(int windowKind) {
  switch (windowKind) {
    case kPlotView: return &Prefs().g2d;
    case kPlot3dView: return &Prefs().g3d;
    case kPerformanceView: return &Prefs().pfm;
    default: return nullptr;
  }
}

}  // namespace

std::vector<ScaleFormatRecord> ScaleFormatRecords(int windowKind) {
  PlotFormats* formats = FormatsOf(windowKind);
  if (formats == nullptr) return {};
  const int lastAxis = windowKind == kPlot3dView ? kZ : kY;
  std::vector<ScaleFormatRecord> records;
  for (int axis = kX; axis <= lastAxis; ++axis) {
    records.push_back({kScaleIds[axis].buttonId, kScaleIds[axis].staticId, &formats->scale[static_cast<std::size_t>(axis)]});
  }
  for (int axis = kX; axis <= lastAxis; ++axis) {
    records.push_back({kValueIds[axis].buttonId, kValueIds[axis].staticId, &formats->value[static_cast<std::size_t>(axis)]});
  }
  if (windowKind == kPlotView) {
    records.push_back({kOptimizerIds.buttonId, kOptimizerIds.staticId, &Prefs().optimizeFormat});
    records.push_back({kTimeIds.buttonId, kTimeIds.staticId, &Prefs().watchFormat});
  }
  return records;
}

std::vector<ScaleFormatRecord> PreferenceFormatRecords() {
  Preferences& p = Prefs();
  return {{18421, 18426, &p.operatingPointFormat},
          {18422, 18427, &p.pathDelayFormat},
          {18423, 18428, &p.tagFormat},
          {18424, 18429, &p.nodeVoltageFormat},
          {18425, 18430, &p.formulaFormat}};
}

int* SameYScalesOf(int windowKind) {
  if (windowKind == kPlot3dView) return nullptr;
  PlotFormats* formats = FormatsOf(windowKind);
  return formats ? &formats->sameYScales : nullptr;
}

int* SlopeOf(int windowKind) {
  if (windowKind == kPerformanceView) return nullptr;
  PlotFormats* formats = FormatsOf(windowKind);
  return formats ? &formats->slope : nullptr;
}
