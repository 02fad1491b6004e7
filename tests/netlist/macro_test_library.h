#pragma once
// The component library that the macro fixtures (tests/data/macro) are drawn
// with: resistors and grounds with their pins on the grid, in a library of a
// temporary program folder, the macros found in the fixtures' folder. Made by
// Open, put away by Close.

#include <string>
#include <string_view>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/component_file.h"
#include "circuit/part_attributes.h"
#include "circuit/shape_file.h"
#include "core/program_folders.h"
#include "tests/circuit/test_library_entry.h"
#include "tests/core/temp_folder.h"

class MacroTestLibrary {
 public:
  // False when the component file cannot be made.
  bool Open() {
    InitNullComponent();
    std::string commandLine;
    InitProgramFolders(commandLine, folder_.File("quarvel"));
    previousFolders_ = GetFolderList(kLibraryFolders);
    SetFolderList(kLibraryFolders, std::string(QUARVEL_TEST_DATA) + "/macro");
    shapes_ = AddShapeFile(folder_.File("test.shp"));
    file_ = AddComponentFile(folder_.File("test.cmp"));
    if (file_ < 0) return false;
    Add("Resistor", 2, {{"aPlus", 0, 0}, {"aMinus", 2, 0}});
    Add("Ground", 18, {{"aPinA", 0, 0}});
    return true;
  }
  void Close() {
    SetFolderList(kLibraryFolders, previousFolders_);
    FreeComponentFiles();
    FreeShapeLibraries();
    std::string commandLine;
    InitProgramFolders(commandLine);
  }

  ComponentEntry* Add(std::string_view name, int kind, const std::vector<TestPin>& pins) {
    return AddTestEntry(shapes_, file_, name, kind, pins);
  }

 private:
  TempFolder folder_;
  std::string previousFolders_;
  int shapes_ = -1;
  int file_ = -1;
};

// A two-pin macro or subcircuit part of the component on the nodes, with its
// PART name and FILE attribute.
inline CircuitObject& AddMacroPart(CircuitDocument& document, const ComponentEntry* component, std::string_view name,
                                   std::string_view file, std::vector<std::int32_t> nodes) {
  CircuitObject& part = *document.NewCircuitObject();
  part.component = component;
  part.pinCount = 2;
  part.nodes = std::move(nodes);
  SetPartAttribute(&document, part, kAttrPart, name);
  SetPartAttribute(&document, part, kAttrFile, file);
  return part;
}
