/*
 * Adds components of a library file to a target library and brings over the shapes they use. The
 * extension picks one of two paths: binary libraries are read whole into a temporary record next
 * to their companion shapes, while QV4 libraries are converted component by component. On both
 * paths a known name is skipped, the entry is appended to the target, and its shape is looked up
 * among the loaded ones before a new one is made. A failure in the middle stops the loop but keeps
 * what was merged before it, so the result tells whether something was added, not whether the
 * merge was complete.
 */
#include "circuit/component_merge.h"

#include <cstring>
#include <string>

#include "circuit/component_library_file.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/group_path.h"
#include "circuit/library_file_dialogs.h"
#include "circuit/library_helpers.h"
#include "circuit/library_stream.h"
#include "circuit/qv4_library.h"
#include "circuit/shape.h"
#include "circuit/shape_editor_file.h"
#include "circuit/shape_kind_data.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/status_sink.h"

namespace {

constexpr int kComponentOpenFilter = 10126;
constexpr int kQv4GroupSize = 31;
constexpr std::string_view kQv4GroupName = "QV4 Group";

// Shows the merge's progress in the status bar when the percentage changed.
class MergeProgress {
 public:
  explicit MergeProgress(std::string_view path) : path_(path) {}
  void Show(int percent) {
    if (percent == shown_) return;
    shown_ = percent;
    ShowStatusText(FormatText("Merging of file %s with current library is %d%% complete.", path_, percent));
  }

 private:
  std::string path_;
  int shown_ = -1;
};

// The entry is already in the target's list when it is returned, so a caller that cannot finish it
// has to remove it again.
ComponentEntry& NewTargetEntry(ComponentFile& target) {
  ComponentEntry* entry = target.entries.PushBack(ComponentEntryList::AllocNode(kComponentEntryListId));
  InitComponentEntry(*entry);
  return *entry;
}

// Links the entry to a shape that outlives the source library; false when the
// shape could not be moved.
bool KeepEntryShape(ComponentEntry& entry) {
  if (entry.shape == nullptr) {
    GetComponentShapeName(entry);
    return true;
  }
  if (entry.shape == AutoMacroShape || IsLoadedShape(entry.shape)) return true;
  // The lookup sets entry.shape to null when it misses, so a caller that still needs the source
  // shape must save the pointer first.
  if (FindShapeAndLink(&entry, entry.shape->name.View()) != nullptr) return true;
  return false;
}

// Takes the source shape's pointer before KeepEntryShape can clear it in the copy. The shape is
// moved out of the source library when no loaded shape has its name.
bool MergeBinaryEntry(ComponentFile& target, ComponentFile& source, const ComponentEntry& from) {
  Shape* sourceShape = from.shape;
  ComponentEntry& entry = NewTargetEntry(target);
  CopyComponentEntry(entry, from, false);
  entry.group = MergeGroupFor(target, FindComponentGroupById(source.root, from.group));
  if (KeepEntryShape(entry)) return true;
  Shape* moved = CopyShapeIntoCurrentFile(*sourceShape);
  if (moved == nullptr) {
    // Without its shape the half-built entry must not stay in the target.
    target.entries.Remove(&entry);
    return false;
  }
  SetComponentShape(entry, moved);
  return true;
}

bool MergeBinaryLibrary(ComponentFile& target, std::string_view path) {
  // Declared before the source record, so that on every return the shapes outlive the entries that
  // were read against them.
  ShapeFile shapes;
  InitShapeFileRecord(shapes);
  std::string shapePath;
  if (OpenCompanionShapeFile(shapes, shapePath, path) != status::kOk) return false;
  ComponentFile source;
  if (ReadComponentLibrary(source, path, source.root, false, &shapes, true) != status::kOk) return false;
  MergeProgress progress(path);
  int done = 0, added = 0;
  int count = source.entries.Count();
  for (const ComponentEntry& from : source.entries) {
    // Whole percent, counting the current entry: the third of 8 shows 3 * 100 / 8 = 37. The
    // division needs no check for zero because the loop body runs only when there are entries.
    progress.Show((done + 1) * 100 / count);
    ++done;
    if (FindComponent(from.name.View(), nullptr, false) != nullptr) continue;
    if (!MergeBinaryEntry(target, source, from)) break;
    ++added;
  }
  source.Free();
  return added > 0;
}

// The group that receives the next QV4 component: a new "QV4 Group" under the
// root before the first one and after every 31.
class Qv4Groups {
 public:
  explicit Qv4Groups(ComponentFile& target) : target_(target) {}
  // The id of the current group; false when no group can be added.
  bool Next(int16_t& id) {
    // filled_ is 0 only until the first group exists. Components 1 to 31 share that group, and the
    // 32nd finds filled_ at 31, opens the next group and restarts the count.
    if (filled_ == 0 || filled_ == kQv4GroupSize) {
      ComponentGroup* group = target_.root.AddChild(true, -1);
      if (group == nullptr) return false;
      AssignHeapString(group->name, kQv4GroupName);
      id_ = group->id;
      filled_ = 0;
    }
    ++filled_;
    id = id_;
    return true;
  }

 private:
  ComponentFile& target_;
  int filled_ = 0;
  int16_t id_ = 0;
};

// QV4 shapes are looked up under their name with "$" in front, so a shape "RES" is sought as
// "$RES" and converted only when that name is not loaded. n must be a valid index into the
// library's shapes.
Shape* ShapeForQv4(const Qv4Library& library, int n) {
  std::string name = "$" + library.shapes[static_cast<std::size_t>(n)].name;
  if (Shape* shape = FindShape(name)) return shape;
  return ConvertQV4Shape(library, n);
}

// Gives entry pin i the position of a shape pin. Kind 0 and lettered kinds take the shape's own
// order; the others go through pinOrder, which counts from 1, so pinOrder[0] = 3 puts the first
// pin on shape.pins[2]. entry.kind must be set before the call, and the resize comes first because
// SetComponentPin ignores pins outside the table.
void PlaceQv4Pins(ComponentEntry& entry, const Qv4Component& record, const Qv4Shape& shape) {
  const DeviceKind* kind = FindDeviceKind(entry.kind);
  bool inShapeOrder = entry.kind == 0 || kind->pinNameId == kPinNamesLettered;
  ResizeComponentPins(entry, static_cast<int>(shape.pins.size()));
  for (std::size_t i = 0; i < shape.pins.size(); ++i) {
    std::size_t k = inShapeOrder ? i : static_cast<std::size_t>(record.pinOrder[i] - 1);
    entry.pins[i].x = static_cast<int16_t>(shape.pins[k].x);
    entry.pins[i].y = static_cast<int16_t>(shape.pins[k].y);
    if (entry.kind == device_kind::kMacro || entry.kind == device_kind::kSubckt)
      SetComponentPin(entry, static_cast<int>(i), 'a', "Pin" + std::string(1, static_cast<char>('A' + i)), nullptr);
  }
}

void FillQv4Entry(ComponentEntry& entry, const Qv4Component& record, int16_t group) {
  SetComponentName(entry, record.name);
  SetComponentMemo(entry, "");
  entry.kind = record.kind;
  // maskHigh goes into the upper byte: a value of 2 adds 512 to kMaskFromQv4.
  entry.mask = static_cast<uint16_t>(kMaskFromQv4 + (record.maskHigh << 8));
  entry.group = group;
  for (std::size_t i = 0; i < 4; ++i) entry.labelOffset[i] = static_cast<int16_t>(record.labelOffset[i] / 8);
}

bool MergeQv4Library(ComponentFile& target, std::string_view path) {
  Qv4Library library;
  if (int code = ReadQV4Library(path, library)) {
    // Any read failure other than a bad format is reported as an unexpected end of file.
    ReportMessage("E", code == status::kBadFormat ? code : status::kEndOfFile, path);
    return false;
  }
  MergeProgress progress(path);
  Qv4Groups groups(target);
  bool added = false;
  for (int i = 0; i < kQv4UsedComponents; ++i) {
    progress.Show(static_cast<int>((i + 1) * 0.5));
    const Qv4Component& record = library.components[static_cast<std::size_t>(i)];
    // Tested before the shape is fetched, so that no shape is converted for an empty slot or a
    // component that is passed over.
    if (record.name.empty() || FindComponent(record.name, nullptr, false) != nullptr) continue;
    int16_t group = 0;
    Shape* shape = ShapeForQv4(library, record.shape);
    // The shape is tested first: when it is missing, Next is not called and no empty group is left
    // behind.
    if (shape == nullptr || !groups.Next(group)) break;
    ComponentEntry& entry = NewTargetEntry(target);
    FillQv4Entry(entry, record, group);
    SetComponentShape(entry, shape);
    PlaceQv4Pins(entry, record, library.shapes[static_cast<std::size_t>(record.shape)]);
    added = true;
  }
  return added;
}

}  // namespace

Shape* FindShapeAndLink(ComponentEntry* entry, std::string_view name) {
  Shape* shape = FindShape(name);
  if (entry != nullptr) {
    if (shape != nullptr) SetComponentShape(*entry, shape);
    else entry->shape = nullptr;
  }
  return shape;
}

Shape* CopyShapeIntoCurrentFile(Shape& shape) {
  ShapeFile* file = ShapeEditorFile();
  if (file == nullptr) return nullptr;
  // The handles stored in embedded records are set anew from the names while the data still
  // belongs to the source; the move then carries the updated bytes along. The size test keeps the
  // name and handle fields within the record, and strnlen allows for a name that fills its field
  // without a closing zero.
  ForEachPackedRecord(shape.data, [&](const PackedShapeRecord& r) {
    if (r.kind != kShapeEmbedded || r.data.size() < kEmbeddedDataSize) return;
    const char* name = reinterpret_cast<const char*>(r.data.data() + kEmbeddedNameOffset);
    Shape* target = FindShape(std::string_view(name, strnlen(name, kEmbeddedNameMax)));
    PutInt32(shape.data, r.dataOffset + kEmbeddedHandleOffset, static_cast<int32_t>(ShapeHandle(target)));
  });
  Shape& copy = file->shapes.emplace_back();
  copy.data = std::move(shape.data);
  shape.data.clear();
  AssignHeapString(copy.name, shape.name.View());
  copy.bounds = shape.bounds;
  return &copy;
}

ComponentGroup* MergeComponentLibraryFile(ComponentFile& target, std::string_view path) {
  bool added = false;
  if (HasExtension(path, ".qv4")) added = MergeQv4Library(target, path);
  else if (HasExtension(path, ".qv5") || HasExtension(path, ".cmp")) added = MergeBinaryLibrary(target, path);
  else return nullptr;
  // Runs even when nothing was added or the merge stopped early. An unsupported extension has
  // already returned and saves nothing.
  SaveAllShapeFiles();
  return added ? &target.root : nullptr;
}

ComponentGroup* MergeComponentLibrary(ComponentFile& target) {
  std::string path = GetLibraryFileDialogs().OpenFileDialog(ProgramFolder(), kComponentOpenFilter, "Open Component");
  if (path.empty()) return nullptr;
  return MergeComponentLibraryFile(target, path);
}
