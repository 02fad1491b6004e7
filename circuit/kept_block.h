#pragma once
// A section the document keeps as it was read (with the sections that belong
// to it, such as its "Tools" and "AObject" sections) and writes back in place:
// the analysis state and the sections of later owners.

#include <string>
#include <vector>

struct KeptSection {
  std::string header;              // the header line as read, "[name]"
  std::vector<std::string> lines;  // key lines as read
};
struct KeptBlock {
  std::vector<KeptSection> sections;
};
