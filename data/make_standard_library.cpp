// Makes the standard shape and component libraries of their readable source:
//   make_standard_library <source> <shape library> <component library>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/library_source.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "core/status_codes.h"

// Builds a shape library and a component library in memory from one source text and writes them
// only after ReadLibrarySource has reported success. The built-in shape and the null component are
// set up before the read, and the component root gets its group type, id and name here. The shape
// library is written first, so it stays on disk when the component library then fails. Exit status
// 2 means wrong arguments, 1 a failed read, parse or write.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <source> <shape library> <component library>\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  InitBuiltinShape();
  InitNullComponent();
  ShapeFile shapes;
  InitShapeFileRecord(shapes);
  shapes.path = argv[2];
  ComponentFile components;
  components.root.type = kComponentGroupType;
  components.root.id = kRootGroupId;
  AssignHeapString(components.root.name, kRootGroupName);
  components.path = argv[3];
  std::string error;
  if (ReadLibrarySource(text, shapes, components, error) != status::kOk) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (WriteShapeFile(shapes) != status::kOk) return 1;
  if (WriteComponentLibrary(components, kComponentLibraryVersion) != status::kOk) return 1;
  return 0;
}
