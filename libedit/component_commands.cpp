// The component editor's commands on library files, groups and parts.

#include "circuit/component_editing.h"
#include "circuit/component_library_file.h"
#include "circuit/component_merge.h"
#include "circuit/library_helpers.h"
#include "core/composed_message.h"
#include "core/file_names.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "libedit/component_editor.h"
#include "libedit/component_editor_ids.h"
#include "libedit/component_tree.h"

namespace {

using namespace compedit;

constexpr int kMessageInUse = 13622;
constexpr int kMessageGroupInUse = 13623;
constexpr int kMessageClearPalettes = 13090;
constexpr int kStyleYesNoQuestion = 0x24;
constexpr uint16_t kMaskShowPart = 0x1000;

// The slot is the file's position in ComponentFiles, found by pointer distance from the first
// element. It is -1 when the group belongs to no file.
int SlotOf(const ComponentGroup* group) {
  ComponentFile* file = GetGroupFile(group);
  return file == nullptr ? -1 : static_cast<int>(file - ComponentFiles.data());
}

void NameRootAfterFile(ComponentFile& file) {
  AssignHeapString(file.root.name, GetFileNameAndExt(file.path));
  file.root.depth = 0;
}

}  // namespace

// False means that the command is disabled or unknown. True means only that it was carried out as
// a call: a deletion refused with a message still gives true.
bool ComponentEditor::RunCommand(int id) {
  if (!CommandEnabled(id)) return false;
  switch (id) {
    case kNew: NewFile(); break;
    case kDelete: Delete(); break;
    case kAddPart:
      // AddPart does not clear the undo state itself, so each caller does so first, as the
      // wizard's Finish also does.
      ClearUndo();
      AddPart(true);
      break;
    case kCopy: CopyTemplate(); break;
    case kPaste: PasteTemplate(); break;
    case kReplace: ReplaceWithTemplate(); break;
    case kUndo: Undo(); break;
    case kRedo: Redo(); break;
    case kZoomIn: ZoomIn(); break;
    case kZoomOut: ZoomOut(); break;
    case kClearPalettes: ClearPalettes(); break;
    default: return false;
  }
  return true;
}

// A slot with an empty path is unused and is passed over. If every slot is unused, neither a part
// nor a file group stays selected.
void ComponentEditor::SelectFirstFileInUse() {
  entry_ = nullptr;
  group_ = GroupRef{};
  for (std::size_t i = 0; i < ComponentFiles.size(); ++i) {
    if (!ComponentFiles[i].path.empty()) {
      group_ = GroupRef{static_cast<int>(i), kRootGroupId};
      return;
    }
  }
}

void ComponentEditor::NewFile() {
  ClearUndo();
  ComponentGroup* made = AddComponentFileToEditor(ProgramFolderPath("new.cmp"), kNew);
  if (made == nullptr) return;
  // The returned group leads back to its file's slot, which is needed to name the root and to form
  // the selection.
  int slot = SlotOf(made);
  NameRootAfterFile(ComponentFiles[static_cast<std::size_t>(slot)]);
  SelectGroupQuietly(GroupRef{slot, made->id});
  SetAllGroupDepths();
  SetModified();
  Refresh(true);
}

void ComponentEditor::OpenFile(std::string_view path) {
  ClearUndo();
  if (path.empty()) return;
  ComponentGroup* root = AddComponentFileToEditor(path, kOpen);
  if (root == nullptr) {
    // A failed open keeps the present selection. Only when nothing is selected does the first file
    // in use take over.
    if (SelectedGroup() == nullptr && entry_ == nullptr) SelectFirstFileInUse();
    Refresh(true);
    return;
  }
  int slot = SlotOf(root);
  NameRootAfterFile(ComponentFiles[static_cast<std::size_t>(slot)]);
  SelectGroupQuietly(GroupRef{slot, kRootGroupId});
  SetAllGroupDepths();
  SetModified();
  Refresh(true);
}

bool ComponentEditor::Merge() {
  ClearUndo();
  ComponentFile* file = CurrentFile();
  if (file == nullptr) return false;
  const int slot = CurrentFileSlot();
  // A null result leaves the selection and the modified state as they were. After a merge the
  // file's root is selected, so no earlier part selection is relied on.
  if (MergeComponentLibrary(*file) == nullptr) return false;
  SelectGroupQuietly(GroupRef{slot, kRootGroupId});
  SetAllGroupDepths();
  SetModified();
  Refresh(true);
  return true;
}

void ComponentEditor::Delete() {
  ClearUndo();
  // A selected part comes before its group, and the root group stands for the whole file.
  // DeleteGroup can therefore count on a group that has a parent.
  if (entry_ != nullptr) return DeletePart();
  ComponentGroup* group = SelectedGroup();
  if (group == nullptr) return;
  if (group->id == kRootGroupId) return DeleteFile();
  DeleteGroup();
}

void ComponentEditor::DeletePart() {
  if (entry_->mask & kMaskInUse) {
    ReportMessage("E", kMessageInUse);
    return;
  }
  // The neighbours are collected before the removal, since afterwards the part can no longer be
  // found among the rows.
  std::vector<TreeItemRef> items = VisibleTreeItems(entry_);
  TreeItemRef next;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].entry != entry_) continue;
    if (i > 0) next = items[i - 1];
    // The row above is preferred, but if it is a group the row below is taken when there is one.
    // With rows G, A, B, deleting B selects A and deleting A selects B; if A is the only row under
    // G, then G is selected.
    if (i > 0 && !next.IsPart() && i + 1 < items.size()) next = items[i + 1];
    break;
  }
  RemoveEntry(entry_);
  if (next.IsPart()) SelectEntryQuietly(next.entry);
  else SelectGroupQuietly(next.group);
  SetModified();
  Refresh(true);
  EnsureCurrentComponent();
}

void ComponentEditor::DeleteGroup() {
  ComponentGroup* group = SelectedGroup();
  ComponentFile& file = ComponentFiles[static_cast<std::size_t>(group_.file)];
  bool used = !group->children.empty();
  // Parts refer to their group by id, and only this file is searched. A group with subgroups or
  // parts is refused, so deleting it cannot leave parts without a group.
  for (const ComponentEntry& entry : file.entries) used = used || entry.group == group->id;
  if (used) {
    ReportMessage("E", kMessageGroupInUse);
    return;
  }
  // Read before the deletion, because the group and its parent pointer are not to be used after
  // it.
  int16_t parentId = group->parent->id;
  DeleteGroupTree(*this, group_.file, group->id);
  SelectGroupQuietly(GroupRef{group_.file, parentId});
  SetModified();
  Refresh(true);
  CurrentComponent = nullptr;
  EnsureCurrentComponent();
}

void ComponentEditor::DeleteFile() {
  ComponentFile& file = ComponentFiles[static_cast<std::size_t>(group_.file)];
  // The whole file is checked before anything is removed, so a refusal leaves it complete.
  for (const ComponentEntry& entry : file.entries) {
    if (entry.mask & kMaskInUse) {
      ReportMessage("E", kMessageInUse);
      return;
    }
  }
  while (file.entries.Head() != nullptr) RemoveEntry(file.entries.Head());
  file.FreeIndex();
  ResetComponentRoot(file.root);
  AssignHeapString(file.root.name, "");
  // The slot stays in ComponentFiles and its empty path marks it as unused. The slot numbers of
  // the other files therefore do not shift.
  file.path.clear();
  SetModified();
  SelectFirstFileInUse();
  Refresh(true);
  EnsureCurrentComponent();
}

ComponentEntry* ComponentEditor::AddPart(bool refresh) {
  ComponentGroup* group = SelectedGroup();
  // A part needs a selected part or a group below the root. With a part selected, the new one goes
  // in front of it and into the same group.
  if (entry_ == nullptr && (group == nullptr || group->id == kRootGroupId)) return nullptr;
  ComponentFile* file = CurrentFile();
  if (file == nullptr) return nullptr;
  auto node = std::make_unique<ComponentEntry>();
  InitComponentEntry(*node);
  node->group = entry_ != nullptr ? entry_->group : group->id;
  // The list takes over the node, so from here on the part is reached through the returned
  // pointer.
  ComponentEntry* made = entry_ != nullptr ? file->entries.InsertBefore(entry_, std::move(node))
                                           : file->entries.Insert(std::move(node));
  made->mask = kMaskShowPart;
  // Counts up until a name is free in the loaded libraries: with the names for 1 and 2 taken, the
  // part gets the one for 3.
  for (int n = 1;; ++n) {
    std::string name = MakeNumberedName("new_", n);
    if (FindComponent(name, nullptr, false) == nullptr) {
      SetComponentName(*made, name);
      break;
    }
  }
  ResetPreview();
  SetModified();
  SelectEntryQuietly(made);
  CurrentComponent = made;
  host_.TreeChanged(true);
  // The tree is told in either case. With refresh false the caller must send ControlsChanged
  // itself once the part is filled in.
  if (refresh) host_.ControlsChanged();
  return made;
}

void ComponentEditor::AddGroup(std::string_view name) {
  ClearUndo();
  ComponentGroup* group = SelectedGroup();
  // An empty name, no selected group or a group already at the depth limit ends the command
  // without a message.
  if (name.empty() || group == nullptr || group->depth >= kMaxGroupDepth) return;
  ComponentGroup* made = group->AddChild(true, -1);
  if (made == nullptr) return;
  AssignHeapString(made->name, name);
  SelectGroupQuietly(GroupRef{group_.file, made->id});
  SetModified();
  Refresh(true);
}

void ComponentEditor::ClearPalettes() {
  if (ReportMessage("ES", kMessageClearPalettes, kStyleYesNoQuestion) != kButtonYes) return;
  bool any = false;
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) {
      // Remembers whether any part had a palette before its bits are cleared, so the library is
      // marked as modified only if something changed.
      any = any || (entry.mask & kMaskPalette) != 0;
      entry.mask &= static_cast<uint16_t>(~kMaskPalette);
    }
  }
  if (any) SetModified();
  host_.ControlsChanged();
}

int ComponentEditor::SaveAsQv6(std::string_view path) {
  ComponentFile* file = CurrentFile();
  if (file == nullptr || path.empty()) return status::kOk;
  std::string kept = file->path;
  // The writer takes its target from the file object, so the path is swapped for the call and
  // restored whether or not the write succeeded. The open library thus keeps its own name.
  file->path = path;
  int code = WriteComponentLibrary(*file, kComponentLibraryVersionQv6);
  file->path = kept;
  return code;
}

bool ComponentEditor::MoveParts(const std::vector<ComponentEntry*>& parts, GroupRef destination) {
  ClearUndo();
  ComponentGroup* target = ItemGroup(GroupItem(destination.file, destination.id));
  // The root group cannot hold parts, so it is refused as a destination, as it is in AddPart.
  if (target == nullptr || target->id == kRootGroupId || parts.empty()) return false;
  for (ComponentEntry* part : parts) {
    ComponentFile* file = FindComponentFile(part);
    // A part found in no file is skipped and the rest are still moved, so true does not prove that
    // each one moved.
    if (file == nullptr) continue;
    // The selection follows each part to its present file and group before the move, as the parts
    // may come from different files.
    SelectGroupQuietly(GroupRef{static_cast<int>(file - ComponentFiles.data()), part->group});
    if (file == &ComponentFiles[static_cast<std::size_t>(destination.file)]) {
      MovePartWithinFile(part, nullptr, destination.id);
    } else {
      MovePartToFile(part, destination.file, nullptr, destination.id);
    }
  }
  // No part stays selected after the moves, so the refresh does not work with an entry pointer
  // from before them.
  entry_ = nullptr;
  SetModified();
  Refresh(true);
  return true;
}
