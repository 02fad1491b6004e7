/*
 * Runs the life cycle of the shape editor: opening and closing, the sorted shape list, and the
 * moves between shapes and between shape files. Edits live in ShapeEditState as unpacked objects;
 * pending marks objects not yet packed into their shape, changed marks a file not yet written.
 * Opening, adding, deleting and reverting a shape all end in OpenShape, which packs pending
 * objects into the outgoing shape before it unpacks the next. Code that discards the outgoing
 * objects must therefore clear pending or the shape pointer first. A change of file ends in
 * FollowFileSwitch, which picks a shape and rebuilds the list.
 */
#include "libedit/shape_editor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "analysis/analysis_kind.h"
#include "circuit/component_file.h"
#include "circuit/library_file_dialogs.h"
#include "circuit/shape_file.h"
#include "circuit/shape_kind_data.h"
#include "core/file_names.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "libedit/shape_editor_window.h"
#include "shell/resize_handles.h"

namespace {

constexpr int kMessageNameUsed = 13381;
constexpr int kMessageDeleteShape = 13383;
constexpr int kMessageNameTaken = 13384;
constexpr int kMessageShapeIncluded = 13385;
constexpr int kMessageRemoveFile = 13386;
constexpr int kStyleOkCancel = 0x01;
constexpr int kStyleExclamation = 0x30;
constexpr int kShapeNameTemplate = 17311;
constexpr int kFileNameTemplate = 17312;
constexpr int kShapeNameMax = 49;
constexpr int kFileNameMax = 259;
constexpr int kOpenFilter = 10129;
constexpr int kSaveFilter = 10130;
constexpr int kOpenWithBackup = 2;
// Distance between shape units and editor coordinates: a point at (10, 5) in the packed shape is
// edited at (42, 37). Each unpacking in this class has to use the same offset.
constexpr ShapePoint kEditorOffset{32, 32};
constexpr std::string_view kBlankShapeName = "Blank";
constexpr std::string_view kEmptyShapeName = "NEW";
constexpr std::string_view kNewFileTitle = "New";

// The backup of the open shape takes a copy of the shape as it is.
void RestoreShapeRecord(Shape& destination, const Shape& source) {
  // Serves both directions: OpenShape copies a shape into backup_, Revert copies backup_ into the
  // shape.
  destination.data.clear();
  CopyShapeData(destination, source);
}

bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts matter: tolower is undefined for a negative char, which a letter beyond ASCII can
    // be.
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// The shapes the packed data of a shape includes.
std::vector<Shape*> IncludedShapes(const Shape& shape) {
  std::vector<Shape*> included;
  ForEachPackedRecord(shape.data, [&](const PackedShapeRecord& r) {
    // A record too short to hold the embedded data is skipped, so the handle is not read past its
    // end.
    if (r.kind != kShapeEmbedded || r.data.size() < kEmbeddedDataSize) return;
    // A handle that resolves to no shape is left out, so callers can dereference each pointer they
    // get.
    if (Shape* inner = ShapeFromHandle(static_cast<uint32_t>(GetInt32(r.data, kEmbeddedHandleOffset))))
      included.push_back(inner);
  });
  return included;
}

// Depth-first search through the packed data. The seen set ends the recursion on a cycle and saves
// repeated work: if A includes B and C and both include D, D is searched once. The target is
// matched as an included shape, so the caller has to compare the starting shape itself.
bool IncludesThroughAnyChain(const Shape& shape, const Shape* target, std::set<const Shape*>& seen) {
  if (!seen.insert(&shape).second) return false;
  for (Shape* inner : IncludedShapes(shape)) {
    if (inner == target || IncludesThroughAnyChain(*inner, target, seen)) return true;
  }
  return false;
}

// Leaving out the shape being renamed lets its name change in case alone, as from "gate" to
// "Gate".
bool OtherShapeNamed(const ShapeFile& file, const Shape* except, std::string_view name) {
  return std::any_of(file.shapes.begin(), file.shapes.end(),
                     [&](const Shape& s) { return &s != except && EqualsNoCase(s.name.View(), name); });
}

bool ReservedShapeName(std::string_view name) {
  return EqualsNoCase(name, kBuiltinShapeName) || EqualsNoCase(name, kAutoMacroShapeName);
}

// The canvas finds the handles of a selected object as the circuit window does.
int CanvasResizeHandle(const ShapeRect& r, ShapePoint p, int tolerance, int mask) {
  return HitTestResizeHandle(Rect{r.left, r.top, r.right, r.bottom}, Point{p.x, p.y}, tolerance, mask);
}

// Starting folder for the file dialogs: that of the current shape file, or the program folder when
// there is no file or its path has no folder part.
std::string ShapeFolder() {
  const ShapeFile* file = ShapeEditorFile();
  std::string folder = file != nullptr ? GetFolderOfPath(file->path) : std::string();
  return folder.empty() ? ProgramFolder() : folder;
}

}  // namespace

ShapeEditor& TheShapeEditor() {
  static ShapeEditor editor;
  return editor;
}

// The pointer is stored unchecked; Open looks for it in the current file before using it.
void SelectShapeForEditor(Shape* shape) { ShapeEditState.shape = shape; }

bool ShapeEditorMayOpen() { return CurrentAnalysisKind == kNoAnalysis; }

// Both ends at the list's end make an empty draw range until something sets one.
ShapeEditor::ShapeEditor() { drawFirst_ = drawStop_ = ShapeEditState.objects.end(); }

ShapeEditor::~ShapeEditor() {
  FreeShapeObjects(undoList_);
  FreeShapeObjects(clipboard_);
}

void ShapeEditor::Open(ShapeEditorWindow* window) {
  window_ = window;
  open_ = true;
  SetResizeHandleHitTest(CanvasResizeHandle);
  ShapeEditState.changed = false;
  ShapeEditState.pending = false;
  // Set on the first opening; a height chosen later survives closing and reopening the editor.
  if (textFont.height == 0) textFont.height = static_cast<int16_t>(PointsToFontHeight(8));
  view_.scroll = {0, 0};
  tool_ = 0;
  gesture_ = 0;
  ShapeEditorLoadFiles();
  ShapeFile* file = ShapeEditorFile();
  Shape* shape = ShapeEditState.shape;
  // The preselected shape may belong to another file or be gone, so it is looked up by address and
  // not dereferenced. When it isn't found, the file's first shape is taken.
  const bool inFile = file != nullptr && std::any_of(file->shapes.begin(), file->shapes.end(),
                                                     [&](const Shape& s) { return &s == shape; });
  if (!inFile) shape = file != nullptr && !file->shapes.empty() ? &file->shapes.front() : nullptr;
  ShapeEditState.shape = nullptr;
  FreeShapeObjects(ShapeEditState.objects);
  // Must come before FillShapeList, which reads the marks instead of searching for uses.
  MarkShapesInUse(ShapeEditorFileIndex);
  FillShapeList();
  OpenShapeOrBlank(shape);
}

bool ShapeEditor::Close() {
  StoreEditedShape();
  if (SaveShapeFileChanges(ShapeEditorFileIndex, true) == 0) {
    // A failed save or Cancel: the editor stays, with the shape as it was packed.
    OpenShape(ShapeEditState.shape, 0);
    return false;
  }
  // Saving can shorten the file list, so the index is brought back into range: index 2 with two
  // files left becomes 1, and with none left it becomes 0.
  ShapeEditorFileIndex = std::clamp(ShapeEditorFileIndex, 0, std::max(0, static_cast<int>(ShapeFiles.size()) - 1));
  WarnMissingShapes();
  SetUndoState(0);
  FreeShapeObjects(ShapeEditState.objects);
  FreeShapeRecord(backup_);
  list_.clear();
  listSelection_ = -1;
  open_ = false;
  window_ = nullptr;
  return true;
}

std::vector<std::string> ShapeEditor::FileTitles() const {
  std::vector<std::string> titles;
  for (const ShapeFile& file : ShapeFiles) titles.push_back(GetFileTitle(file.path));
  return titles;
}

void ShapeEditor::Report(int code, const std::string& text) const {
  ReportMessage("ES", code, kStyleExclamation, text);
}

// --- the shape list ---

bool ShapeEditor::AddShapeListEntry(Shape& shape, bool used, bool markNotUsed) {
  // With both flags false the use is searched for, first among the shapes of this file and the
  // open objects, then in the component files. Either flag set means that the caller already knows
  // the answer.
  if (!used && !markNotUsed) {
    used = IsShapeIncluded(&shape);
    for (const ComponentFile& file : ComponentFiles) {
      for (const ComponentEntry& entry : file.entries) used = used || entry.shape == &shape;
    }
  }
  ShapeListEntry entry{used ? std::string(shape.name.View()) : FormatText("%s (not used)", shape.name.View()), &shape};
  // Inserting at the upper bound keeps the list sorted without regard to case; an entry with an
  // equal text goes after those already there.
  auto at = std::upper_bound(list_.begin(), list_.end(), entry, [](const ShapeListEntry& a, const ShapeListEntry& b) {
    return LessNoCase(a.text, b.text);
  });
  list_.insert(at, std::move(entry));
  return used;
}

void ShapeEditor::FillShapeList() {
  list_.clear();
  if (ShapeFile* file = ShapeEditorFile()) {
    // Exactly one of the two flags is true here, so filling a long list costs no search per shape.
    for (Shape& shape : file->shapes) AddShapeListEntry(shape, shape.mark != 0, shape.mark == 0);
  }
  listSelection_ = EntryOf(ShapeEditState.shape);
}

int ShapeEditor::EntryOf(const Shape* shape) const {
  for (std::size_t i = 0; i < list_.size(); ++i) {
    if (list_[i].shape == shape) return static_cast<int>(i);
  }
  return -1;
}

void ShapeEditor::RemoveListEntry(const Shape* shape) {
  if (const int at = EntryOf(shape); at >= 0) list_.erase(list_.begin() + at);
}

void ShapeEditor::SelectListEntry(int index) {
  StoreEditedShape();
  if (index < 0 || index >= static_cast<int>(list_.size())) return;
  // Choosing the shape that is already open does nothing. Opening it again would take a new
  // backup, and Revert would lose the state it goes back to.
  if (list_[static_cast<std::size_t>(index)].shape != ShapeEditState.shape)
    OpenShape(list_[static_cast<std::size_t>(index)].shape, kOpenWithBackup);
}

bool ShapeEditor::IsShapeIncluded(const Shape* shape) const {
  const ShapeFile* file = ShapeEditorFile();
  if (shape == nullptr || file == nullptr) return false;
  for (const Shape& s : file->shapes) {
    // This reads the packed data, so an embedded object removed from the open shape still counts
    // until that shape is packed again.
    const std::vector<Shape*> included = IncludedShapes(s);
    if (std::find(included.begin(), included.end(), shape) != included.end()) return true;
  }
  // The open shape's unpacked objects count as well.
  return std::any_of(ShapeEditState.objects.begin(), ShapeEditState.objects.end(), [&](const ShapeObject& o) {
    return o.kind == kShapeEmbedded && o.embedded && o.embedded->shape == shape;
  });
}

bool ShapeEditor::WouldIncludeCurrent(const Shape* candidate) const {
  const Shape* current = ShapeEditState.shape;
  // Null and the edited shape itself count as including it, which makes the answer a refusal.
  if (candidate == nullptr || candidate == current) return true;
  std::set<const Shape*> seen;
  return IncludesThroughAnyChain(*candidate, current, seen);
}

bool ShapeEditor::MayInclude(const Shape* shape) const {
  if (shape == nullptr) return false;
  if (!WouldIncludeCurrent(shape)) return true;
  ReportMessage("F", "%s includes the shape being edited and cannot be placed in it.", shape->name.View());
  return false;
}

// --- opening, adding, deleting, renaming, reverting shapes ---

void ShapeEditor::SetShapeModified(bool on) {
  ShapeEditState.pending = on;
  if (window_ != nullptr) window_->ControlsChanged();
}

void ShapeEditor::EnableShapeControls() {
  if (ShapeEditState.shape == nullptr) nameText_.clear();
}

void ShapeEditor::OpenShape(Shape* shape, int flags) {
  EnableShapeControls();
  gesture_ = 0;
  if (shape != nullptr) {
    // The outgoing shape is packed while ShapeEditState still points to it. This also comes before
    // the backup, so reopening the same shape with a backup takes in its edits.
    if (ShapeEditState.pending && ShapeEditState.shape != nullptr) {
      PackShapeObjects(*ShapeEditState.shape, ShapeEditState.objects, true);
      ShapeEditState.changed = true;
    }
    if (flags & kOpenWithBackup) RestoreShapeRecord(backup_, *shape);
    ShapeEditState.shape = shape;
    ShapeEditState.pending = false;
    // Undo does not reach across shapes: its state refers to objects of the list about to be
    // replaced.
    SetUndoState(0);
    view_.UpdateScrollRanges(true);
    listSelection_ = EntryOf(shape);
    nameText_ = shape->name.View();
    UnpackShapeObjects(ShapeEditState.objects, shape, kEditorOffset, 0);
  } else {
    FreeShapeObjects(ShapeEditState.objects);
    ShapeEditState.shape = nullptr;
    // Without a shape there is nothing to undo into.
    SetUndoState(0);
    listSelection_ = -1;
    nameText_.clear();
  }
  // The list was replaced or emptied, so iterators kept from before must not be used again.
  drawFirst_ = drawStop_ = ShapeEditState.objects.end();
  Paint(FullRepaintFlags());
  if (window_ != nullptr) window_->ControlsChanged();
}

void ShapeEditor::OpenShapeOrBlank(Shape* shape) {
  // A file without shapes gets a blank one.
  if (shape == nullptr && ShapeEditorFile() != nullptr) {
    AddShape(true);
  } else {
    OpenShape(shape, kOpenWithBackup);
  }
}

bool ShapeEditor::AddShape(bool blank) {
  StoreEditedShape();
  ShapeFile* file = ShapeEditorFile();
  if (file == nullptr) return false;
  std::string name(kBlankShapeName);
  // Asks again until the name is free in the file or the user cancels. A blank shape skips the
  // loop and takes its fixed name; OpenShapeOrBlank asks for one when it has no shape to open.
  while (!blank) {
    name.clear();
    if (window_ == nullptr || !window_->AskName(kShapeNameTemplate, name, kShapeNameMax)) return false;
    if (name.size() > kShapeNameMax) name.resize(kShapeNameMax);
    if (name.empty()) name = kEmptyShapeName;
    if (FindShapeInFile(*file, name) == nullptr) break;
    ReportMessage("ES", kMessageNameTaken, kStyleExclamation, name);
  }
  Shape& shape = file->shapes.emplace_back();
  ShapeEditState.changed = true;
  AssignHeapString(shape.name, name);
  // The mark keeps the result of the search, so a later FillShapeList shows the same text.
  shape.mark = AddShapeListEntry(shape, false, false) ? 1 : 0;
  OpenShape(&shape, kOpenWithBackup);
  return true;
}

void ShapeEditor::DeleteCurrentShape() {
  StoreEditedShape();
  Shape* shape = ShapeEditState.shape;
  ShapeFile* file = ShapeEditorFile();
  if (shape == nullptr || file == nullptr) return;
  // A shape still embedded elsewhere is kept, since the packed records that include it hold a
  // handle to it.
  if (IsShapeIncluded(shape)) return Report(kMessageShapeIncluded);
  if (ReportMessage("ES", kMessageDeleteShape, kStyleOkCancel) != kButtonOk) return;
  const int at = EntryOf(shape);
  RemoveListEntry(shape);
  FreeShapeObjects(ShapeEditState.objects);
  // Components let go of the shape before it is destroyed below.
  UnlinkShapeFromComponents(shape);
  ShapeEditState.shape = nullptr;
  file->shapes.remove_if([&](const Shape& s) { return &s == shape; });
  // With the entry erased, its index now holds the following one: deleting entry 2 of 5 opens the
  // former entry 3. After the last entry the file's first shape is opened, and with no shapes left
  // none is.
  Shape* next = at >= 0 && at < static_cast<int>(list_.size()) ? list_[static_cast<std::size_t>(at)].shape
                : file->shapes.empty()                          ? nullptr
                                                                : &file->shapes.front();
  ShapeEditState.pending = false;
  ShapeEditState.changed = true;
  OpenShape(next, kOpenWithBackup);
}

void ShapeEditor::ApplyName() {
  Shape* shape = ShapeEditState.shape;
  ShapeFile* file = ShapeEditorFile();
  if (shape == nullptr || file == nullptr) return;
  std::string text = nameText_.substr(0, kShapeNameMax);
  // An empty or unchanged name restores the text without a message and without marking a change.
  if (text.empty() || text == shape->name.View()) {
    nameText_ = shape->name.View();
    return;
  }
  if (OtherShapeNamed(*file, shape, text) || ReservedShapeName(text)) {
    nameText_ = shape->name.View();
    // Puts the old name back in the window before the message appears.
    if (window_ != nullptr) window_->ControlsChanged();
    return Report(kMessageNameUsed);
  }
  ShapeEditState.changed = true;
  // The entry's text and sorted place depend on the name, so it is taken out and inserted anew.
  RemoveListEntry(shape);
  AssignHeapString(shape->name, text);
  shape->mark = AddShapeListEntry(*shape, false, false) ? 1 : 0;
  listSelection_ = EntryOf(shape);
  nameText_ = text;
  SetShapeModified(true);
}

void ShapeEditor::Revert() {
  Shape* shape = ShapeEditState.shape;
  if (shape == nullptr) return;
  // Without this OpenShape would pack the emptied object list over the data restored below.
  ShapeEditState.pending = false;
  FreeShapeObjects(ShapeEditState.objects);
  RestoreShapeRecord(*shape, backup_);
  FillShapeList();
  // No new backup is taken, so later edits can be reverted to the same state again.
  OpenShape(shape, 0);
}

// --- shape files ---

void ShapeEditor::FollowFileSwitch() {
  ShapeFile* file = ShapeEditorFile();
  Shape* shape = nullptr;
  if (file != nullptr) {
    shape = FindShapeInFile(*file, file->editedShapeName);
    // The lookup can return one of the two shapes that are not the file's own; these are not
    // opened for editing.
    if (shape == &BuiltinShape || shape == AutoMacroShape) shape = nullptr;
    if (shape == nullptr && !file->shapes.empty()) shape = &file->shapes.front();
  }
  // With no current shape, OpenShape packs nothing into a shape of the file just left. Callers
  // save what is to be kept before they get here.
  ShapeEditState.shape = nullptr;
  ShapeEditState.pending = false;
  FreeShapeObjects(ShapeEditState.objects);
  nameText_.clear();
  MarkShapesInUse(ShapeEditorFileIndex);
  FillShapeList();
  OpenShapeOrBlank(shape);
}

void ShapeEditor::SwitchFile(int index) {
  StoreEditedShape();
  if (index == ShapeEditorFileIndex || index < 0 || index >= static_cast<int>(ShapeFiles.size())) return;
  const int old = ShapeEditorFileIndex;
  // The size before saving shows whether the old file was dropped. With old 1 and index 3, the
  // chosen file moves to 2; an index below old stays right.
  const std::size_t listed = ShapeFiles.size();
  ShapeEditorFileIndex = index;
  SaveShapeFileChanges(old, false);
  // A new file whose changes were discarded has left the list.
  if (ShapeFiles.size() < listed && old < index) --index;
  ShapeEditorFileIndex = index;
  FollowFileSwitch();
}

void ShapeEditor::OpenShapeFile(const std::string& path, int command) {
  if (AddShapeFileToEditor(path, command) < 0) {
    // The list and the index are as they were; the current shape is shown again.
    FollowFileSwitch();
    return;
  }
  FollowFileSwitch();
}

void ShapeEditor::NewFile() {
  std::string typed;
  if (window_ == nullptr || !window_->AskName(kFileNameTemplate, typed, kFileNameMax)) return;
  // Just the title of the typed name is used, and the file goes into the program folder: "gates"
  // becomes gates.shp there.
  std::string title = GetFileTitle(typed);
  if (title.empty()) title = kNewFileTitle;
  const std::string path = ProgramFolderPath(title + ".shp");
  const bool listed = std::any_of(ShapeFiles.begin(), ShapeFiles.end(),
                                  [&](const ShapeFile& f) { return EqualsNoCase(f.path, path); });
  std::error_code error;
  // A path already in the list passes; an unlisted file on disk is refused. The error_code
  // overload returns false on failure instead of throwing, so such a path counts as new.
  if (!listed && std::filesystem::exists(path, error)) {
    ReportMessage("F", "The shape file %s already exists.\nUse Open File to edit it.", path);
    return;
  }
  SaveShapeFileChanges(ShapeEditorFileIndex, false);
  OpenShapeFile(path, shape_cmd::kNewFile);
}

void ShapeEditor::OpenFileCommand() {
  SaveShapeFileChanges(ShapeEditorFileIndex, false);
  const std::string path = GetLibraryFileDialogs().OpenFileDialog(ShapeFolder(), kOpenFilter, "Load Shape");
  if (path.empty()) {
    // The save above may have changed the file list, so the view is rebuilt even when the dialog
    // is cancelled.
    FollowFileSwitch();
    return;
  }
  OpenShapeFile(path, shape_cmd::kOpenFile);
}

void ShapeEditor::SaveFileAs() {
  ShapeFile* file = ShapeEditorFile();
  if (file == nullptr) return;
  const std::string old = file->path;
  const std::string path = GetLibraryFileDialogs().SaveFileDialog(ShapeFolder(), GetFileNameAndExt(old), kSaveFilter);
  if (path.empty()) return;
  // The open shape is stored first, so that the file holds what the editor shows.
  if (ShapeEditState.pending && ShapeEditState.shape != nullptr) {
    PackShapeObjects(*ShapeEditState.shape, ShapeEditState.objects, true);
    ShapeEditState.pending = false;
    ShapeEditState.changed = true;
    // The objects are unpacked anew, so the draw range and the undo state, tied to the former
    // ones, start over.
    UnpackShapeObjects(ShapeEditState.objects, ShapeEditState.shape, kEditorOffset, 0);
    drawFirst_ = drawStop_ = ShapeEditState.objects.end();
    SetUndoState(0);
  }
  // The writer takes its target from the record, so the new path is set first and put back if
  // writing fails. After a failure changed stays as it was.
  file->path = path;
  if (WriteShapeFile(*file) != status::kOk) {
    file->path = old;
  } else {
    file->savedPath = path;
    ShapeEditState.changed = false;
    ShapeEditState.pending = false;
  }
  if (window_ != nullptr) window_->ControlsChanged();
}

void ShapeEditor::RemoveShapeFile(int index, bool ask) {
  // At least one file stays listed, which is why file 0 can be used below without a null check.
  if (ShapeFiles.size() < 2 || index < 0 || index >= static_cast<int>(ShapeFiles.size())) return;
  if (ask && ReportMessage("ES", kMessageRemoveFile, kStyleOkCancel, ShapeFiles[static_cast<std::size_t>(index)].path) !=
                 kButtonOk)
    return;
  // Edits in the removed file are dropped without saving, and neither flag may carry over to the
  // file shown next.
  ShapeEditState.pending = false;
  ShapeEditState.changed = false;
  ShapeEditState.shape = nullptr;
  FreeShapeObjects(ShapeEditState.objects);
  ::RemoveShapeFile(index);
  ShapeEditorFileIndex = 0;
  ShapeEditorFile()->editedShapeName.clear();
  FollowFileSwitch();
}
