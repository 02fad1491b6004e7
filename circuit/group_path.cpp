/*
 * Turns a group into the chain of its names and follows or builds such a chain in another library.
 * The working form holds one name a line, because a search can then cut matched names off the
 * front of the path and leave the rest to be created. MergeGroupFor joins both directions: it
 * writes the source's path, then finds or makes it in the target.
 */
#include "circuit/group_path.h"

#include <vector>

#include "core/text_search.h"

namespace {

constexpr std::string_view kMergeGroupName = "Merge Group";

bool IsListedRoot(const ComponentGroup* group) {
  for (const ComponentFile& file : ComponentFiles) {
    if (&file.root == group) return true;
  }
  return false;
}

std::vector<std::string_view> PathNames(const ComponentGroup& group) {
  std::vector<std::string_view> names;
  for (const ComponentGroup* at = &group; at->parent != nullptr && !IsListedRoot(at); at = at->parent)
    names.insert(names.begin(), at->name.View());
  return names;
}

std::string JoinNames(const ComponentGroup& group, char separator) {
  std::string text;
  for (std::string_view name : PathNames(group)) {
    if (!text.empty()) text += separator;
    text += name;
  }
  return text;
}

std::string_view FirstLine(std::string_view path) { return path.substr(0, path.find('\n')); }

std::string RestAfterFirstLine(std::string_view path) {
  std::size_t end = path.find('\n');
  return end == std::string_view::npos ? std::string() : std::string(path.substr(end + 1));
}

ComponentGroup* FindChild(ComponentGroup& group, std::string_view name) {
  for (ComponentGroup& child : group.children) {
    if (EqualsNoCase(child.name.View(), name)) return &child;
  }
  return nullptr;
}

}  // namespace

void GroupPathLines(const ComponentGroup& group, std::string& text) { text = JoinNames(group, '\n'); }

void BuildGroupPath(const ComponentGroup& group, std::string& text) { text = JoinNames(group, '\\'); }

ComponentGroup* FindGroupPath(ComponentGroup& group, std::string& path) {
  ComponentGroup* at = &group;
  // A line is removed only after its child was found, so the caller learns what is missing: with A
  // and B present, the path A, B, C returns group B and leaves C.
  while (!path.empty()) {
    ComponentGroup* child = FindChild(*at, FirstLine(path));
    if (child == nullptr) break;
    at = child;
    path = RestAfterFirstLine(path);
  }
  return at;
}

ComponentGroup* FindOrMakeGroupPath(ComponentFile& library, std::string path) {
  ComponentGroup* at = FindGroupPath(library.root, path);
  while (!path.empty()) {
    ComponentGroup* child = at->AddChild(true, -1);
    if (child == nullptr) return nullptr;
    AssignHeapString(child->name, FirstLine(path));
    at = child;
    path = RestAfterFirstLine(path);
  }
  return at;
}

int16_t MergeGroupFor(ComponentFile& target, const ComponentGroup* sourceGroup) {
  if (sourceGroup != nullptr) {
    std::string path;
    GroupPathLines(*sourceGroup, path);
    // A source group that is itself a root has an empty path and so gets the target root's id, not
    // the merge group's.
    if (ComponentGroup* group = FindOrMakeGroupPath(target, path)) return group->id;
  }
  ComponentGroup* merge = FindChild(target.root, kMergeGroupName);
  if (merge == nullptr) merge = target.root.AddChild(true, -1);
  if (merge == nullptr) return 0;
  // The name is also written to a group that was found, so one spelled in another case takes this
  // spelling.
  AssignHeapString(merge->name, kMergeGroupName);
  return merge->id;
}
