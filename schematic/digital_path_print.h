#pragma once
// Printing the lines of the digital path list: every page starts with its
// number and the circuit's path, then the list's header line, then as many
// of the following lines as the page holds.

#include <string>
#include <string_view>
#include <vector>

#include "core/font_record.h"
#include "core/message_subjects.h"

// Lines a page holds: its title, the header and at least one list line.
int PathListLinesPerPage(int pageHeight, int lineHeight);

struct PathListPrint {
  WindowHandle owner = nullptr;
  std::string caption;       // names the print job
  std::string documentPath;  // the circuit's path, on every page
  FontSpec font;             // the list's font on the screen
};

// Prints the lines (the first is the header): 1 when the document was
// completed, 0 when nothing was printed (only a header, no printer, Cancel)
// or the printer failed.
int PrintPathList(const std::vector<std::string>& lines, const PathListPrint& print);
