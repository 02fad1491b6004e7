/*
 * Finds the component named by the title of the macro's file, checks it if it exists, or adds it
 * to the filter library if not, and then places one part of it in the main circuit. A new entry is
 * written to the library before the part is created. The part then gets its default attributes, a
 * new name, its value, its pins, its label positions and finally its bounds.
 */
#include "filter/filter_macro_part.h"

#include <algorithm>

#include "circuit/attribute_kind.h"
#include "circuit/auto_macro_pins.h"
#include "circuit/circuit_document.h"
#include "circuit/component_file.h"
#include "circuit/component_group.h"
#include "circuit/component_library_file.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "circuit/part_names.h"
#include "circuit/shape.h"
#include "core/file_names.h"
#include "core/text_search.h"
#include "filter/filter_messages.h"

namespace filter {

namespace {

constexpr int kUsedByAnotherPart = 13652;
constexpr int kWrongPinCount = 13653;
constexpr int kWrongPinNames = 13654;
constexpr int kNoMacroName = 13657;
// In grid units of 8 drawing units. The pins at x 0 and x 20 stand 2 units outside the box on
// either side, and their y of 4 is half its height.
constexpr Rect kPinBox{2, 0, 18, 8};

// An existing component of the name must be a two-pin macro with pins IN and OUT.
int CheckExisting(const ComponentEntry& entry) {
  if (entry.kind != device_kind::kMacro) return ReportFilterError(kUsedByAnotherPart);
  // The count is checked before the names because the name test reads pins 0 and 1.
  if (entry.pins.size() != 2) return ReportFilterError(kWrongPinCount);
  const std::string a = GetPinName(entry, 0), b = GetPinName(entry, 1);
  const bool named = (EqualsNoCase(a, "IN") && EqualsNoCase(b, "OUT")) || (EqualsNoCase(a, "OUT") && EqualsNoCase(b, "IN"));
  return named ? 0 : ReportFilterError(kWrongPinNames);
}

ComponentEntry& AddMacroComponent(ComponentFile& library, const std::string& name) {
  ComponentEntry& entry = *library.entries.AddNew(kComponentEntryListId);
  InitComponentEntry(entry);
  SetComponentName(entry, name);
  SetComponentMemo(entry, "");
  entry.kind = device_kind::kMacro;
  ResizeComponentPins(entry, 2);
  SetComponentPin(entry, 0, 'a', "IN", nullptr);
  SetComponentPin(entry, 1, 'a', "OUT", nullptr);
  entry.pins[0].x = 0, entry.pins[0].y = 4;
  entry.pins[1].x = 20, entry.pins[1].y = 4;
  const std::int16_t box[4] = {24, 24, -24, 24};
  std::copy(std::begin(box), std::end(box), entry.labelOffset);
  entry.group = FindOrCreateComponentGroup(library.root, "Filters")->id;
  SetComponentShape(entry, AutoMacroShape);
  entry.autoRect[0] = kPinBox.left, entry.autoRect[1] = kPinBox.top;
  entry.autoRect[2] = kPinBox.right, entry.autoRect[3] = kPinBox.bottom;
  return entry;
}

// PART and VALUE centred over the pin box, at 16 and 32 below its top.
void CentreLabels(CircuitDocument& main, FilterWindows& windows, CircuitObject& part) {
  int row = 16;
  for (const int kind : {kAttrPart, kAttrValue}) {
    Attribute* attribute = FindPartAttribute(&part, kind);
    if (!attribute) continue;
    const int width = windows.MeasureText(main, main.attributeFont, attribute->value.View()).width;
    const int left = kPinBox.left * 8, span = (kPinBox.right - kPinBox.left) * 8;
    // The box starts at 16 and spans 128. A text 40 wide goes to 16 + 88 / 2 = 60; one 200 wide
    // would give -20, so the limit starts it at the box's left edge and it runs out to the right.
    attribute->offsetX = std::max(left, left + (span - width) / 2);
    attribute->offsetY = row;
    row += 16;
  }
}

}  // namespace

int CreateFilterMacroPart(CircuitDocument& main, FilterWindows& windows, const std::string& macroPath, int y) {
  const int file = OpenComponentFileByName(kFilterLibraryName);
  ComponentFile& library = ComponentFiles[static_cast<std::size_t>(file)];
  const std::string name = GetFileTitle(macroPath);
  ComponentEntry* entry = FindComponent(name, nullptr, false);
  if (entry) {
    if (const int st = CheckExisting(*entry)) return st;
  } else {
    if (name.empty()) return ReportFilterError(kNoMacroName);
    entry = &AddMacroComponent(library, name);
    // The library is written before any part uses the entry, so that an
    // entry the file could not take goes again with nothing pointing at it.
    library.version = kComponentLibraryVersion;
    const int st = WriteComponentLibrary(library, kComponentLibraryVersion);
    if (st) library.entries.Remove(entry);
    // Rebuilt before the status is looked at, because the entry list has changed in both cases:
    // the entry was added, or added and removed again.
    library.BuildIndex(-1, true);
    if (st) return st;
  }
  CircuitObject* part = CreatePartAt(main, *entry, 10, y);
  if (!part) return status::kAlreadyReported;
  part->style.state = 0;
  SetDefaultPartAttributes(main, *part, PartDefaults{}, *entry);
  AssignNewPartName(main, *part);
  // The value keeps the file's extension, unlike the component name, which is the bare title.
  SetPartAttribute(&main, *part, kAttrValue, GetFileNameAndExt(macroPath)).flags = kAttrShowValue;
  // Must precede the bounds, which dereference autoMacroPins.
  BuildAutoMacroPins(*part);
  CentreLabels(main, windows, *part);
  ComputeAutoMacroBounds(*part->autoMacroPins);
  main.MarkModified();
  return 0;
}

}  // namespace filter
