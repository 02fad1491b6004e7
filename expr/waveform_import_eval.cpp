// Evaluating import records at the run's X value, and releasing them.

#include "expr/interpolate_linear.h"
#include "expr/waveform_import.h"

namespace {

ComplexValue PointValue(const ImportPoint& point) { return {point.re, point.im}; }

// The first segment from `from` on whose two X values enclose x (either
// order, ends included); the last index when there is none.
int FindEnclosingSegment(const std::vector<ImportPoint>& points, int from, double x) {
  const int last = static_cast<int>(points.size()) - 1;
  for (int j = from; j < last; ++j) {
    const double x0 = points[j].x;
    const double x1 = points[j + 1].x;
    if ((x0 <= x && x <= x1) || (x1 <= x && x <= x0)) return j;
  }
  return last;
}

// A digital level holds from its point on: the first point not before x.
int FindDigitalPoint(const std::vector<ImportPoint>& points, int from, double x) {
  const int last = static_cast<int>(points.size()) - 1;
  for (int j = from; j < last; ++j)
    if (points[j].x * 1.00000000001 >= x) return j;
  return last;
}

}  // namespace

ComplexValue EvaluateImportRecord(ImportRecord& record, bool digital, double x) {
  if (record.PointCount() == 0) return {};
  const std::vector<ImportPoint>& points = *record.points;
  if (record.increasing ? x < record.lastX : x > record.lastX) record.searchPosition = 0;
  record.lastX = x;
  if (record.increasing && x >= points.back().x) return PointValue(points.back());
  if (record.increasing && x <= points.front().x) return PointValue(points.front());
  const int from = record.searchPosition > 0 ? record.searchPosition - 1 : 0;
  const int last = record.PointCount() - 1;
  const int j = digital && record.increasing ? FindDigitalPoint(points, from, x) : FindEnclosingSegment(points, from, x);
  record.searchPosition = j;
  if (digital || j == last) return PointValue(points[j]);
  const ImportPoint& p0 = points[j];
  const ImportPoint& p1 = points[j + 1];
  ComplexValue value{InterpolateLinear(p0.re, p1.re, x, p0.x, p1.x), 0};
  if (p0.im != 0 || p1.im != 0) value.im = InterpolateLinear(p0.im, p1.im, x, p0.x, p1.x);
  return value;
}

void EvaluateImportedCurve(ImportView& view, int group, int axis, double x) {
  ImportAxis& imports = view.Imports(group, axis);
  const bool digital = view.IsDigitalCurve(group);
  // The values never move: compiled expressions point into them.
  for (std::size_t i = 0; i < imports.records.size() && i < imports.values.size(); ++i)
    imports.values[i] = EvaluateImportRecord(imports.records[i], digital, x);
}

void FreeImportRecord(ImportRecord& record) {
  record.path.clear();
  record.name.clear();
  record.points.reset();
  record.shared = false;
}
