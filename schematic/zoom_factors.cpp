/*
 * Steps, normalises and applies zoom factors, matching them to the list at 1/100 so that rounded
 * values still find their entry.
 */
#include "schematic/zoom_factors.h"

#include <cmath>

namespace {

// Truncates rather than rounds: 8/3 and 2.667 both give 266.
int Hundredths(double value) { return static_cast<int>(value * 100.0); }

// The index of the factor equal at 1/100, -1 when none.
int FactorIndex(double zoom) {
  for (int i = 0; i < static_cast<int>(kZoomFactors.size()); ++i) {
    if (Hundredths(kZoomFactors[static_cast<std::size_t>(i)]) == Hundredths(zoom)) return i;
  }
  return -1;
}

}  // namespace

// Factors far outside the list (a damaged file) would overflow the mapping.
double UsableZoom(double zoom) { return std::isfinite(zoom) && zoom >= 0.01 && zoom <= 100.0 ? zoom : 1.0; }

double SteppedZoom(double zoom, bool in) {
  const int index = FactorIndex(zoom);
  if (index < 0) return 1.0;
  const int last = static_cast<int>(kZoomFactors.size()) - 1;
  // The list falls from 8.0 to 0.25, so zooming in raises the index; either end holds.
  const int next = in ? (index < last ? index + 1 : last) : (index > 0 ? index - 1 : 0);
  return kZoomFactors[static_cast<std::size_t>(next)];
}

double NormalizeScale(double scale) {
  const int index = std::isfinite(scale) ? FactorIndex(scale) : -1;
  return index < 0 ? 1.0 : kZoomFactors[static_cast<std::size_t>(index)];
}

ZoomExtents ExtentsForZoom(double zoom) {
  const double z = UsableZoom(zoom);
  ZoomExtents extents;
  // One extent grows while the other stays 24, keeping both integers: 4.0 gives window 96, 0.5
  // gives viewport 48.
  if (z > 1.0) extents.window = static_cast<int>(24.0 * z);
  if (z < 1.0) extents.viewport = static_cast<int>((1.0 / z) * 24.0);
  return extents;
}
