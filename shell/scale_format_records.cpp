/*
 * Ties dialog control ids to pointers into the live preferences, so a write through a record
 * changes the stored format at once. FormatsOf maps the window kind to its group of formats, and
 * its null for an unknown kind becomes an empty list or a null pointer in the public functions.
 * The 2D and 3D kinds each yield six records, the performance kind four.
 */
#include "shell/scale_format_records.h"

#include "shell/document_view.h"
#include "shell/preference_values.h"

namespace {

constexpr int kX = 0, kY = 1, kZ = 2;

struct RecordIds {
  int buttonId;
  int staticId;
  const char* label;
};
// The statics are not one unbroken run: 19751 between the scale and value rows belongs to the
// optimizer, so an id must be looked up here and not computed from the axis.
constexpr RecordIds kScaleIds[] = {{19736, 19748, "X scale"}, {19737, 19749, "Y scale"}, {19738, 19750, "Z scale"}};
constexpr RecordIds kValueIds[] = {{19739, 19752, "X value"}, {19740, 19753, "Y value"}, {19741, 19754, "Z value"}};
constexpr RecordIds kOptimizerIds = {18976, 19751, "Optimizer value"};
constexpr RecordIds kTimeIds = {19756, 19755, "Time value"};

ScaleFormatRecord Record(const RecordIds& ids, NumberFormat* live) { return {ids.buttonId, ids.staticId, live, ids.label}; }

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
  // The last argument is a count, not an index: 3 for 3D plots and 2 for the other kinds.
  std::vector<ScaleFormatRecord> records =
      AxisFormatRecords(formats->scale, formats->value, windowKind == kPlot3dView ? kZ + 1 : kY + 1);
  if (windowKind == kPlotView) {
    records.push_back(Record(kOptimizerIds, &Prefs().optimizeFormat));
    records.push_back(Record(kTimeIds, &Prefs().watchFormat));
  }
  return records;
}

// The records point into the caller's arrays, which must outlive them. The axis count may not
// exceed 3, the size of both arrays and both id tables.
std::vector<ScaleFormatRecord> AxisFormatRecords(std::array<NumberFormat, 3>& scale, std::array<NumberFormat, 3>& value,
                                                 int axes) {
  std::vector<ScaleFormatRecord> records;
  for (int axis = kX; axis < axes; ++axis) records.push_back(Record(kScaleIds[axis], &scale[static_cast<std::size_t>(axis)]));
  for (int axis = kX; axis < axes; ++axis) records.push_back(Record(kValueIds[axis], &value[static_cast<std::size_t>(axis)]));
  return records;
}

std::vector<ScaleFormatRecord> PreferenceFormatRecords() {
  Preferences& p = Prefs();
  return {{18421, 18426, &p.operatingPointFormat, "Operating point"},
          {18422, 18427, &p.pathDelayFormat, "Path delay"},
          {18423, 18428, &p.tagFormat, "Tag"},
          {18424, 18429, &p.nodeVoltageFormat, "Node voltage"},
          {18425, 18430, &p.formulaFormat, "Formula"}};
}

int* SameYScalesOf(int windowKind) {
  // The 3D group is refused before the lookup, because FormatsOf would return a valid group for
  // it.
  if (windowKind == kPlot3dView) return nullptr;
  PlotFormats* formats = FormatsOf(windowKind);
  return formats ? &formats->sameYScales : nullptr;
}

int* SlopeOf(int windowKind) {
  if (windowKind == kPerformanceView) return nullptr;
  PlotFormats* formats = FormatsOf(windowKind);
  return formats ? &formats->slope : nullptr;
}
