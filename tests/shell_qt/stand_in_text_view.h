#pragma once
// A stand-in for the text window in the main-window tests: it shows a text
// file read-only, and saving writes the text it read.

#include <string>

#include "shell/file_document.h"
#include "shell/qt/framed_view.h"

class StandInTextView : public FramedView, public FileDocument {
 public:
  StandInTextView();

  // Reads the file (empty: a new untitled text); 0, or the status after the
  // failure was reported.
  int Open(const std::string& path);
  // An empty text that saving writes under the path without asking for one.
  void NameNewFile(const std::string& path) { SetOpenedPath(path); }

  QWidget* CreateWidget() override;
  std::span<const int> KeyTables() const override;
  FileDocument* Document() override { return this; }
  bool CaretPosition(int& line, int& column) const override;
  const std::string& Text() const { return text_; }

 protected:
  int SaveToFile(const std::string& path) override;
  bool QuerySaveAsPath(std::string& path) override { return RunSaveAsDialog(kTextView, path); }

 private:
  std::string text_;
};

// Registers the stand-in as the document kind of text files.
void RegisterStandInTextView();
