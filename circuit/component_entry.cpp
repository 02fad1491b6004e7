/*
 * Sets up, clears, copies and swaps the data of library entries. The whole-entry operations assign
 * only the ComponentEntryData part, so an entry keeps its place in its list. Entries own their
 * texts and pins but merely point at a shape, which is never freed here.
 */
#include "circuit/component_entry.h"

#include <utility>

#include "circuit/device_kind.h"
#include "circuit/shape.h"

int16_t PinCount(const ComponentEntry& entry) { return static_cast<int16_t>(entry.pins.size()); }

void InitComponentEntry(ComponentEntry& entry) {
  int32_t useCount = entry.useCount;
  static_cast<ComponentEntryData&>(entry) = ComponentEntryData{};
  // The use count outlives the reset, unlike the other data fields.
  entry.useCount = useCount;
  entry.id = kComponentEntryListId;
}

// Label offsets, autoRect, cost, power, wizardMark and the use count stay as they were. The group
// becomes 0 here, not the -1 that InitComponentEntry gives.
void ClearComponentEntry(ComponentEntry& entry) {
  entry.pins.clear();
  entry.pins.shrink_to_fit();
  FreeHeapBlock(entry.name);
  FreeHeapBlock(entry.memo);
  FreeHeapBlock(entry.shapeName);
  entry.kind = 0;
  entry.mask = 0;
  entry.group = 0;
  entry.data1 = 0;
  entry.data2 = 0;
  entry.shape = nullptr;
}

void CopyComponentEntry(ComponentEntry& destination, const ComponentEntry& source, bool clearFirst) {
  // With clearFirst the source must be another entry, or its texts and pins would be gone before
  // the copy.
  if (clearFirst) ClearComponentEntry(destination);
  static_cast<ComponentEntryData&>(destination) = static_cast<const ComponentEntryData&>(source);
}

void ReplaceComponentKeepName(ComponentEntry& destination, const ComponentEntry& source) {
  // Taken out first, because the copy below clears the destination.
  HeapString name = std::move(destination.name);
  int16_t group = destination.group;
  CopyComponentEntry(destination, source, true);
  destination.name = std::move(name);
  destination.group = group;
}

void SwapComponentEntries(ComponentEntry& a, ComponentEntry& b) {
  std::swap(static_cast<ComponentEntryData&>(a), static_cast<ComponentEntryData&>(b));
}

const HeapString& SetComponentName(ComponentEntry& entry, std::string_view text) {
  AssignHeapString(entry.name, text);
  return entry.name;
}

const HeapString& SetComponentMemo(ComponentEntry& entry, std::string_view text) {
  AssignHeapString(entry.memo, text);
  return entry.memo;
}

void SetComponentShape(ComponentEntry& entry, Shape* shape) {
  entry.shape = shape;
  // The old shape name stays, so WarnMissingShapes can look the shape up by it again.
  if (shape == nullptr) return;
  AssignHeapString(entry.shapeName, shape == AutoMacroShape ? kAutoMacroShapeName : shape->name.View());
}

std::string ComponentDisplayName(const ComponentEntry* entry) {
  if (entry == nullptr || FindDeviceKind(entry->kind) == nullptr) return {};
  std::string text(entry->name.View());
  if (!entry->memo.Empty()) text += ":" + std::string(entry->memo.View());
  return text;
}
