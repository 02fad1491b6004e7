#pragma once
// The component library that the macro fixtures (tests/data/macro) are drawn
// with: resistors and grounds with their pins on the grid, in a library of a
// temporary program folder, the macros found in the fixtures' folder. Made by
// Open, put away by Close.

#include <string>
#include <string_view>
#include <vector>

#include "circuit/component_file.h"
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
