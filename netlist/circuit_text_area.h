#pragma once
// CircuitTextArea: the text of a circuit as the model commands edit it (the
// text area of a schematic circuit, or the whole text of a text circuit),
// line by line from 0. The circuit document and the text editor implement it;
// StringTextArea holds the text in a string.

#include <string>
#include <string_view>
#include <vector>

// Modes of InsertLines.
namespace text_insert {
inline constexpr int kInPlace = 0;     // the caret stays where it was
inline constexpr int kCaretAfter = 128;  // the caret moves after the inserted text
}  // namespace text_insert

class CircuitTextArea {
 public:
  virtual ~CircuitTextArea() = default;
  virtual int LineCount() const = 0;
  virtual std::string Line(int line) const = 0;
  // Inserts the text's lines ("\n" between them; a final "\n" ends the last)
  // before the line (LineCount() appends).
  virtual void InsertLines(int line, std::string_view text, int mode) = 0;
  // Replaces count lines from the line by the text's lines.
  virtual void ReplaceLines(int line, int count, std::string_view text) = 0;
  // The line before which inserted statements go.
  virtual int InsertLine() const = 0;
  // Shows the text pane when the circuit window hides it; marks the circuit modified.
  virtual void ShowTextPane() {}
  virtual void MarkModified() {}
};

class StringTextArea : public CircuitTextArea {
 public:
  explicit StringTextArea(std::string text = {}, bool textCircuit = false);

  int LineCount() const override { return static_cast<int>(lines_.size()); }
  std::string Line(int line) const override;
  void InsertLines(int line, std::string_view text, int mode) override;
  void ReplaceLines(int line, int count, std::string_view text) override;
  int InsertLine() const override;
  void MarkModified() override { modified_ = true; }

  // The lines joined by "\n", a final "\n" after the last.
  std::string Text() const;
  bool Modified() const { return modified_; }

 private:
  std::vector<std::string> lines_;
  bool textCircuit_ = false;
  bool modified_ = false;
};

// In a text circuit the line of the last ".END" statement (four characters
// compared without regard to case, not followed by "S"), searched upwards from
// the last line; otherwise, and when there is none, the line after the last.
int FindEndLine(const CircuitTextArea& area, bool textCircuit);

// The lines a statement that begins at the line takes: it and its "+"
// continuation lines, with the comment and empty lines between them; comment
// and empty lines after the last continuation line stay the user's.
int StatementLineCount(const CircuitTextArea& area, int line);
