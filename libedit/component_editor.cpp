/*
 * Runs an editing session over the program-wide ComponentFiles, from Open through selecting,
 * copying, moving, undo and templates to Close. Open names the roots after their files and records
 * what the parts of open circuits point at; edits then change the libraries in memory and set
 * modified_. Close asks, writes the libraries or loads them again, relinks the circuit parts, and
 * FinishClosing puts back what Open changed. entry_ and group_ together hold one selection, and
 * entry_ wins when it is set. Removed entries stay alive in removed_ until closing, because
 * circuit parts may still hold their addresses.
 */
#include "libedit/component_editor.h"

#include <algorithm>
#include <unordered_set>

#include "circuit/circuit_object.h"
#include "circuit/component_editing.h"
#include "circuit/component_editor_state.h"
#include "circuit/component_library_file.h"
#include "circuit/library_helpers.h"
#include "circuit/library_stream.h"
#include "circuit/package_library.h"
#include "core/composed_message.h"
#include "core/file_names.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "libedit/component_relinker.h"

namespace {

constexpr int kMessageSaveChanges = 13626;
constexpr int kStyleYesNoCancelQuestion = 0x23;
constexpr int kStyleYesNoQuestion = 0x24;

ComponentEditor* activeEditor = nullptr;

bool SlotInUse(const ComponentFile& file) { return !file.path.empty(); }

}  // namespace

ComponentEditor* ActiveComponentEditor() { return activeEditor; }

namespace {

struct TemplateStore {
  ComponentEntry entry;
  bool held = false;
};

TemplateStore& Template() {
  static TemplateStore store;
  return store;
}

}  // namespace

ComponentEntry& ComponentTemplate() { return Template().entry; }

bool HasComponentTemplate() { return Template().held; }

void FreeComponentTemplate() {
  ClearComponentEntry(Template().entry);
  Template().held = false;
}

ComponentSortSettings& SortSettings() {
  static ComponentSortSettings settings;
  return settings;
}

ComponentEditor::ComponentEditor(ComponentEditorHost& host) : host_(host) {}

ComponentEditor::~ComponentEditor() {
  if (activeEditor == this) activeEditor = nullptr;
  if (open_) SetComponentEditorOpen(false);
  FreeRemovedEntries();
}

void ComponentEditor::Open() {
  // FinishClosing looks this name up again, since CurrentComponent may point at an entry that is
  // removed or reloaded in the meantime.
  rememberedName_ = CurrentComponent != nullptr ? std::string(CurrentComponent->name.View()) : std::string();
  FreePackageList();
  MarkComponentsInUse();
  bool anyListed = false;
  for (const ComponentFile& file : ComponentFiles) anyListed = anyListed || SlotInUse(file);
  if (!anyListed) AddComponentFileToEditor(GetStandardCmpPath(), kCommandOpenComponentFile);
  for (ComponentFile& file : ComponentFiles) {
    AssignHeapString(file.root.name, GetFileNameAndExt(file.path));
    // savedPath keeps the path as it was at opening; CompactFiles goes back to it on discard and
    // compares it with the save target to notice a new file name.
    file.savedPath = file.path;
    file.FreeIndex();
  }
  modified_ = false;
  group_ = GroupRef{};
  open_ = true;
  activeEditor = this;
  SetComponentEditorOpen(true);
  EnsureCurrentComponent();
  entry_ = CurrentComponent;
  if (entry_ == nullptr) {
    for (std::size_t i = 0; i < ComponentFiles.size() && group_.file < 0; ++i) {
      if (SlotInUse(ComponentFiles[i])) group_ = GroupRef{static_cast<int>(i), kRootGroupId};
    }
  }
  ComponentEditorRelinker(*this).RecordNames();
  Refresh(true);
}

void ComponentEditor::MarkComponentsInUse() {
  ClearComponentMarks();
  host_.VisitCircuitParts([](CircuitObject& part) {
    if (!part.IsPart() || part.component == nullptr) return;
    // The libraries own every entry a part points at.
    const_cast<ComponentEntry*>(part.component)->mask |= kMaskInUse;
  });
}

// Selection --------------------------------------------------------------

void ComponentEditor::SelectEntry(ComponentEntry* entry) {
  // The snapshots belong to the part selected until now; Undo would swap them into the new one.
  ClearUndo();
  ResetPreview();
  group_ = GroupRef{};
  entry_ = entry;
  if (entry != nullptr) CurrentComponent = entry;
  host_.ControlsChanged();
}

void ComponentEditor::SelectGroup(GroupRef group) {
  ClearUndo();
  ResetPreview();
  entry_ = nullptr;
  group_ = group;
  host_.ControlsChanged();
}

void ComponentEditor::SelectFound(ComponentEntry* entry) {
  if (entry == nullptr) return;
  SelectEntry(entry);
  host_.TreeChanged(true);
}

// A selected part hides any group. The id is looked up on every call, so the pointer is good only
// until the groups change.
ComponentGroup* ComponentEditor::SelectedGroup() const {
  if (entry_ != nullptr || group_.file < 0 || static_cast<std::size_t>(group_.file) >= ComponentFiles.size())
    return nullptr;
  return FindComponentGroupById(ComponentFiles[static_cast<std::size_t>(group_.file)].root, group_.id);
}

ComponentFile* ComponentEditor::CurrentFile() const {
  if (entry_ != nullptr) return FindComponentFile(entry_);
  if (SelectedGroup() == nullptr) return nullptr;
  return &ComponentFiles[static_cast<std::size_t>(group_.file)];
}

int ComponentEditor::CurrentFileSlot() const {
  ComponentFile* file = CurrentFile();
  return file == nullptr ? -1 : static_cast<int>(file - ComponentFiles.data());
}

void ComponentEditor::SetModified() {
  modified_ = true;
  NoteComponentLibraryChange();
}

void ComponentEditor::Refresh(bool showSelection) {
  host_.TreeChanged(showSelection);
  host_.ControlsChanged();
}

void ComponentEditor::ResetPreview() {
  previewScale_ = 0.5;
  PinPaneOffsetX = PinPaneOffsetY = 0;
}

// Zooming in halves the scale: from 0.5 it goes to 0.25 and 0.125, where the test stops it.
// ZoomOut goes from 0.5 to 1 and 2, so the scale stays within 0.125 to 2.
void ComponentEditor::ZoomIn() {
  if (entry_ != nullptr && previewScale_ >= 0.25) previewScale_ /= 2;
}

void ComponentEditor::ZoomOut() {
  if (entry_ != nullptr && previewScale_ <= 1.0) previewScale_ *= 2;
}

// Entries ----------------------------------------------------------------

ComponentEntry* ComponentEditor::CopyEntryTo(const ComponentEntry& source, int file, ComponentEntry* before,
                                             int16_t group) {
  ComponentFile& target = ComponentFiles[static_cast<std::size_t>(file)];
  auto node = std::make_unique<ComponentEntry>();
  InitComponentEntry(*node);
  CopyComponentEntry(*node, source, false);
  node->group = group;
  return static_cast<ComponentEntry*>(
      target.entries.InsertBefore(before != nullptr ? before : target.entries.Head(), std::move(node)));
}

ComponentEntry* ComponentEditor::CopyPartTo(const ComponentEntry& source, int file, ComponentEntry* before,
                                            int16_t group) {
  std::string name = FreeCopyName(source.name.View());
  ComponentEntry* copy = CopyEntryTo(source, file, before, group);
  SetComponentName(*copy, name);
  // No circuit part points at the copy yet, so it must not carry the source's in-use mark.
  copy->mask &= static_cast<uint16_t>(~kMaskInUse);
  return copy;
}

// The old node is not carried over: a copy takes its place and movedTo_ maps the old address to
// the new one. Moving A to B and then B to C leaves two links, A to B and B to C.
ComponentEntry* ComponentEditor::MovePartToFile(ComponentEntry* source, int file, ComponentEntry* before,
                                                int16_t group) {
  // Both are read before RemoveEntry, which sets the matching pointers to null.
  bool selected = entry_ == source, current = CurrentComponent == source;
  ComponentEntry* copy = CopyEntryTo(*source, file, before, group);
  RemoveEntry(source);
  movedTo_[source] = copy;
  if (selected) entry_ = copy;
  if (current) CurrentComponent = copy;
  return copy;
}

// The same node is linked in again, so its address holds and neither circuit parts nor the
// selection need an update.
void ComponentEditor::MovePartWithinFile(ComponentEntry* source, ComponentEntry* before, int16_t group) {
  ComponentFile* file = FindComponentFile(source);
  // An entry cannot go before itself: once unlinked it is no longer a position in the list.
  if (file == nullptr || source == before) return;
  std::unique_ptr<ComponentEntry> node(static_cast<ComponentEntry*>(file->entries.Unlink(source).release()));
  node->group = group;
  // Head is read after the unlink, so moving the first entry to the head does not name that entry
  // as its own successor.
  file->entries.InsertBefore(before != nullptr ? before : file->entries.Head(), std::move(node));
}

void ComponentEditor::RemoveEntry(ComponentEntry* entry) {
  ComponentFile* file = FindComponentFile(entry);
  if (file == nullptr) return;
  if (CurrentComponent == entry) CurrentComponent = nullptr;
  if (entry_ == entry) entry_ = nullptr;
  removed_.push_back(std::unique_ptr<ComponentEntry>(static_cast<ComponentEntry*>(file->entries.Unlink(entry).release())));
}

void ComponentEditor::FreeRemovedEntries() {
  for (auto& entry : removed_) ClearComponentEntry(*entry);
  removed_.clear();
  movedTo_.clear();
}

// Names are compared in upper case, so with r_1 and R_3 taken the base R gives R_2. Copying R_2
// itself gives R_2_1, as the suffix is added to the whole name.
std::string ComponentEditor::FreeCopyName(std::string_view base) const {
  std::unordered_set<std::string> taken;
  for (const ComponentFile& file : ComponentFiles) {
    for (const ComponentEntry& entry : file.entries) taken.insert(CopyUpperCase(entry.name.View()));
  }
  for (int n = 1;; ++n) {
    std::string name = MakeNumberedName(std::string(base) + "_", n);
    if (!taken.contains(CopyUpperCase(name))) return name;
  }
}

void ComponentEditor::SelectEntryQuietly(ComponentEntry* entry) {
  entry_ = entry;
  group_ = GroupRef{};
}

void ComponentEditor::SelectGroupQuietly(GroupRef group) {
  entry_ = nullptr;
  group_ = group;
}

// The slots in between shift by one: with A B C D, moving 1 to 3 gives A C D B, and moving 3 to 1
// gives A D B C. Each root lives inside its file record, so the parent links of the groups are set
// again after the records move.
void ComponentEditor::MoveFileSlot(int from, int to) {
  auto first = ComponentFiles.begin();
  if (from < to) std::rotate(first + from, first + from + 1, first + to + 1);
  else std::rotate(first + to, first + from, first + from + 1);
  SetAllComponentGroupParents();
  SelectGroupQuietly(GroupRef{to, kRootGroupId});
}

void ComponentEditor::AfterDrop() {
  SetModified();
  if (entry_ != nullptr) CurrentComponent = entry_;
  Refresh(true);
}

// Undo and the template ----------------------------------------------------

void ComponentEditor::SaveUndo() {
  if (entry_ == nullptr) return;
  undo_.resize(static_cast<std::size_t>(undoPosition_ + 1));
  auto snapshot = std::make_unique<ComponentEntry>();
  InitComponentEntry(*snapshot);
  CopyComponentEntry(*snapshot, *entry_, false);
  undo_.push_back(std::move(snapshot));
  undoPosition_ = static_cast<int>(undo_.size()) - 1;
}

void ComponentEditor::ClearUndo() {
  for (auto& snapshot : undo_) ClearComponentEntry(*snapshot);
  undo_.clear();
  undoPosition_ = -1;
}

bool ComponentEditor::CanUndo() const { return entry_ != nullptr && undoPosition_ >= 0; }

bool ComponentEditor::CanRedo() const {
  return entry_ != nullptr && undoPosition_ + 1 < static_cast<int>(undo_.size());
}

// The swap leaves the newer state in the slot for Redo. After edits from A to B to C the list is
// A, B with position 1; Undo makes the part B, the list A, C and the position 0, and Redo reverses
// exactly that.
void ComponentEditor::Undo() {
  if (!CanUndo()) return;
  SwapComponentEntries(*entry_, *undo_[static_cast<std::size_t>(undoPosition_)]);
  --undoPosition_;
  FieldChanged();
}

void ComponentEditor::Redo() {
  if (!CanRedo()) return;
  ++undoPosition_;
  SwapComponentEntries(*entry_, *undo_[static_cast<std::size_t>(undoPosition_)]);
  FieldChanged();
}

void ComponentEditor::CopyTemplate() {
  if (entry_ == nullptr) return;
  CopyComponentEntry(ComponentTemplate(), *entry_, true);
  Template().held = true;
  ComponentTemplate().mask &= static_cast<uint16_t>(~kMaskInUse);
  host_.ControlsChanged();
}

void ComponentEditor::PasteTemplate() {
  ClearUndo();
  if (!HasComponentTemplate()) return;
  ComponentEntry* part = AddPart(false);
  if (part == nullptr) return;
  ReplaceComponentKeepName(*part, ComponentTemplate());
  host_.ControlsChanged();
}

void ComponentEditor::ReplaceWithTemplate() {
  if (entry_ == nullptr || !HasComponentTemplate()) return;
  SaveUndo();
  // The template carries no in-use mark, while circuit parts may still point at this entry, so its
  // own mark is put back after the replacement.
  uint16_t inUse = entry_->mask & kMaskInUse;
  ReplaceComponentKeepName(*entry_, ComponentTemplate());
  entry_->mask = static_cast<uint16_t>((entry_->mask & ~kMaskInUse) | inUse);
  FieldChanged();
}

void ComponentEditor::FieldChanged() {
  SetModified();
  host_.ControlsChanged();
}

// Closing ----------------------------------------------------------------

bool ComponentEditor::Close() {
  // No is the default, so changes made while a demo plays are discarded without a question.
  int answer = kButtonNo;
  if (modified_ && !host_.DemoPlaying()) {
    answer = ReportMessage("ES", kMessageSaveChanges, kStyleYesNoCancelQuestion);
    if (answer == kButtonCancel || (answer != kButtonYes && answer != kButtonNo)) return false;
  }
  bool save = answer == kButtonYes;
  std::vector<std::string> targets;
  // Refusals come before CompactFiles, the first step here that changes the libraries, so the
  // editor can stay open with its edits intact.
  if (modified_ && save && !PrepareSaveTargets(targets)) return false;
  if (modified_) CompactFiles(save, targets);
  ClearComponentMarks();
  ComponentEditorRelinker relinker(*this);
  if (modified_ && save) {
    for (ComponentFile& file : ComponentFiles) WriteComponentLibrary(file, kComponentLibraryVersion);
    relinker.RelinkByIdentity();
  } else if (modified_) {
    for (ComponentFile& file : ComponentFiles) {
      file.Free();
      ResetComponentRoot(file.root);
    }
    LoadComponentLibraries();
    CurrentComponent = nullptr;
    // The old entries were freed and loaded again, so their addresses mean nothing now and the
    // parts are matched by name.
    relinker.RelinkByName();
  }
  FinishClosing(modified_);
  return true;
}

// targets runs parallel to ComponentFiles, with an empty string for a free slot. Clashes are
// checked for all files first, so no replace question is asked for a save that a clash refuses
// anyway.
bool ComponentEditor::PrepareSaveTargets(std::vector<std::string>& targets) {
  targets.assign(ComponentFiles.size(), std::string());
  for (std::size_t i = 0; i < ComponentFiles.size(); ++i) {
    const ComponentFile& file = ComponentFiles[i];
    if (!SlotInUse(file)) continue;
    std::string name = NormalizeCmpFileName(file.root.name.View());
    targets[i] = name.empty() ? file.path : WritableFolderPath(name);
    for (std::size_t j = 0; j < i; ++j) {
      if (!targets[j].empty() && EqualsNoCase(targets[j], targets[i])) {
        ReportMessage("F", "%s and %s would both be saved as %s.\nGive one of them another name.",
                      ComponentFiles[j].root.name.View(), file.root.name.View(), targets[i]);
        return false;
      }
    }
  }
  for (std::size_t i = 0; i < ComponentFiles.size(); ++i) {
    const ComponentFile& file = ComponentFiles[i];
    if (targets[i].empty() || EqualsNoCase(targets[i], file.savedPath) || !FileExists(targets[i])) continue;
    if (ReportMessage("FS", "%s already exists.\nDo you want to replace it?", kStyleYesNoQuestion, targets[i]) !=
        kButtonYes)
      return false;
  }
  return true;
}

void ComponentEditor::CompactFiles(bool save, const std::vector<std::string>& targets) {
  // Going down from the last slot keeps i valid for targets and for the slots still to come when a
  // file is removed.
  for (std::size_t i = ComponentFiles.size(); i-- > 0;) {
    ComponentFile& file = ComponentFiles[i];
    // On discard savedPath decides: a slot whose path was emptied during the session comes back,
    // and one that had no path at opening goes.
    bool stays = save ? SlotInUse(file) : !file.savedPath.empty();
    if (stays) {
      // A file saved under another name must not be taken for one changed on disk.
      if (save && !EqualsNoCase(targets[i], file.savedPath)) file.fileTime = 0;
      file.path = save ? targets[i] : file.savedPath;
      continue;
    }
    for (ComponentEntry& entry : file.entries) {
      if (CurrentComponent == &entry) CurrentComponent = nullptr;
    }
    RemoveComponentFile(static_cast<int>(i));
  }
}

void ComponentEditor::FinishClosing(bool changed) {
  for (ComponentFile& file : ComponentFiles) {
    AssignHeapString(file.root.name, kRootGroupName);
    file.BuildIndex(-1, true);
  }
  ComponentEditorRelinker(*this).DeleteRecordedNames();
  if (!rememberedName_.empty()) CurrentComponent = FindComponent(rememberedName_, nullptr, true);
  EnsureCurrentComponent();
  // The placeholder keeps CurrentComponent from being null after closing, even when the libraries
  // hold no component.
  if (CurrentComponent == nullptr) CurrentComponent = &NotFoundComponent;
  entry_ = nullptr;
  group_ = GroupRef{};
  open_ = false;
  activeEditor = nullptr;
  SetComponentEditorOpen(false);
  FreeRemovedEntries();
  ClearUndo();
  ReadPackageLibrary(PackageList(), nullptr);
  if (changed) NoteComponentLibraryChange();
  host_.LibrariesClosed(changed);
}
