#pragma once
// Printing a text window: the lines paginate under the page header and above
// the footer, code in the text colour and comments in the comment colour, to
// the printer for a range of pages or into a preview for one page.

#include <string>
#include <string_view>

#include "core/font_record.h"

class DrawContext;

// The window whose text is printed.
class PrintableText {
 public:
  virtual ~PrintableText() = default;
  virtual int LineCount() const = 0;
  // The line without its line end.
  virtual std::string Line(int index) const = 0;
  // The window's font on the screen; its colour is the text colour slot.
  virtual FontSpec Font() const = 0;
  virtual int CommentSlot() const = 0;
  virtual int BackgroundSlot() const = 0;
  // The frame's title names the print job.
  virtual std::string Title() const = 0;
  // The document's path, for the macros and the PDF offered for it.
  virtual std::string Path() const = 0;
  // The font sheet on the window's font; true when a new font was applied.
  virtual bool EditFont() = 0;
};

// A preview's page area: its context and size in pixels.
struct TextPreview {
  DrawContext& context;
  int width = 0;
  int height = 0;
};

// Without print: draws page pageIndex (0-based) into the preview and returns
// the page count. With print: prints the pages chosen in the Print dialog and
// returns 1 when the document was printed to its end. 0 for an empty text or
// when there is no printer.
int TextPrint(const PrintableText& text, const TextPreview* preview, int pageIndex, bool print);

// The code and comment parts of a line: the comment starts at the first ";"
// or at a "*" with only blanks before it; a tab becomes two blanks.
struct SplitLine {
  std::string code;
  std::string comment;
};
SplitLine SplitTextLine(std::string_view line);

// The header and footer of printed texts in the two-field text entry
// dialog, with real line breaks; true on OK.
bool EditHeaderAndFooter();

// The lines of a header or footer text: 1 + the '\' 'n' pairs, 0 when empty.
int HeaderLineCount(std::string_view text);
// Draws a header or footer: on each line, "$<", "$|" and "$>" switch to its
// left, centre and right part.
void DrawHeaderText(DrawContext& context, int left, int top, int right, std::string_view text, int pitch);
