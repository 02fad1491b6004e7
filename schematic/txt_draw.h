#pragma once
// CTxtDraw: the view of a text window, a text file in the editor. It reads
// and writes its file byte for byte: the file's line break (that of its first
// line) and its encoding (UTF-8, or Windows-1251 for any other file) are
// remembered and written back, so an unchanged file is written as it was
// read.

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/document_registry.h"
#include "schematic/cct_draw.h"
#include "schematic/editor_text_area.h"

class CTxtDraw : public CCTDraw, public OpenDocumentText {
 public:
  // Font and colours come from the preferences of text windows.
  CTxtDraw();

  // Readers of the file see the editor's unsaved text.
  std::string_view Text() const override { return TextArea().Text(); }
  int LineCount() override { return TextArea().GetLineCount(); }
  int LineOfOffset(int offset) const override { return TextArea().LineFromChar(std::max(offset, 0)); }
  int OffsetOfLine(int line) const override { return TextArea().LineIndex(line); }
  // The model and analysis commands' view of the text: a text circuit.
  CircuitTextArea& CircuitText() { return circuitText_; }

  // The text changed since each analysis kind's last run (transient, AC, DC).
  std::array<bool, 3> kindChanged{};

  void MarkChanged() override;
  // In probe mode the analysis window takes the clicks on the text: the part,
  // the word clicked and whether the word is the part's name. Empty while
  // probe mode is off.
  std::function<void(std::string_view partName, std::string_view word, bool isPart)> probeClick;
  void OnTextAreaClick() override;
  void SetDocumentPath(std::string_view path);

  // Reads the file of the title into the editor; 0, or 15055 after
  // reporting.
  int ReadTextFile();
  // Writes the editor's text to the path in the file's line break and
  // encoding; 0, or 15055 after reporting (15002 unreported when the text
  // cannot be copied). A failed write leaves the old file as it was.
  int WriteTextFile(const std::string& path);
  // The break and encoding the file is written with.
  std::string_view LineBreak() const { return lineBreak_; }
  bool IsWindows1251() const { return windows1251_; }

 protected:
  int SaveToFile(const std::string& path) override;
  // Without a window there is no one to ask for a name.
  bool QuerySaveAsPath(std::string& /*path*/) override { return false; }

 private:
  EditorTextArea circuitText_{*this, true};
  std::string lineBreak_ = "\n";
  bool windows1251_ = false;
};
