/*
 * Lists the objects of the edited shape and lets their coordinates be typed, one row per handle
 * and two fields per row. Typed text waits in its field until the focus moves, the rows scroll,
 * another object becomes current or the editor closes; ApplyFieldValue then checks it and writes
 * it into the object. Boxes and other derived geometry follow later, in FinishObjectGeometry, when
 * the object is left. Open has to come first and Close last, because Close applies what is still
 * pending, restores the fill command and tells whether anything changed. The object pointers refer
 * to the shape editor's own list, so objects are added and deleted through this class while it is
 * open.
 */
#include "libedit/shape_object_editor.h"

#include <algorithm>
#include <charconv>

#include "circuit/shape.h"
#include "circuit/shape_kind_data.h"
#include "core/message_reporter.h"
#include "libedit/shape_area_painter.h"
#include "libedit/shape_canvas_view.h"
#include "libedit/shape_editor.h"
#include "libedit/shape_editor_window.h"
#include "libedit/shape_text_record.h"
#include "libedit/shape_tracker.h"
#include "shell/command_strings.h"

namespace {

using namespace shape_cmd;

// A page is five rows, however many rows the dialog shows.
constexpr int kPageRows = 5;
constexpr int kLineStyleCount = 5;
constexpr int kPolygonMostPoints = INT16_MAX;

// An object that a command adds with a fixed rectangle as its whole record; OnCommand searches
// this table before its switch.
struct FixedAdd {
  int command;
  int16_t kind;
  ShapeRect rect;
};

constexpr FixedAdd kFixedAdds[] = {
    {kLineMode, kShapeLine, {5, 5, 20, 20}},       {kEllipseMode, kShapeEllipse, {5, 5, 20, 20}},
    {kRectangleMode, kShapeRectangle, {5, 5, 20, 20}},  {kDiamondMode, kShapeDiamond, {5, 5, 20, 20}},
    {kCurrentArrow, kShapeCurrent, {5, 5, 20, 20}},    {kSevenSegment, kShapeSevenSegment, {32, 40, 96, 152}},
    {kLed, kShapeLed, {24, 24, 40, 40}},      {kSwitch, kShapeSwitch, {16, 16, 64, 64}},
};

bool IsPoly(int16_t kind) { return kind == kShapePolyClosed || kind == kShapePolyOpen; }

// Fields of an ARC record, of a rectangle by corner (left, top, right, bottom).
std::size_t RecordOffset(int row, int axis) { return static_cast<std::size_t>(8 * row + 4 * axis); }

// Leading spaces and a plus sign are skipped here because std::from_chars accepts neither. Text
// after the digits is ignored, so "12ab" gives 12; no digits, or a number beyond 32 bits, gives no
// value.
std::optional<int32_t> ParseInteger(const std::string& text) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  while (begin < end && *begin == ' ') ++begin;
  if (begin < end && *begin == '+') ++begin;
  int32_t value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop == begin) return std::nullopt;
  return value;
}

// Row 0 is left and top, row 1 right and bottom. The row must be 0 or 1, as the index is not
// checked.
int32_t& Corner(ShapeRect& r, int row, int axis) {
  int32_t* corners[] = {&r.left, &r.top, &r.right, &r.bottom};
  return *corners[2 * row + axis];
}

struct ControlPrompt {
  int id;
  const char* text;
};

constexpr ControlPrompt kPrompts[] = {
    {23, "Close Object Editor."},
    {kObjectDeleteButton, "Deletes current object."},
    {12211, "List of objects contained in the shape."},
};

}  // namespace

// Looks in the fixed prompts first, then among the coordinate fields, then in the program's
// commands. X and Y alternate row by row, so the field at offset 3 is the Y of the second row.
std::string ObjectEditorPrompt(int controlId) {
  for (const ControlPrompt& row : kPrompts) {
    if (row.id == controlId) return row.text;
  }
  // Every X field of the rows, then every Y field.
  if (controlId >= kFirstObjectField && controlId < kFirstObjectField + 2 * kObjectRowsAtMost)
    return (controlId - kFirstObjectField) % 2 == 0 ? "X coordinate of object." : "Y coordinate of object.";
  // The tool bar's buttons speak with the program's prompts.
  if (const std::string_view prompt = CommandPrompt(controlId); !prompt.empty()) return std::string(prompt);
  return "Ready";
}

// The clamp keeps at least one row and no more rows than kObjectRowsAtMost.
ShapeObjectEditor::ShapeObjectEditor(ShapeEditor& editor, ShapeEditorWindow* dialogs, int rowsThatFit)
    : editor_(editor), dialogs_(dialogs), rowsThatFit_(std::clamp(rowsThatFit, 1, kObjectRowsAtMost)) {}

void ShapeObjectEditor::Open(ShapeObject* first) {
  current_ = nullptr;
  // With no focused field, ApplyFieldValue has nothing to write, so text from an earlier session
  // can't reach an object of this one.
  focusedField_ = 0;
  changed_ = coordinatesEdited_ = ready_ = false;
  // Close puts this command back; in between, the fill command follows the current object.
  savedFill_ = editor_.FillCommand();
  editor_.SetFillCommand(kTransparent);
  objects_.clear();
  entries_.clear();
  for (ShapeObject& object : editor_.Objects()) {
    std::string text;
    GetShapeObjectText(object.kind, text, object);
    // objects_ and entries_ run in parallel: an index into one is the same object in the other,
    // and additions and deletions have to change both.
    objects_.push_back(&object);
    entries_.push_back(text);
  }
  SetCurrentObject(first);
  ready_ = true;
}

int ShapeObjectEditor::Close() {
  editor_.SetFillCommand(savedFill_);
  // The field still being typed in is applied first, since that can set both changed_ and
  // coordinatesEdited_, which the next two steps test.
  ApplyFieldValue();
  FinishObjectGeometry();
  if (changed_) editor_.SetShapeModified(true);
  return changed_ ? 1 : 0;
}

// Returns -1 when there is no current object or it is not in the list.
int ShapeObjectEditor::Selection() const {
  const auto at = std::find(objects_.begin(), objects_.end(), current_);
  return at == objects_.end() ? -1 : static_cast<int>(at - objects_.begin());
}

void ShapeObjectEditor::SelectEntry(int index) {
  if (index < 0 || index >= static_cast<int>(objects_.size()) || index == Selection()) return;
  SetCurrentObject(objects_[static_cast<std::size_t>(index)]);
}

void ShapeObjectEditor::SetCurrentObject(ShapeObject* object) {
  if (object == nullptr) {
    current_ = nullptr;
    rowsShown_ = firstRow_ = 0;
    return;
  }
  if (object == current_) return;
  // The typed value and the geometry belong to the object being left, so both are finished before
  // current_ changes.
  ApplyFieldValue();
  focusedField_ = 0;
  // FocusField ignores focus changes until the new rows are filled.
  ready_ = false;
  FinishObjectGeometry();
  coordinatesEdited_ = false;
  current_ = object;
  rowsShown_ = std::min(RowCount(), rowsThatFit_);
  firstRow_ = 0;
  FillRows();
  // The fill command shows whether the new current object is filled.
  editor_.SetFillCommand((object->flags & kShapeFilled) ? kSolid : kTransparent);
  focusedField_ = kFirstObjectField;
  ready_ = true;
}

int ShapeObjectEditor::RowCount() const { return current_ ? ShapeObjectHandleCount(current_->kind, *current_) : 0; }

// Arcs, polygons and blocks are read from their record, the other kinds from the object's
// rectangle. There must be a current object.
int32_t ShapeObjectEditor::ValueOf(int row, int axis) const {
  const ShapeObject& o = *current_;
  if (o.kind == kShapeArc && o.data.size() >= kArcDataSize) return GetInt32(o.data, RecordOffset(row, axis));
  if (IsPoly(o.kind)) return axis == 0 ? PolyPoint(o.data, row).x : PolyPoint(o.data, row).y;
  if (o.kind == kShapeBlock) return axis == 0 ? BlockPinPoint(o.data, row).x : BlockPinPoint(o.data, row).y;
  ShapeRect r = o.rect;
  return Corner(r, row, axis);
}

// An unchanged value is refused, so merely passing through a field does not mark the shape as
// changed. Arcs, lines and currents take any value; included shapes, polygons and blocks only
// refuse negative ones. Other kinds must keep their corners apart: with left 5 and right 20, left
// takes 0 to 19 and right takes 6 to kShapeExtent.
bool ShapeObjectEditor::Accepts(int row, int axis, int32_t v) const {
  if (v == ValueOf(row, axis)) return false;
  const int16_t kind = current_->kind;
  if (kind == kShapeArc || kind == kShapeLine || kind == kShapeCurrent) return true;
  if (kind == kShapeEmbedded || IsPoly(kind) || kind == kShapeBlock) return v >= 0;
  const ShapeRect& r = current_->rect;
  const int32_t low = axis == 0 ? r.left : r.top, high = axis == 0 ? r.right : r.bottom;
  return row == 0 ? v >= 0 && v < high : v > low && v <= kShapeExtent;
}

void ShapeObjectEditor::SetValue(int row, int axis, int32_t v) {
  ShapeObject& o = *current_;
  const int32_t old = ValueOf(row, axis);
  if (o.kind == kShapeEmbedded) {
    // An included shape is not resized but moved whole: changing its left from 10 to 25 shifts it
    // by 15, right edge included. No geometry is left to finish, so coordinatesEdited_ stays as it
    // is.
    OffsetShapeObject(o, axis == 0 ? v - old : 0, axis == 1 ? v - old : 0);
    return;
  }
  coordinatesEdited_ = true;
  if (o.kind == kShapeArc) {
    PutInt32(o.data, RecordOffset(row, axis), v);
  } else if (IsPoly(o.kind)) {
    ShapePoint p = PolyPoint(o.data, row);
    (axis == 0 ? p.x : p.y) = v;
    SetPolyPoint(o.data, row, p);
  } else if (o.kind == kShapeBlock) {
    ShapePoint p = BlockPinPoint(o.data, row);
    (axis == 0 ? p.x : p.y) = v;
    SetBlockPinPoint(o.data, row, p);
  } else {
    Corner(o.rect, row, axis) = v;
    // A text keeps its rectangle in the record as well, and the two must agree.
    if (o.kind == ::kShapeText && o.data.size() >= kTextMinSize) PutRect(o.data, 0, o.rect);
  }
}

void ShapeObjectEditor::FillRows() {
  std::fill(fields_.begin(), fields_.end(), std::string());
  for (int row = 0; row < rowsShown_ && current_ != nullptr; ++row) {
    for (int axis = 0; axis < 2; ++axis) fields_[static_cast<std::size_t>(2 * row + axis)] = std::to_string(ValueOf(firstRow_ + row, axis));
  }
}

const std::string& ShapeObjectEditor::FieldText(int fieldId) const {
  // Static, so that the returned reference stays valid for an id that is no field.
  static const std::string none;
  const int index = fieldId - kFirstObjectField;
  return index >= 0 && index < static_cast<int>(fields_.size()) ? fields_[static_cast<std::size_t>(index)] : none;
}

std::string ShapeObjectEditor::RowNumber(int row) const { return std::to_string(firstRow_ + row + 1); }

int ShapeObjectEditor::BlockStyle(int row) const {
  return current_ != nullptr && current_->kind == kShapeBlock ? BlockPinType(current_->data, firstRow_ + row) : -1;
}

void ShapeObjectEditor::TypeIntoField(int fieldId, const std::string& text) {
  // The field left behind is applied first; the new text is only stored and takes effect at the
  // next ApplyFieldValue.
  FocusField(fieldId);
  const int index = fieldId - kFirstObjectField;
  if (index >= 0 && index < 2 * rowsShown_) fields_[static_cast<std::size_t>(index)] = text;
}

void ShapeObjectEditor::FocusField(int fieldId) {
  if (current_ == nullptr || !ready_ || fieldId == focusedField_) return;
  ApplyFieldValue();
  focusedField_ = fieldId;
}

// Writes the focused field into the object. The focus stays, so a second call finds the value
// unchanged and does nothing.
void ShapeObjectEditor::ApplyFieldValue() {
  if (current_ == nullptr || focusedField_ == 0) return;
  const int index = focusedField_ - kFirstObjectField;
  // The focus can also be on a control that is no coordinate field, or on a row that is not shown.
  if (index < 0 || index >= 2 * rowsShown_) return;
  const int row = firstRow_ + index / 2, axis = index % 2;
  std::string& text = fields_[static_cast<std::size_t>(index)];
  const std::optional<int32_t> value = ParseInteger(text);
  if (!value) {
    ReportMessage("F", "Invalid number or out of bounds");
  } else if (Accepts(row, axis, *value)) {
    SetValue(row, axis, *value);
    changed_ = true;
    Redraw();
  }
  // A refused or unreadable value shows the object's value again.
  text = std::to_string(ValueOf(row, axis));
}

void ShapeObjectEditor::Scroll(int code, int position) {
  // Applied before firstRow_ changes, because the same field stands for another handle after
  // scrolling.
  ApplyFieldValue();
  focusedField_ = 0;
  int next = firstRow_;
  switch (code) {
    case 0: next += 1; break;
    case 1: next -= 1; break;
    case 2: next += kPageRows; break;
    case 3: next -= kPageRows; break;
    default: next = position; break;
  }
  // The inner maximum keeps the upper limit from falling below 0, which std::clamp requires.
  next = std::clamp(next, 0, std::max(0, ScrollRange()));
  if (next == firstRow_) return;
  firstRow_ = next;
  FillRows();
}

// Brings the derived data in line with the typed coordinates, once for all edits since the last
// call. A polygon gets its box from its points, in the record and in the object; the other kinds
// except blocks pass their rectangle through SetShapeObjectRect.
void ShapeObjectEditor::FinishObjectGeometry() {
  if (current_ == nullptr || !coordinatesEdited_) return;
  ShapeObject& o = *current_;
  if (IsPoly(o.kind)) {
    SetPolyRect(o.data, PolyBounds(o.data));
    o.rect = PolyBounds(o.data);
  } else if (o.kind == kShapeArc) {
    SetShapeObjectRect(GetRect(o.data, 0), o);
  } else if (o.kind != kShapeBlock) {
    SetShapeObjectRect(o.rect, o);
  }
  coordinatesEdited_ = false;
}

void ShapeObjectEditor::Redraw() { editor_.Paint(editor_.FullRepaintFlags()); }

void ShapeObjectEditor::AddObject(std::vector<uint8_t> record, int16_t kind) {
  // An included shape is created with kCreateUnresolved. If no object comes back, the lists and
  // changed_ stay untouched.
  ShapeObject* object = CreateShapeObject(editor_.Objects(), record, {0, 0}, kind, 0, kind == kShapeEmbedded ? kCreateUnresolved : 0);
  if (object == nullptr) return;
  changed_ = true;
  std::string text;
  GetShapeObjectText(kind, text, *object);
  objects_.push_back(object);
  entries_.push_back(text);
  // Making the new object current also applies what was typed for the previous one.
  SetCurrentObject(object);
  Redraw();
}

void ShapeObjectEditor::AddPolygon(int16_t kind) {
  int count = 0;
  if (dialogs_ == nullptr || !dialogs_->AskPointCount(count)) return;
  // The record holds the count in 16 bits and needs two points for its box.
  if (count < 2 || count > kPolygonMostPoints) return;
  std::vector<uint8_t> record(kPolyHeaderSize + 8 * static_cast<std::size_t>(count) + kPolySpareBytes, 0);
  PutInt16(record, 0, static_cast<int16_t>(count));
  // The points start on a diagonal, (5, 5), (10, 10), (15, 15) and so on, to be placed by typing.
  for (int i = 0; i < count; ++i) SetPolyPoint(record, i, {5 + 5 * i, 5 + 5 * i});
  SetPolyRect(record, PolyBounds(record));
  AddObject(std::move(record), kind);
}

void ShapeObjectEditor::DeleteCurrent() {
  const int at = Selection();
  if (at < 0) {
    current_ = nullptr;
    return;
  }
  ShapeObject* doomed = current_;
  objects_.erase(objects_.begin() + at);
  entries_.erase(entries_.begin() + at);
  // Cleared before the object is deleted, so that the SetCurrentObject below does not apply typed
  // text or finish geometry on an object that is gone.
  current_ = nullptr;
  coordinatesEdited_ = false;
  DeleteShapeObject(editor_.Objects(), doomed);
  changed_ = true;
  Redraw();
  // The entry before the deleted one becomes current: deleting entry 3 selects 2, and deleting
  // entry 0 selects the new entry 0.
  if (!objects_.empty()) SetCurrentObject(objects_[static_cast<std::size_t>(std::max(0, at - 1))]);
}

void ShapeObjectEditor::SetFill(int command) {
  editor_.SetFillCommand(command);
  if (current_ == nullptr) return;
  // ApplyFillRule decides from the kind and the command which flags result; when they equal the
  // old ones, the shape does not count as changed.
  const uint16_t flags = editor_.ApplyFillRule(current_->kind, current_->flags);
  if (flags == current_->flags) return;
  current_->flags = flags;
  changed_ = true;
  Redraw();
}

// Keeps the row counted from the block's first pin, so scrolling before the style is chosen does
// not change which pin is meant.
void ShapeObjectEditor::OpenStyleMenu(int row) { styleRow_ = firstRow_ + row; }

void ShapeObjectEditor::SetBlockStyle(int style) {
  // The current object may have changed since the menu was opened, so kind and row are checked
  // again.
  if (current_ == nullptr || current_->kind != kShapeBlock || styleRow_ < 0 || styleRow_ >= RowCount()) return;
  if (BlockPinType(current_->data, styleRow_) == style) return;
  // The style is the first 16-bit value of the pin's entry, and the entries follow the header
  // without gaps.
  PutInt16(current_->data, kBlockHeaderSize + kBlockEntrySize * static_cast<std::size_t>(styleRow_), static_cast<int16_t>(style));
  changed_ = true;
  Redraw();
}

// Tries the fixed additions, then the five line styles, then the commands that need a dialog or a
// record of their own. Unknown commands do nothing.
void ShapeObjectEditor::OnCommand(int command) {
  for (const FixedAdd& add : kFixedAdds) {
    if (add.command != command) continue;
    std::vector<uint8_t> record(16, 0);
    PutRect(record, 0, add.rect);
    return AddObject(std::move(record), add.kind);
  }
  if (command >= kFirstLineStyleCommand && command < kFirstLineStyleCommand + kLineStyleCount)
    return SetBlockStyle(command - kFirstLineStyleCommand);
  switch (command) {
    case kObjectDeleteButton: return DeleteCurrent();
    case kArcMode: return AddObject(MakeArcRecord({5, 5, 20, 20}, {5, 5}, {20, 20}), kShapeArc);
    case kBlock:
      if (std::optional<std::vector<uint8_t>> block = MakeBlockData({16, 16, 32, 32}, {}, 16, -1))
        AddObject(std::move(*block), kShapeBlock);
      return;
    case kClosedPolygon: return AddPolygon(kShapePolyClosed);
    case kOpenPolygon: return AddPolygon(kShapePolyOpen);
    case kIncludedShape: {
      Shape* chosen = dialogs_ != nullptr ? dialogs_->ChooseIncludedShape() : nullptr;
      if (chosen == nullptr || !editor_.MayInclude(chosen)) return;
      std::vector<uint8_t> record = NewEmbeddedShapeData(chosen->name.View());
      // Places the included shape so that the top left of its bounds lands on (20, 20): with
      // bounds.left at 8 the record gets 12.
      PutInt32(record, 0, 20 - chosen->bounds.left);
      PutInt32(record, 4, 20 - chosen->bounds.top);
      PutInt32(record, kEmbeddedHandleOffset, static_cast<int32_t>(chosen->Handle()));
      return AddObject(std::move(record), kShapeEmbedded);
    }
    // The command and the object kind share the name kShapeText, so each is written with its scope
    // here.
    case cmd::kShapeText: {
      std::string text;
      FontSpec font = editor_.textFont;
      if (dialogs_ == nullptr || !dialogs_->EditText(text, font) || text.empty()) return;
      editor_.textFont = font;
      return AddObject(MakeTextRecord({10, 10, 10, 10}, font, text), ::kShapeText);
    }
    case kTransparent:
    case kSolid:
      return SetFill(command);
    default: return;
  }
}
