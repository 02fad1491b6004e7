#pragma once
// Builds demo scripts and files for tests: ops with their operands in the
// file's byte layout, labels as entry points.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/demo_file.h"

class DemoScript {
 public:
  DemoScript& Op(int op) { return Byte(op); }
  DemoScript& Byte(int value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    return *this;
  }
  DemoScript& Short(int value) {
    Byte(value & 0xff);
    return Byte(value >> 8 & 0xff);
  }
  DemoScript& Text(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return Byte(0);
  }
  // An entry point with the key at the current offset.
  DemoScript& Label(int key) {
    file_.keys.push_back(key);
    file_.starts.push_back(static_cast<std::int32_t>(bytes_.size()));
    return *this;
  }
  int Offset() const { return static_cast<int>(bytes_.size()); }
  DemoFile File() const {
    DemoFile file = file_;
    file.script = bytes_;
    return file;
  }
  // The bytes of a demo file after its header.
  std::vector<std::uint8_t> Body() const {
    std::vector<std::uint8_t> body;
    const auto put = [&body](std::int32_t value) {
      for (int i = 0; i < 4; ++i) body.push_back(static_cast<std::uint8_t>(value >> (8 * i) & 0xff));
    };
    put(static_cast<std::int32_t>(bytes_.size()));
    body.insert(body.end(), bytes_.begin(), bytes_.end());
    put(static_cast<std::int32_t>(file_.keys.size()));
    for (const std::int32_t key : file_.keys) put(key);
    for (const std::int32_t start : file_.starts) put(start);
    return body;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  DemoFile file_;
};
