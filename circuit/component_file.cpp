/*
 * Keeps the global list of component libraries and finds entries in them by name. Each
 * ComponentFile holds an entry list, a group tree and an optional sorted index whose pointers lead
 * into that list, so the index must be dropped or rebuilt when entries go. FindComponent tries a
 * file's index and then walks its entries, while FindComponentIndexed uses indexes alone. Files
 * are stored by value in a vector, so adding or removing one can move the others, invalidating
 * references and requiring the groups' parent links to be set again. NotFoundComponent belongs to
 * no file and needs its own setup and release.
 */
#include "circuit/component_file.h"

#include <algorithm>

#include "circuit/component_pins.h"
#include "circuit/demo_playing.h"
#include "circuit/device_kind.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "core/char_classes.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_search.h"

std::vector<ComponentFile> ComponentFiles;
ComponentEntry NotFoundComponent;
ComponentEntry* CurrentComponent = nullptr;

namespace {

unsigned char UpperFirst(std::string_view name) {
  return name.empty() ? 0 : UpperCaseMap[static_cast<unsigned char>(name[0])];
}

// Orders by upper-cased bytes, and a name that is the start of another comes first: "r" before
// "R1". The binary search in FindInComponentIndex relies on this same order.
int CompareNoCase(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int ca = UpperCaseMap[static_cast<unsigned char>(a[i])];
    int cb = UpperCaseMap[static_cast<unsigned char>(b[i])];
    if (ca != cb) return ca - cb;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool PassesFilters(const ComponentEntry& entry, const ComponentEntry* excluded, bool skipKind14) {
  return &entry != excluded && !(skipKind14 && entry.kind == kShortKind);
}

}  // namespace

void ResetComponentRoot(ComponentGroup& root) {
  FreeComponentGroupTree(root);
  root = ComponentGroup{};
  root.type = kComponentGroupType;
  root.id = kRootGroupId;
  AssignHeapString(root.name, kRootGroupName);
}

void SetAllComponentGroupParents() {
  // The root groups live inside the vector's elements, so their addresses change when it grows or
  // closes a gap, and the parent links of their children must follow.
  for (ComponentFile& file : ComponentFiles) {
    file.root.parent = nullptr;
    file.root.SetParents();
  }
}

ComponentFile::ComponentFile() : entries(ClearComponentEntry) {}

// Returns the file to an empty, unnamed state but leaves its version alone.
void ComponentFile::Reset() {
  entries.Clear();
  entries.SetReleaseCallback(ClearComponentEntry);
  temporaryCount = 0;
  path.clear();
  savedPath.clear();
  FreeIndex();
  letterTable.fill(0);
  fileTime = 0;
  FreeComponentGroupTree(root);
  root = ComponentGroup{};
}

void ComponentFile::CopyFrom(ComponentFile& other) {
  // Moving a file onto itself would end with Reset emptying it.
  if (&other == this) return;
  int32_t keptVersion = other.version;
  *this = std::move(other);
  // The move brought the other file's version along; this file keeps its own.
  version = keptVersion;
  root.parent = nullptr;
  // The root now has another address than the one the moved groups knew as their parent.
  root.SetParents();
  other.Reset();
}

void ComponentFile::FreeIndex() {
  index.clear();
  index.shrink_to_fit();
}

// A count of -1 takes every entry. Any other count takes only entries marked kMaskPartialIndex,
// and no more than that many; other negative counts give an empty index.
void ComponentFile::BuildIndex(int count, bool caseBlindOrder) {
  FreeIndex();
  for (ComponentEntry& entry : entries) {
    if (count == -1 || (entry.mask & kMaskPartialIndex)) index.push_back(&entry);
  }
  // The cut comes before the sort, so the marked entries that stand first in the list are kept,
  // not the first by name.
  if (count != -1 && static_cast<int>(index.size()) > count) index.resize(static_cast<std::size_t>(std::max(count, 0)));
  // letterTable keeps its former contents here; FindInComponentIndex does not read it while the
  // index is empty.
  if (index.empty()) return;
  // Stable, so entries with equal names keep their list order. An index meant for
  // FindInComponentIndex needs caseBlindOrder, since that search compares without case.
  std::stable_sort(index.begin(), index.end(), [caseBlindOrder](const ComponentEntry* a, const ComponentEntry* b) {
    return caseBlindOrder ? CompareNoCase(a->name.View(), b->name.View()) < 0
                          : CompareNumberedNames(a->name.View(), b->name.View()) < 0;
  });
  letterTable.fill(-1);
  // Each slot gets the first index position whose name begins with that upper-cased character, or
  // -1 when there is none. Sorted names AND, BJT, Buf give 0 for 'A' and 1 for 'B'.
  for (std::size_t i = 0; i < index.size(); ++i) {
    if (index[i]->name.IsNull()) continue;
    int32_t& slot = letterTable[UpperFirst(index[i]->name.View())];
    if (slot == -1) slot = static_cast<int32_t>(i);
  }
}

void ComponentFile::Free() {
  // The index goes before the entries it points at. The path stays, unlike in Reset.
  FreeIndex();
  FreeComponentGroupTree(root);
  entries.Clear();
}

int FindComponentFileByPath(std::string_view path) {
  for (std::size_t i = 0; i < ComponentFiles.size(); ++i) {
    if (EqualsNoCase(ComponentFiles[i].path, path)) return static_cast<int>(i);
  }
  return -1;
}

// Only 1 and -1 have an effect, and -1 does nothing on an empty list. References to files held by
// a caller may no longer be valid afterwards.
int ResizeComponentFileList(int delta) {
  if (delta == 1) {
    ComponentFiles.emplace_back();
  } else if (delta == -1 && !ComponentFiles.empty()) {
    ComponentFiles.pop_back();
    if (ComponentFiles.empty()) ComponentFiles.shrink_to_fit();
  } else {
    return status::kOk;
  }
  SetAllComponentGroupParents();
  return status::kOk;
}

// Lists the path without reading the file. A path already listed, compared without case, gives its
// existing index, so a caller that must know whether a file is new compares the list size before
// and after.
int AddComponentFile(std::string_view path) {
  int found = FindComponentFileByPath(path);
  if (found >= 0) return found;
  ResizeComponentFileList(1);
  ComponentFile& file = ComponentFiles.back();
  file.path = path;
  ResetComponentRoot(file.root);
  return static_cast<int>(ComponentFiles.size()) - 1;
}

void RemoveComponentFile(int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= ComponentFiles.size()) return;
  ComponentFiles[static_cast<std::size_t>(n)].Free();
  // Later files move down by one: after removing file 1, the former file 3 is file 2, so stored
  // indices must be adjusted.
  ComponentFiles.erase(ComponentFiles.begin() + n);
  if (ComponentFiles.empty()) ComponentFiles.shrink_to_fit();
  SetAllComponentGroupParents();
}

int ComponentFileIndex(const ComponentGroup* group) {
  for (std::size_t i = 0; i < ComponentFiles.size(); ++i) {
    // Compared by address, so only a root group matches; a group further down its tree gives -1.
    if (&ComponentFiles[i].root == group) return static_cast<int>(i);
  }
  return -1;
}

int CountAllComponents() {
  int count = 0;
  for (const ComponentFile& file : ComponentFiles) count += file.entries.Count();
  return count;
}

void ClearComponentUseCounts() {
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) entry.useCount = 0;
  }
}

void FreeComponentFiles() {
  // The component to place goes with its file.
  for (ComponentFile& file : ComponentFiles)
    for (ComponentEntry& entry : file.entries)
      if (&entry == CurrentComponent) CurrentComponent = nullptr;
  for (ComponentFile& file : ComponentFiles) file.Free();
  ComponentFiles.clear();
  ComponentFiles.shrink_to_fit();
}

void FreeComponentList(ComponentFile& file) {
  if (file.temporaryCount == 0) return;
  for (ComponentEntry* entry = file.entries.Head(); entry != nullptr;) {
    // The walk goes on from what Remove returns, because the next link of a removed entry must not
    // be read.
    entry = (entry->mask & kMaskTemporary) ? file.entries.Remove(entry) : entry->next;
  }
  file.temporaryCount = 0;
}

ComponentFile* FindComponentFile(const ComponentEntry* entry) {
  for (ComponentFile& file : ComponentFiles) {
    for (const ComponentEntry& candidate : file.entries) {
      // Matches the address and not the name, so an entry outside the lists, such as
      // NotFoundComponent, gives null.
      if (&candidate == entry) return &file;
    }
  }
  return nullptr;
}

void ClearComponentMarks() {
  for (ComponentFile& file : ComponentFiles) {
    // kMaskInUse is the same bit, so this also wipes the in-use marks set while the component
    // editor is open.
    for (ComponentEntry& entry : file.entries) entry.mask &= static_cast<uint16_t>(~kMaskWritten);
  }
}

std::string MakeNumberedName(std::string_view name, int n) { return std::string(name) + std::to_string(n); }

void WarnMissingShapes() {
  constexpr int kMaxListed = 6;
  std::string text;
  int missing = 0;
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) {
      // Every entry's shape pointer is resolved anew from its shape name, whether or not a warning
      // follows.
      entry.shape = FindShape(entry.shapeName.View());
      // The order of the tests matters: missing rises only for an unresolved shape outside a
      // playing demo. With ten such entries the first six are listed and the other four are passed
      // over.
      if (entry.shape != nullptr || DemoPlaying || ++missing > kMaxListed) continue;
      if (!text.empty()) text += "\n";
      text += FormatText("Warning a Component %s uses shape %s which does not exist.", entry.name.View(),
                         entry.shapeName.View());
    }
  }
  if (!text.empty()) ReportMessage("F", "%s", text);
}

void UnlinkShapeFromComponents(const Shape* shape) {
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) {
      // The shape name is kept, so a later WarnMissingShapes can link the entry to a shape of that
      // name again.
      if (entry.shape == shape) entry.shape = nullptr;
    }
  }
}

Shape* FirstLibraryShape() {
  if (ShapeFiles.empty() || ShapeFiles.front().shapes.empty()) return &BuiltinShape;
  return &ShapeFiles.front().shapes.front();
}

ComponentEntry* FindInComponentIndex(const ComponentFile& file, std::string_view name) {
  if (file.index.empty() || name.empty()) return nullptr;
  int32_t first = file.letterTable[UpperFirst(name)];
  // A slot of -1 means that no indexed name starts with this character.
  if (first < 0 || static_cast<std::size_t>(first) >= file.index.size()) return nullptr;
  auto begin = file.index.begin() + first;
  // The search runs from the letter's first entry to the end of the index and stops at the first
  // name not below the key, which is a hit only if it equals the key without case.
  auto it = std::lower_bound(begin, file.index.end(), name, [](const ComponentEntry* entry, std::string_view key) {
    return CompareNoCase(entry->name.View(), key) < 0;
  });
  return it != file.index.end() && EqualsNoCase((*it)->name.View(), name) ? *it : nullptr;
}

ComponentEntry* FindComponentInFile(ComponentFile& file, std::string_view name, const ComponentEntry* excluded,
                                    bool skipKind14) {
  ComponentEntry* hit = FindInComponentIndex(file, name);
  // A hit that the filters reject does not end the search, since another entry with the same name
  // may still pass below.
  if (hit != nullptr && PassesFilters(*hit, excluded, skipKind14)) return hit;
  // An exact match is sought through the whole list before case is ignored. Without an index,
  // looking for "ab" among "AB" and "ab" gives the second entry.
  for (ComponentEntry& entry : file.entries) {
    if (entry.name.View() == name && PassesFilters(entry, excluded, skipKind14)) return &entry;
  }
  for (ComponentEntry& entry : file.entries) {
    if (EqualsNoCase(entry.name.View(), name) && PassesFilters(entry, excluded, skipKind14)) return &entry;
  }
  return nullptr;
}

ComponentEntry* FindComponent(std::string_view name, const ComponentEntry* excluded, bool skipKind14) {
  if (name.empty()) return nullptr;
  // Passing NotFoundComponent as the excluded entry turns this match off, so the search goes on to
  // the files, where the first file with a match wins.
  if (excluded != &NotFoundComponent && EqualsNoCase(name, NotFoundComponent.name.View())) return &NotFoundComponent;
  for (ComponentFile& file : ComponentFiles) {
    if (ComponentEntry* entry = FindComponentInFile(file, name, excluded, skipKind14)) return entry;
  }
  return nullptr;
}

ComponentEntry* FindComponentIndexed(std::string_view name) {
  if (name.empty()) return nullptr;
  if (EqualsNoCase(name, NotFoundComponent.name.View())) return &NotFoundComponent;
  // A file whose index is empty is passed over, even when its list holds the name.
  for (const ComponentFile& file : ComponentFiles) {
    if (ComponentEntry* entry = FindInComponentIndex(file, name)) return entry;
  }
  return nullptr;
}

void InitNullComponent() {
  // The old texts and pins are released first, so this can be called again on an entry already set
  // up.
  ClearComponentEntry(NotFoundComponent);
  InitComponentEntry(NotFoundComponent);
  SetComponentName(NotFoundComponent, kNotFoundComponentName);
  SetComponentMemo(NotFoundComponent, "");
  NotFoundComponent.kind = kBlankKind;
  SetComponentShape(NotFoundComponent, &BuiltinShape);
}

void FreeNullComponent() { ClearComponentEntry(NotFoundComponent); }

namespace {

std::string_view ShapeNameOf(const ComponentEntry& entry) {
  return entry.shape == AutoMacroShape ? kAutoMacroShapeName : entry.shapeName.View();
}

// Both entries must have the same kind and pin count: b's pins are read up to a's count, and a's
// kind decides for both whether names and types are compared. Label offsets do not count as a
// difference.
bool PinsDiffer(const ComponentEntry& a, const ComponentEntry& b) {
  const DeviceKind* kind = FindDeviceKind(a.kind);
  bool stored = kind != nullptr && kind->pinNameId == kPinNamesStored;
  bool macro = a.kind == 22 || a.kind == 49;
  for (int i = 0; i < PinCount(a); ++i) {
    const ComponentPin& pa = a.pins[static_cast<std::size_t>(i)];
    const ComponentPin& pb = b.pins[static_cast<std::size_t>(i)];
    if (stored) {
      if (std::string(GetPinName(a, i)) != GetPinName(b, i)) return true;
      if (macro && SecondPinName(a, i) != SecondPinName(b, i)) return true;
      if (PinTypeLetter(a, i) != PinTypeLetter(b, i)) return true;
    }
    if (pa.x != pb.x || pa.y != pb.y) return true;
  }
  return false;
}

}  // namespace

int ComponentDefinitionDiffers(const ComponentEntry& definition, const ComponentEntry& entry) {
  // An entry with an unresolved shape counts as different even if all else agrees. Differences in
  // name, memo, cost or power are not considered. The kind and pin count tests must stay ahead of
  // PinsDiffer, which depends on them.
  if (entry.shape == nullptr || definition.kind != entry.kind || ShapeNameOf(definition) != ShapeNameOf(entry) ||
      definition.data1 != entry.data1 || definition.data2 != entry.data2 || PinCount(definition) != PinCount(entry))
    return 1;
  return PinsDiffer(definition, entry) ? 1 : 0;
}
