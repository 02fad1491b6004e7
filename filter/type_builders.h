#pragma once
// The builders of the five filter types: the stage loop that fills the stage
// table (or reads it), the component values of every active stage, the texts
// of every stage, the gain-adjust stage and the first-order stage.

#include "filter/filter_design.h"

namespace filter {

struct BuildRequest {
  int n = 2;
  double q = 1;       // design Q; for Delay the delay (s)
  double ripple = 0;  // dB
  double gain = 1;    // linear
  double omega = 1;   // steepness
  double atten = 10;  // dB
};

// 0, 15055 after a reported message, or the prototype's status.
int BuildLowPass(FilterDesign& design, const BuildRequest& request);
int BuildHighPass(FilterDesign& design, const BuildRequest& request);
int BuildBandPass(FilterDesign& design, const BuildRequest& request);
int BuildNotch(FilterDesign& design, const BuildRequest& request);
int BuildDelay(FilterDesign& design, const BuildRequest& request);

}  // namespace filter
