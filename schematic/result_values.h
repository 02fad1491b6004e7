#pragma once
// The values of a run beside the parts of a circuit window: collected from
// the device records of the run the circuit is in (through the families of
// the operating-point report), worded as the labels show them, placed where
// the user dragged them, and painted as boxed texts over each pane.

#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/rect.h"
#include "schematic/cir_editor_hooks.h"
#include "schematic/value_records.h"

class CircuitDocument;
class DrawContext;

// Which of the three displays are on.
struct ValueDisplays {
  bool currents = false;
  bool powers = false;
  bool conditions = false;
  bool Any() const { return currents || powers || conditions; }
};

// The labels of the present run's devices for the circuit's top-level parts.
// A label of the same part and kind in `previous` (at the same index first,
// else the first such anywhere) gives its offset and direction mark; the
// circuit's saved offsets serve as the previous labels when none are given.
// Along a chain of parts in series only the first handled shows its current.
std::vector<ValueRecord> CollectResultValues(const CircuitDocument& circuit, const std::vector<ValueRecord>& previous);

// The view's labels and node labels take the values of the run in progress
// (its present point), for the paints after it.
void TakeRunValues(CCirDraw& view);

// The label's text for the displays that are on; lines joined by CR LF,
// empty when the label shows nothing.
std::string ValueLabelText(const ValueRecord& record, ValueDisplays displays, const NumberFormat& format);

// The places of the labels whose offsets are not (0, 0), as the circuit file
// keeps them.
void KeepConditionOffsets(CircuitDocument& circuit, const std::vector<ValueRecord>& records);

// What a refresh in place erases so that a changed label leaves nothing of
// its old text: the rectangles to fill with the background, given the new
// rectangle and the stored one; `stored` becomes the part still covered.
std::vector<Rect> RefreshValueBackground(const Rect& fresh, Rect& stored, const Rect& clip, bool textEmpty);

// The painter a circuit window installs: draws the labels of its view's
// records, finds and moves them under the mouse.
class ResultValuePainter : public ValuePainter {
 public:
  void PaintValues(CCirDraw& view, PaneContext& pane) override;
  int HitValue(CCirDraw& view, Point client) override;
  void MoveValue(CCirDraw& view, int index, Point client) override;
  bool StartSliderAt(CCirDraw& view, Point client) override;
  void MoveSlider(CCirDraw& view, Point client) override;

 private:
  const CircuitObject* slidPart_ = nullptr;
};

ValueDisplays DisplaysOf(const CCirDraw& view);
