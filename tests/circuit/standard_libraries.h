#pragma once
// The standard shape and component libraries that the build makes in the
// program folder, loaded for a test.

#include <string>

#include "circuit/component_entry.h"
#include "circuit/component_library_file.h"
#include "circuit/shape_file.h"
#include "core/program_folders.h"

// Loads both libraries from the build's program folder; the component
// libraries' status comes back.
inline int LoadStandardLibraries() {
  std::string commandLine;
  InitProgramFolders(commandLine, std::string(QUARVEL_PROGRAM_DIR) + "/quarvel");
  InitBuiltinShape();
  InitNullComponent();
  FreeComponentFiles();
  FreeShapeLibraries();
  LoadShapeLibraries();
  return LoadComponentLibraries();
}

inline void FreeStandardLibraries() {
  FreeComponentFiles();
  FreeShapeLibraries();
}
