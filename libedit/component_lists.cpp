/*
 * Fills the component editor's choice lists from the loaded shape libraries, the device kind table
 * and the palette names.
 */
#include "libedit/component_lists.h"

#include <unordered_set>

#include "circuit/device_kind.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "shell/tool_bar_sets.h"

std::vector<ShapeRow> ShapeListRows() {
  std::vector<ShapeRow> rows{{std::string(kAutoMacroShapeName), AutoMacroShape},
                             {std::string(kBuiltinShapeName), &BuiltinShape}};
  // Seeded with the two fixed rows, so a library shape of the same name is not listed again.
  std::unordered_set<std::string> listed{rows[0].text, rows[1].text};
  for (ShapeFile& file : ShapeFiles) {
    for (Shape& shape : file.shapes) {
      std::string name(shape.name.View());
      // insert reports false for a name already present, so the first library with a name supplies
      // its shape.
      if (name.find('.') != std::string::npos || !listed.insert(name).second) continue;
      rows.push_back({std::move(name), &shape});
    }
  }
  return rows;
}

std::vector<KindRow> DefinitionListRows() {
  std::vector<KindRow> rows;
  for (int kind = 0; kind < kDeviceKindCount; ++kind) {
    const DeviceKind& row = DeviceKinds[kind];
    if (row.name == nullptr || row.name[0] == '\0' || (row.digitalFlags & kDigArrayVariant)) continue;
    // The kind is stored because skipped table rows make a row's place in the list differ from its
    // kind number.
    rows.push_back({row.name, kind});
  }
  return rows;
}

std::vector<std::string> PaletteListRows() {
  std::vector<std::string> rows{"None"};
  for (const std::string& name : ComponentPaletteNames()) rows.push_back(name);
  return rows;
}
