#pragma once
// Component entries for tests that load circuits: each entry gets a shape of
// its own name (without drawing objects) in an open shape library.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/component_entry.h"
#include "circuit/component_file.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"

struct TestPin {
  std::string text;  // type letter and name; empty for none
  int x = 0;
  int y = 0;
};

inline ComponentEntry* AddTestEntry(int shapeFile, int componentFile, std::string_view name, int kind,
                                    const std::vector<TestPin>& pins) {
  Shape& shape = ShapeFiles[static_cast<std::size_t>(shapeFile)].shapes.emplace_back();
  AssignHeapString(shape.name, name);
  ComponentEntry* entry = ComponentFiles[static_cast<std::size_t>(componentFile)].entries.AddNew(kComponentEntryListId);
  InitComponentEntry(*entry);
  SetComponentName(*entry, name);
  entry->kind = kind;
  SetComponentShape(*entry, &shape);
  for (const TestPin& pin : pins) {
    ComponentPin made;
    made.text = pin.text;
    made.x = static_cast<std::int16_t>(pin.x);
    made.y = static_cast<std::int16_t>(pin.y);
    entry->pins.push_back(made);
  }
  return entry;
}
