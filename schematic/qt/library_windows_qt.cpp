/*
 * Opens files named by the model-library code through one static object, which must outlive its
 * registered pointer.
 */
#include "schematic/qt/library_windows_qt.h"

#include <string>

#include "schematic/qt/text_window.h"

void QtLibraryWindows::ShowTextFile(std::string_view path) {
  int error = 0;
  OpenTextFile(std::string(path), text_open::kNotRecent, error);
}

void RegisterLibraryWindows() {
  static QtLibraryWindows windows;
  SetLibraryWindows(&windows);
}
