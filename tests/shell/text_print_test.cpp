/*
 * Checks how a text is laid out on printed pages and in a preview: lines to a page, places of
 * header, footer and text, and the colour slot of comments. TextPrint gets a small text held in
 * memory, and the drawing is recorded instead of printed; helpers sort the records back into
 * pages. With a null preview pointer a whole job runs and 1 is returned, while a preview draws one
 * page into the caller's context and returns the number of pages. Both return 0 when there is no
 * printer.
 */
#include "shell/text_print.h"

#include <gtest/gtest.h>

#include "shell/printer_settings.h"
#include "shell/title_macros.h"
#include "tests/shell/fake_printer.h"
#include "tests/shell/shell_fixture.h"

namespace {

constexpr int kCommentSlot = 4;

// Lines "line 1", "line 2", ... in a font of 16 pixels: 50 dots at 300 dpi,
// 63 lines on a letter page.
class NumberedText : public PrintableText {
 public:
  explicit NumberedText(int count) {
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  }
  int LineCount() const override { return static_cast<int>(lines.size()); }
  std::string Line(int index) const override { return lines[static_cast<std::size_t>(index)]; }
  FontSpec Font() const override { return {-16, 0, 0, 2}; }
  int CommentSlot() const override { return kCommentSlot; }
  int BackgroundSlot() const override { return 15; }
  std::string Title() const override { return "amp.cir"; }
  std::string Path() const override { return "/data/amp.cir"; }
  bool EditFont() override { return false; }
  std::vector<std::string> lines;
};

class TextPrintTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The font height is in screen pixels: 16 of them at 96 to the inch are a sixth of an inch, or
    // 50 dots at 300 dpi. Another value here would change the line counts and positions expected
    // below.
    SetScreenPixelsPerInch(96);
    CurrentUser() = {"Ann", "Acme"};
  }

  // The texts drawn on each printed page, in order.
  std::vector<std::vector<const DrawRecord*>> Pages() const {
    // The pointers lead into the recorder's own records, so use the result before services.pages
    // is cleared. Texts drawn ahead of the first page marker are dropped.
    std::vector<std::vector<const DrawRecord*>> pages;
    for (const DrawRecord& record : services.pages.Records()) {
      if (record.primitive != "TextOut") continue;
      if (record.text == "<page>")
        pages.emplace_back();
      else if (!pages.empty())
        pages.back().push_back(&record);
    }
    return pages;
  }
  // The numbered text lines of a page.
  static std::vector<std::string> TextLines(const std::vector<const DrawRecord*>& page) {
    std::vector<std::string> lines;
    // The prefix keeps header and footer texts out of the count.
    for (const DrawRecord* record : page)
      if (record->text.starts_with("line ")) lines.push_back(record->text);
    return lines;
  }
  // Gives the first record whose whole text matches, or null; header, footer and body are searched
  // alike.
  static const DrawRecord* Find(const std::vector<const DrawRecord*>& page, const std::string& text) {
    for (const DrawRecord* record : page)
      if (record->text == text) return record;
    return nullptr;
  }

  FakePrintServices services;
};

TEST_F(TextPrintTest, PagesHoldTheirLinesUnderTheHeaderAndAboveTheFooter) {
  const NumberedText text(130);
  ASSERT_EQ(TextPrint(text, nullptr, 0, true), 1);
  const auto pages = Pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(TextLines(pages[0]).size(), 60u);
  const std::vector<std::string> last = TextLines(pages[2]);
  ASSERT_EQ(last.size(), 10u);
  EXPECT_EQ(last.front(), "line 121");
  EXPECT_EQ(last.back(), "line 130");
  // The pitch is (3150 + 1 - 2 x 75) / 63 = 47 dots; the text starts at 0.7 inch.
  const DrawRecord* first = Find(pages[0], "line 1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->points.front(), (DrawPoint{210, 2 * 47}));
  EXPECT_EQ(first->state.textSlot, 2);
  const DrawRecord* user = Find(pages[0], "Ann");
  const DrawRecord* company = Find(pages[0], "Acme");
  ASSERT_TRUE(user && company);
  EXPECT_EQ(user->points.front(), (DrawPoint{210, 0}));
  EXPECT_EQ(company->points.front(), (DrawPoint{210, 47}));
  for (int page = 1; page <= 3; ++page) {
    const std::string footer = "Page " + std::to_string(page);
    const DrawRecord* drawn = Find(pages[static_cast<std::size_t>(page - 1)], footer);
    ASSERT_NE(drawn, nullptr) << footer;
    // Centred between 210 and 2400 in characters of 8 dots.
    EXPECT_EQ(drawn->points.front(), (DrawPoint{210 + (2190 - 48) / 2, 62 * 47})) << footer;
  }
  EXPECT_EQ(services.log.front(), "PrintDialog");
  EXPECT_EQ(services.log.back(), "EndDoc");
}

TEST_F(TextPrintTest, HeaderAndFooterLinesTakeTheirRoomFromTheText) {
  struct Case {
    const char* name;
    std::string header;
    std::string footer;
    PageGeometry page;
    std::size_t linesOnPageOne;
  };
  // The doubled backslash puts a backslash and an n into the setting, and that pair separates the
  // header lines. Three of them leave 60 of 63 rows. On the small page twelve lines of 50 dots
  // alone make 600 dots, yet one text line still gets its place; without that minimum the text
  // would never advance.
  const Case cases[] = {
      {"no header, no footer", "", "", kLetterPage, 63},
      {"a header of three lines", "a\\nb\\nc", "", kLetterPage, 60},
      {"a twelve-line header on a small page", "1\\n2\\n3\\n4\\n5\\n6\\n7\\n8\\n9\\n10\\n11\\n12", "",
       {300, 300, 900, 600, 900, 500}, 1},
  };
  for (const Case& c : cases) {
    PrinterSettings().header = c.header;
    PrinterSettings().footer = c.footer;
    services.page = c.page;
    // Pages() reads all records, so those of the previous case must go first.
    services.pages.Clear();
    EXPECT_EQ(TextPrint(NumberedText(130), nullptr, 0, true), 1) << c.name;
    const auto pages = Pages();
    ASSERT_FALSE(pages.empty()) << c.name;
    EXPECT_EQ(TextLines(pages[0]).size(), c.linesOnPageOne) << c.name;
  }
}

TEST_F(TextPrintTest, CommentsTakeTheCommentColour) {
  NumberedText text(0);
  text.lines = {"R1 1 2 1k ; load", "* all comment", "E1 1 0 V=2*3"};
  ASSERT_EQ(TextPrint(text, nullptr, 0, true), 1);
  const auto page = Pages().at(0);
  const DrawRecord* code = Find(page, "R1 1 2 1k ");
  const DrawRecord* comment = Find(page, "; load");
  ASSERT_TRUE(code && comment);
  EXPECT_EQ(code->state.textSlot, 2);
  EXPECT_EQ(comment->state.textSlot, kCommentSlot);
  // The code part keeps its trailing blank and is ten characters of 8 dots, so the comment starts
  // at 210 + 80 = 290, right behind it.
  EXPECT_EQ(comment->points.front().x, 210 + 10 * 8);
  EXPECT_EQ(Find(page, "* all comment")->state.textSlot, kCommentSlot);
  // The star inside the expression does not start a comment.
  EXPECT_EQ(Find(page, "E1 1 0 V=2*3")->state.textSlot, 2);
}

TEST_F(TextPrintTest, ThePreviewDrawsOnePageAndCountsThem) {
  const NumberedText text(130);
  RecordingDrawContext preview;
  const TextPreview area{preview, 330, 255};
  // Pages are counted from 0 here, so 2 asks for the third page.
  EXPECT_EQ(TextPrint(text, &area, 2, false), 3);
  int lines = 0;
  for (const DrawRecord& record : preview.Records()) lines += record.text.starts_with("line 12") ? 1 : 0;
  EXPECT_EQ(lines, 9);  // 121 .. 129
  EXPECT_EQ(preview.Records().front().primitive, "Rectangle");  // the dotted page outline
  EXPECT_EQ(preview.Records().front().state.pen.style, PenStyle::kDot);
  EXPECT_TRUE(services.log.empty());  // no job
  preview.Clear();
  // A page past the end still gives the page count but draws none of the text.
  EXPECT_EQ(TextPrint(text, &area, 5, false), 3);
  for (const DrawRecord& record : preview.Records()) EXPECT_FALSE(record.text.starts_with("line")) << record.text;
}

TEST_F(TextPrintTest, WithoutAPrinterNothingIsPrintedOrPreviewed) {
  services.hasPrinter = false;
  RecordingDrawContext preview;
  const TextPreview area{preview, 330, 255};
  EXPECT_EQ(TextPrint(NumberedText(5), &area, 0, false), 0);
  EXPECT_TRUE(preview.Records().empty());
  EXPECT_EQ(TextPrint(NumberedText(5), nullptr, 0, true), 0);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Last().code, 14093);
  // The printer is still missing, yet no second message appears: an empty text ends the call
  // before the printer is asked for.
  EXPECT_EQ(TextPrint(NumberedText(0), nullptr, 0, true), 0);
  EXPECT_EQ(dialog.Messages().size(), 1u);
}

TEST(SplitTextLine, CodeAndCommentParts) {
  struct Case {
    const char* line;
    const char* code;
    const char* comment;
  };
  // A semicolon starts a comment anywhere, a star only as the first character that is not blank,
  // and blanks before it stay with the code. Each tab becomes two blanks whatever its column, so
  // the two parts together give the whole line as drawn.
  const Case cases[] = {
      {"R1 1 2 1k ; load", "R1 1 2 1k ", "; load"},
      {"  * all", "  ", "* all"},
      {"E1 1 0 V=2*3", "E1 1 0 V=2*3", ""},
      {"C1\t1 0 ;\tx", "C1  1 0 ", ";  x"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const SplitLine parts = SplitTextLine(c.line);
    EXPECT_EQ(parts.code, c.code) << c.line;
    EXPECT_EQ(parts.comment, c.comment) << c.line;
  }
}

}  // namespace
