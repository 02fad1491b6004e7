/*
 * Reads two figures from /proc/meminfo, opening the file anew on each query so that they are
 * current.
 */
#include "analysis/memory_status.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Half the largest value, so that adding the free swap to it does not wrap round to a small
// figure.
constexpr std::uint64_t kPlenty = std::numeric_limits<std::uint64_t>::max() / 2;

// The value of a "Name:   123 kB" line of /proc/meminfo in bytes.
bool ReadMemInfo(const char* name, std::uint64_t& bytes) {
  std::FILE* file = std::fopen("/proc/meminfo", "r");
  if (!file) return false;
  char line[256];
  bool found = false;
  const std::size_t length = std::strlen(name);
  while (!found && std::fgets(line, sizeof line, file)) {
    unsigned long long kib = 0;
    // The colon test rejects longer names that merely begin with name. "SwapFree:  2048 kB" gives
    // 2048 x 1024 = 2097152 bytes.
    if (std::strncmp(line, name, length) == 0 && line[length] == ':' &&
        std::sscanf(line + length + 1, "%llu", &kib) == 1) {
      bytes = static_cast<std::uint64_t>(kib) * 1024;
      found = true;
    }
  }
  std::fclose(file);
  return found;
}

class ProcMemoryStatus : public MemoryStatus {
 public:
  std::uint64_t AvailablePhysicalBytes() const override {
    std::uint64_t bytes = 0;
    return ReadMemInfo("MemAvailable", bytes) ? bytes : kPlenty;
  }
  std::uint64_t AvailablePagingBytes() const override {
    std::uint64_t swap = 0;
    // Missing swap counts as none, not as plenty.
    if (!ReadMemInfo("SwapFree", swap)) swap = 0;
    return AvailablePhysicalBytes() + swap;
  }
};

}  // namespace

const MemoryStatus& SystemMemoryStatus() {
  static const ProcMemoryStatus status;
  return status;
}
