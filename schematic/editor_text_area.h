#pragma once
// The text area of a window as the model and analysis commands edit it, line
// by line: every insertion or replacement is one undo step of its own.

#include <string>
#include <string_view>

#include "netlist/circuit_text_area.h"

class CCTDraw;

class EditorTextArea : public CircuitTextArea {
 public:
  EditorTextArea(CCTDraw& view, bool textCircuit) : view_(view), textCircuit_(textCircuit) {}

  int LineCount() const override;
  std::string Line(int line) const override;
  void InsertLines(int line, std::string_view text, int mode) override;
  void ReplaceLines(int line, int count, std::string_view text) override;
  int InsertLine() const override { return FindEndLine(*this, textCircuit_); }
  void MarkModified() override;

 private:
  // Replaces [start, end) by the text as one undo step, the caret after it
  // or where it was.
  void Replace(int start, int end, std::string_view text, bool caretAfter);
  // Offset of a line's start; the text's end for the line after the last.
  int LineOffset(int line) const;

  CCTDraw& view_;
  bool textCircuit_;
};
