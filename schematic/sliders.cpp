/*
 * Lets the user change a part's VALUE with a slider in dynamic DC mode. ReadSliderRange turns the
 * attributes into a range, SliderGeometry lays out track, knob and hit area in the part's own
 * frame and turns them with the part, and SliderValueAt goes back from a point to a value. Mouse
 * and step keys both write through SetValueText, which records undo, and then call Rerun if the
 * text changed. Drawing and hit tests share one geometry, so a change to it moves both.
 */
#include "schematic/sliders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/run_state.h"
#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/orientation.h"
#include "circuit/part_attributes.h"
#include "circuit/pin_geometry.h"
#include "circuit/slider_range.h"
#include "core/format_text.h"
#include "core/parse_value.h"
#include "schematic/cir_draw.h"
#include "schematic/pane_context.h"
#include "schematic/pane_layout.h"
#include "schematic/value_records.h"
#include "shell/draw_context.h"
#include "shell/preference_values.h"

namespace {

// In logical units; a grid step is 8 of them, so the track spans six steps.
constexpr int kTrackLength = 48;
constexpr const char* kUndoLabel = "Slider change";

std::string G(double value) { return FormatText("%g", value); }

// The part's first two grid points, as placed, lie farther apart in y than
// in x.
bool PinsRunVertically(const CircuitObject& part) {
  const ShapePoint a = GetPinPosition(&part, 0), b = GetPinPosition(&part, 1);
  return std::abs(b.y - a.y) > std::abs(b.x - a.x);
}

// Odd orientations are taken to exchange x and y, so comparing this with PinsRunVertically tells
// which way the track runs in the part's unturned frame.
bool Odd(const CircuitObject& part) { return (part.orientation & 1) != 0; }

Rect Turned(const CircuitObject& part, Rect r) {
  // Turning can swap the corners, so they are sorted again to keep left before right and top
  // before bottom.
  const ShapePoint a = TransformPoint(part.orientation, r.left, r.top, part.x1 * 8, part.y1 * 8);
  const ShapePoint b = TransformPoint(part.orientation, r.right, r.bottom, part.x1 * 8, part.y1 * 8);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// True when the low end of the track lies at the right or bottom once turned, so values fall as
// the coordinate grows. The first set of orientations serves tracks that are horizontal in the
// part's own frame, the second vertical ones; orientation 2 reverses both, 0 neither. It must
// agree with TransformPoint, or a click would send the knob towards the opposite end.
bool Reversed(const CircuitObject& part) {
  const int o = part.orientation & 7;
  if (PinsRunVertically(part) == Odd(part)) return o == 2 || o == 3 || o == 5 || o == 6;
  return o == 1 || o == 2 || o == 4 || o == 5;
}

// The VALUE becomes the text: the old text erased, one undo step, the
// layout made anew.
bool SetValueText(CCirDraw& view, CircuitObject& part, const std::string& text) {
  // Equal text counts as no change: no undo step is saved, and the callers skip the rerun.
  if (GetPartAttribute(&part, kAttrValue) == text) return false;
  view.SaveObjectUndo(part, kUndoLabel);
  SetPartAttribute(&view.Circuit(), part, kAttrValue, text);
  part.textLayoutPending = 1;
  part.boundsPending = 1;
  view.MarkChanged();
  return true;
}

// The knob's raised frame: light above and left, dark below and right.
constexpr int kFaceSlot = 7;    // light grey
constexpr int kLightSlot = 15;  // white
constexpr int kShadowSlot = 8;  // dark grey

void DrawRaisedEdges(DrawContext& dc, PaneContext& pc, const Rect& knob) {
  const Rect r{knob.left + 1, knob.top + 1, knob.right - 2, knob.bottom - 2};
  dc.SelectPen(pc.Ink(kLightSlot));
  dc.MoveTo(r.left, r.bottom);
  dc.LineTo(r.left, r.top);
  dc.LineTo(r.right, r.top);
  // LineTo goes on from the top right corner, where the light stroke ended, so the two strokes
  // must stay in this order.
  dc.SelectPen(pc.Ink(kShadowSlot));
  dc.LineTo(r.right, r.bottom);
  dc.LineTo(r.left, r.bottom);
}

void Rerun(CCirDraw& view) {
  view.Hooks().RunDynamicDc(view, 1);
  for (int p = 0; p < kPaneCount; ++p) {
    if (view.IsPaneVisible(p)) view.InvalidatePane(p, true);
  }
}

}  // namespace

double SliderStep(double range) {
  const double s = std::fabs(range) * 0.02;
  if (s == 0) return 0;
  const double sign = range < 0 ? -1.0 : 1.0;
  // The cast cuts toward zero, so the wanted decade may lie below base, and the loop tries two on
  // either side. For a range of 10, s is 0.2, base is 0 and the match is 0.1; for 1000, s is 20
  // and the match is 10.
  const int base = static_cast<int>(std::log10(s));
  for (int i = base - 2; i <= base + 2; ++i) {
    const double p = std::pow(10.0, i);
    if (p <= s && s < p * 10) return sign * p;
  }
  return sign * s;
}

// With min 5, max 5 and value 12, hi becomes 6 and then 12, and only SLIDER_MAX is rewritten.
// Equal bounds are parted because SliderGeometry divides by hi - lo. Painting and hit tests call
// this too, so they can write attributes.
SliderRange ReadSliderRange(CircuitDocument& circuit, CircuitObject& part) {
  SliderRange r{ParseValue(GetPartAttribute(&part, kAttrSliderMin)), ParseValue(GetPartAttribute(&part, kAttrSliderMax)),
                ParseValue(GetPartAttribute(&part, kAttrValue))};
  const SliderRange read = r;
  if (r.lo > r.hi) std::swap(r.lo, r.hi);
  if (r.lo == r.hi) r.hi = r.lo + 1;
  r.lo = std::min(r.lo, r.value);
  r.hi = std::max(r.hi, r.value);
  if (r.lo != read.lo) SetPartAttribute(&circuit, part, kAttrSliderMin, G(r.lo));
  if (r.hi != read.hi) SetPartAttribute(&circuit, part, kAttrSliderMax, G(r.hi));
  return r;
}

SliderShape SliderGeometry(const CircuitObject& part, const SliderRange& range) {
  // Offset of the knob's centre from the low end: a range of 0 to 12 and value 3 give 3 * 4 = 12,
  // so the knob covers 8 to 16 along the track.
  const int k = static_cast<int>((range.value - range.lo) * (kTrackLength / (range.hi - range.lo)));
  const bool vertical = PinsRunVertically(part) != Odd(part);
  const ShapePoint from = TransformPoint(part.orientation, vertical ? 16 : 0, vertical ? 0 : 16, part.x1 * 8, part.y1 * 8);
  const ShapePoint to = TransformPoint(part.orientation, vertical ? 16 : kTrackLength, vertical ? kTrackLength : 16,
                                       part.x1 * 8, part.y1 * 8);
  SliderShape shape;
  // Left unsorted, unlike the two areas below: it runs from the low end to the high end.
  shape.trackFrom = {from.x, from.y, to.x, to.y};
  shape.knob = Turned(part, vertical ? Rect{8, k - 4, 24, k + 4} : Rect{k - 4, 8, k + 4, 24});
  shape.hit = Turned(part, vertical ? Rect{8, 0, 24, kTrackLength} : Rect{0, 8, kTrackLength, 24});
  return shape;
}

std::string SliderValueAt(const CircuitObject& part, const SliderRange& range, Point logical) {
  const Rect hit = SliderGeometry(part, range).hit;
  // The hit area is already turned, so the direction as placed is the one to measure along.
  const bool alongY = PinsRunVertically(part);
  const double length = alongY ? hit.bottom - hit.top : hit.right - hit.left;
  const double fraction = (alongY ? logical.y - hit.top : logical.x - hit.left) / length;
  const double span = range.hi - range.lo;
  double value = Reversed(part) ? range.hi - fraction * span : range.lo + fraction * span;
  value = std::clamp(value, range.lo, range.hi);
  // The small addition guards against quotients that land just under a whole number: 0.3 / 0.1
  // gives 2.9999999999999996, which would otherwise drop to 2.
  if (const double step = SliderStep(span); step != 0) value = std::floor(value / step + 1e-9) * step;
  return G(value);
}

bool ShowsSlider(const CircuitObject& part) {
  return AnalysisRun.DynamicDcMode != 0 && Prefs().showSlider != 0 && part.IsPart() && part.scope == 1 &&
         HasSliderValue(part.DeviceKindNumber());
}

void DrawSliders(CCirDraw& view, PaneContext& pc) {
  DrawContext& dc = *pc.context;
  for (CircuitObject& part : view.Circuit().objects) {
    if (part.page != pc.page || !ShowsSlider(part)) continue;
    const SliderShape shape = SliderGeometry(part, ReadSliderRange(view.Circuit(), part));
    const DrawPen keptPen = dc.SelectPen(pc.Ink(0));
    dc.MoveTo(shape.trackFrom.left, shape.trackFrom.top);
    dc.LineTo(shape.trackFrom.right, shape.trackFrom.bottom);
    const DrawBrush keptBrush = dc.SelectBrush(SlotBrush(pc.Ink(kFaceSlot)));
    dc.Rectangle(shape.knob);
    if (pc.pass == kPassNormal) DrawRaisedEdges(dc, pc, shape.knob);
    dc.SelectBrush(keptBrush);
    dc.SelectPen(keptPen);
  }
}

const CircuitObject* SliderPartAt(CCirDraw& view, Point client) {
  const int pane = view.PaneFromPoint(client);
  if (pane < 0 || view.IsTextPane(pane) || AnalysisRun.DynamicDcMode == 0 || Prefs().showSlider == 0) return nullptr;
  const Point at = view.ClientToLogical(view.ToPaneClient(client, pane), pane);
  for (CircuitObject& part : view.Circuit().objects) {
    if (part.page != view.GetPanePage(pane) || !ShowsSlider(part)) continue;
    // Where hit areas overlap, the first part in list order wins.
    if (RectContains(SliderGeometry(part, ReadSliderRange(view.Circuit(), part)).hit, at.x, at.y)) return &part;
  }
  return nullptr;
}

void SetSliderFromClient(CCirDraw& view, CircuitObject& part, Point client) {
  const int pane = view.PaneFromPoint(client);
  if (pane < 0) return;
  const Point at = view.ClientToLogical(view.ToPaneClient(client, pane), pane);
  const std::string text = SliderValueAt(part, ReadSliderRange(view.Circuit(), part), at);
  // A drag that stays within one step gives the same text and ends here, with no undo step,
  // selection change or rerun.
  if (!SetValueText(view, part, text)) return;
  view.ClearSelection();
  // As the sole selected object, this part is the one the step keys move next.
  part.style.state |= kStateSelected;
  Rerun(view);
}

bool OnSliderStep(CCirDraw& view, int command) {
  if (AnalysisRun.DynamicDcMode == 0 || Prefs().showSlider == 0) return false;
  bool changed = false;
  for (CircuitObject& part : view.Circuit().objects) {
    if (!part.Selected() || !ShowsSlider(part)) continue;
    // The range as the slider shows it, so that a part whose slider was
    // never drawn steps within its value's range too.
    const SliderRange r = ReadSliderRange(view.Circuit(), part);
    const double step = SliderStep(r.hi - r.lo);
    const double value = std::clamp(r.value + (command == kCmdSliderUp ? step : -step), r.lo, r.hi);
    // The call must run for each part, which |= ensures; a short-circuiting || would skip the
    // parts after the first change.
    changed |= SetValueText(view, part, G(value));
  }
  if (changed) Rerun(view);
  return true;
}
