#pragma once
// Debian's python3 with python3-scipy as a reference in tests: runs a script
// and hands back the numbers it printed, one line per row.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/temp_folder.h"

inline constexpr const char* kScipyPython = "/usr/bin/python3";

// True when the interpreter imports scipy.signal.
inline bool ScipyAvailable() {
  const std::string command = std::string(kScipyPython) + " -c 'import scipy.signal' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

// The rows of numbers the script printed; empty when it failed.
inline std::vector<std::vector<double>> RunScipy(const std::string& script) {
  TempFolder folder;
  const std::string path = folder.Path("oracle.py");
  std::ofstream(path) << "import numpy as np\nfrom scipy import signal\n" << script;
  std::vector<std::vector<double>> rows;
  FILE* pipe = popen((std::string(kScipyPython) + " " + path + " 2>&1").c_str(), "r");
  if (!pipe) return rows;
  std::string output;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  if (pclose(pipe) != 0) return {};
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::vector<double> row;
    for (double x = 0; fields >> x;) row.push_back(x);
    rows.push_back(row);
  }
  return rows;
}
