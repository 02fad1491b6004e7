/*
 * Carries out drag and drop in the library tree and builds the rows and texts the tree shows.
 * DropItem rejects stale or circular drops, then hands over to a routine for the pair of item
 * kinds; groups crossing files are rebuilt by CopyGroupTree, and for a move the old tree is then
 * removed by DeleteGroupTree. Groups lie by value in their parent's child array, so adding or
 * removing one can shift others. Code that changes the tree therefore carries ids across the
 * change, looks groups up again, and afterwards renews parent pointers or depths.
 */
#include "libedit/component_tree.h"

#include <algorithm>
#include <unordered_set>

#include "circuit/library_helpers.h"
#include "circuit/shape.h"
#include "core/format_text.h"
#include "core/text_search.h"

namespace {

constexpr std::string_view kCheckShapeMemo = "Should check for right shape";

ComponentFile& FileAt(int slot) { return ComponentFiles[static_cast<std::size_t>(slot)]; }

// The slot is the file's position in ComponentFiles, or -1 when no file holds the entry.
int SlotOf(const ComponentEntry* entry) {
  ComponentFile* file = FindComponentFile(entry);
  return file == nullptr ? -1 : static_cast<int>(file - ComponentFiles.data());
}

// FitsUnder relies on these stored depths, so they must be renewed after a subtree changes level.
void SetDepths(ComponentGroup& group, int16_t depth) {
  group.depth = depth;
  for (ComponentGroup& child : group.children) SetDepths(child, static_cast<int16_t>(depth + 1));
}

// Levels of the subtree: 1 for a group without children.
int Height(const ComponentGroup& group) {
  int height = 0;
  for (const ComponentGroup& child : group.children) height = std::max(height, Height(child));
  return height + 1;
}

// Whether the subtree fits under the parent without a group deeper than the limit.
bool FitsUnder(const ComponentGroup& parent, const ComponentGroup& subtree) {
  // A parent at depth 2 taking a subtree of 2 levels puts its deepest group at depth 4, so the
  // drop passes only if kMaxGroupDepth is at least 4.
  return parent.depth < kMaxGroupDepth && parent.depth + Height(subtree) <= kMaxGroupDepth;
}

// A group counts as below itself, so this one test refuses both a drop on the group and a drop
// inside it.
bool IsBelow(const ComponentGroup* group, const ComponentGroup* ancestor) {
  for (; group != nullptr; group = group->parent) {
    if (group == ancestor) return true;
  }
  return false;
}

// The index comes from pointer arithmetic, so the group must be the element in the parent's array,
// not a copy of it, and its parent pointer must be current. A root gives -1.
int ChildIndex(const ComponentGroup& group) {
  const ComponentGroup* parent = group.parent;
  return parent == nullptr ? -1 : static_cast<int>(&group - parent->children.data());
}

// The names, ids and children of a subtree, taken before the trees change.
struct GroupCopy {
  std::string name;
  int16_t id;
  std::vector<GroupCopy> children;
};

// The copy owns its strings and holds no pointers into the tree, so groups can be added to the
// same file while it is being read.
GroupCopy TakeCopy(const ComponentGroup& group) {
  GroupCopy copy{std::string(group.name.View()), group.id, {}};
  for (const ComponentGroup& child : group.children) copy.children.push_back(TakeCopy(child));
  return copy;
}

// Rebuilds one group with its parts, then recurses into the children. madeId is written only once
// the group exists, so a caller that starts it at kRootGroupId can tell failure from success.
void AddGroupCopy(ComponentEditor& editor, const GroupCopy& source, const std::vector<ComponentEntry*>& sourceEntries, int destinationFile, int16_t parentId,
                  int index, int16_t idStart, bool keepNames, int16_t& madeId) {
  ComponentGroup& root = FileAt(destinationFile).root;
  // The probe is outside the tree and only obtains an unused id; the real group receives that id
  // after AddChild.
  ComponentGroup probe;
  probe.AssignFreeId(root, nullptr, idStart);
  ComponentGroup* parent = FindComponentGroupById(root, parentId);
  ComponentGroup* made = parent == nullptr ? nullptr : parent->AddChild(false, index);
  if (made == nullptr) return;
  made->id = probe.id;
  AssignHeapString(made->name, source.name);
  madeId = probe.id;
  for (ComponentEntry* entry : sourceEntries) {
    if (entry->group != source.id) continue;
    ComponentEntry* copy = keepNames ? editor.MovePartToFile(entry, destinationFile, nullptr, probe.id)
                                     : editor.CopyPartTo(*entry, destinationFile, nullptr, probe.id);
    // Copies keep the source order: each goes to the end of the list.
    ComponentFile& destination = FileAt(destinationFile);
    destination.entries.PushBack(destination.entries.Unlink(copy));
  }
  // Child groups hang under the new id, not the source id, and their search for a free id starts
  // just after it.
  for (const GroupCopy& child : source.children) {
    int16_t childId = kRootGroupId;
    AddGroupCopy(editor, child, sourceEntries, destinationFile, probe.id, -1,
                 static_cast<int16_t>(probe.id + 1), keepNames, childId);
  }
}

DropResult DropPartOnGroup(ComponentEditor& editor, ComponentEntry* part, ComponentGroup& target, int targetFile,
                           bool copy, bool into) {
  // Parts may not lie directly in the root. Dropping beside a top-level group would put the part
  // there, so it is refused like a drop on the root itself. The test also ensures that
  // target.parent can be read below.
  if (target.id == kRootGroupId || (!into && target.parent != nullptr && target.parent->id == kRootGroupId))
    return DropResult::kIgnored;
  int16_t group = into ? target.id : target.parent->id;
  if (copy) {
    editor.SelectEntryQuietly(editor.CopyPartTo(*part, targetFile, nullptr, group));
  } else if (SlotOf(part) != targetFile) {
    editor.SelectEntryQuietly(editor.MovePartToFile(part, targetFile, nullptr, group));
  } else {
    editor.MovePartWithinFile(part, nullptr, group);
  }
  return DropResult::kApplied;
}

// The dropped part joins the target's group, and the target is passed along as the reference for
// its place in the list.
DropResult DropPartOnPart(ComponentEditor& editor, ComponentEntry* part, ComponentEntry* target, bool copy) {
  if (part == target) return DropResult::kIgnored;
  int targetFile = SlotOf(target);
  if (copy) {
    editor.SelectEntryQuietly(editor.CopyPartTo(*part, targetFile, target, target->group));
  } else if (SlotOf(part) != targetFile) {
    editor.SelectEntryQuietly(editor.MovePartToFile(part, targetFile, target, target->group));
  } else {
    editor.MovePartWithinFile(part, target, target->group);
  }
  return DropResult::kApplied;
}

// Moves a group record within its file; P receives it.
DropResult MoveGroupWithinFile(ComponentEditor& editor, ComponentGroup& source, ComponentGroup& target,
                               int file, bool into) {
  if (source.id == kRootGroupId || (target.id == kRootGroupId && !into)) return DropResult::kIgnored;
  ComponentGroup* receiver = into ? &target : target.parent;
  // A receiver inside the source would be cut off together with it, leaving the subtree attached
  // to itself.
  if (receiver == nullptr || IsBelow(receiver, &source)) return DropResult::kIgnored;
  if (!FitsUnder(*receiver, source)) return DropResult::kIgnored;
  bool sameParent = source.parent == target.parent;
  bool sourceFirst = sameParent && ChildIndex(source) < ChildIndex(target);
  // The ids are taken before the move, because removing the source shifts later siblings and the
  // references may then name other groups.
  int16_t sourceId = source.id, targetId = target.id, receiverId = receiver->id;
  ComponentGroup& root = FileAt(file).root;
  ComponentGroup* oldParent = source.parent;
  ComponentGroup moved = std::move(source);
  oldParent->RemoveChildAt(ChildIndex(*FindComponentGroupById(root, sourceId)));
  ComponentGroup* newParent = FindComponentGroupById(root, receiverId);
  int index = 0;
  if (!into) {
    // Among siblings the source takes the index the target had. In A B C D, dropping A on C leaves
    // C at 1 after the removal, and adding 1 gives B C A D. Dropping D on B needs no correction
    // and gives A D B C.
    index = ChildIndex(*FindComponentGroupById(root, targetId)) + (sourceFirst ? 1 : 0);
  }
  ComponentGroup* slot = newParent->AddChild(false, index);
  *slot = std::move(moved);
  // Parent pointers refer to elements of the child arrays, which have just shifted, and the moved
  // subtree may now lie at another level.
  SetAllComponentGroupParents();
  SetAllGroupDepths();
  editor.SelectGroupQuietly(GroupRef{file, sourceId});
  return DropResult::kApplied;
}

DropResult DropGroupOnGroup(ComponentEditor& editor, ComponentGroup& source, int sourceFile, ComponentGroup& target,
                            int targetFile, bool copy, bool into) {
  bool sourceRoot = source.id == kRootGroupId, targetRoot = target.id == kRootGroupId;
  // A root stands for a whole file, which cannot be copied by dragging.
  if (copy && sourceRoot) return DropResult::kIgnored;
  if (!copy && sourceFile == targetFile) return MoveGroupWithinFile(editor, source, target, sourceFile, into);
  if (!copy && sourceRoot) {
    // A file dragged beside another file changes slots; a file cannot become a group inside
    // another one.
    if (!targetRoot || into) return DropResult::kIgnored;
    editor.MoveFileSlot(sourceFile, targetFile);
    return DropResult::kApplied;
  }
  // A root has no parent to receive a sibling, so a drop beside a root goes into it.
  ComponentGroup* receiver = into || targetRoot ? &target : target.parent;
  int index = into || targetRoot ? -1 : ChildIndex(target);
  if (receiver == nullptr || !FitsUnder(*receiver, source)) return DropResult::kIgnored;
  int16_t sourceId = source.id;
  // The last argument is the reverse of copy: a move carries the parts over under their own names,
  // while a copy makes new parts through CopyPartTo.
  int16_t made = CopyGroupTree(editor, sourceFile, sourceId, targetFile, receiver->id, index, !copy);
  if (made == kRootGroupId) return DropResult::kIgnored;
  // Only a move reaches this, and only after the new tree was made. Parts still listed under the
  // old groups are removed along with them.
  if (!copy) DeleteGroupTree(editor, sourceFile, sourceId);
  editor.SelectGroupQuietly(GroupRef{targetFile, made});
  return DropResult::kApplied;
}

}  // namespace

TreeItemRef PartItem(ComponentEntry* entry) { return TreeItemRef{entry, GroupRef{}}; }

TreeItemRef GroupItem(int file, int16_t id) { return TreeItemRef{nullptr, GroupRef{file, id}}; }

// An item names its group by file slot and id, so the group is looked up anew on each call. The
// result is null for a part, a slot out of range or an id that is gone.
ComponentGroup* ItemGroup(const TreeItemRef& item) {
  if (item.IsPart() || item.group.file < 0 || static_cast<std::size_t>(item.group.file) >= ComponentFiles.size())
    return nullptr;
  return FindComponentGroupById(FileAt(item.group.file).root, item.group.id);
}

GroupEntryCounts CountGroupEntries(const ComponentFile& file) {
  GroupEntryCounts counts;
  // A group seen for the first time starts at zero. Groups without parts of their own get no
  // record, which SubtreeEntryCount reads as 0.
  for (const ComponentEntry& entry : file.entries) ++counts[entry.group];
  return counts;
}

int SubtreeEntryCount(const ComponentGroup& group, const GroupEntryCounts& counts) {
  auto own = counts.find(group.id);
  int count = own == counts.end() ? 0 : own->second;
  for (const ComponentGroup& child : group.children) count += SubtreeEntryCount(child, counts);
  return count;
}

// Returns a separate list of pointers, so a caller can remove entries from the file while walking
// it.
std::vector<ComponentEntry*> GroupEntries(ComponentFile& file, int16_t id) {
  std::vector<ComponentEntry*> entries;
  for (ComponentEntry& entry : file.entries) {
    if (entry.group == id) entries.push_back(&entry);
  }
  return entries;
}

// The counts are keyed by group id alone, so they must come from the item's own file. A group with
// 2 parts and a child group with 3 shows "(5)" after its name.
std::string TreeItemText(const TreeItemRef& item, const GroupEntryCounts& counts) {
  if (!item.IsPart()) {
    const ComponentGroup* group = ItemGroup(item);
    return group == nullptr ? std::string() : FormatText("%s (%d)", group->name.View(), SubtreeEntryCount(*group, counts));
  }
  const ComponentEntry& entry = *item.entry;
  // The built-in shape is tested first, so its mark wins over a memo that asks for a shape check.
  if (entry.shape == &BuiltinShape) return FormatText("%s [Needs Work]", entry.name.View());
  if (EqualsNoCase(entry.memo.View(), kCheckShapeMemo)) return FormatText("%s [%s]", entry.name.View(), entry.memo.View());
  return std::string(entry.name.View());
}

std::string TreeItemDescription(const TreeItemRef& item) {
  if (item.IsPart()) {
    const ComponentEntry& entry = *item.entry;
    std::string_view shape = entry.shape == AutoMacroShape ? kAutoMacroShapeName : entry.shapeName.View();
    return ComponentDisplayName(&entry) + ": Shape=" + std::string(shape);
  }
  const ComponentGroup* group = ItemGroup(item);
  if (group == nullptr) return {};
  return (group->id == kRootGroupId ? "File=" : "Group=") + std::string(group->name.View());
}

namespace {

using PartsByGroup = std::unordered_map<int16_t, std::vector<ComponentEntry*>>;
using OpenGroups = std::unordered_set<const ComponentGroup*>;

// A closed group still gets its own row, but nothing beneath it does. In an open group the child
// groups come before the parts.
void AddVisibleGroup(std::vector<TreeItemRef>& items, int file, const ComponentGroup& group, const OpenGroups& open,
                     const PartsByGroup& parts) {
  items.push_back(GroupItem(file, group.id));
  if (!group.expanded && !open.contains(&group)) return;
  for (const ComponentGroup& child : group.children) AddVisibleGroup(items, file, child, open, parts);
  if (auto found = parts.find(group.id); found != parts.end()) {
    for (ComponentEntry* entry : found->second) items.push_back(PartItem(entry));
  }
}

}  // namespace

std::vector<TreeItemRef> VisibleTreeItems(const ComponentEntry* selected) {
  std::vector<TreeItemRef> items;
  OpenGroups open;  // the selected part's group and its ancestors are shown open
  // The path to the selection is opened through this set alone, so the stored expanded flags do
  // not change.
  for (const ComponentGroup* g = selected != nullptr ? GetEntryGroup(selected) : nullptr; g != nullptr; g = g->parent)
    open.insert(g);
  for (std::size_t i = 0; i < ComponentFiles.size(); ++i) {
    ComponentFile& file = ComponentFiles[i];
    // Skipped slots still count in i, so the file number in an item remains the real slot.
    if (file.path.empty() || file.root.name.View().empty()) continue;
    PartsByGroup parts;
    // One pass sorts the parts by group in file order, which spares a walk through all entries for
    // each open group.
    for (ComponentEntry& entry : file.entries) parts[entry.group].push_back(&entry);
    AddVisibleGroup(items, static_cast<int>(i), file.root, open, parts);
  }
  return items;
}

void SetAllGroupDepths() {
  for (ComponentFile& file : ComponentFiles) SetDepths(file.root, 0);
}

// Returns the id of the new top group, or kRootGroupId if the source is gone or the group could
// not be added.
int16_t CopyGroupTree(ComponentEditor& editor, int sourceFile, int16_t sourceId, int destinationFile,
                      int16_t parentId, int index, bool keepNames) {
  ComponentGroup* source = FindComponentGroupById(FileAt(sourceFile).root, sourceId);
  if (source == nullptr) return kRootGroupId;
  GroupCopy copy = TakeCopy(*source);
  std::vector<ComponentEntry*> entries;
  // The list is complete before anything is added, so a copy within one file does not pick up its
  // own new parts.
  for (ComponentEntry& entry : FileAt(sourceFile).entries) entries.push_back(&entry);
  int16_t made = kRootGroupId;
  AddGroupCopy(editor, copy, entries, destinationFile, parentId, index, 0, keepNames, made);
  SetAllGroupDepths();
  return made;
}

// Empties the group, deletes its child groups depth first and then removes the group itself. The
// root is refused, so a file cannot be deleted this way.
void DeleteGroupTree(ComponentEditor& editor, int file, int16_t id) {
  ComponentGroup* group = FindComponentGroupById(FileAt(file).root, id);
  if (group == nullptr || group->id == kRootGroupId) return;
  for (ComponentEntry* entry : GroupEntries(FileAt(file), id)) editor.RemoveEntry(entry);
  // The recursive calls remove elements from group->children, so the ids are collected first
  // instead of walking that array while it shrinks.
  std::vector<int16_t> childIds;
  for (const ComponentGroup& child : group->children) childIds.push_back(child.id);
  for (int16_t child : childIds) DeleteGroupTree(editor, file, child);
  group = FindComponentGroupById(FileAt(file).root, id);
  group->parent->RemoveChildAt(ChildIndex(*group));
  // Later siblings have moved down one place, so their children's parent pointers must be set
  // again before ChildIndex or IsBelow uses them.
  SetAllComponentGroupParents();
}

DropResult DropItem(ComponentEditor& editor, const TreeItemRef& source, const TreeItemRef& target, bool copy,
                    bool into) {
  // The undo state is dropped before any check, so even a drop that is refused clears it.
  editor.ClearUndo();
  ComponentGroup* sourceGroup = ItemGroup(source);
  ComponentGroup* targetGroup = ItemGroup(target);
  // ItemGroup returns null both for a part and for a group that no longer exists; testing IsPart
  // as well singles out the second case.
  if (!source.IsPart() && sourceGroup == nullptr) return DropResult::kIgnored;
  if (!target.IsPart() && targetGroup == nullptr) return DropResult::kIgnored;
  if (source == target) return DropResult::kBeep;
  if (sourceGroup != nullptr && targetGroup != nullptr && source.group.file == target.group.file &&
      IsBelow(targetGroup, sourceGroup))
    return DropResult::kBeep;
  // A part inside the dragged group is refused with a beep, just like a group inside it.
  if (sourceGroup != nullptr && target.IsPart() && SlotOf(target.entry) == source.group.file &&
      IsBelow(GetEntryGroup(target.entry), sourceGroup))
    return DropResult::kBeep;
  // A group dropped on a part outside its own subtree matches no branch below and stays ignored.
  DropResult result = DropResult::kIgnored;
  if (source.IsPart() && target.IsPart()) {
    result = DropPartOnPart(editor, source.entry, target.entry, copy);
  } else if (source.IsPart()) {
    result = DropPartOnGroup(editor, source.entry, *targetGroup, target.group.file, copy, into);
  } else if (!target.IsPart()) {
    result = DropGroupOnGroup(editor, *sourceGroup, source.group.file, *targetGroup, target.group.file, copy, into);
  }
  if (result == DropResult::kApplied) editor.AfterDrop();
  return result;
}
