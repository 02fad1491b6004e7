#pragma once
// The picture commands of the analysis, performance, Monte Carlo and 3D
// windows (17206, 17221, 17222, 17223): the bitmap is the widget as it
// shows, the metafiles are painted anew over the widget's rectangle. The
// proposed file name is the analysed circuit's name, or the window's own
// title for a circuit without a file.

#include <functional>

#include "shell/draw_context.h"

class AnalysisView;
class FramedView;
class QWidget;

struct PlotPictureParts {
  FramedView& window;
  const AnalysisView& analysis;
  std::function<QWidget*()> widget;
  // Draws the contents into a context covering the rectangle.
  std::function<void(DrawContext&, const Rect&)> paint;
  // The window drawn again on the screen after the picture.
  std::function<void()> redraw;
  // The performance window proposes its own title.
  bool ownTitle = false;
};

void RegisterPlotPictureCommands(PlotPictureParts parts);
