/*
 * Holds the dialogs in use for the whole process and falls back to one shared object that answers
 * each request with an empty text.
 */
#include "circuit/library_file_dialogs.h"

namespace {

class CancelledDialogs : public LibraryFileDialogs {
 public:
  std::string OpenFileDialog(std::string_view, int, std::string_view) override { return {}; }
  std::string SaveFileDialog(std::string_view, std::string_view, int) override { return {}; }
};

CancelledDialogs& HeadlessDialogs() {
  static CancelledDialogs dialogs;
  return dialogs;
}

// Borrowed: nothing here deletes it, so the object must outlive its installation.
LibraryFileDialogs* installedDialogs = nullptr;

}  // namespace

void SetLibraryFileDialogs(LibraryFileDialogs* dialogs) { installedDialogs = dialogs; }

LibraryFileDialogs& GetLibraryFileDialogs() {
  return installedDialogs != nullptr ? *installedDialogs : HeadlessDialogs();
}
