// Texts printed to PDF files and read back with poppler, and the text
// preview dialog on the PDF page that stands in for a printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QTimer>
#include <QPushButton>
#include <fstream>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "platform/control_id.h"
#include "platform/qt_print_device.h"
#include "platform/qt_print_services.h"
#include "analysis/analysis_kind.h"
#include "shell/color_table.h"
#include "shell/print_all_preview.h"
#include "shell/print_job.h"
#include "shell/printer_settings.h"
#include "shell/qt/text_preview_dialog.h"
#include "shell/text_entry_request.h"
#include "shell/title_macros.h"
#include "tests/circuit/temp_folder.h"
#include "tests/platform/poppler.h"

namespace {

// The two slots differ so that counting pixels can tell comments from the other text.
constexpr int kTextSlot = 1;      // dark red
constexpr int kCommentSlot = 2;   // dark green

// A text held in memory, whose fields a test sets directly. Line does not check its index, which
// must lie between 0 and LineCount() - 1.
class LinesText : public PrintableText {
 public:
  int LineCount() const override { return static_cast<int>(lines.size()); }
  std::string Line(int index) const override { return lines[static_cast<std::size_t>(index)]; }
  FontSpec Font() const override { return font; }
  int CommentSlot() const override { return kCommentSlot; }
  int BackgroundSlot() const override { return 15; }
  std::string Title() const override { return "amp.cir"; }
  std::string Path() const override { return path; }
  // The font sheet gives the next height.
  bool EditFont() override {
    font.height = nextHeight;
    return true;
  }
  // EditFont copies this into the font, so a test sets it before it clicks the font button.
  std::int16_t nextHeight = 0;
  std::vector<std::string> lines;
  FontSpec font{-16, 0, 0, kTextSlot};
  std::string path;
};

// Prints to PDF files without a printer or a user: the provider offers PDF only, and the callback
// for the print dialog accepts at once. The lines carry their numbers, so the text read back shows
// which page each one landed on.
class TextPrintPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDialog = SetMessageDialog(&dialog);
    ColorTable::Init();
    ResetPrintSettings();
    CurrentUser() = {"Ann", "Acme"};
    services.provider = PrinterProvider::kPdfOnly;
    services.printDialog = [](QPrinter&, int) { return true; };
    text.path = folder.Path("amp.cir");
    for (int i = 1; i <= 130; ++i) text.lines.push_back("line " + std::to_string(i));
  }

  void TearDown() override {
    // The capturing dialog is a member and dies with the fixture, so the former one goes back
    // here. The resolution goes back because UseSixtyLinesAPage may have changed it.
    SetMessageDialog(previousDialog);
    SetScreenPixelsPerInch(screenDpi);
  }

  // A screen resolution at which the window's font of 12 pixels fills the
  // PDF page with 60 text lines under the default header and footer.
  void UseSixtyLinesAPage() {
    const PrinterContext page = MeasuringPrinter();
    text.font.height = -12;
    // Tries one resolution after the other until the count fits. The window's height is scaled to
    // 300 dots an inch and truncated: at 96 it becomes -12 * 300 / 96 = -37. The 3 lines taken off
    // are the two of the default header and the one of the footer.
    for (int dpi = 60; dpi <= 200; ++dpi) {
      const FontSpec font{static_cast<std::int16_t>(-12 * 300 / dpi), 0, 0, kTextSlot};
      const TextMetrics metrics = page.device->FontMetrics(font);
      if (page.device->Geometry().printableHeight / (metrics.height + metrics.externalLeading) - 3 == 60) {
        SetScreenPixelsPerInch(dpi);
        return;
      }
    }
    FAIL() << "no resolution gives 60 lines a page";
  }
  // Counts from the character after the last line break at or before the position; on the first
  // line it counts from 0. In "ab\ncd" position 4 gives 4 - 3 = 1.
  static std::size_t Column(const std::string& text, std::size_t at) {
    const std::size_t lineStart = text.rfind('\n', at);
    return at - (lineStart == std::string::npos ? 0 : lineStart + 1);
  }
  // The print lands beside the text under its base name, so amp.cir gives amp.pdf.
  std::string Pdf() const { return folder.Path("amp.pdf"); }

  TempFolder folder;
  CapturingMessageDialog dialog;
  MessageDialog* previousDialog = nullptr;
  // Read when the fixture is constructed, before a test can change the resolution.
  int screenDpi = ScreenPixelsPerInch();
  QtPrintServices services;
  LinesText text;
};

TEST_F(TextPrintPdfTest, PagesFootersAndHeadersReadBack) {
  UseSixtyLinesAPage();
  ASSERT_EQ(TextPrint(text, nullptr, 0, true), 1);
  EXPECT_EQ(PdfPageCount(Pdf()), 3);
  const std::string third = PdfText(Pdf(), 3);
  EXPECT_NE(third.find("line 121"), std::string::npos);
  EXPECT_NE(third.find("line 130"), std::string::npos);
  EXPECT_EQ(third.find("line 120"), std::string::npos);
  const std::string first = PdfText(Pdf(), 1);
  const std::size_t user = first.find("Ann");
  const std::size_t company = first.find("Acme");
  ASSERT_NE(user, std::string::npos);
  ASSERT_NE(company, std::string::npos);
  // Ann comes before Acme but starts in the same column, so the names stand on separate lines with
  // one left edge.
  EXPECT_LT(user, company);
  EXPECT_EQ(Column(first, user), Column(first, company));
  // The footer's centre against the page's, from the words' boxes.
  const std::string boxes = CommandOutput("pdftotext -bbox -f 2 -l 2 '" + Pdf() + "' - 2>/dev/null");
  // Matches only a word that is exactly 2. The body of page 2 has the numbers 61 to 120, so this
  // is the page number in the footer.
  const std::size_t word = boxes.find(">2</word>");
  ASSERT_NE(word, std::string::npos);
  const std::size_t pageAt = boxes.find("<page width=\"");
  // 13 is the length of the text searched for, so the number begins right after its quote; the 6
  // added below does the same for the box edges.
  const double pageWidth = std::stod(boxes.substr(pageAt + 13));
  // The inner search finds the tag of the 2 itself; the outer one starts just before it and finds
  // the tag of the word Page. The footer then runs from the left edge of Page to the right edge of
  // the 2.
  const std::size_t pageWord = boxes.rfind("<word", boxes.rfind("<word", word) - 1);
  const double left = std::stod(boxes.substr(boxes.find("xMin=\"", pageWord) + 6));
  const double right = std::stod(boxes.substr(boxes.find("xMax=\"", word - 80) + 6));
  EXPECT_NE(boxes.substr(pageWord, word - pageWord).find(">Page</word>"), std::string::npos);
  // The text runs from 0.7 inch to the printable area's right edge.
  const double centre = (left + right) / 2;
  // At 300 units an inch, 0.7 inch is 210, and the printable area begins 75 units into the paper.
  // The centre is 75 + (210 + 3150) / 2 = 1755 of 3300, about 0.53 of the width and so a little
  // right of the paper's middle.
  const double expected = pageWidth * (75 + (210 + 3150) / 2.0) / 3300;
  EXPECT_NEAR(centre, expected, pageWidth * 0.02);
}

TEST_F(TextPrintPdfTest, CommentsPrintInTheCommentColour) {
  text.lines = {"R1 1 2 1k ; the load resistor of the divider", "V1 1 0 DC 10"};
  text.font.height = -40;
  ASSERT_EQ(TextPrint(text, nullptr, 0, true), 1);
  (void)std::system(("pdftoppm -aa no -aaVector no -r 50 -f 1 -l 1 '" + Pdf() + "' '" + folder.Path("page") + "'").c_str());
  std::ifstream image(folder.Path("page-1.ppm"), std::ios::binary);
  std::string magic;
  int width = 0, height = 0, depth = 0;
  image >> magic >> width >> height >> depth;
  // Takes the single whitespace byte between the header and the pixels; without this every colour
  // would be read one byte off.
  image.get();
  ASSERT_EQ(magic, "P6");
  const ColorRef textColour = ColorTable::Slot(kTextSlot).rgb;
  const ColorRef commentColour = ColorTable::Slot(kCommentSlot).rgb;
  int textPixels = 0, commentPixels = 0;
  for (int i = 0; i < width * height; ++i) {
    unsigned char rgb[3];
    image.read(reinterpret_cast<char*>(rgb), 3);
    const ColorRef pixel = MakeColorRef(rgb[0], rgb[1], rgb[2]);
    // Exact comparison works because the page was rendered without antialiasing, which would blend
    // the edges into other shades.
    textPixels += pixel == textColour;
    commentPixels += pixel == commentColour;
  }
  EXPECT_GT(textPixels, 20);
  EXPECT_GT(commentPixels, 20);
}

TEST_F(TextPrintPdfTest, ThePreviewStepsThroughThePages) {
  UseSixtyLinesAPage();
  CTextPreviewDlg preview(text, nullptr);
  preview.show();
  EXPECT_EQ(preview.ItemText(CTextPreviewDlg::kPageTextId), QStringLiteral("Page 1 of 3"));
  auto* next = FindControlAs<QPushButton>(&preview, CTextPreviewDlg::kNextId);
  auto* previous = FindControlAs<QPushButton>(&preview, CTextPreviewDlg::kPreviousId);
  EXPECT_TRUE(next->isEnabled());
  EXPECT_FALSE(previous->isEnabled());
  next->click();
  next->click();
  EXPECT_EQ(preview.ItemText(CTextPreviewDlg::kPageTextId), QStringLiteral("Page 3 of 3"));
  EXPECT_FALSE(next->isEnabled());
  EXPECT_TRUE(previous->isEnabled());
  // A larger font makes more pages; a smaller one fewer, and the last of
  // them is shown.
  auto* font = FindControlAs<QPushButton>(&preview, CTextPreviewDlg::kFontId);
  text.nextHeight = -24;
  font->click();
  EXPECT_GT(preview.PageCount(), 3);
  // CurrentPage counts from 0, so 2 is the page labelled 3; it is kept because the longer text
  // still has it.
  EXPECT_EQ(preview.CurrentPage(), 2);
  text.nextHeight = -4;
  font->click();
  EXPECT_LT(preview.PageCount(), 3);
  EXPECT_EQ(preview.CurrentPage() + 1, preview.PageCount());
  // The page area holds the text's colour.
  const QImage& page = preview.PageImage();
  // A ColorRef has red in its lowest byte and a QRgb has it above green and blue: a red of 128 is
  // 0x000080 in the one and 0x800000 in the other. The masks below drop the alpha byte.
  const QRgb textRgb = qRgb(ColorTable::Slot(kTextSlot).rgb & 0xff, ColorTable::Slot(kTextSlot).rgb >> 8 & 0xff,
                            ColorTable::Slot(kTextSlot).rgb >> 16 & 0xff);
  int textPixels = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) textPixels += (page.pixel(x, y) & 0xffffff) == (textRgb & 0xffffff);
  EXPECT_GT(textPixels, 50);
}

// Answers the header and footer sheet: it keeps the request as it was offered, then overwrites
// both texts and returns 1, which the preview takes as acceptance.
class ScriptedEntry : public TextEntryRunner {
 public:
  int Run(TextEntryRequest& request) override {
    shown = request;
    request.text = "Top\r\nSecond";
    request.secondText = "$|Bottom";
    return 1;
  }
  TextEntryRequest shown;
};

TEST_F(TextPrintPdfTest, TheHeaderIsEditedWithRealLineBreaks) {
  ScriptedEntry entry;
  SetTextEntryRunner(&entry);
  CTextPreviewDlg preview(text, nullptr);
  preview.show();
  FindControlAs<QPushButton>(&preview, CTextPreviewDlg::kHeaderId)->click();
  // The runner is a local object, so it is taken out again before the test ends.
  SetTextEntryRunner(nullptr);
  EXPECT_EQ(entry.shown.text, "$<$user\r\n$company");
  EXPECT_EQ(entry.shown.secondText, "$|Page $Page");
  // The sheet is given CR LF for a line break, while the setting holds a backslash and an n as two
  // characters. The preview converts in both directions.
  EXPECT_EQ(PrinterSettings().header, "Top\\nSecond");
  EXPECT_EQ(PrinterSettings().footer, "$|Bottom");
}

TEST_F(TextPrintPdfTest, DuringAnAnalysisPrintPreviewShowsThePrintAllSheet) {
  int sheets = 0;
  SetPrintAllPreview([&sheets] { ++sheets; });
  // Kind 0 already counts as an analysis; kNoAnalysis is the value for none.
  CurrentAnalysisKind = 0;
  RunTextPreview(text);  // a text preview would wait for its Close button
  EXPECT_EQ(sheets, 1);
  // Without an analysis, or with no sheet installed, the text's own preview
  // opens: it is closed as soon as it shows.
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  CurrentAnalysisKind = kNoAnalysis;
  // Blocks until the dialog closes, so the timer has to be set first; it then fires inside the
  // dialog's own event loop.
  RunTextPreview(text);
  EXPECT_EQ(sheets, 1);
  // Tests the second condition, an analysis with no sheet installed, and also drops the callback
  // that refers to the local counter.
  SetPrintAllPreview({});
  CurrentAnalysisKind = 0;
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  RunTextPreview(text);
  CurrentAnalysisKind = kNoAnalysis;
  EXPECT_EQ(sheets, 1);
}

}  // namespace
