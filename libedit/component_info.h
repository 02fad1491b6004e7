#pragma once
// What the Info window shows for the component editor's selection: for a
// macro its file, .PARAMETERS line and the names that may be its pins; for a
// subcircuit the library text around its .SUBCKT statement with that line
// selected; for a part named after its model the model statement; for a
// library file its path and part count.

#include <string>

struct ComponentEntry;
struct ComponentFile;

struct InfoText {
  std::string caption = "Info";
  std::string text;
  // The line to select, as character positions in the text; -1 none.
  int selectFrom = -1;
  int selectTo = -1;
};

InfoText ComponentInfo(const ComponentEntry* entry);
InfoText LibraryFileInfo(const ComponentFile& file);
// A subcircuit found at a byte position of a file: at most 5000 bytes from
// the start of a line at most half of them before it, the line selected.
InfoText SubcircuitInfo(const std::string& path, long position);
