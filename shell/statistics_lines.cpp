#include "shell/statistics_lines.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "core/format_text.h"

namespace {

constexpr std::string_view kMemTotalKey = "MemTotal:";
constexpr std::uint64_t kKilobyte = 1024;
constexpr double kMegabyte = 1048576.0;

}  // namespace

std::uint64_t InstalledMemoryBytes(std::string_view meminfo) {
  const std::size_t at = meminfo.find(kMemTotalKey);
  if (at == std::string_view::npos) return 0;
  std::string_view rest = meminfo.substr(at + kMemTotalKey.size());
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::uint64_t kilobytes = 0;
  std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
  return kilobytes * kKilobyte;
}

std::uint64_t InstalledMemoryBytes() {
  std::ifstream file("/proc/meminfo");
  std::stringstream text;
  text << file.rdbuf();
  return InstalledMemoryBytes(text.str());
}

std::vector<std::string> ProgramStatisticsLines(std::uint64_t memoryBytes) {
  return {
      "Version = 7.0.0.0",
      "Executable date = Sep 10 2001",
      FormatText("RAM memory installed = %.3f MEG", static_cast<double>(memoryBytes) / kMegabyte),
  };
}
