// Makes the tip file of the Tip of the Day of its readable source:
//   make_tip_file <source> <tip file>
// The source holds the tips one after another, each its title line and its
// text lines, ended by a line "%%"; lines beginning with '#' are left out.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "shell/tip_file.h"

namespace {

// The line without the carriage return of a CR LF ending.
std::string WithoutReturn(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::vector<std::string> ReadTips(std::ifstream& in) {
  std::vector<std::string> tips;
  std::string tip;
  for (std::string line; std::getline(in, line);) {
    line = WithoutReturn(line);
    if (line.starts_with('#')) continue;
    if (line != "%%") {
      tip += tip.empty() ? line : "\n" + line;
      continue;
    }
    if (!tip.empty()) tips.push_back(tip);
    tip.clear();
  }
  if (!tip.empty()) tips.push_back(tip);
  return tips;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <source> <tip file>\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  const std::vector<std::string> tips = ReadTips(in);
  if (tips.empty()) {
    std::fprintf(stderr, "%s: no tips\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << TipFileBytes(tips);
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}
