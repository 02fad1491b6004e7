#pragma once
// The temporary folder of the circuit, shell and window tests: the one class of
// tests/core/temp_folder.h (a test program must never see two classes of that
// name), and readers of a file's text and bytes.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/core/temp_folder.h"

inline std::string ReadFileText(const std::string& path) { return TempFolder::Read(path); }

inline std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
