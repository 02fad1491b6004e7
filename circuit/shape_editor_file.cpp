/*
 * Finds the library the shape editor shows, writing the clamped index back so that it stays valid
 * after the list shrinks.
 */
#include "circuit/shape_editor_file.h"

#include <algorithm>

int ShapeEditorFileIndex = 0;

ShapeFile* ShapeEditorFile() {
  if (ShapeFiles.empty()) return nullptr;
  ShapeEditorFileIndex = std::clamp(ShapeEditorFileIndex, 0, static_cast<int>(ShapeFiles.size()) - 1);
  return &ShapeFiles[static_cast<std::size_t>(ShapeEditorFileIndex)];
}
