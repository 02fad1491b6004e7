#pragma once
// A whole file read into memory, for readers that parse binary formats from
// bytes. Files above the limit are refused rather than read.

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::int64_t kLargestReadFile = 256 * 1024 * 1024;

// False when the file cannot be opened or read, or is larger than the limit.
bool ReadFileBytes(std::string_view name, std::string& bytes);
