#pragma once
// The sliders that turn the value of a battery, resistor or SPICE source in
// dynamic DC mode: the range read from SLIDER_MIN, SLIDER_MAX and VALUE, the
// step, where the track and the knob lie beside the part, a click or drag
// along the track and the Up and Down keys (762, 763).

#include <string>

#include "circuit/circuit_object.h"
#include "core/rect.h"
#include "shell/document_view.h"

class CCirDraw;
class CircuitDocument;
class PaneContext;

inline constexpr int kCmdSliderUp = 762;
inline constexpr int kCmdSliderDown = 763;

struct SliderRange {
  double lo = 0;
  double hi = 1;
  double value = 0;
};

// A power of ten near a fiftieth of the range, with the range's sign; 0 for 0.
double SliderStep(double range);

// The bounds and VALUE as numbers (a text that does not evaluate is 0),
// normalised: bounds exchanged when lo > hi, hi = lo + 1 when equal, a value
// outside widens its bound; every changed bound is written back ("%g").
SliderRange ReadSliderRange(CircuitDocument& circuit, CircuitObject& part);

// Track, knob and the hit area (logical units, normalised).
struct SliderShape {
  Rect trackFrom;  // the track as a line: (left, top) to (right, bottom)
  Rect knob;
  Rect hit;
};
SliderShape SliderGeometry(const CircuitObject& part, const SliderRange& range);

// The value a logical point along the hit area gives, limited to the range
// and rounded down to the step ("%g").
std::string SliderValueAt(const CircuitObject& part, const SliderRange& range, Point logical);

// The part shows a slider: dynamic DC mode, the preference on, a kind that
// can have one.
bool ShowsSlider(const CircuitObject& part);

void DrawSliders(CCirDraw& view, PaneContext& pane);
// The top-level part whose slider lies under the client point (null none).
const CircuitObject* SliderPartAt(CCirDraw& view, Point client);
// Sets the part's VALUE from the client point: one "Slider change" undo
// step, the part selected, the operating point run again.
void SetSliderFromClient(CCirDraw& view, CircuitObject& part, Point client);
// 762 / 763: every selected part with a slider one step up or down; one
// rerun when any changed. True when the command was taken.
bool OnSliderStep(CCirDraw& view, int command);
