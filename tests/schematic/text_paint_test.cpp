// Painting rows: which cells are drawn in which colour slot.

#include <map>
#include <string>

#include "shell/preferences_file.h"
#include "shell/recording_draw_context.h"
#include "tests/schematic/recording_text_edit_host.h"
#include "tests/schematic/text_window_fixture.h"

namespace {

// Paints rows into a recording draw context and reads back which text went out in which colour
// slot, and which rectangles were filled or inverted. SlotsByColumn turns the records into screen
// columns, and TextInSlot joins the text of one slot. Records add up in the context, so a test
// that paints again has to clear it first.
constexpr int kTextSlot = 4;
constexpr int kCommentSlot = 8;

// The slot each column of row 0 was drawn in.
std::map<int, int> SlotsByColumn(const RecordingDrawContext& dc, int row) {
  std::map<int, int> slots;
  for (const DrawRecord& record : dc.Records()) {
    // A row is recognised by its pixel top, 16 per row. Blanks are left out below, since their
    // slot cannot be seen, and the x of a record divided by 8 gives its first column.
    if (record.primitive != "TextOut" || record.points[0].y != row * 16) continue;
    for (std::size_t i = 0; i < record.text.size(); ++i)
      if (record.text[i] != ' ') slots[record.points[0].x / 8 + static_cast<int>(i)] = record.state.textSlot;
  }
  return slots;
}

std::string TextInSlot(const RecordingDrawContext& dc, int slot) {
  // Pieces are joined in drawing order with nothing between them, so the text of several rows runs
  // together.
  std::string text;
  for (const DrawRecord& record : dc.Records()) {
    if (record.primitive == "TextOut" && record.state.textSlot == slot) text += record.text;
  }
  return text;
}

class TextPaint : public TextWindowTest {
 protected:
  std::map<int, int> PaintRow0() {
    dc.Clear();
    Edit().Paint(dc, 0, 1);
    return SlotsByColumn(dc, 0);
  }
  RecordingDrawContext dc;
};

TEST_F(TextPaint, CommentsFromTheSemicolonOrAStar) {
  Edit().SetText("R1 1 2 10k ; load");
  // The semicolon is in column 11, so it already has the comment's slot itself.
  for (const auto& [column, slot] : PaintRow0()) EXPECT_EQ(slot, column >= 11 ? kCommentSlot : kTextSlot) << column;
  Edit().SetText("  * note");
  for (const auto& [column, slot] : PaintRow0()) EXPECT_EQ(slot, kCommentSlot) << column;
  EXPECT_EQ(TextInSlot(dc, kCommentSlot), "* note");
}

TEST_F(TextPaint, ScrolledPastTheSemicolonTheRowIsComment) {
  Edit().OnSize(80, 400);
  Edit().SetText("R1 1 2 10k ; load of the output stage and more");
  // Column 12 becomes the left edge, one past the semicolon, so the colour cannot depend on the
  // semicolon being visible.
  Edit().OnHScroll(kScrollThumbTrack, 12);
  const std::map<int, int> slots = PaintRow0();
  // With no columns in the map the loop below would pass without checking anything.
  ASSERT_FALSE(slots.empty());
  for (const auto& [column, slot] : slots) EXPECT_EQ(slot, kCommentSlot) << column;
}

TEST_F(TextPaint, BackgroundAndHighlightCoverTheirCells) {
  view.textBackground = 15;
  Edit().SetText("abcdef\r\nxy");
  // Offsets 2 to 9 cover cdef, the CR LF and x. That gives columns 2 to 6 of row 0, or 16 to 48
  // pixels, and one cell of row 1; the line break gets no cell.
  Edit().SetSel(2, 9);
  dc.Clear();
  Edit().Paint(dc, 0, 2);
  std::vector<std::string> inverted;
  for (const DrawRecord& record : dc.Records()) {
    if (record.primitive == "InvertRect") inverted.push_back(DescribeDrawRecord(record));
  }
  ASSERT_EQ(inverted.size(), 2u);
  EXPECT_NE(inverted[0].find("(16,0) (48,16)"), std::string::npos) << inverted[0];
  EXPECT_NE(inverted[1].find("(0,16) (8,32)"), std::string::npos) << inverted[1];
  // The background has to be the first record, or it would paint over the text.
  EXPECT_EQ(dc.Records()[0].primitive, "FillRect");
  EXPECT_EQ(dc.Records()[0].brush.slot, 15);
}

class WatchView : public CTxtDraw {
 public:
  bool HoldsNodeValues() const override { return true; }
  std::optional<std::string> EvaluateWatchExpression(std::string_view expression) override {
    // One expression has a value and the others fail, so a single paint shows both outcomes.
    if (expression == "V(1)") return "5";
    return std::nullopt;
  }
};

TEST(TextWatch, WatchCommentsShowTheirValues) {
  // This test does without the fixture, so it resets the preferences itself before the view takes
  // its colours from them.
  ResetPreferences(false);
  WatchView view;
  RecordingTextEditHost host;
  view.TextArea().AttachWindow(&host);
  view.TextArea().OnSize(800, 400);
  view.TextArea().SetText("R1 1 0 1k ; WATCH(V(1)) ok\r\n; WATCH(V(2))\r\n; watch me");
  RecordingDrawContext dc;
  view.TextArea().Paint(dc, 0, 3);
  EXPECT_EQ(TextInSlot(dc, 9), "V(1)=5");
  // V(1)=5 starts at column 12, where WATCH stood, and ends at 17; after a blank, ok follows at
  // 19.
  EXPECT_EQ(SlotsByColumn(dc, 0).at(17), 9) << "the value stands in place of WATCH(...)";
  EXPECT_EQ(SlotsByColumn(dc, 0).at(19), view.commentColour) << "the rest follows the value";
  EXPECT_EQ(TextInSlot(dc, view.commentColour), ";ok; WATCH(V(2)); watch me") << "failures draw as written";
}

}  // namespace
