#pragma once
// The recently-used files list belongs to the application shell; core code that
// opens a document reports the file through AddRecentFile. The shell registers
// its list (which skips files while a demo plays back or a batch runs); without
// one nothing is recorded.

#include <string_view>

class RecentFileList {
 public:
  virtual ~RecentFileList() = default;
  // Puts the file at the front of the list.
  virtual void Add(std::string_view path) = 0;
};

// Registers the list; null for none. Returns the list registered before.
RecentFileList* SetRecentFileList(RecentFileList* list);

void AddRecentFile(std::string_view path);
