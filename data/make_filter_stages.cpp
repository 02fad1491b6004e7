// Makes the filter designer's stage drawings of their readable source:
//   make_filter_stages <source> <FILTER.BIN>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "filter/stage_macro_source.h"
#include "filter/stage_macros.h"

// Reads the whole source in binary mode, parses it into a StageMacroFile and writes that only
// after the parse has returned 0, so a bad source does not touch the output. Exit status 2 means
// wrong arguments, 1 a failed read, parse or write.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <source> <FILTER.BIN>\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  filter::StageMacroFile file;
  std::string error;
  if (filter::ParseStageMacroSource(text, file, error) != 0) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (filter::WriteStageMacroFile(argv[2], file) != 0) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}
