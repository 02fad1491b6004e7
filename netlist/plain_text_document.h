#pragma once
// PlainTextDocument: a text held in memory that streams read as a document (a
// text circuit without a window, and the tests' decks).

#include <string>
#include <string_view>
#include <vector>

#include "core/document_registry.h"

class PlainTextDocument : public OpenDocumentText {
 public:
  explicit PlainTextDocument(std::string text = {});

  void SetText(std::string text);

  std::string_view Text() const override { return text_; }
  int LineCount() override { return static_cast<int>(lineStarts_.size()); }
  int LineOfOffset(int offset) const override;
  int OffsetOfLine(int line) const override;

 private:
  std::string text_;
  std::vector<int> lineStarts_;  // offset of each line; LF, CR LF and lone CR end a line
};
