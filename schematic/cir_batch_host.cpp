/*
 * Prints one circuit through a temporary view; an empty path, another file type or a failed read
 * prints nothing.
 */
#include "schematic/cir_batch_host.h"

#include <string>

#include "schematic/cir_draw.h"
#include "shell/file_types.h"

void CircuitBatchHost::PrintCircuit() {
  std::string path = OpenDocument();
  if (path.empty() || ResolveFileType(path, 0, kAnyFileType) != kFileTypeCircuit) return;
  CCirDraw view;
  if (view.ReadFile(path) != 0) return;
  view.PrintCircuit();
}
