#pragma once
// The lines of the Statistics dialog about the program and the machine: the
// version, the date of the executable and the memory installed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The memory that /proc/meminfo's "MemTotal:" line gives, in bytes; 0 when
// the text has none.
std::uint64_t InstalledMemoryBytes(std::string_view meminfo);
// Reads /proc/meminfo.
std::uint64_t InstalledMemoryBytes();

std::vector<std::string> ProgramStatisticsLines(std::uint64_t memoryBytes);
