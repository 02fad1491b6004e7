#pragma once
// Circuit printing: the print scale (one automatic scale at which every page
// fits a sheet, or a user percentage), the printed page in screen pixels,
// and the sheets a page is split into, printed row by row.

#include <vector>

#include "core/rect.h"
#include "shell/document_view.h"
#include "shell/print_device.h"
#include "shell/print_geometry.h"

// The scale the preview's percentage field gives: 100 / percent, negated for
// the automatic scale. Fails (14091, reported when asked and "Custom" is on)
// for a percentage outside 1..600.
struct PreviewScale {
  bool valid = false;
  double scale = 0;
};
PreviewScale ReadPreviewScale(int percent, bool automatic, bool report);

// The print scale to use on the printer: a user scale (0 or not finite: 1)
// as it is; the automatic scale is the largest, over the pages' extents in
// grid units (right and bottom already one past the last unit), of what makes
// the page as wide or as high as the printable area.
double AutoPrintScale(double storedScale, const PageGeometry& printer, const std::vector<Rect>& pageExtents);
// The printable area in screen pixels at the scale.
PageSize PageSizeInScreenPixels(const PageGeometry& printer, double scale);
// Logical units (window) onto device units (viewport) of a fitted mapping.
struct FittedExtents {
  int window = 0;
  int viewport = 0;
};
FittedExtents FitExtents(PageSize logical, PageSize target);

// The top-left corners (logical units) of the sheets a page of that extent
// (grid units) covers, row by row; none for a sheet size that is not positive.
std::vector<Point> SheetOrigins(const Rect& extent, PageSize sheet);
