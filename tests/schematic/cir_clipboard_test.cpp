/*
 * Tests the way from a selection through the clipboard and back, and the undo steps left by each
 * edit. Plain functions convert between grid texts and clipboard text and move the paste point;
 * the fixture then runs whole commands on a view with recording hosts. The clipboard lists,
 * message dialog and analysis kind are program-wide, so each test starts and ends with them reset.
 * Keyboard focus decides whether a command acts on the text area or the drawing. Where a state
 * must come back exactly, the saved files are compared.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/analysis_kind.h"
#include "circuit/attribute_kind.h"
#include "circuit/object_kinds.h"
#include "circuit/part_attributes.h"
#include "circuit/part_names.h"
#include "core/analysis_kinds.h"
#include "core/message_context.h"
#include "schematic/cir_clipboard.h"
#include "schematic/object_undo_step.h"
#include "schematic/region_commands.h"
#include "schematic/text_edit_host.h"
#include "tests/core/recording_messages.h"
#include "tests/core/temp_folder.h"
#include "cir_view_fixture.h"
#include "../circuit/fake_component.h"
#include "tests/schematic/recording_text_edit_host.h"

namespace {

std::string NameOf(const CircuitObject& part) { return std::string(GetPartAttribute(&part, kAttrPart)); }

std::vector<std::string> PartNames(const CircuitDocument& circuit) {
  std::vector<std::string> names;
  for (const CircuitObject& object : circuit.objects) {
    if (object.IsPart()) names.push_back(NameOf(object));
  }
  return names;
}

std::vector<std::string> Texts(const LinkedList<GridText>& texts) {
  std::vector<std::string> out;
  for (const GridText& text : texts) out.push_back(text.text);
  return out;
}

class CircuitEdit : public CirViewTest {
 protected:
  // The base creates the view first. The clipboard lists outlive a view, so they are emptied here
  // and again at the end, or a paste could insert what another test copied.
  void SetUp() override {
    CirViewTest::SetUp();
    view.TextArea().AttachWindow(&textHost);  // undo steps are kept for views with a window
    previousDialog = SetMessageDialog(&messages);
    FreeClipboardLists();
  }
  void TearDown() override {
    SetMessageDialog(previousDialog);
    // The text area lets go of textHost while that member still exists. The analysis kind is reset
    // here too, since one test leaves it on transient.
    view.TextArea().AttachWindow(nullptr);
    CurrentAnalysisKind = kNoAnalysis;
    FreeClipboardLists();
  }

  CircuitObject& Resistor(int x, int y, std::string_view name) {
    return circuit_test::AddPart(view.Circuit(), circuit_test::Resistor(), x, y, name);
  }
  CircuitObject& Wire(int x1, int y1, int x2, int y2) { return AddSegment(kWire, x1, y1, x2, y2); }
  static void Select(CircuitObject& object) { object.style.state = kStateSelected; }
  static void Select(GridText& text) { text.style.state = kStateSelected; }
  // The caret of the active pane is the paste point, in grid units.
  void SetPastePoint(int x, int y) {
    PageView& page = view.PaneView(view.GetActivePane());
    page.caretX = x;
    page.caretY = y;
  }
  std::string Saved() {
    // The test component is in no library, so nothing clears its mark of a
    // definition already written.
    circuit_test::Resistor().mask &= static_cast<std::uint16_t>(~kMaskWritten);
    // Every save gets its own file name, so a later save does not overwrite an earlier one.
    const std::string path = folder.File("saved" + std::to_string(saves++) + ".cir");
    EXPECT_EQ(view.SaveToPath(path), 0);
    // The file is read in binary so that two saves are compared byte for byte, line breaks
    // included.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  RecordingTextEditHost textHost;
  RecordingMessages messages;
  MessageDialog* previousDialog = nullptr;
  TempFolder folder;
  int saves = 0;
};

TEST(ClipboardText, SelectedGridTextsBecomeStatementsWithContinuationLines) {
  LinkedList<GridText> texts;
  const auto add = [&texts](std::string text, bool selected) {
    GridText& grid = *texts.AddNew(kGridTextListId);
    grid.text = std::move(text);
    grid.style.state = selected ? kStateSelected : 0;
  };
  add("A", true);
  add("not selected", false);
  add("B\r\nC", true);
  // A line break goes before each statement and none after the last. A second line within a text
  // gets a "+", so the text reads as one statement again when it is pasted.
  EXPECT_EQ(GridTextsToClipboardText(texts), "\nA\nB\n+C");
  texts.Clear();
  add("unselected", false);
  EXPECT_EQ(GridTextsToClipboardText(texts), "") << "nothing selected";
}

// Each statement stands one line step per line of it below the one before:
// a text grows upwards from its position, so a continued statement ("BBB"
// and "+CCC") keeps clear of the line above it.
TEST(ClipboardText, StatementsBecomeGridTextsOnLinesOfTheirOwn) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> texts;
    std::vector<int> steps;  // each text's position: 1 and that many line steps
  };
  // A "+" line joins the statement before it with CR LF and loses its plus sign. A statement is
  // placed lower by its own number of lines: the two lines of R1 put it at step 2, and C1 with one
  // line follows at step 3. A blank line is dropped unless a "+" line continues it, as in the
  // fourth case, where a single blank stays as the first line.
  const Case cases[] = {
      {"LF", "R1 1 2 1k\n+ TC=1\nC1 2 0 1u", {"R1 1 2 1k\r\n TC=1", "C1 2 0 1u"}, {2, 3}},
      {"CR LF and a final break", "R1 1 2 1k\r\n+ TC=1\r\nC1 2 0 1u\r\n", {"R1 1 2 1k\r\n TC=1", "C1 2 0 1u"}, {2, 3}},
      {"empty lines skipped", "\n\nA\n\n\nB\n", {"A", "B"}, {1, 2}},
      {"blank lines skipped, a continued one kept", "  \nA\n \t\n \n+x", {"A", " \r\nx"}, {1, 3}},
      {"lone CR", "A\r+x\rB", {"A\r\nx", "B"}, {2, 3}},
      {"nothing", "", {}, {}},
      {"a continued statement after a plain one", "AAA\nBBB\n+CCC", {"AAA", "BBB\r\nCCC"}, {1, 3}},
  };
  GridTextLook look;
  look.font.height = -13;  // 10 points
  look.page = 2;
  // Ten points give (10 + 7) / 8 = 2 grid units a line, so steps 2 and 3 lie at y = 5 and y = 7.
  const int step = (FontHeightToPoints(look.font.height) + 7) / 8;
  for (const Case& c : cases) {
    LinkedList<GridText> texts;
    EXPECT_EQ(ClipboardTextToGridTexts(c.text, look, texts), static_cast<int>(c.texts.size())) << c.name;
    EXPECT_EQ(Texts(texts), c.texts) << c.name;
    auto steps = c.steps.begin();
    for (const GridText& text : texts) {
      EXPECT_EQ(text.x, 0) << c.name;
      EXPECT_EQ(text.y, 1 + *steps++ * step) << c.name;
      EXPECT_EQ(text.page, 2) << c.name;
      EXPECT_TRUE(text.Selected()) << c.name;
      EXPECT_EQ(text.style.colour, kNoColour) << c.name;
      EXPECT_EQ(text.style.fillColour, kNoColour) << c.name;
    }
  }
}

TEST(ClipboardText, AHundredThousandLinesBecomeAsManyTexts) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "V" + std::to_string(i) + " 1 0 1\n";
  LinkedList<GridText> texts;
  // The conversion itself sets no limit on height; it is the paste into a drawing that refuses
  // texts reaching too far down.
  EXPECT_EQ(ClipboardTextToGridTexts(text, GridTextLook{}, texts), 100000);
  EXPECT_EQ(texts.Tail()->text, "V99999 1 0 1");
}

TEST(AdvancePastePoint, TilesABlockAcrossTheViewThenDownAndBackToTheTop) {
  const Rect block{0, 0, 10, 6};  // 10 wide, 6 high
  const Point leftTop{0, 0};
  Point at{1, 1};
  std::vector<Point> pastes;
  for (int i = 0; i < 10; ++i) {
    // The point is stored before it is advanced, so the list holds the points actually used. From
    // x = 31 the next would be 41, past 40, so the row ends and y goes from 1 to 7. In the second
    // row x reaches exactly 40, which is still allowed.
    pastes.push_back(at);
    at = AdvancePastePoint(at, block, leftTop, 40, 20);
  }
  // A block may start on the right edge: the next paste point is compared,
  // not the block's far side.
  const std::vector<std::pair<int, int>> expected = {
      {1, 1}, {11, 1}, {21, 1}, {31, 1},           // right, right, right
      {0, 7}, {10, 7}, {20, 7}, {30, 7}, {40, 7},  // one block lower at the left edge
      {0, 13},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(pastes[i].x, expected[i].first) << "paste " << i;
    EXPECT_EQ(pastes[i].y, expected[i].second) << "paste " << i;
  }
  const Point lowest = AdvancePastePoint({40, 13}, block, leftTop, 40, 20);
  EXPECT_EQ(lowest.y, 19) << "19 is still inside the 20 units";
  const Point wrapped = AdvancePastePoint({40, 19}, block, leftTop, 40, 20);
  EXPECT_EQ(wrapped.x, 0);
  EXPECT_EQ(wrapped.y, 0) << "past the bottom the point goes back to the top";
  // Limits count from the view's corner: 135 + 10 is past 100 + 40 and 70 + 6 is past 50 + 20, so
  // both coordinates return to the corner and not to 0.
  const Point scrolled = AdvancePastePoint({135, 70}, block, {100, 50}, 40, 20);
  EXPECT_EQ(scrolled.x, 100) << "the left edge of a scrolled view";
  EXPECT_EQ(scrolled.y, 50);
}

TEST_F(CircuitEdit, CopiedGridTextsReachTheSystemClipboardAndTextPastesAsGridTexts) {
  Select(AddText("A", 5, 5));
  Select(AddText("B\r\nC", 5, 8));
  AddText("left alone", 5, 12);
  view.EditCopy();
  EXPECT_EQ(textHost.clipboard, "\nA\nB\n+C");
  EXPECT_EQ(view.Circuit().gridTexts.Count(), 3) << "Copy changes nothing";
  EXPECT_EQ(view.CurrentUndoStep(), nullptr) << "Copy records no step";

  // The program's own lists still hold A and B here, so the paste has to notice that the system
  // clipboard has newer text and take that.
  textHost.clipboard = "R1 1 2 1k\n+ TC=1\nC1 2 0 1u";  // copied in another program
  SetPastePoint(20, 30);
  view.EditPaste();
  std::vector<GridText*> pasted;
  for (GridText& text : view.Circuit().gridTexts) {
    if (text.Selected()) pasted.push_back(&text);
  }
  ASSERT_EQ(pasted.size(), 2u);
  const int step = (FontHeightToPoints(view.textAreaFont.height) + 7) / 8;
  EXPECT_EQ(pasted[0]->text, "R1 1 2 1k\r\n TC=1");
  EXPECT_EQ(pasted[0]->x, 20);
  // The conversion alone would place these at 2 and 3 steps. The paste moves the block to the
  // paste point, which leaves 1 and 2 steps with the same distance between the texts.
  EXPECT_EQ(pasted[0]->y, 30 + 1 + step);
  EXPECT_EQ(pasted[1]->text, "C1 2 0 1u");
  EXPECT_EQ(pasted[1]->y, 30 + 1 + 2 * step);

  Select(Resistor(40, 40, "R1"));
  view.EditCopy();
  view.EditPaste();
  EXPECT_EQ(PartNames(view.Circuit()).size(), 2u) << "the program's own copy pastes its parts, not the text";
}

TEST_F(CircuitEdit, AHundredThousandStatementsAreTooTallToPasteAndAreKept) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "V" + std::to_string(i) + " 1 0 1\n";
  textHost.clipboard = text;
  // At two units a line the texts reach about 200000 units down, far past the coordinate limit
  // near 32000. The refusal comes after the conversion, which is why the clipboard list is full
  // while the drawing has no texts.
  view.textAreaFont.height = -13;  // two grid units a line
  view.EditPaste();
  EXPECT_EQ(messages.codes, (std::vector<int>{kPasteOutsideDrawing}));
  EXPECT_EQ(view.Circuit().gridTexts.Count(), 0);
  EXPECT_EQ(ClipboardTexts().Count(), 100000) << "the texts stay in the clipboard";
}

TEST_F(CircuitEdit, TextCopiedInTheTextAreaPastesIntoTheDrawing) {
  view.TextArea().SetText("* notes\r\nR1 1 2 1k\r\n+ TC=1");
  view.TextArea().SetSel(9, -1);
  // Position 9 is the start of the second line: seven characters of "* notes" and two for CR LF.
  view.TextArea().SetSel(9, view.TextArea().GetTextLength());
  // The same Copy command takes the text selection while the text area has the focus. The focus is
  // given back before the paste so that the text lands in the drawing.
  host.textFocus = true;
  view.EditCopy();
  EXPECT_EQ(Texts(ClipboardTexts()), (std::vector<std::string>{"R1 1 2 1k\r\n TC=1"}));
  host.textFocus = false;
  view.EditPaste();
  EXPECT_EQ(Texts(view.Circuit().gridTexts), (std::vector<std::string>{"R1 1 2 1k\r\n TC=1"}));
}

TEST_F(CircuitEdit, UndoAfterPasteGivesTheFileSavedBefore) {
  Select(Resistor(10, 10, "R1"));
  Select(Wire(10, 10, 20, 10));
  // The part was placed directly, so the name counters are brought up to date before anything
  // depends on them: the copy's new name and the check of R's counter after the undo.
  RecountPartNames(view.Circuit());
  view.EditCopy();
  SetPastePoint(40, 40);
  const std::string before = Saved();
  view.EditPaste();
  EXPECT_EQ(PartNames(view.Circuit()), (std::vector<std::string>{"R1", "R2"})) << "the copy is named anew";
  EXPECT_EQ(view.UndoMenuText(), "&Undo Paste\tCtrl+Z");
  // An argument of 1 undoes and 0 redoes. The undo has to restore the selection and counters that
  // the file depends on as well as remove the pasted objects.
  view.ApplyUndo(1);
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(view.Circuit().partNameCounters['R' - 'A'], 1) << "R counted again after the undo";
  view.ApplyUndo(0);
  EXPECT_EQ(PartNames(view.Circuit()), (std::vector<std::string>{"R1", "R2"})) << "redo";
}

TEST_F(CircuitEdit, CutMovesTheSelectionIntoTheClipboardAndPasteBringsItBackWithItsNames) {
  Select(Resistor(12, 14, "R1"));
  Resistor(40, 14, "R2");
  RecountPartNames(view.Circuit());
  // After the cut no part is called R1, so the paste can keep that name. In the copy test R1 is
  // still there and the pasted part becomes R2.
  view.EditCut(1);
  EXPECT_EQ(PartNames(view.Circuit()), (std::vector<std::string>{"R2"}));
  ASSERT_EQ(ClipboardObjects().Count(), 1);
  EXPECT_EQ(ClipboardObjects().Head()->x1, 0) << "relative to the selection origin";
  EXPECT_EQ(view.UndoMenuText(), "&Undo Cut\tCtrl+Z");
  // The clipboard holds positions from the selection's corner, so pasting at the old corner, 12
  // and 14, puts the part back at x = 12. It joins the end of the list, hence R2 before R1.
  SetPastePoint(12, 14);
  view.EditPaste();
  EXPECT_EQ(PartNames(view.Circuit()), (std::vector<std::string>{"R2", "R1"})) << "a free name is kept";
  EXPECT_EQ(view.Circuit().objects.Tail()->x1, 12);
}

TEST_F(CircuitEdit, ClearDeletesTheSelectionOfTheActivePageAsOneStep) {
  Select(Resistor(12, 14, "R1"));
  CircuitObject& other = Resistor(40, 14, "R2");
  Select(other);
  // R2 is selected but lies on the second page, so it shows that Clear goes by the page and not by
  // the selection alone.
  other.page = 1;
  view.Circuit().SetPageCount(2);
  Select(AddText("note", 3, 3));
  RecountPartNames(view.Circuit());
  view.EditClear();
  EXPECT_EQ(PartNames(view.Circuit()), (std::vector<std::string>{"R2"})) << "the other page keeps its part";
  EXPECT_EQ(view.Circuit().gridTexts.Count(), 0);
  EXPECT_EQ(view.UndoMenuText(), "&Undo Clear\tCtrl+Z");
  view.ApplyUndo(1);
  // The undo brings R1 back at its old place in front of R2, unlike a paste, which adds at the
  // end.
  EXPECT_EQ(PartNames(view.Circuit()), (std::vector<std::string>{"R1", "R2"}));
}

TEST_F(CircuitEdit, APasteThatWouldLeaveTheDrawingIsRefusedAndChangesNothing) {
  Select(Wire(0, 0, 20, 0));
  view.EditCopy();
  // The wire is 20 long, so its far end would come to 31990 + 20 = 32010, outside the drawing. The
  // start point alone would still fit.
  SetPastePoint(31990, 10);
  const std::string before = Saved();
  view.EditPaste();
  EXPECT_EQ(messages.codes, (std::vector<int>{kPasteOutsideDrawing}));
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(view.CurrentUndoStep(), nullptr);
}

TEST_F(CircuitEdit, APasteAtTheEdgeKeepsEveryPointInsideTheDrawing) {
  // The block's corner is the wire's second end, at (10, 4). Placing the first end at the paste
  // point would put the second at 1 - 10 = -9.
  Select(Wire(20, 10, 10, 4));  // its second end lies left of and above its first
  view.EditCut(1);
  SetPastePoint(1, 1);
  view.EditPaste();
  const CircuitObject& wire = *view.Circuit().objects.Head();
  EXPECT_EQ(wire.x2, 1);
  EXPECT_EQ(wire.y2, 1);
  EXPECT_EQ(wire.x1 - wire.x2, 10);
  EXPECT_EQ(wire.y1 - wire.y2, 6);
}

TEST_F(CircuitEdit, NoEditOrUndoActsInTheMiddleOfAMouseDrag) {
  Select(Wire(5, 5, 10, 5));
  view.EditCopy();
  view.EditPaste();
  // Two wires exist by now and there is a step to undo, so each of the calls that follow would
  // change the count if the drag did not block it.
  view.dragState = kDragSelection;
  view.EditPaste();
  view.EditClear();
  EXPECT_FALSE(view.ApplyUndo(1));
  EXPECT_EQ(view.Circuit().objects.Count(), 2);
  view.dragState = kDragIdle;
  // The refused undo has not used up its step, so the same call works once the drag is over and
  // removes the pasted wire.
  EXPECT_TRUE(view.ApplyUndo(1));
  EXPECT_EQ(view.Circuit().objects.Count(), 1);
}

TEST_F(CircuitEdit, RepeatedPastesTileTheBlockAcrossThePane) {
  Select(Wire(5, 5, 14, 5));
  view.EditCopy();
  Rect block;
  ASSERT_TRUE(view.GetClipboardBounds(ClipboardObjects(), ClipboardTexts(), block));
  const int pane = view.GetActivePane();
  const Rect rect = view.GetPaneRect(pane);
  const int width = (rect.right - rect.left) / 8;
  const int blockWidth = block.right - block.left;
  // A paste starts inside the width as long as 1 + i * blockWidth is no more than width. With a
  // width of 40 and a block of 10, (40 - 1) / 10 = 3 further pastes follow the first, at 11, 21
  // and 31.
  const int across = (width - 1) / blockWidth;  // pastes after the first that start inside the width
  SetPastePoint(1, 1);
  // This makes across + 2 pastes: a full row and one more, which has to begin the next row.
  for (int i = 0; i <= across + 1; ++i) view.EditPaste();
  std::vector<int> xs;
  std::vector<int> ys;
  bool first = true;
  for (const CircuitObject& wire : view.Circuit().objects) {
    // The first object is the original wire, which was drawn and not pasted.
    if (first) {
      first = false;
      continue;
    }
    xs.push_back(wire.x1);
    ys.push_back(wire.y1);
  }
  ASSERT_EQ(static_cast<int>(xs.size()), across + 2);
  // The first paste lands at the paste point (1, 1); the wire lies where it
  // lay in its block.
  for (int i = 0; i <= across; ++i) {
    EXPECT_EQ(xs[static_cast<std::size_t>(i)], xs[0] + i * blockWidth) << "paste " << i;
    EXPECT_EQ(ys[static_cast<std::size_t>(i)], ys[0]) << "paste " << i;
  }
  EXPECT_EQ(xs.back(), xs[0]) << "the left edge, 0, is read as 1";
  EXPECT_EQ(ys.back(), ys[0] + (block.bottom - block.top)) << "one block lower";
}

TEST_F(CircuitEdit, DuringAnAnalysisTheDrawingStaysAsItIsWhileTheTextAreaEdits) {
  Select(Resistor(12, 14, "R1"));
  Select(AddText("note", 3, 3));
  RecountPartNames(view.Circuit());
  // The copy is made before the analysis starts, so the paste below has something to insert and is
  // stopped only by the analysis.
  view.EditCopy();
  view.TextArea().SetText("* title\r\nabc");
  const std::string before = Saved();
  // From here on edits of the drawing are refused. Nothing may change in the saved file and no
  // undo step may be recorded.
  CurrentAnalysisKind = kTransientAnalysis;
  view.EditCut(1);
  view.EditPaste();
  view.EditClear();
  view.EditSelectAll();
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(view.CurrentUndoStep(), nullptr);
  host.textFocus = true;
  // The selection from 9 to 12 is "abc", after the seven characters of the title and its CR LF.
  view.TextArea().SetSel(9, 12);
  view.EditClear();
  EXPECT_EQ(view.TextArea().CopyText(), "* title\r\n") << "the text area still edits";
}

TEST_F(CircuitEdit, SelectAllSelectsTheActivePage) {
  Resistor(12, 14, "R1");
  Wire(0, 0, 5, 0);
  AddText("note", 3, 3);
  // Besides the selection this sets the region box, which the Step command needs in order to be
  // enabled.
  view.EditSelectAll();
  for (const CircuitObject& object : view.Circuit().objects) EXPECT_TRUE(object.Selected());
  EXPECT_TRUE(view.Circuit().gridTexts.Head()->Selected());
  Rect bounds;
  ASSERT_TRUE(view.GetObjectsBounds(bounds, nullptr, 1, 0));
  EXPECT_EQ(view.region.left, bounds.left) << "the region box holds the selection";
  EXPECT_EQ(view.region.right, bounds.right);
  EXPECT_TRUE(OnUpdateRegionCommand(view)) << "Step is enabled";
}

TEST_F(CircuitEdit, AnObjectStepAppliedTwiceRestoresTheStateBefore) {
  CircuitObject& part = Resistor(12, 14, "R1");
  GridText& text = AddText("note", 3, 3);
  RecountPartNames(view.Circuit());
  const std::string before = Saved();
  // The step keeps the part as it is now, so it has to be saved before the part is changed.
  // Applying it exchanges the saved state with the current one, so the same step serves for undo
  // and redo.
  view.SaveObjectUndo(part, "Change Object");
  part.x1 = 30;
  SetPartAttribute(nullptr, part, kAttrValue, "2k");
  const std::string changed = Saved();
  // If the edit left the file the same, the comparisons after undo and redo would prove nothing,
  // so the test stops here.
  ASSERT_NE(changed, before);
  EXPECT_EQ(view.UndoMenuText(), "&Undo Change Object\tCtrl+Z");
  view.ApplyUndo(1);
  EXPECT_EQ(Saved(), before);
  view.ApplyUndo(0);
  EXPECT_EQ(Saved(), changed);

  view.SaveObjectUndo(text, "Define Text");
  text.text = "changed";
  view.ApplyUndo(1);
  EXPECT_EQ(view.Circuit().gridTexts.Head()->text, "note");
}

TEST_F(CircuitEdit, APictureReadsItsFileAgainAfterItsObjectStepIsApplied) {
  CircuitObject& picture = AddSegment(kGraphicObject, 2, 2, 20, 20, kObjectPicture);
  CircuitObject& rectangle = AddSegment(kGraphicObject, 30, 2, 40, 20, kObjectRectangle);
  view.SaveObjectUndo(picture, "Change Object");
  picture.x2 = 30;
  view.ApplyUndo(1);
  EXPECT_EQ(picture.x2, 20);
  // The step swaps the record's data, and a picture's image comes from a file, so each exchange
  // must load it once more. The rectangle below leaves the count at 2.
  EXPECT_EQ(hooks.Count("reload picture"), 1);
  view.ApplyUndo(0);
  EXPECT_EQ(hooks.Count("reload picture"), 2) << "redo exchanges it again";
  view.SaveObjectUndo(rectangle, "Change Object");
  rectangle.x2 = 50;
  view.ApplyUndo(1);
  EXPECT_EQ(hooks.Count("reload picture"), 2) << "other objects have no file";
}

TEST_F(CircuitEdit, AnObjectStepFindsItsRecordAfterAWholeDrawingStepWasSwapped) {
  Resistor(12, 14, "R1");
  CircuitObject& part = Resistor(20, 14, "R2");
  RecountPartNames(view.Circuit());
  view.SaveObjectUndo(part, "Change Object");
  part.x1 = 30;
  Select(*view.Circuit().objects.Head());
  view.EditClear();
  // After this the drawing holds new records, so the reference taken before the Clear must no
  // longer be used; the part is reached through the list instead.
  view.ApplyUndo(1);  // the drawing comes back as a copy
  // The step was recorded for a record that has been replaced, so it has to find the matching part
  // in the copy. Its x goes from 30 back to 20.
  view.ApplyUndo(1);  // the object step acts on that copy
  EXPECT_EQ(view.Circuit().objects.Tail()->x1, 20);
  EXPECT_EQ(PartNames(view.Circuit()), (std::vector<std::string>{"R1", "R2"}));
}

TEST_F(CircuitEdit, MoveTextMakesGridTextsOfTheTextSelectionAndTakesThemBackOneStepEach) {
  view.TextArea().SetText("* title\r\nR1 1 2 1k\r\n+ TC=1");
  const int end = view.TextArea().GetTextLength();
  // The selection starts behind the title line and runs to the end, so the title must stay in the
  // text area.
  view.TextArea().SetSel(9, end);
  host.textFocus = true;
  SetPastePoint(10, 20);
  // The focus decides the direction: with the keyboard in the text area the selected text becomes
  // a grid text, and afterwards the drawing has the focus, so the next call goes the other way.
  view.OnMoveText();
  EXPECT_EQ(view.TextArea().CopyText(), "* title\r\n");
  ASSERT_EQ(view.Circuit().gridTexts.Count(), 1);
  const GridText& made = *view.Circuit().gridTexts.Head();
  EXPECT_EQ(made.text, "R1 1 2 1k\r\n TC=1");
  EXPECT_EQ(made.x, 10);
  EXPECT_EQ(made.y, 20 + 1 + (FontHeightToPoints(view.Circuit().gridTextFont.height) + 7) / 8);
  EXPECT_EQ(view.UndoMenuText(), "&Undo Move Text\tCtrl+Z");
  EXPECT_FALSE(host.textFocus) << "the drawing has the keyboard";

  view.OnMoveText();  // the selected grid text goes back
  EXPECT_EQ(view.Circuit().gridTexts.Count(), 0);
  // The clipboard form of a text starts with a line break, so an empty line now stands between the
  // title and the statement. The text that comes back is therefore not quite the original.
  EXPECT_EQ(view.TextArea().CopyText(), "* title\r\n\r\nR1 1 2 1k\r\n+ TC=1");
  EXPECT_TRUE(host.textFocus);
  EXPECT_EQ(ClipboardTexts().Count(), 0);
  EXPECT_EQ(textHost.clipboard, "") << "the system clipboard is emptied";
  EXPECT_EQ(view.PaneView(view.GetActivePane()).caretX, 10) << "the paste point at the text";

  // Each move is one step. The first undo brings the grid text back, and the second removes it and
  // restores the original text area without the extra line.
  view.ApplyUndo(1);
  EXPECT_EQ(view.Circuit().gridTexts.Count(), 1);
  view.ApplyUndo(1);
  EXPECT_EQ(view.Circuit().gridTexts.Count(), 0);
  EXPECT_EQ(view.TextArea().CopyText(), "* title\r\nR1 1 2 1k\r\n+ TC=1");
}

}  // namespace
