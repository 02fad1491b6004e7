#pragma once
// The graphic-object properties dialog for the objects on plots.

#include "plots/plot_object_tools.h"

class PlotObjectDialogRunner : public PlotObjectDialog {
 public:
  bool Run(PlotObject& object, const PlotObjectFrame& frame, int curveUnderPoint) override;
};
