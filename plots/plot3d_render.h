#pragma once
// Drawing a 3D plot: the plot rectangle, the view transformation, the fit of
// the box and its labels into the window, and the surface as a grid of
// filled four-cornered patches painted in a fixed order (rows from low Z,
// columns from low X), coloured by their Y values. The same drawing serves
// the screen and printing.

#include <array>
#include <optional>
#include <string>

#include "core/rect.h"
#include "plots/plot3d_projection.h"
#include "shell/draw_context.h"

class Plot3dView;

struct Plot3dScene {
  Rect drawRect;
  bool cursorMode = false;
  std::string title;
};

// The colour of a patch of colour index C (L at the lowest Y, 0 at the
// highest) in a scheme; none when it falls outside the scheme's shades.
std::optional<ColorRef> PatchColor(int scheme, int index);
// The scheme drawn with: on monochrome output spectrum, blue, red and green
// become grey.
int EffectiveScheme(int scheme, bool monochrome);

// The projected corners of patch (column, row), closed by the first again.
std::array<DrawPoint, 5> GetPatchCorners(const Plot3dProjection& p, const Plot3dView& view, int column, int row);

// The plot rectangle of a drawing rectangle.
Rect Plot3dRect(const Rect& drawRect, int lineHeight);

// The view matrix and the fit for the scene; false when there is nothing to
// draw (no grid, an empty range, a window too small for the plot).
bool SetUpPlot3d(Plot3dProjection& p, DrawContext& dc, Plot3dView& view, const Plot3dScene& scene,
                 const std::array<double, 3>& angles);

// The whole picture without cursors: title, labels, box, patches and, in
// contour mode, the contour lines. The background is the caller's.
void DrawPlot3d(DrawContext& dc, Plot3dView& view, const Plot3dScene& scene, Plot3dProjection& p);
