#pragma once
// The readers the fuzzer feeds: each takes one input text and runs it the way
// the program would, in the worker's own folder. A target returns normally
// whatever the input is; a crash, a sanitizer report, a hang or a run-away
// use of memory is what the supervisor watches for.

#include <string>
#include <string_view>
#include <vector>

struct FuzzTarget {
  std::string_view name;
  std::string_view inputFileName;          // what the input is read as
  std::vector<std::string_view> seedExtensions;  // lower case, with the dot
  // Once per worker process, before its first input.
  void (*prepare)(const std::string& folder);
  void (*run)(const std::string& input, const std::string& folder);
};

// The targets by name: "deck", "circuit", "library", "expression",
// "component", "shape", "editor", "schematic", "editing", "demo", "stages", "filtersettings", "valuefile",
// "gif", "jpeg", "bmp", "wmf", "emf". Each has its seeds and kept inputs in
// tests/data/fuzz/<name>/, which ctest and ./test find by that folder.
const std::vector<FuzzTarget>& FuzzTargets();
const FuzzTarget* FindFuzzTarget(std::string_view name);
