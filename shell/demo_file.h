#pragma once
// The demo file "demo.qv7": the file header with the tag "DMO", the script
// bytes, and a table of entry points (a key and its script offset each).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct DemoFile {
  std::vector<std::uint8_t> script;
  std::vector<std::int32_t> keys;
  std::vector<std::int32_t> starts;

  // The start of the first entry with the key; -1 when none has it.
  int StartIndexOf(int key) const;
};

// Reads and checks the file: the header, 0 <= S and 0 <= E with the script and
// both tables inside the file, every start inside the script. 0, 5355 for a
// file of another kind, or 15007 for a damaged or unreadable one.
int ReadDemoFile(std::string_view path, DemoFile& demo);
// The same checks on the bytes after the header.
int ParseDemoBody(std::span<const std::uint8_t> body, DemoFile& demo);
