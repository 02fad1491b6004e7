#pragma once
// The text area of a text window (or of a circuit window) as a printed text:
// its lines, font and colours, and the font sheet on its font.

#include "schematic/cct_draw.h"
#include "shell/text_print.h"

class TextAreaPrintable : public PrintableText {
 public:
  explicit TextAreaPrintable(CCTDraw& view) : view_(view) {}

  int LineCount() const override { return view_.TextArea().GetLineCount(); }
  std::string Line(int index) const override { return view_.TextArea().GetLine(index); }
  FontSpec Font() const override { return view_.textAreaFont; }
  int CommentSlot() const override { return view_.commentColour; }
  int BackgroundSlot() const override { return view_.textBackground; }
  std::string Title() const override;
  std::string Path() const override { return view_.Title(); }
  // The font chooser on a copy of the font; the choice applied with the undo
  // step "Font Change".
  bool EditFont() override;

 private:
  CCTDraw& view_;
};
