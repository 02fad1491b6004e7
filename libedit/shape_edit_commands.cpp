// The shape editor's commands on the objects of the open shape: its private
// clipboard, the one-step undo that swaps back and forth, stacking order, the
// next overlapping object, rotate, flip and mirror, fill, text font and the
// double-click edit.

#include <algorithm>
#include <iterator>

#include "circuit/shape_kind_data.h"
#include "circuit/shape_scale.h"
#include "circuit/shape_transform.h"
#include "libedit/shape_area_painter.h"
#include "libedit/shape_editor.h"
#include "libedit/shape_editor_window.h"
#include "libedit/shape_text_record.h"

namespace {

using namespace shape_cmd;

constexpr int kMirrorHorizontal = 11300;
constexpr int32_t kCutMargin = 6;
constexpr int32_t kPasteBeside = 2;
constexpr int32_t kPasteStepPixels = 8;

// Each state names the last action; Undo picks the reverse from it and leaves a state that leads
// back.
enum UndoStates : int {
  kUndoNothing = 0,
  kUndoAddition = 1,
  kUndoClear = 2,
  kUndoMove = 3,
  kUndoResize = 4,
  kUndoCut = 5,
  kUndoPaste = 6,
  kUndoTextEdit = 7,
  kUndoTransform = 9,
};

// Touching edges count as meeting: a right edge at 20 meets a left edge at 20. Both rectangles
// must be normalized, with left <= right and top <= bottom.
bool Meets(const ShapeRect& a, const ShapeRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Compares addresses without reading through the pointer, because resizeObject_ and editedText_
// can outlast the object they were taken from.
bool InList(ShapeObjectList& list, const ShapeObject* object) {
  return object != nullptr &&
         std::any_of(list.begin(), list.end(), [&](const ShapeObject& o) { return &o == object; });
}

int InverseCommand(int command) {
  if (command == kRotate) return kInverseRotate;
  if (command == kInverseRotate) return kRotate;
  // A flip undoes itself, so its inverse is the same command.
  return command;
}

// The operation code of TransformShapeObjects for a transform command.
int TransformOpForCommand(int command) {
  switch (command) {
    case kInverseRotate: return 1;
    case kRotate: return 3;
    case kFlipX: return 4;
    case kFlipY: return 6;
    default: return command;
  }
}

// Only the record and rectangle change places; kind and flags stay with the object. Swapping again
// brings the edit back.
void SwapTextRecord(ShapeObject& object, ShapeObject& kept) {
  std::swap(object.data, kept.data);
  std::swap(object.rect, kept.rect);
}

}  // namespace

ShapeRect ShapeEditor::SelectionBox() const {
  ShapeRect box;
  // The first hit rectangle is taken as it is; joining it with the default one would stretch the
  // box. Without a selection the default rectangle is returned.
  bool first = true;
  for (const ShapeObject& object : ShapeEditState.objects) {
    if (!(object.flags & kShapeSelected)) continue;
    const ShapeRect hit = GetShapeObjectHitRect(object);
    box = first ? hit : UnionRect(box, hit);
    first = false;
  }
  return box;
}

int ShapeEditor::SelectedCount() const {
  return static_cast<int>(std::count_if(ShapeEditState.objects.begin(), ShapeEditState.objects.end(),
                                        [](const ShapeObject& o) { return (o.flags & kShapeSelected) != 0; }));
}

// Objects that lose their selection are drawn again without it.
void ShapeEditor::ClearSelection() {
  // Passing 0 takes the selected flag off, where kSelectAll passes the flag to set it. The paint
  // must follow, so that it sees the new flags.
  if (CountSelectedShapeObjects(ShapeEditState.objects, 0) > 0) Paint(FullRepaintFlags());
}

// New objects are appended, so the range from the first new one to the end lets kPaintAdded draw
// just those.
void ShapeEditor::DrawRangeFrom(ShapeObjectList::iterator first) {
  drawFirst_ = first;
  drawStop_ = ShapeEditState.objects.end();
}

// Entering kUndoNothing drops the kept objects; other states leave undoList_ alone and mark the
// shape as modified.
void ShapeEditor::SetUndoState(int state) {
  undoState_ = state;
  if (state != kUndoNothing) {
    SetShapeModified(true);
  } else {
    FreeShapeObjects(undoList_);
  }
  if (window_ != nullptr) window_->ControlsChanged();
}

// The listed kinds keep their attributes; others gain or lose only the filled bit, by the current
// fill command.
uint16_t ShapeEditor::ApplyFillRule(int16_t kind, uint16_t attributes) const {
  switch (kind) {
    case kShapeEmbedded:
    case kShapeLine:
    case ::kShapeText:
    case kShapeBlock:
    case kShapePolyOpen:
      return attributes;
    default:
      return fillCommand_ == kSolid ? static_cast<uint16_t>(attributes | kShapeFilled)
                                    : static_cast<uint16_t>(attributes & ~kShapeFilled);
  }
}

ShapeObject* ShapeEditor::AddObject(std::vector<uint8_t> record, int16_t kind, uint16_t attributes) {
  ShapeObjectList& objects = ShapeEditState.objects;
  ShapeObject* object =
      CreateShapeObject(objects, record, {0, 0}, kind, ApplyFillRule(kind, attributes), kind == kShapeEmbedded ? kCreateUnresolved : 0);
  if (object == nullptr) {
    Paint(FullRepaintFlags());
    return nullptr;
  }
  // Cleared only once the object exists, so a failed creation keeps the old selection. The new
  // object is flagged afterwards, since undoing the addition clears whatever is selected.
  ClearSelection();
  object->flags |= kShapeSelected;
  drawFirst_ = std::prev(objects.end());
  drawStop_ = objects.end();
  SetUndoState(kUndoAddition);
  Paint(kPaintAdded);
  return object;
}

void ShapeEditor::EditCommand(int command) {
  ShapeObjectList& objects = ShapeEditState.objects;
  const bool selected = SelectedCount() > 0;
  // Taken before the switch, because a cut or clear removes the objects it is measured from.
  const ShapeRect box = SelectionBox();
  switch (command) {
    case kCopy:
      if (!selected) return;
      // Copying ends the undo step.
      SetUndoState(kUndoNothing);
      // The copies start at (0, 0), so a later paste offset is directly the place of their
      // top-left corner.
      CopyShapeObjects(clipboard_, objects, {-box.left, -box.top}, kCopyClearDestination);
      return;
    case kCut:
    case kClear:
      if (!selected) return;
      SetUndoState(command == kCut ? kUndoCut : kUndoClear);
      // Cut moves the objects to the clipboard and Clear to the undo list, replacing what was
      // there.
      CopyShapeObjects(command == kCut ? clipboard_ : undoList_, objects,
                       {kCutMargin - box.left, kCutMargin - box.top}, kCopyClearDestination | kCopyMove);
      // The exact reverse of the move: a box at 100 is stored at 6 with offset 94, and 6 + 94 puts
      // it back at 100.
      undoOffset_ = {box.left - kCutMargin, box.top - kCutMargin};
      return Paint(FullRepaintFlags());
    case kPaste: {
      if (clipboard_.empty()) return;
      SetUndoState(kUndoPaste);
      ClearSelection();
      const bool wasEmpty = objects.empty();
      // Remembers the last old object so that the first pasted one can be found after the copy.
      // List iterators survive appending, but an empty list has no last element, hence the
      // separate case.
      const auto lastOld = wasEmpty ? objects.end() : std::prev(objects.end());
      CopyShapeObjects(objects, clipboard_, undoOffset_, 0);
      DrawRangeFrom(wasEmpty ? objects.begin() : std::next(lastOld));
      return Paint(kPaintAdded);
    }
    case kSelectAll:
      if (CountSelectedShapeObjects(objects, kShapeSelected) == 0) return;
      Paint(kPaintAllObjects);
      // Undoing an addition or a move acts on whatever is selected, so selecting everything ends
      // the undo step.
      return SetUndoState(kUndoNothing);
    case kUndo: return Undo();
    default: return;
  }
}

// Chooses where the copies land, then leaves the pasting to EditCommand. The first paste goes 2
// units beside the selection; repeats add 8 pixels in units to the last offset. At zoom 4 that is
// 2 units: a box at 100 gives 102, then 104.
void ShapeEditor::PasteCommand() {
  if (clipboard_.empty()) return;
  if (!pendingMove_ && SelectedCount() > 0) {
    const ShapeRect box = SelectionBox();
    const int32_t step = ScaleCoordinate(kPasteStepPixels, view_.zoom, 1.0);
    undoOffset_ = pasteRepeat_ == 0 ? ShapePoint{box.left + kPasteBeside, box.top + kPasteBeside}
                                    : ShapePoint{undoOffset_.x + step, undoOffset_.y + step};
  } else {
    // Here the shift is added in pixels before the conversion, and the paste follows the point of
    // the last press.
    const int32_t shift = kPasteStepPixels * pasteRepeat_;
    undoOffset_ = ToLogical({downPoint_.x + shift, downPoint_.y + shift});
  }
  ++pasteRepeat_;
  EditCommand(kPaste);
}

// One step that swaps back and forth: each case applies the reverse and stores what the next call
// needs to return.
void ShapeEditor::Undo() {
  ShapeObjectList& objects = ShapeEditState.objects;
  switch (undoState_) {
    // Clear sets kUndoClear, whose own undo sets kUndoAddition again, so the two alternate.
    case kUndoAddition: return EditCommand(kClear);
    case kUndoClear: {
      // The old selection goes first, as the next undo clears the selected objects.
      ClearSelection();
      const bool wasEmpty = objects.empty();
      const auto lastOld = wasEmpty ? objects.end() : std::prev(objects.end());
      CopyShapeObjects(objects, undoList_, undoOffset_, 0);
      DrawRangeFrom(wasEmpty ? objects.begin() : std::next(lastOld));
      Paint(kPaintAdded);
      return SetUndoState(kUndoAddition);
    }
    case kUndoMove:
      for (ShapeObject& object : objects) {
        if (object.flags & kShapeSelected) OffsetShapeObject(object, undoOffset_.x, undoOffset_.y);
      }
      // The negated offset makes the next undo move the objects forward again.
      undoOffset_ = {-undoOffset_.x, -undoOffset_.y};
      SetShapeModified(true);
      return Paint(FullRepaintFlags());
    case kUndoResize: {
      if (!InList(objects, resizeObject_)) return;
      // The present rectangle must be read before the saved one overwrites it; it then becomes the
      // saved one.
      const ShapeRect now = TrackedRectOf(*resizeObject_);
      SetShapeObjectRect(savedRect_, *resizeObject_);
      savedRect_ = now;
      SetShapeModified(true);
      return Paint(FullRepaintFlags());
    }
    // Calls EditCommand directly, not PasteCommand, so the offset stored by the cut is used and
    // the objects return to their old place.
    case kUndoCut: return EditCommand(kPaste);
    // This cut replaces the clipboard with the selected objects and stores the offset for pasting
    // them back.
    case kUndoPaste: return EditCommand(kCut);
    case kUndoTextEdit: {
      if (undoList_.empty()) return;
      if (InList(objects, editedText_)) {
        SwapTextRecord(*editedText_, undoList_.front());
      } else {
        // The edit deleted the text: it comes back as an addition.
        undoList_.front().flags |= kShapeSelected;
        ClearSelection();
        CopyShapeObjects(objects, undoList_, {0, 0}, 0);
        // The copy was appended, so the last object is the restored text; its new address is kept
        // for the next lookup.
        editedText_ = &objects.back();
      }
      SetShapeModified(true);
      return Paint(FullRepaintFlags());
    }
    // TransformSelection stores the inverse of the command it gets, so rotate and inverse rotate
    // take turns.
    case kUndoTransform: return TransformSelection(undoCommand_);
    default: return;
  }
}

void ShapeEditor::ChangeStackOrder(int command) {
  ShapeObjectList& objects = ShapeEditState.objects;
  // The order changes only for a single selected object.
  if (SelectedCount() != 1) return;
  auto it = std::find_if(objects.begin(), objects.end(), [](const ShapeObject& o) { return (o.flags & kShapeSelected) != 0; });
  // Splice relinks the node without copying it, so pointers to the object stay valid. Painting
  // runs from the start of the list, so the end is the front; a command other than kBringToFront
  // sends the object to the start.
  objects.splice(command == kBringToFront ? objects.end() : objects.begin(), objects, it);
  // A new stacking order is a change of the shape that must be stored.
  SetShapeModified(true);
  Paint(FullRepaintFlags());
}

void ShapeEditor::SelectNextObject() {
  ShapeObjectList& objects = ShapeEditState.objects;
  if (objects.empty()) return;
  // The end iterator stands for no selection; otherwise the loop leaves the last selected object
  // here.
  auto last = objects.end();
  for (auto it = objects.begin(); it != objects.end(); ++it) {
    if (it->flags & kShapeSelected) last = it;
  }
  // The first object is the fallback when nothing is selected or no later object meets the last
  // selected one. With A, B and C where only C overlaps the selected A, C is chosen; from C the
  // search returns to A.
  auto found = objects.begin();
  if (last != objects.end()) {
    const ShapeRect hit = NormalizedRect(GetShapeObjectHitRect(*last));
    for (auto it = std::next(last); it != objects.end(); ++it) {
      if (Meets(NormalizedRect(GetShapeObjectHitRect(*it)), hit)) {
        found = it;
        break;
      }
    }
  }
  // The selection is cleared before the found object is flagged, or its flag would go too.
  ClearSelection();
  found->flags |= kShapeSelected;
  drawFirst_ = found;
  drawStop_ = std::next(found);
  Paint(kPaintAdded);
}

void ShapeEditor::TransformSelection(int command) {
  if (SelectedCount() == 0) return;
  const ShapeRect box = SelectionBox();
  // Turning about the centre of the common box keeps the selection in place as a group.
  TransformShapeObjects(ShapeEditState.objects, TransformOpForCommand(command), kTransformOrientation, RectCentre(box));
  Paint(FullRepaintFlags());
  undoCommand_ = InverseCommand(command);
  SetUndoState(kUndoTransform);
}

void ShapeEditor::MirrorSelection() {
  if (SelectedCount() == 0 || window_ == nullptr) return;
  const int axis = window_->RunMirror();
  // Zero means no axis was chosen; a value other than 11300 mirrors downward.
  if (axis == 0) return;
  const ShapeRect box = SelectionBox();
  const bool horizontal = axis == kMirrorHorizontal;
  // The shift is one box size: a box from 10 to 50 gives copies from 50 to 90, flipped about their
  // own centre at 70, so they meet the originals at 50.
  const ShapePoint shift = horizontal ? ShapePoint{box.Width(), 0} : ShapePoint{0, box.Height()};
  ShapeObjectList& objects = ShapeEditState.objects;
  // Collected first, because creating copies extends the list and the copies carry the selected
  // flag: a direct loop would copy its own copies.
  std::vector<ShapeObject*> originals;
  for (ShapeObject& object : objects) {
    if (object.flags & kShapeSelected) originals.push_back(&object);
  }
  int copies = 0;
  for (ShapeObject* object : originals) {
    std::vector<uint8_t> data = ShapeObjectData(*object);
    // Saved before the original loses its selection, so the copy is selected in its place and the
    // transform below works on the copies only.
    const uint16_t flags = object->flags;
    object->flags &= static_cast<uint16_t>(~kShapeSelected);
    if (CreateShapeObject(objects, data, shift, object->kind, flags, 0) != nullptr) ++copies;
  }
  TransformShapeObjects(objects, TransformOpForCommand(horizontal ? kFlipY : kFlipX), kTransformOrientation,
                        RectCentre(OffsetRect(box, shift.x, shift.y)));
  if (copies > 0) Paint(FullRepaintFlags());
  // The copies are now the selection, so undoing an addition removes exactly them.
  SetUndoState(kUndoAddition);
}

void ShapeEditor::ApplyFillToSelection() {
  if (SelectedCount() == 0) return;
  for (ShapeObject& object : ShapeEditState.objects) {
    if (object.flags & kShapeSelected) object.flags = ApplyFillRule(object.kind, object.flags);
  }
  SetShapeModified(true);
  Paint(FullRepaintFlags());
}

void ShapeEditor::ChangeTextFont() {
  ShapeObjectList& objects = ShapeEditState.objects;
  auto isSelectedText = [](const ShapeObject& o) { return o.kind == ::kShapeText && (o.flags & kShapeSelected); };
  auto first = std::find_if(objects.begin(), objects.end(), isSelectedText);
  // The dialog starts from the first selected text's font, or from textFont when no text is
  // selected.
  FontSpec font = first != objects.end() ? FontOfRecord(first->data) : textFont;
  if (window_ == nullptr || !window_->EditFont(font)) return;
  int changed = 0;
  for (ShapeObject& object : objects) {
    if (!isSelectedText(object)) continue;
    // The rectangle is cut back to its anchor before the new record is built, since the old extent
    // belongs to the old font.
    object.rect = TextAnchor(object.rect);
    object.data = MakeTextRecord(object.rect, font, TextOfRecord(object.data));
    ++changed;
  }
  // Kept even when no text was selected, so it is the starting font next time.
  textFont = font;
  SetShapeModified(true);
  if (changed > 0) Paint(FullRepaintFlags());
}

// Acts only when the object under the press point is selected. Text is edited as a copy of its
// string and font; other kinds go to the object editor, whose nonzero result means something
// changed.
void ShapeEditor::EditObjectAt() {
  ShapeObjectList& objects = ShapeEditState.objects;
  int handle = 0;
  ShapeObject* object = HitTestShapeObjects(objects, ToLogical(downPoint_), handle);
  if (object == nullptr || !(object->flags & kShapeSelected) || window_ == nullptr) return;
  if (object->kind != ::kShapeText) {
    if (window_->RunObjectEditor(object) != 0) {
      SetShapeModified(true);
      Paint(FullRepaintFlags());
    }
    return;
  }
  std::string text = TextOfRecord(object->data);
  FontSpec font = FontOfRecord(object->data);
  if (!window_->EditText(text, font)) return;
  // Freed by hand, since SetUndoState empties the list only for kUndoNothing. The old record must
  // be stored before the edit overwrites it, as Undo swaps with the front entry.
  FreeShapeObjects(undoList_);
  CreateShapeObject(undoList_, object->data, {0, 0}, object->kind, object->flags, 0);
  SetUndoState(kUndoTextEdit);
  if (text.empty()) {
    DeleteShapeObject(objects, object);
    // The object is gone, and the null pointer sends Undo to the branch that brings the text back
    // from the undo list.
    editedText_ = nullptr;
  } else {
    object->rect = TextAnchor(object->rect);
    object->data = MakeTextRecord(object->rect, font, text);
    editedText_ = object;
  }
  Paint(FullRepaintFlags());
}
