#include "core/recent_files.h"

#include <utility>

namespace {
RecentFileList* recentFiles = nullptr;
}  // namespace

RecentFileList* SetRecentFileList(RecentFileList* list) { return std::exchange(recentFiles, list); }

void AddRecentFile(std::string_view path) {
  if (recentFiles) recentFiles->Add(path);
}
