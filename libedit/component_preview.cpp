/*
 * Draws the selected part in the component editor's panes and turns mouse actions into changes of
 * its pins, labels and AutoMacro box. Prepare points the scratch part part_ at the selected entry
 * and must succeed before bounds, pins or drawing are asked of it. Paint and ToPartUnits share
 * Origin and Scale, so a click lands on what is drawn. Press records what was hit, Move changes it
 * and Release forgets it. Painting the pin pane also stores the label rectangles that the next
 * press is tested against.
 */
#include "libedit/component_preview.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "circuit/attribute_kind.h"
#include "circuit/auto_macro_pins.h"
#include "circuit/circuit_document.h"
#include "circuit/component_editing.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/orientation.h"
#include "circuit/part_attributes.h"
#include "circuit/shape.h"
#include "circuit/shape_drawing.h"
#include "circuit/shape_file.h"
#include "core/message_reporter.h"
#include "libedit/component_editor.h"
#include "libedit/component_editor_ids.h"
#include "libedit/component_kind_rules.h"
#include "schematic/auto_macro_box.h"
#include "shell/resize_handles.h"
#include "schematic/shape_context_adapter.h"
#include "shell/draw_context.h"
#include "shell/text_entry_request.h"

namespace {

using namespace compedit;

constexpr int kInset = 2;
constexpr int kMessagePinNamesFixed = 13625;
constexpr int kWindowSlot = 64;
constexpr int kShadowSlot = 68;
constexpr int kFrameSlot = 67;
constexpr int kHighlightSlot = 69;
constexpr int kFaceSlot = 65;
// Part units in one grid step. Pin positions and autoRect count grid steps, while label offsets
// and mouse points count part units.
constexpr int kGrid = 8;
constexpr int kAutoMacroMinimum = 6;  // grid steps of a box given no width or height
// The viewport extent against which the scale is expressed.
constexpr int kExtent = 1024;

constexpr int kBoxHandleTolerance = 4;  // part units, as for pins
constexpr int kBoxEdges = kEdgeLeft | kEdgeRight | kEdgeTop | kEdgeBottom;

// The pane's pixel font seen in part units.
class ScaledMeasurer : public TextMeasurer {
 public:
  // Keeps a reference, so the measurer passed in must outlive this one. At a scale of 0.5 a text
  // 30 pixels wide measures 15 units.
  ScaledMeasurer(const TextMeasurer& pixels, double scale) : pixels_(pixels), scale_(scale) {}
  int TextWidth(std::string_view text) const override { return Scaled(pixels_.TextWidth(text)); }
  TextMetrics GetMetrics() const override {
    TextMetrics m = pixels_.GetMetrics();
    // Each value is rounded by itself, so sums can be off by one: at 0.5, ascent 13 and descent 3
    // give 7 and 2, but height 16 gives 8.
    for (int* v : {&m.height, &m.ascent, &m.descent, &m.externalLeading, &m.averageCharWidth, &m.maxCharWidth}) *v = Scaled(*v);
    return m;
  }

 private:
  int Scaled(int pixels) const { return static_cast<int>(std::lround(pixels * scale_)); }
  const TextMeasurer& pixels_;
  double scale_;
};

// A pin whose stub to the box has shrunk to nothing no longer shows where
// it joins the box.
bool AnyStubIsPoint(const AutoMacroPins& record) {
  for (int pin = 0; pin < static_cast<int>(record.pins.size()); ++pin) {
    const PinLine line = GetAutoMacroPinLine(record, pin);
    if (line.pin.x == line.boxEnd.x && line.pin.y == line.boxEnd.y) return true;
  }
  return false;
}

// The result serves both as the part's orientation and as the index of its label offset pair: 0
// uses labelOffset[0] and [1], 1 uses [2] and [3].
int Orientation(int paneId) { return paneId == kLowerLabelPane ? 1 : 0; }

// Integer division cuts towards zero, so negative values need the half step subtracted: 12 gives 2
// and -12 gives -2, where adding 4 would give -1.
int RoundToGrid(int32_t units) { return units >= 0 ? (units + kGrid / 2) / kGrid : (units - kGrid / 2) / kGrid; }

void SunkenEdge(DrawContext& dc, PaneSize size) {
  const int r = size.width - 1, b = size.height - 1;
  // Each row is one stroke with a corner: the outer top and left, the outer bottom and right, then
  // the same two sides one pixel further in.
  const struct {
    int slot;
    DrawPoint from, corner, to;
  } lines[] = {
      {kShadowSlot, {0, b - 1}, {0, 0}, {r, 0}},
      {kHighlightSlot, {0, b}, {r, b}, {r, -1}},
      {kFrameSlot, {1, b - 2}, {1, 1}, {r - 1, 1}},
      {kFaceSlot, {1, b - 1}, {r - 1, b - 1}, {r - 1, 0}},
  };
  for (const auto& line : lines) {
    dc.SelectPen(line.slot);
    dc.MoveTo(line.from.x, line.from.y);
    dc.LineTo(line.corner.x, line.corner.y);
    dc.LineTo(line.to.x, line.to.y);
  }
}

}  // namespace

// The scratch part gets the same "XX" and "YY" as part and value that Paint writes in the label
// panes.
ComponentPreview::ComponentPreview(ComponentEditor& editor) : editor_(editor) {
  const std::pair<int32_t, const char*> shown[] = {{kAttrPart, "XX"}, {kAttrValue, "YY"}};
  for (auto [kind, text] : shown) {
    Attribute* attribute = part_.attributes.AddNew<Attribute>(0);
    attribute->kind = kind;
    SetAttributeValue(*attribute, text);
    attribute->flags = 0x2000;
  }
}

double ComponentPreview::Scale(int paneId) const {
  // The scale is part units per pixel, so the doubled value draws the label panes at half the size
  // of the pin pane.
  return paneId == kPinPane ? editor_.PreviewScale() : 2 * editor_.PreviewScale();
}

bool ComponentPreview::Prepare(int paneId) {
  ComponentEntry* entry = editor_.SelectedEntry();
  // On failure part_ keeps what it held before, so callers must check the result before using it.
  if (entry == nullptr || entry->shape == nullptr) return false;
  part_.component = entry;
  part_.orientation = static_cast<int16_t>(Orientation(paneId));
  part_.x1 = part_.y1 = 0;
  part_.boundsPending = 1;
  if (entry->shape == AutoMacroShape) {
    // A box without width or height shows, and keeps, the least one.
    if (entry->autoRect[2] == entry->autoRect[0]) entry->autoRect[2] = static_cast<int16_t>(entry->autoRect[0] + kAutoMacroMinimum);
    // The first edge stays and the opposite one moves: top 3 and bottom 3 become 3 and 9.
    if (entry->autoRect[3] == entry->autoRect[1]) entry->autoRect[3] = static_cast<int16_t>(entry->autoRect[1] + kAutoMacroMinimum);
    // Rebuilt on every call, because DragPin and DragBox change the entry first and then check the
    // stubs that result.
    BuildAutoMacroPins(part_);
  } else {
    // Drops the pins left from an AutoMacro part shown earlier.
    part_.autoMacroPins.reset();
  }
  return true;
}

ShapePoint ComponentPreview::Origin(int paneId, PaneSize size) {
  if (!Prepare(paneId)) return {0, 0};
  std::optional<ShapeRect> bounds = GetPartShapeBounds(part_);
  if (!bounds) return {0, 0};
  ShapePoint a = RotatePoint(part_.orientation, bounds->left, bounds->top);
  ShapePoint b = RotatePoint(part_.orientation, bounds->right, bounds->bottom);
  // Rotation can swap the corners, so the edges are sorted again.
  int32_t left = std::min(a.x, b.x), right = std::max(a.x, b.x), top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  double s = Scale(paneId);
  double w = size.width - 2 * kInset, h = size.height - 2 * kInset;
  // Centres the part in part units. With 200 usable pixels, a scale of 0.5 and bounds from -10 to
  // 30, the origin is (100 - 40) / 2 + 10 = 40, which puts the part between 30 and 70. The result
  // is held at 0 or above.
  ShapePoint origin{std::max<int32_t>(0, static_cast<int32_t>((w * s - (right - left)) / 2 - left)),
                    std::max<int32_t>(0, static_cast<int32_t>((h * s - (bottom - top)) / 2 - top))};
  if (paneId == kPinPane) {
    // The pan offset is added after that limit, so panning may move the origin below 0.
    origin.x += editor_.PinPaneOffsetX;
    origin.y += editor_.PinPaneOffsetY;
  }
  return origin;
}

ShapePoint ComponentPreview::ToPartUnits(int paneId, PaneSize size, int x, int y) {
  ShapePoint origin = Origin(paneId, size);
  double s = Scale(paneId);
  // The reverse of pixel() in Paint: with scale 0.5 and origin 40, x = 102 gives 50 - 40 = 10, and
  // 10 maps back to 102.
  return {static_cast<int32_t>(std::lround((x - kInset) * s)) - origin.x,
          static_cast<int32_t>(std::lround((y - kInset) * s)) - origin.y};
}

void ComponentPreview::Paint(DrawContext& dc, int paneId, PaneSize size) {
  SunkenEdge(dc, size);
  dc.FillRect({kInset, kInset, size.width - kInset, size.height - kInset}, SlotBrush(kWindowSlot));
  ShapePoint origin = Origin(paneId, size);
  // Origin gives 0, 0 both as a real result and for no part, so Prepare is asked again. Without a
  // part the pane keeps just its edge and background.
  if (!Prepare(paneId)) return;
  const ComponentEntry& entry = *part_.component;
  double s = Scale(paneId);
  dc.SetMapMode(MapMode::kAnisotropic);
  // The ratio of the two extents is the scale, and extents are integers; the large base keeps
  // fractions, so 0.3 becomes 307 / 1024.
  dc.SetWindowExtent({static_cast<int>(std::lround(kExtent * s)), static_cast<int>(std::lround(kExtent * s))});
  dc.SetViewportExtent({kExtent, kExtent});
  dc.SetViewportOrigin({kInset, kInset});
  // The negative origin puts part unit 0 origin units inside the inset.
  dc.SetWindowOrigin({-origin.x, -origin.y});
  const int partSlot = CircuitAppearance{}.componentFont.colour;
  ShapeInks inks;
  inks.normal = partSlot;
  inks.backgroundSlot = kWindowSlot;
  DrawContextShapes shapes(dc, inks);
  ShapeDrawer drawer;
  InitShapeDrawContext(drawer, kDrawNormal, shapes);
  DrawPartShape(drawer, part_);
  // Texts keep the screen font's size: they are placed in pixels.
  dc.SetMapMode(MapMode::kText);
  // pixel() already adds the inset and the origin, so origins left over from the shape would shift
  // the texts twice.
  dc.SetViewportOrigin({0, 0});
  dc.SetWindowOrigin({0, 0});
  auto pixel = [&](int32_t ux, int32_t uy) {
    return DrawPoint{static_cast<int>(std::lround((ux + origin.x) / s)) + kInset,
                     static_cast<int>(std::lround((uy + origin.y) / s)) + kInset};
  };
  dc.SetTextColor(partSlot);
  dc.SetTransparentText(true);
  dc.SelectPen(partSlot);
  // Read after the return to text mode, so the height is in pixels.
  const int line = dc.GetMetrics().height;
  if (paneId == kPinPane) {
    const ScaledMeasurer partUnits(dc, s);
    pinLabels_.clear();
    // Kept in part units for the hit test in PressPinPane. The index is the pin's number, and the
    // widths depend on the scale because the font does not zoom.
    for (int i = 0; i < PinCount(entry); ++i) pinLabels_.push_back(PinLabelRect(partUnits, entry, i));
    for (int i = 0; i < PinCount(entry); ++i) {
      const ComponentPin& pin = entry.pins[static_cast<std::size_t>(i)];
      DrawPoint at = pixel(kGrid * pin.x, kGrid * pin.y);
      dc.Rectangle({at.x - 2, at.y - 2, at.x + 3, at.y + 3});
      DrawPoint label = pixel(kGrid * pin.x + pin.labelDx, kGrid * pin.y + pin.labelDy);
      // The stored offset marks the bottom of the label, so the text starts one line higher.
      dc.TextOut(label.x, label.y - line, GetPinName(entry, i));
    }
    return;
  }
  int o = Orientation(paneId);
  DrawPoint at = pixel(entry.labelOffset[2 * o], entry.labelOffset[2 * o + 1]);
  dc.TextOut(at.x, at.y, "XX");
  dc.TextOut(at.x, at.y + line, "YY");
}

// Needs a selected entry and saves no undo state itself. Press saves it before the first call, and
// the moves that follow add none.
void ComponentPreview::MoveLabel(int paneId, ShapePoint at) {
  ComponentEntry* entry = editor_.SelectedEntry();
  int o = Orientation(paneId);
  entry->labelOffset[2 * o] = static_cast<int16_t>(at.x);
  entry->labelOffset[2 * o + 1] = static_cast<int16_t>(at.y);
  editor_.SetModified();
}

// Returns true when the press itself changed the entry, and false when it only picked something to
// drag or did nothing.
bool ComponentPreview::Press(int paneId, PaneSize size, int x, int y) {
  // Clears what an earlier drag may have left behind before anything new is picked.
  draggedPin_ = draggedLabel_ = -1;
  boxEdges_ = 0;
  firstMove_ = true;
  ComponentEntry* entry = editor_.SelectedEntry();
  if (entry == nullptr) return false;
  ShapePoint at = ToPartUnits(paneId, size, x, y);
  if (paneId != kPinPane) {
    editor_.SaveUndo();
    MoveLabel(paneId, at);
    return true;
  }
  return PressPinPane(*entry, at);
}

// Tries the targets in a fixed order: pin, pin label, box edge, then empty ground. Where targets
// overlap, the earlier one wins, so a pin on the box's edge can still be grabbed.
bool ComponentPreview::PressPinPane(ComponentEntry& entry, ShapePoint at) {
  draggedPin_ = HitTestPin(entry, at);
  if (draggedPin_ >= 0) return false;
  // The rectangles date from the last painting and the pin count may have changed since, so both
  // limit the loop.
  for (int i = 0; i < std::min<int>(PinCount(entry), static_cast<int>(pinLabels_.size())); ++i) {
    const ShapeRect& label = pinLabels_[static_cast<std::size_t>(i)];
    if (!ContainsPoint(label, at)) continue;
    draggedLabel_ = i;
    // The distance from the press to the label's lower left corner; DragPinLabel adds it back so
    // that the label does not jump to the mouse.
    labelGrab_ = {label.left - at.x, label.bottom - at.y};
    return false;
  }
  if (entry.shape == AutoMacroShape) {
    const Rect box{kGrid * entry.autoRect[0], kGrid * entry.autoRect[1], kGrid * entry.autoRect[2], kGrid * entry.autoRect[3]};
    // Only edge bits are kept, so a hit without one of them counts as a miss.
    boxEdges_ = HitTestResizeHandle(box, Point{at.x, at.y}, kBoxHandleTolerance, kAllHandles) & kBoxEdges;
    if (boxEdges_ != 0) {
      editor_.SaveUndo();
      return false;
    }
  }
  if (!HasStoredPinNames(entry.kind)) return false;
  // An index of -1 asks for a new pin at the nearest grid point.
  return EditPin(-1, {RoundToGrid(at.x), RoundToGrid(at.y)});
}

bool ComponentPreview::DoubleClick(int paneId, PaneSize size, int x, int y) {
  ComponentEntry* entry = editor_.SelectedEntry();
  if (entry == nullptr || paneId != kPinPane) return false;
  int pin = HitTestPin(*entry, ToPartUnits(paneId, size, x, y));
  // The presses of the double click may have picked this pin; letting go of it keeps later moves
  // from dragging it.
  draggedPin_ = -1;
  if (pin < 0) return false;
  if (!HasStoredPinNames(entry->kind)) {
    ReportMessage("E", kMessagePinNamesFixed);
    return false;
  }
  return EditPin(pin, {});
}

// Runs the pin dialog for pin i, or for a new pin at gridPoint when i is negative. Undo state is
// saved only once an answer calls for a change, so cancelling leaves none. Returns whether an edit
// was accepted.
bool ComponentPreview::EditPin(int i, ShapePoint gridPoint) {
  ComponentEntry& entry = *editor_.SelectedEntry();
  PinEditInfo info;
  GetPinEditInfo(entry, i, info);
  TextEntryRequest request;
  request.text = info.name;
  request.secondText = info.secondName;
  // A new pin is offered the type of the last one added; 0 means that none has been added yet.
  request.choice = i < 0 && nextPinType_ != 0 ? nextPinType_ : info.type;
  request.templateId = info.dialogTemplate;
  request.hidden = info.hidden ? 1 : 0;
  request.caption = i < 0 ? "Add Pin" : "Edit Pin";
  request.options = kEntryCaption | kEntryFocusEdit;
  int answer = request.Run();
  bool pair = request.templateId == kPinPairTemplate;
  // A hidden pin's node: only with the box ticked, without blanks.
  std::string second = request.secondText;
  // For blanks alone npos is cut to the size and everything goes; then npos + 1 wraps to 0 below,
  // which is valid for an empty string.
  second.erase(0, std::min(second.find_first_not_of(' '), second.size()));
  second.erase(second.find_last_not_of(' ') + 1);
  // Points into second, which must therefore live until the pin has been set.
  const char* secondName = request.templateId == 3109 && request.hidden ? second.c_str() : nullptr;
  if (answer == kEntryDeleted && i >= 0) {
    editor_.SaveUndo();
    if (pair) {
      int input = 0, output = 0;
      PinGroupIndex(entry, i, input, output);
      DeleteComponentPin(entry, output);
      DeleteComponentPin(entry, input);
    } else {
      DeleteComponentPin(entry, i);
    }
  } else if (answer == 1 && i >= 0) {
    editor_.SaveUndo();
    if (pair) {
      int input = 0, output = 0;
      PinGroupIndex(entry, i, input, output);
      // An emptied field leaves that pin's name as it was, and each half of the pair is handled
      // separately.
      if (!request.text.empty()) SetComponentPin(entry, input, 'i', request.text, nullptr);
      if (!request.secondText.empty()) SetComponentPin(entry, output, 'o', request.secondText, nullptr);
    } else if (!request.text.empty()) {
      SetComponentPin(entry, i, request.choice, request.text, secondName);
    }
  } else if (answer == 1 && !request.text.empty()) {
    editor_.SaveUndo();
    auto add = [&](char type, const std::string& name, const char* secondPin, ShapePoint at) {
      int n = PinCount(entry);
      // The array must grow before slot n exists; the new pin is then the last one and gets its
      // position separately.
      ResizeComponentPins(entry, n + 1);
      SetComponentPin(entry, n, type, name, secondPin);
      entry.pins[static_cast<std::size_t>(n)].x = static_cast<int16_t>(at.x);
      entry.pins[static_cast<std::size_t>(n)].y = static_cast<int16_t>(at.y);
    };
    if (pair) {
      // The output of a path one grid step below its input.
      add('o', request.secondText, nullptr, {gridPoint.x, gridPoint.y + 1});
      add('i', request.text, nullptr, gridPoint);
    } else {
      nextPinType_ = request.choice;
      add(request.choice, request.text, secondName, gridPoint);
    }
  } else {
    // Reached on cancel, on an empty name for a new pin, and on a delete answer when there is no
    // pin to delete.
    return false;
  }
  ArrangeTypedPins(entry);
  editor_.SetModified();
  // Pins may have been added or removed, so an index from before may name another pin.
  draggedPin_ = -1;
  editor_.Host().ControlsChanged();
  return true;
}

bool ComponentPreview::Move(int paneId, PaneSize size, int x, int y) {
  ComponentEntry* entry = editor_.SelectedEntry();
  if (entry == nullptr) return false;
  ShapePoint at = ToPartUnits(paneId, size, x, y);
  // The label panes keep no drag state: each call moves the label, so callers should pass on moves
  // only during a drag.
  if (paneId != kPinPane) {
    MoveLabel(paneId, at);
    return true;
  }
  // Press sets the flag, so undo state is saved before the first move changes anything and not
  // again for the rest of the drag.
  if (firstMove_) {
    editor_.SaveUndo();
    firstMove_ = false;
  }
  if (boxEdges_ != 0) return DragBox(*entry, at);
  // The index is checked again because the selected entry may have fewer pins than at the press.
  if (draggedPin_ >= 0 && draggedPin_ < PinCount(*entry)) return DragPin(*entry, at);
  if (draggedLabel_ >= 0 && draggedLabel_ < PinCount(*entry)) return DragPinLabel(*entry, at);
  return false;
}

// The pin goes to the nearest grid point; on an AutoMacro box only where it
// keeps a stub to the box.
bool ComponentPreview::DragPin(ComponentEntry& entry, ShapePoint at) {
  ComponentPin& pin = entry.pins[static_cast<std::size_t>(draggedPin_)];
  const int16_t oldX = pin.x, oldY = pin.y;
  pin.x = static_cast<int16_t>(RoundToGrid(at.x));
  pin.y = static_cast<int16_t>(RoundToGrid(at.y));
  // The new place is written first because Prepare builds the stubs from the entry; if a stub has
  // vanished, the old place is put back.
  if (entry.shape == AutoMacroShape && Prepare(kPinPane) && AnyStubIsPoint(*part_.autoMacroPins)) {
    pin.x = oldX;
    pin.y = oldY;
  }
  // Moves within the same grid cell change nothing and do not mark the library as modified.
  if (pin.x != oldX || pin.y != oldY) editor_.SetModified();
  return true;
}

// The label keeps the place of the press inside it.
bool ComponentPreview::DragPinLabel(ComponentEntry& entry, ShapePoint at) {
  ComponentPin& pin = entry.pins[static_cast<std::size_t>(draggedLabel_)];
  // For a pin at grid 3, or 24 units, and a label grabbed 2 units right of its left edge, a mouse
  // at 40 gives 40 - 2 - 24 = 14.
  pin.labelDx = static_cast<int16_t>(at.x + labelGrab_.x - kGrid * pin.x);
  pin.labelDy = static_cast<int16_t>(at.y + labelGrab_.y - kGrid * pin.y);
  editor_.SetModified();
  return true;
}

// The handle's edges follow the grid point; an edge dragged over the one
// across from it becomes that edge. A box that would leave a pin without its
// stub keeps its last shape.
bool ComponentPreview::DragBox(ComponentEntry& entry, ShapePoint at) {
  int16_t* box = entry.autoRect;
  const std::array<int16_t, 4> before{box[0], box[1], box[2], box[3]};
  const int16_t gx = static_cast<int16_t>(RoundToGrid(at.x)), gy = static_cast<int16_t>(RoundToGrid(at.y));
  if (boxEdges_ & kEdgeLeft) box[0] = gx;
  if (boxEdges_ & kEdgeRight) box[2] = gx;
  if (boxEdges_ & kEdgeTop) box[1] = gy;
  if (boxEdges_ & kEdgeBottom) box[3] = gy;
  if (box[0] > box[2]) {
    std::swap(box[0], box[2]);
    // If the left edge of a box from 2 to 8 is dragged to 10, the box becomes 8 to 10 and
    // boxEdges_ turns from left to right, so the next move sets box[2]. The exclusive or swaps the
    // two bits.
    if (boxEdges_ & (kEdgeLeft | kEdgeRight)) boxEdges_ ^= kEdgeLeft | kEdgeRight;
  }
  if (box[1] > box[3]) {
    std::swap(box[1], box[3]);
    if (boxEdges_ & (kEdgeTop | kEdgeBottom)) boxEdges_ ^= kEdgeTop | kEdgeBottom;
  }
  // Must be found out before Prepare runs, since that would widen an empty box to the least size
  // and hide the case.
  const bool zeroSized = box[0] == box[2] || box[1] == box[3];
  if (zeroSized || (Prepare(kPinPane) && AnyStubIsPoint(*part_.autoMacroPins))) std::copy(before.begin(), before.end(), box);
  if (!std::equal(before.begin(), before.end(), box)) editor_.SetModified();
  return true;
}

// After this a move in the pin pane finds nothing to drag. Panning has its own flag and is not
// affected.
void ComponentPreview::Release() {
  draggedPin_ = draggedLabel_ = -1;
  boxEdges_ = 0;
}

void ComponentPreview::RightPress(int paneId, int x, int y) {
  double s = editor_.PreviewScale();
  // The anchor is the mouse position at which the offset would be 0. With scale 0.5 and offset 20,
  // a press at 100 gives 60, and a move to 110 gives (110 - 60) * 0.5 = 25.
  panAnchorX_ = x - static_cast<int>(editor_.PinPaneOffsetX / s);
  panAnchorY_ = y - static_cast<int>(editor_.PinPaneOffsetY / s);
  panning_ = paneId == kPinPane;
}

bool ComponentPreview::RightMove(int paneId, int x, int y) {
  // Only a right press that began in the pin pane pans, and only while the mouse is reported
  // there.
  if (!panning_ || paneId != kPinPane) return false;
  double s = editor_.PreviewScale();
  // Only the view moves, so neither undo state nor the modified mark is touched; Origin adds the
  // offset at the next painting.
  editor_.PinPaneOffsetX = static_cast<int>((x - panAnchorX_) * s);
  editor_.PinPaneOffsetY = static_cast<int>((y - panAnchorY_) * s);
  return true;
}
