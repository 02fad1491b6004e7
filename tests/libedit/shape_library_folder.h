#pragma once
// The shape editor's tests work in a program folder of their own, with a copy
// of the build's Standard.shp and no shape library loaded yet: the editor
// then opens that copy, and what it saves never reaches the build's file.

#include <filesystem>
#include <string>

#include "circuit/shape_file.h"
#include "core/program_folders.h"
#include "tests/circuit/temp_folder.h"

inline void UseShapeLibraryFolder(TempFolder& folder) {
  std::string line;
  InitProgramFolders(line, folder.Path("quarvel"));
  std::filesystem::copy_file(std::string(QUARVEL_PROGRAM_DIR) + "/Standard.shp", folder.Path("Standard.shp"));
  InitBuiltinShape();
  FreeShapeLibraries();
  ShapeEditorFileIndex = 0;
  ShapeEditState.shape = nullptr;
}
