#pragma once
// Component libraries in memory: one ComponentFile per library file, in the
// program-wide list ComponentFiles whose order is the order of lookups, each
// with a sorted name index; the placeholder for components that are not found.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/component_entry.h"
#include "circuit/component_group.h"

class Shape;

constexpr std::string_view kNotFoundComponentName = "Component Not Found";
constexpr int kBlankKind = 47;
constexpr int kShortKind = 14;

struct ComponentFile {
  ComponentFile();

  ComponentEntryList entries;  // file order; releases through ClearComponentEntry
  int32_t temporaryCount = 0;  // entries the SPICE text reader added (mask 0x10)
  std::string path;
  std::string savedPath;  // kept by the component editor while it edits the library
  std::vector<ComponentEntry*> index;  // sorted by Name; empty when none
  // For each upper-cased first byte of a Name, the first index position whose
  // Name begins with it; -1 when none.
  std::array<int32_t, 256> letterTable{};
  int64_t fileTime = 0;
  ComponentGroup root;
  int32_t version = 0;

  // Empties the record; the version is left as it was.
  void Reset();
  // Takes over the other record's entries, index and groups, leaving the other
  // empty, so that no entry has two owners.
  void CopyFrom(ComponentFile& other);
  // Sorts every entry (count -1) or the entries marked 0x2000 into the index,
  // by Name case-blind or in numbered-name order.
  void BuildIndex(int count, bool caseBlindOrder);
  void FreeIndex();
  void Free();
};

extern std::vector<ComponentFile> ComponentFiles;
extern ComponentEntry NotFoundComponent;
extern ComponentEntry* CurrentComponent;

int AddComponentFile(std::string_view path);
// An empty root: no groups, id -1, the stored root name "Component".
void ResetComponentRoot(ComponentGroup& root);
// Sets the parent pointers of every library's group tree again.
void SetAllComponentGroupParents();
int FindComponentFileByPath(std::string_view path);
// Grows (+1) or shrinks (-1) the list; other deltas do nothing. Parent
// pointers of every group tree are set again, since the records move.
int ResizeComponentFileList(int delta);
void RemoveComponentFile(int n);
int ComponentFileIndex(const ComponentGroup* group);
int CountAllComponents();
void ClearComponentUseCounts();
void FreeComponentFiles();
// Removes the temporary entries of the SPICE text reader.
void FreeComponentList(ComponentFile& file);

// The library whose entry list holds the entry; null when none.
ComponentFile* FindComponentFile(const ComponentEntry* entry);
// Clears the written mark (Mask 0x8000) of every entry of every library.
void ClearComponentMarks();
// The name followed by the number in decimal.
std::string MakeNumberedName(std::string_view name, int n);
// Links every entry to the shape its shape name finds (or none) and, unless a
// demo plays, reports the first six entries left without a shape.
void WarnMissingShapes();

// Entries that point to the shape lose the pointer (the shape name stays).
void UnlinkShapeFromComponents(const Shape* shape);
// The first shape of the first shape library; BuiltinShape when none is loaded.
Shape* FirstLibraryShape();

ComponentEntry* FindComponent(std::string_view name, const ComponentEntry* excluded, bool skipKind14);
// An index hit is taken only when it passes the same filters as the linear
// passes (not the excluded entry; with skipKind14, not kind 14).
ComponentEntry* FindComponentInFile(ComponentFile& file, std::string_view name, const ComponentEntry* excluded,
                                    bool skipKind14);
ComponentEntry* FindInComponentIndex(const ComponentFile& file, std::string_view name);
ComponentEntry* FindComponentIndexed(std::string_view name);

void InitNullComponent();
void FreeNullComponent();

// 1 when a definition differs from a library entry in what parts depend on
// (shape, kind, counts, pins), else 0.
int ComponentDefinitionDiffers(const ComponentEntry& definition, const ComponentEntry& entry);
