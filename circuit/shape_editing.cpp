/*
 * Carries the shape editor's work on libraries and on the edited object list. Objects live
 * unpacked in ShapeEditState while they are edited. SaveShapeFileChanges packs them back into the
 * shape when they are pending, then writes the library or reads it again from its saved path.
 * Loading can rebuild or erase a library record, so shape pointers and record references are
 * fetched again after it. Hit testing and selection work directly on the object list and keep
 * their result in each object's flag bits.
 */
#include "circuit/shape_editing.h"

#include <cstdlib>
#include <filesystem>

#include "circuit/component_file.h"
#include "circuit/shape.h"
#include "circuit/shape_kind_data.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_search.h"

ShapeEditSession ShapeEditState;

namespace {

constexpr int kMessageSaveShapeChanges = 13382;
constexpr int kStyleYesNoCancel = 0x03;
constexpr int kStyleYesNo = 0x04;
constexpr int kButtonCancelled = 2;
constexpr int kButtonYesAnswer = 6;
constexpr int kEndHandles = 0x81;
constexpr int kAllHandles = 0xFF;
constexpr int kHandleTolerance = 2;
constexpr int32_t kLineTolerance = 2;

// Stands in until a test is installed, so the pointer below is never null and HitsObject calls it
// without checking.
int NoResizeHandle(const ShapeRect&, ShapePoint, int, int) { return 0; }
ResizeHandleHitTest resizeHandleHitTest = NoResizeHandle;

int FindListedShapeFile(std::string_view path) {
  for (std::size_t i = 0; i < ShapeFiles.size(); ++i) {
    if (EqualsNoCase(ShapeFiles[i].path, path)) return static_cast<int>(i);
  }
  return -1;
}

// Counts up from 1 until a name is free both in the list and on disk. With shape1.shp on disk and
// shape2.shp only listed, the result is shape3.shp.
std::string FirstNewShapeFileName() {
  for (int n = 1;; ++n) {
    std::string name = ProgramFolderPath(FormatText("shape%d.shp", n));
    std::error_code error;
    if (FindListedShapeFile(name) < 0 && !std::filesystem::exists(name, error)) return name;
  }
}

void ClearChangeFlags() {
  ShapeEditState.changed = false;
  ShapeEditState.pending = false;
}

int ReloadFromSavedPath(ShapeFile& record, int n, bool closing) {
  record.path = record.savedPath;
  // The name is copied and the shape pointer cleared first, because loading destroys the shapes
  // and may erase the record itself. The record reference must not be used after LoadShapeFile.
  std::string kept = record.editedShapeName;
  ShapeEditState.shape = nullptr;
  LoadShapeFile(n);
  if (static_cast<std::size_t>(n) < ShapeFiles.size()) {
    ShapeFile& reread = ShapeFiles[static_cast<std::size_t>(n)];
    Shape* shape = FindShapeInFile(reread, kept);
    // When the edited shape is not in the saved file, for example because it was added since, the
    // editor falls back to the first shape.
    if (shape == nullptr && !reread.shapes.empty()) shape = &reread.shapes.front();
    ShapeEditState.shape = shape;
  }
  if (!closing) WarnMissingShapes();
  ClearChangeFlags();
  return 1;
}

bool Contains(const ShapeRect& r, ShapePoint p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Rectangles that only share an edge count as meeting.
bool Meets(const ShapeRect& a, const ShapeRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool Near(ShapePoint a, ShapePoint b) {
  return std::abs(a.x - b.x) <= kHandleTolerance && std::abs(a.y - b.y) <= kHandleTolerance;
}

// Within 2 units vertically of the slanted line through the rectangle's corners.
bool NearSlantedLine(const ShapeRect& r, ShapePoint p) {
  // Boxes under 6 units in either direction accept any point, which also keeps the divisor below
  // from being zero. The original rectangle is used for the slope because normalizing would lose
  // the line's direction. For (0,0)-(20,10) and x = 10 the line is at y = 5, so y from 3 to 7
  // hits.
  ShapeRect box = NormalizedRect(r);
  if (box.Width() < 6 || box.Height() < 6) return true;
  double y = r.top + static_cast<double>(p.x - r.left) * (r.bottom - r.top) / (r.right - r.left);
  return std::abs(p.y - y) <= kLineTolerance;
}

// Sets handle only for a selected object; text and embedded shapes report none. The caller clears
// handle before each call.
bool HitsObject(const ShapeObject& object, ShapePoint point, int& handle) {
  bool selected = (object.flags & kShapeSelected) != 0;
  ShapeRect hit = GetShapeObjectHitRect(object);
  switch (object.kind) {
    case kShapeText:
    case kShapeEmbedded:
      return Contains(hit, point);
    case kShapeLine:
    case kShapeCurrent:
      // The end handles are tried before the line itself, so grabbing an end of a selected line is
      // reported as a handle and not as a plain hit.
      if (selected && (handle = resizeHandleHitTest(object.rect, point, kHandleTolerance, kEndHandles)) != 0)
        return true;
      return Contains(hit, point) && NearSlantedLine(object.rect, point);
    case kShapeBlock:
      return object.data.size() >= kBlockHeaderSize && Contains(NormalizedRect(BlockDataRect(object.data)), point);
    case kShapeArc:
      // The two arc points go before the body test, since they would otherwise be taken as a hit
      // on the body.
      if (selected && object.data.size() >= kArcDataSize) {
        if (Near(GetPoint(object.data, kArcStartOffset), point)) return (handle = kArcStartHandle), true;
        if (Near(GetPoint(object.data, kArcEndOffset), point)) return (handle = kArcEndHandle), true;
      }
      [[fallthrough]];
    default:
      // The body comes first here, so a resize handle is reported only for a point outside the hit
      // rectangle.
      if (Contains(hit, point)) return true;
      return selected && (handle = resizeHandleHitTest(object.rect, point, kHandleTolerance, kAllHandles)) != 0;
  }
}

}  // namespace

void ShapeEditorLoadFiles() {
  if (ShapeFiles.empty()) AddShapeFileToEditor(ProgramFolderPath("Standard.shp"), kCommandOpenShapeFile);
  // The saved path is what a No answer in SaveShapeFileChanges reloads from.
  for (ShapeFile& file : ShapeFiles) file.savedPath = file.path;
}

int AddShapeFileToEditor(std::string_view path, int command) {
  if (path.empty()) return -1;
  bool open = command == kCommandOpenShapeFile;
  std::size_t listed = ShapeFiles.size();
  int previousIndex = ShapeEditorFileIndex;
  const bool listedAlready = FindListedShapeFile(path) >= 0;
  int n = AddShapeFile(open || !listedAlready ? std::string(path) : FirstNewShapeFileName());
  ShapeEditorFileIndex = n;
  // A grown list shows that the file was newly listed; a library that was already there is not
  // read again, which keeps its shapes in memory.
  if (int code = open && ShapeFiles.size() > listed ? LoadShapeFile(n) : status::kOk; code != status::kOk) {
    if (code != status::kAlreadyReported) ReportMessage("EM", code, "File:", std::string(path));
    // LoadShapeFile may already have removed the record when the conversion of an old file was
    // cancelled, so the size is compared again before the last entry is dropped.
    if (ShapeFiles.size() > listed) RemoveShapeFile(static_cast<int>(ShapeFiles.size()) - 1);
    ShapeEditorFileIndex = previousIndex;
    return -1;
  }
  return n;
}

int SaveShapeFileChanges(int n, bool closing) {
  if (n < 0 || static_cast<std::size_t>(n) >= ShapeFiles.size()) return 1;
  ShapeFile& record = ShapeFiles[static_cast<std::size_t>(n)];
  // The name is kept even when nothing changed, so the record remembers which shape was being
  // edited.
  if (ShapeEditState.shape != nullptr) record.editedShapeName = ShapeEditState.shape->name.View();
  if (!ShapeEditState.changed && !ShapeEditState.pending) return 1;
  int answer = ReportMessage("ES", kMessageSaveShapeChanges, closing ? kStyleYesNoCancel : kStyleYesNo, record.path);
  if (closing && answer == kButtonCancelled) return 0;
  bool yes = answer == kButtonYesAnswer;
  // Pending objects are packed whatever the answer was. If the write then fails, the changed flag
  // stays set and the question comes up again.
  if (ShapeEditState.pending && ShapeEditState.shape != nullptr) {
    PackShapeObjects(*ShapeEditState.shape, ShapeEditState.objects, true);
    ShapeEditState.pending = false;
    ShapeEditState.changed = true;
  }
  if (yes && !record.path.empty()) {
    if (WriteShapeFile(record) != status::kOk) return 0;
    ClearChangeFlags();
    return 1;
  }
  if (!yes && !record.savedPath.empty()) return ReloadFromSavedPath(record, n, closing);
  if (ShapeFiles.size() > 1) {
    RemoveShapeFile(n);
    ShapeEditState.shape = nullptr;
  }
  ClearChangeFlags();
  return 1;
}

void MarkShapesInUse(int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= ShapeFiles.size()) return;
  ShapeFile& record = ShapeFiles[static_cast<std::size_t>(n)];
  // Only this library's marks are cleared, but the component loop below marks shapes of whichever
  // library they belong to.
  ClearShapeMarks(record);
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) {
      if (entry.shape != nullptr && entry.shape != AutoMacroShape) entry.shape->mark = 1;
    }
  }
  for (Shape& shape : record.shapes) {
    ForEachPackedRecord(shape.data, [](const PackedShapeRecord& r) {
      // The handle is the run-time link set when the file was read; records too short to hold one
      // are passed over.
      if (r.kind != kShapeEmbedded || r.data.size() < kEmbeddedDataSize) return;
      if (Shape* inner = ShapeFromHandle(static_cast<uint32_t>(GetInt32(r.data, kEmbeddedHandleOffset))))
        inner->mark = 1;
    });
  }
}

void SetResizeHandleHitTest(ResizeHandleHitTest test) { resizeHandleHitTest = test != nullptr ? test : NoResizeHandle; }

ShapeObject* HitTestShapeObjects(ShapeObjectList& list, ShapePoint point, int& handle) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    // Cleared for each object so that no code from an object tested earlier remains.
    handle = 0;
    if (HitsObject(*it, point, handle)) return &*it;
  }
  handle = 0;
  return nullptr;
}

int SelectShapeObjectsInRect(ShapeObjectList& list, ShapeRect& rect, bool toggle) {
  int count = 0;
  ShapeRect bounds;
  for (ShapeObject& object : list) {
    ShapeRect hit = GetShapeObjectHitRect(object);
    if (!Meets(NormalizedRect(hit), NormalizedRect(rect))) continue;
    object.flags = toggle ? static_cast<uint16_t>(object.flags ^ kShapeSelected)
                          : static_cast<uint16_t>(object.flags | kShapeSelected);
    // The union is gathered apart from rect, so the growing result does not widen the selection. A
    // union of (10,10)-(20,20) gives (8,8)-(23,23), and rect stays as it was when nothing is met.
    bounds = count++ == 0 ? hit : UnionRect(bounds, hit);
  }
  if (count > 0) rect = {bounds.left - 2, bounds.top - 2, bounds.right + 3, bounds.bottom + 3};
  return count;
}

int CountSelectedShapeObjects(ShapeObjectList& list, uint16_t mode) {
  int count = 0;
  for (ShapeObject& object : list) {
    if (mode == 0) {
      if (!(object.flags & kShapeSelected)) continue;
      object.flags = static_cast<uint16_t>(object.flags & ~kShapeSelected);
    } else {
      if (object.flags & mode) continue;
      object.flags = static_cast<uint16_t>(object.flags | mode);
    }
    ++count;
  }
  return count;
}
