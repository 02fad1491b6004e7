#pragma once
// The file dialogs that the library loaders show when an old library must be
// saved under a new name or a companion file is missing. The shell installs
// its dialogs; the headless default answers as a cancelled dialog would.

#include <string>
#include <string_view>

class LibraryFileDialogs {
 public:
  virtual ~LibraryFileDialogs() = default;
  // The chosen file, or an empty text when cancelled. The filter is the
  // string-table id of the dialog's filter text.
  virtual std::string OpenFileDialog(std::string_view folder, int filterId, std::string_view title) = 0;
  virtual std::string SaveFileDialog(std::string_view folder, std::string_view defaultName, int filterId) = 0;
};

// Installs the dialogs; null restores the headless default.
void SetLibraryFileDialogs(LibraryFileDialogs* dialogs);
LibraryFileDialogs& GetLibraryFileDialogs();
