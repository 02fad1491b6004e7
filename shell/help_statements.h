#pragma once
// The help files a circuit names for its names with ".HELP name "file""
// statements, and the help contexts of the messages that have one.

#include <string>
#include <string_view>
#include <vector>

struct HelpStatementTable {
  std::vector<std::string> names;
  std::vector<std::string> files;

  // Takes a ".HELP" line: the name up to the next blank, then the rest as the
  // file, without its double quotes; a file not in quotes is stored as a
  // warning text in its place. Other lines are passed over.
  void AddStatement(std::string_view line);
  // The file stored for the first equal name (without regard to case); empty
  // for none.
  std::string FindHelpFile(std::string_view name) const;
};

// The help context of a message code; 0 for most.
int LookupHelpContext(int code);
