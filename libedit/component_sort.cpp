// Sort: the parts of a group (and of its subgroups) by name, and the
// subgroups themselves by name. The editor marks the parts to sort in a set
// of its own, so that no stored bit of an entry changes.

#include <algorithm>
#include <unordered_set>

#include "circuit/library_helpers.h"
#include "core/char_classes.h"
#include "core/text_search.h"
#include "libedit/component_editor.h"
#include "libedit/component_tree.h"

namespace {

int ComparePlain(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int ca = UpperCaseMap[static_cast<unsigned char>(a[i])], cb = UpperCaseMap[static_cast<unsigned char>(b[i])];
    if (ca != cb) return ca - cb;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

auto NameOrder(bool numbered) {
  return [numbered](std::string_view a, std::string_view b) {
    return (numbered ? CompareNumberedNames(a, b) : ComparePlain(a, b)) < 0;
  };
}

void SortChildGroups(ComponentGroup& group, bool numbered) {
  auto before = NameOrder(numbered);
  std::stable_sort(group.children.begin(), group.children.end(),
                   [&](const ComponentGroup& a, const ComponentGroup& b) { return before(a.name.View(), b.name.View()); });
  group.SetParents();
  for (ComponentGroup& child : group.children) SortChildGroups(child, numbered);
}

}  // namespace

void ComponentEditor::Sort(const ComponentSortSettings& settings) {
  ComponentFile* file = CurrentFile();
  ComponentGroup* group = entry_ != nullptr ? GetEntryGroup(entry_) : SelectedGroup();
  if (file == nullptr || group == nullptr) return;
  if (settings.partNames) {
    std::vector<int16_t> ids{group->id};
    if (settings.withSubgroups) {
      ids.clear();
      group->CollectIds(ids);
    }
    std::unordered_set<int16_t> sorted(ids.begin(), ids.end());
    std::vector<ComponentEntry*> marked;
    for (ComponentEntry& entry : file->entries) {
      if (sorted.contains(entry.group)) marked.push_back(&entry);
    }
    if (!marked.empty()) {
      ClearUndo();
      SetModified();
      auto before = NameOrder(settings.numbered);
      std::stable_sort(marked.begin(), marked.end(), [&](const ComponentEntry* a, const ComponentEntry* b) {
        return before(a->name.View(), b->name.View());
      });
      // The sorted block follows the first entry of the order, wherever that stood.
      for (std::size_t i = 1; i < marked.size(); ++i)
        file->entries.InsertAfter(marked[i - 1], file->entries.Unlink(marked[i]));
    }
  }
  if (settings.groupNames && settings.withSubgroups && !group->children.empty()) {
    GroupRef keep = group_;
    SortChildGroups(*group, settings.numbered);
    group_ = keep;
    SetModified();
  }
  Refresh(true);
}
