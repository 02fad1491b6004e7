#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "circuit/part_names.h"
#include "core/analysis_kinds.h"
#include "core/message_context.h"
#include "core/status_sink.h"
#include "analysis/analysis_kind.h"
#include "schematic/box_selection.h"
#include "schematic/region_commands.h"
#include "schematic/text_edit_host.h"
#include "schematic/wire_box_split.h"
#include "tests/core/recording_messages.h"
#include "tests/core/temp_folder.h"
#include "cir_view_fixture.h"
#include "../circuit/fake_component.h"
#include "tests/schematic/recording_text_edit_host.h"

namespace {

class RecordingStatus : public StatusSink {
 public:
  // Copies the text, because a string_view does not own the characters it points at.
  void ShowStatusText(std::string_view text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

// Presses OK after setting the fields, or Cancel.
class ScriptedDialog : public RegionDialogRunner {
 public:
  // The template id is noted before the choice between OK and Cancel, so a test can check it on
  // either path.
  int Run(CRegionCopyDialog& dialog) override {
    ++runs;
    templateId = dialog.TemplateId();
    // Cancel returns before any field is set, so the dialog still holds the values it was opened
    // with.
    if (!ok) return dialog.OnCancel();
    dialog.direction = direction;
    dialog.copyTexts = copyTexts;
    dialog.countText = count;
    return dialog.OnOK();
  }
  bool ok = true;
  int direction = kRegionHorizontal;
  bool copyTexts = false;
  std::string count = "1";
  int runs = 0;
  int templateId = 0;
};

class RegionCommands : public CirViewTest {
 protected:
  // The base set-up runs first. The settings are emptied here because StepSettings and
  // MirrorSettings hand out shared objects that would carry one test's answers into the next.
  void SetUp() override {
    CirViewTest::SetUp();
    view.TextArea().AttachWindow(&textHost);  // undo steps are kept for views with a window
    previousDialog = SetMessageDialog(&messages);
    SetStatusSink(&status);
    StepSettings() = {};
    MirrorSettings() = {};
  }
  // The message dialog, status sink and text host are members of the fixture, so every pointer to
  // them must be withdrawn before the fixture is destroyed. The message dialog goes back to the
  // one found at set-up.
  void TearDown() override {
    SetMessageDialog(previousDialog);
    SetStatusSink(nullptr);
    view.TextArea().AttachWindow(nullptr);
    // The enabling test sets this global to 0, which would leave the commands disabled for
    // whatever test runs next.
    CurrentAnalysisKind = kNoAnalysis;
  }

  CircuitObject& Wire(int x1, int y1, int x2, int y2) { return AddSegment(kWire, x1, y1, x2, y2); }
  // Assigns the state outright, so any other state bit the object had is dropped.
  static void Select(CircuitObject& object) { object.style.state = kStateSelected; }
  using Ends = std::array<int, 4>;
  // Lists the end points in the order of the object list, so a comparison checks where a command
  // puts its pieces as well as their coordinates.
  std::vector<Ends> Wires() {
    std::vector<Ends> wires;
    for (const CircuitObject& object : view.Circuit().objects) {
      if (object.IsWire()) wires.push_back({object.x1, object.y1, object.x2, object.y2});
    }
    return wires;
  }
  // Saves the circuit and returns the bytes of the file, which lets a test compare everything a
  // save writes in one step. The counter gives each call its own file name. EXPECT is used because
  // a fatal ASSERT cannot stand in a function that returns a value.
  std::string Saved() {
    const std::string path = folder.File("saved" + std::to_string(saves++) + ".cir");
    EXPECT_EQ(view.SaveToPath(path), 0);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Sets only the direction and the count; whether texts are copied and whether OK is pressed stay
  // as the test left them.
  int Step(int direction, std::string count) {
    dialog.direction = direction;
    dialog.count = std::move(count);
    return OnStepBox(view, dialog);
  }

  RecordingTextEditHost textHost;
  RecordingMessages messages;
  MessageDialog* previousDialog = nullptr;
  RecordingStatus status;
  ScriptedDialog dialog;
  TempFolder folder;
  int saves = 0;
};

// Lets tests compare boxes inside EXPECT_TRUE. Where a braced Rect appears there, a second pair of
// parentheses is needed, since the preprocessor would read its commas as argument separators.
bool operator==(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(SplitWireAtBox, CutsAtTheEdgesAndKeepsTheOutsidePieceFirst) {
  struct Case {
    Rect wire;
    int result;
    std::vector<Rect> pieces;
  };
  // Spans x from 5 to 10 and y from 0 to 10.
  const Rect box{5, 0, 10, 10};
  // The result is the number of crossings: 2 gives three pieces, 1 gives two, 0 means wholly
  // inside and -1 means that the wire at most touches an edge. With two crossings the pieces run
  // left to right or top to bottom, whichever way the wire was drawn; with one, they start at the
  // outer end. The sloped wire meets x = 5 at y = 2.5, which becomes 3.
  const Case cases[] = {
      {{0, 5, 20, 5}, 2, {{0, 5, 5, 5}, {5, 5, 10, 5}, {10, 5, 20, 5}}},
      {{20, 5, 0, 5}, 2, {{0, 5, 5, 5}, {5, 5, 10, 5}, {10, 5, 20, 5}}},
      {{7, -5, 7, 20}, 2, {{7, -5, 7, 0}, {7, 0, 7, 10}, {7, 10, 7, 20}}},
      {{7, 5, 20, 5}, 1, {{20, 5, 10, 5}, {10, 5, 7, 5}}},
      {{0, 5, 7, 5}, 1, {{0, 5, 5, 5}, {5, 5, 7, 5}}},
      {{0, 0, 20, 10}, 2, {{0, 0, 5, 3}, {5, 3, 10, 5}, {10, 5, 20, 10}}},
      {{6, 2, 9, 8}, 0, {}},
      {{0, 5, 5, 5}, -1, {}},
      {{12, 0, 12, 10}, -1, {}},
  };
  for (const Case& c : cases) {
    CircuitObject wire;
    wire.kind = kWire;
    wire.x1 = c.wire.left;
    wire.y1 = c.wire.top;
    wire.x2 = c.wire.right;
    wire.y2 = c.wire.bottom;
    WirePieces starts;
    WirePieces ends;
    // Fatal, because with another result the piece arrays would not hold what the loop below
    // reads.
    ASSERT_EQ(SplitWireAtBox(wire, box, starts, ends), c.result) << c.wire.left << "," << c.wire.top;
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      EXPECT_TRUE((Rect{starts[i].x, starts[i].y, ends[i].x, ends[i].y} == c.pieces[i]))
          << "wire " << c.wire.left << "," << c.wire.top << " piece " << i << ": " << starts[i].x << ","
          << starts[i].y << "-" << ends[i].x << "," << ends[i].y;
    }
  }
}

// A stored count of 0 is shown as "1", yet Cancel leaves the stored 0 alone: neither the shown
// default nor the typed 7 reaches the settings until OnOK.
TEST(RegionCopyDialog, ShowsDefaultsAndWritesBackOnlyOnOk) {
  RegionCopySettings settings{0, 0, 0, kCmdStepBox};
  CRegionCopyDialog dialog(settings);
  EXPECT_EQ(dialog.direction, kRegionHorizontal);
  EXPECT_EQ(dialog.countText, "1");
  EXPECT_FALSE(dialog.copyTexts);
  dialog.direction = kRegionBoth;
  dialog.countText = "7";
  EXPECT_EQ(dialog.OnCancel(), kRegionDialogCancel);
  EXPECT_EQ(settings.count, 0);
  EXPECT_EQ(settings.direction, 0);
  dialog.copyTexts = true;
  EXPECT_EQ(dialog.OnOK(), kRegionDialogOk);
  EXPECT_EQ(settings.count, 7);
  EXPECT_EQ(settings.direction, kRegionBoth);
  EXPECT_EQ(settings.copyTexts, 1);

  struct Case {
    const char* text;
    int count;
  };
  // Reading skips leading blanks and stops at the first character that is no digit, so "  12x"
  // gives 12. A negative number counts as 0, and one too large for an int is held at 2147483647.
  for (const Case& c : {Case{"abc", 0}, Case{"  12x", 12}, Case{"-3", 0}, Case{"99999999999", 2147483647}}) {
    EXPECT_EQ(ReadCount(c.text), c.count) << c.text;
  }
}

// The typed 9 must not reach the mirror settings, whose count stays 0. The cancelled second run
// asks for horizontal and must leave the vertical of the first.
TEST(RegionCopyDialog, MirrorHasNoCountAndItsOwnTemplate) {
  ScriptedDialog runner;
  runner.direction = kRegionVertical;
  runner.count = "9";
  EXPECT_EQ(RunMirrorDialog(runner), kRegionDialogOk);
  EXPECT_EQ(runner.templateId, kCmdMirror);
  EXPECT_EQ(MirrorSettings().direction, kRegionVertical);
  EXPECT_EQ(MirrorSettings().count, 0);
  runner.ok = false;
  runner.direction = kRegionHorizontal;
  EXPECT_EQ(RunMirrorDialog(runner), kRegionDialogCancel);
  EXPECT_EQ(MirrorSettings().direction, kRegionVertical);
  // This test runs without the fixture, so it clears the shared settings itself.
  MirrorSettings() = {};
}

TEST_F(RegionCommands, AreEnabledWithABoxAndASelectionOutsideTheTextAreaAndAnalysis) {
  CircuitObject& wire = Wire(12, 12, 14, 12);
  EXPECT_FALSE(OnUpdateClearCutWires(view));  // nothing selected
  Select(wire);
  EXPECT_FALSE(OnUpdateRegionCommand(view));  // no box
  EXPECT_TRUE(OnUpdateClearCutWires(view));
  view.region = {10, 10, 20, 16};
  EXPECT_TRUE(OnUpdateRegionCommand(view));
  host.textFocus = true;
  EXPECT_FALSE(OnUpdateRegionCommand(view));
  EXPECT_FALSE(OnUpdateClearCutWires(view));
  host.textFocus = false;
  // Zero already counts as an analysis here; only kNoAnalysis leaves the commands free.
  CurrentAnalysisKind = 0;
  EXPECT_FALSE(OnUpdateRegionCommand(view));
  EXPECT_FALSE(OnUpdateClearCutWires(view));
}

// A count of 3 means three further tiles each way. The box is 10 wide and 6 high, so it grows to
// 20 + 3 * 10 = 50 and 16 + 3 * 6 = 34. That makes 4 * 4 tiles, 15 of them new, with two wires in
// each.
TEST_F(RegionCommands, StepBothTilesTheBoxAndSelectsTheCopies) {
  Wire(12, 12, 14, 12);
  Wire(5, 12, 10, 12);   // ends on the left edge from outside: not copied
  Wire(10, 14, 13, 14);  // inside, touching the edge: copied
  view.region = {10, 10, 20, 16};
  ASSERT_EQ(Step(kRegionBoth, "3"), 0);
  EXPECT_EQ(dialog.templateId, kCmdStepBox);
  EXPECT_TRUE((view.region == Rect{10, 10, 50, 34}));
  int copies = 0;
  int outside = 0;
  for (const CircuitObject& object : view.Circuit().objects) {
    if (object.x1 == 5) {
      ++outside;
      continue;
    }
    // Works out the tile from the start point. A wire starting at (32, 18) gives i = 2 and j = 1;
    // its row is 2 below the tile's top, so it copies the first wire and 32 - 20 must be 12.
    const int i = (object.x1 - 10) / 10;
    const int j = (object.y1 - 10) / 6;
    EXPECT_TRUE(i >= 0 && i <= 3 && j >= 0 && j <= 3) << object.x1 << "," << object.y1;
    EXPECT_EQ(object.x1 - 10 * i, object.y1 == 10 + 6 * j + 2 ? 12 : 10);
    if (i != 0 || j != 0) {
      ++copies;
      EXPECT_EQ(object.style.state, kStateSelected);
    } else {
      // The originals must not keep the mark bit once the command has ended.
      EXPECT_EQ(object.style.state & kStateMarked, 0);
    }
  }
  EXPECT_EQ(outside, 1);
  EXPECT_EQ(copies, 2 * 15);
  // Fatal, since back() on an empty vector is undefined.
  ASSERT_FALSE(status.texts.empty());
  EXPECT_EQ(status.texts.back(), "Copying 100% complete.");
  EXPECT_EQ(view.UndoMenuText(), "&Undo Step\tCtrl+Z");
  // One undo takes back all 30 copies and the growth of the box together.
  EXPECT_TRUE(view.ApplyUndo(1));
  EXPECT_EQ(view.Circuit().objects.Count(), 3);
  EXPECT_TRUE((view.region == Rect{10, 10, 20, 16}));
}

// Texts live in a list apart from the objects, so both are checked. Each copy is one box height
// lower: 13, 19, 25, while the bottom edge goes from 16 to 28.
TEST_F(RegionCommands, StepOneWayCopiesTextsWhenAsked) {
  Wire(12, 12, 14, 12);
  AddText("NOTE", 15, 13);
  view.region = {10, 10, 20, 16};
  dialog.copyTexts = true;
  ASSERT_EQ(Step(kRegionVertical, "2"), 0);
  EXPECT_EQ(view.Circuit().objects.Count(), 3);
  std::vector<int> textRows;
  for (const GridText& text : view.Circuit().gridTexts) textRows.push_back(text.y);
  EXPECT_EQ(textRows, (std::vector<int>{13, 19, 25}));
  EXPECT_TRUE((view.region == Rect{10, 10, 20, 28}));
}

TEST_F(RegionCommands, RefusedStepsChangeNothing) {
  struct Case {
    Rect box;
    Rect wire;
    int direction;
    const char* count;
    int message;
  };
  // The first box would reach 31980 + 3 * 10 = 32010 across and the third 31996 + 2 * 6 = 32008
  // down. The last box has no size, so its 2001 * 2001 - 1 copies would all lie on the original
  // and no coordinate grows; that refusal has its own message.
  const Case cases[] = {
      {{31970, 10, 31980, 16}, {31972, 12, 31974, 12}, kRegionHorizontal, "3", kCoordinatesOutOfRange},
      {{10, 10, 20, 16}, {12, 12, 14, 12}, kRegionHorizontal, "100000", kCoordinatesOutOfRange},
      {{10, 31990, 20, 31996}, {12, 31992, 14, 31992}, kRegionBoth, "2", kCoordinatesOutOfRange},
      {{10, 10, 10, 10}, {9, 10, 11, 10}, kRegionBoth, "2000", 15002},
  };
  for (const Case& c : cases) {
    view.Circuit().objects.Clear();
    // Without this, an undo step from an earlier case could be mistaken for one left behind by the
    // refused command.
    view.ClearUndo();
    Wire(c.wire.left, c.wire.top, c.wire.right, c.wire.bottom);
    // Added last and selected, so that it is the tail whose state is checked after the refusal.
    Select(Wire(100, 100, 110, 100));
    view.region = c.box;
    const std::string before = Saved();
    messages.codes.clear();
    // The return value is the same for every refusal; only the message shown tells the reasons
    // apart.
    EXPECT_EQ(Step(c.direction, c.count), 15055) << c.count;
    EXPECT_EQ(messages.codes, std::vector<int>{c.message}) << c.count;
    EXPECT_EQ(Saved(), before) << c.count;
    // The records were swapped back from the undo step: the one outside the
    // box is selected again.
    EXPECT_EQ(view.Circuit().objects.Tail()->style.state, kStateSelected);
    EXPECT_TRUE(view.region == c.box);
    EXPECT_EQ(view.CurrentUndoStep(), nullptr);
  }
}

// "many" reads as a count of 0, which is stored and makes no undo step. A cancelled dialog also
// returns 0, so the return value does not tell whether anything was copied.
TEST_F(RegionCommands, StepOfNoNumberCopiesNothing) {
  Wire(12, 12, 14, 12);
  view.region = {10, 10, 20, 16};
  EXPECT_EQ(Step(kRegionBoth, "many"), 0);
  EXPECT_EQ(StepSettings().count, 0);
  EXPECT_EQ(view.Circuit().objects.Count(), 1);
  EXPECT_EQ(view.CurrentUndoStep(), nullptr);
  dialog.ok = false;
  EXPECT_EQ(Step(kRegionBoth, "3"), 0);
  EXPECT_EQ(view.Circuit().objects.Count(), 1);
}

TEST_F(RegionCommands, MirrorPlacesTheImageBesideTheBox) {
  CircuitObject& part = circuit_test::AddPart(view.Circuit(), circuit_test::Resistor(), 12, 12, "R1");
  Wire(12, 14, 15, 14);
  RecountPartNames(view.Circuit());
  view.region = {10, 10, 20, 16};
  ASSERT_EQ(OnMirror(view, dialog), 0);
  EXPECT_EQ(dialog.templateId, kCmdMirror);
  ASSERT_EQ(view.Circuit().objects.Count(), 4);
  // Copies are appended in the order of their originals: part, wire, copied part, copied wire. The
  // count asserted above makes these links safe to follow.
  const CircuitObject& copy = *part.next->next;
  EXPECT_EQ(copy.orientation, 6);
  EXPECT_EQ(copy.x1, 2 * 20 - 12);
  EXPECT_EQ(copy.y1, 12);
  // Two parts must not share a name, so the copy gets another one.
  EXPECT_NE(GetPartAttribute(&copy, kAttrPart), "R1");
  const CircuitObject& wire = *copy.next;
  // Mirrored about the right edge at 20: 2 * 20 - 12 = 28 and 2 * 20 - 15 = 25. The ends keep
  // their order, so the copy runs from right to left.
  EXPECT_EQ(wire.x1, 28);
  EXPECT_EQ(wire.x2, 25);
  EXPECT_EQ(wire.style.state, kStateSelected);
  EXPECT_TRUE((view.region == Rect{10, 10, 30, 16}));

  dialog.direction = kRegionVertical;
  // The first mirror widened the box to 30. Setting it back leaves the first images, which start
  // at x = 25, outside, so only the two originals are mirrored again.
  view.region = {10, 10, 20, 16};
  ASSERT_EQ(OnMirror(view, dialog), 0);
  // The copied wire is the tail, so the copied part is the one before it.
  const CircuitObject& below = *view.Circuit().objects.Tail()->prev;
  EXPECT_EQ(below.orientation, 4);
  EXPECT_EQ(below.y1, 2 * 16 - 12);
  EXPECT_TRUE((view.region == Rect{10, 10, 20, 22}));
}

// The first wire's start would land at 2 * 31995 - 31982 = 32008. Both wires would go too far, but
// only one message may appear.
TEST_F(RegionCommands, MirrorPastTheLimitChangesNothing) {
  Wire(31982, 12, 31984, 12);
  Wire(31986, 14, 31988, 14);
  view.region = {31980, 10, 31995, 16};
  const std::string before = Saved();
  EXPECT_EQ(OnMirror(view, dialog), 15055);
  EXPECT_EQ(messages.codes, std::vector<int>{kCoordinatesOutOfRange});
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(view.CurrentUndoStep(), nullptr);
}

// The wire lies far from the box, so there is nothing to copy. The count is the largest int, for
// which count + 1 would overflow and a walk over all tiles would not end in reasonable time.
TEST_F(RegionCommands, StepOfAnEmptyBoxCopiesNothingHoweverLargeTheCount) {
  Select(Wire(100, 100, 110, 100));
  view.region = {10, 10, 10, 10};
  EXPECT_EQ(Step(kRegionBoth, "2147483647"), 0);
  EXPECT_EQ(view.Circuit().objects.Count(), 1);
}

// The box is 10 by 6, so its centre falls on whole coordinates and no turn has to round; that is
// what lets four turns come back exactly.
TEST_F(RegionCommands, FourRotatesOfAnEvenBoxRestoreEverything) {
  CircuitObject& plain = circuit_test::AddPart(view.Circuit(), circuit_test::Resistor(), 22, 22);
  CircuitObject& mirrored = circuit_test::AddPart(view.Circuit(), circuit_test::Resistor(), 26, 24);
  // A mirrored part steps through the codes differently: one turn takes 0 to 3 but 7 to 4.
  mirrored.orientation = 7;
  CircuitObject& wire = Wire(21, 21, 29, 21);
  GridText& text = AddText("T", 24, 25);
  for (CircuitObject* object : {&plain, &mirrored, &wire}) Select(*object);
  text.style.state = kStateSelected;
  view.region = {20, 20, 30, 26};
  OnRotate(view);
  EXPECT_EQ(plain.orientation, 3);
  EXPECT_EQ(mirrored.orientation, 4);
  // About the centre (25, 23): x' - 25 = y - 23, y' - 23 = 25 - x.
  EXPECT_EQ(plain.x1, 24);
  // With the part at (22, 22), x' = 25 + 22 - 23 = 24 and y' = 23 + 25 - 22 = 26.
  EXPECT_EQ(plain.y1, 26);
  // Width and height change places about the same centre, so 10 by 6 becomes 6 by 10.
  EXPECT_TRUE((view.region == Rect{22, 18, 28, 28}));
  EXPECT_EQ(view.UndoMenuText(), "&Undo Rotate\tCtrl+Z");
  for (int turn = 0; turn < 3; ++turn) OnRotate(view);
  EXPECT_EQ(plain.orientation, 0);
  EXPECT_EQ(mirrored.orientation, 7);
  EXPECT_EQ(plain.x1, 22);
  EXPECT_EQ(plain.y1, 22);
  EXPECT_EQ(mirrored.x1, 26);
  EXPECT_EQ(mirrored.y1, 24);
  EXPECT_TRUE((Rect{wire.x1, wire.y1, wire.x2, wire.y2} == Rect{21, 21, 29, 21}));
  EXPECT_EQ(text.x, 24);
  EXPECT_EQ(text.y, 25);
  EXPECT_TRUE((view.region == Rect{20, 20, 30, 26}));
}

// kCmdFlipY maps x to 50 - x and kCmdFlipX maps y to 46 - y, the sums of the box's opposite edges.
// So 22 becomes 28 or 24.
TEST_F(RegionCommands, FlipTwiceRestoresPositionsOrientationsAndLabels) {
  for (const int command : {kCmdFlipX, kCmdFlipY}) {
    view.Circuit().objects.Clear();
    CircuitObject& part = circuit_test::AddPart(view.Circuit(), circuit_test::Resistor(), 22, 22, "R1");
    Attribute& label = *part.attributes.Head();
    label.offsetX = 3;
    label.offsetY = -4;
    label.textRect = {0, 0, 16, 9};
    CircuitObject& box = AddSegment(kGraphicObject, 21, 21, 24, 23, 0x200);
    Select(part);
    Select(box);
    view.region = {20, 20, 30, 26};
    OnFlip(view, command);
    const bool aboutY = command == kCmdFlipY;
    EXPECT_EQ(part.orientation, aboutY ? 6 : 4);
    EXPECT_EQ(part.x1, aboutY ? 28 : 22);
    EXPECT_EQ(part.y1, aboutY ? 22 : 24);
    // An offset names the text's left or top edge, so flipping negates it and takes off the text's
    // size: -3 - 16 = -19 across, 4 - 9 = -5 down. A second flip gives 19 - 16 = 3 and 5 - 9 = -4
    // again.
    EXPECT_EQ(aboutY ? label.offsetX : label.offsetY, aboutY ? -3 - 16 : 4 - 9);
    EXPECT_EQ(box.x1, aboutY ? 26 : 24);  // the graphic's points changed places
    EXPECT_EQ(view.UndoMenuText(), "&Undo Flip\tCtrl+Z");
    OnFlip(view, command);
    EXPECT_EQ(part.orientation, 0);
    EXPECT_EQ(part.x1, 22);
    EXPECT_EQ(part.y1, 22);
    EXPECT_EQ(label.offsetX, 3);
    EXPECT_EQ(label.offsetY, -4);
    EXPECT_TRUE((Rect{box.x1, box.y1, box.x2, box.y2} == Rect{21, 21, 24, 23}));
  }
}

TEST_F(RegionCommands, ClearCutWiresKeepsThePiecesOutsideTheBox) {
  Select(Wire(0, 5, 20, 5));
  Select(Wire(6, 2, 9, 2));  // inside: removed
  Select(Wire(7, 5, 7, 20));  // one crossing: the lower piece stays
  CircuitObject& kept = Wire(30, 30, 40, 30);
  view.region = {5, 0, 10, 10};
  ClearCutWires(view);
  // The first outside piece takes the place of the cut wire, and the second goes to the end of the
  // list. The wire with one crossing is left running from its outer end to the box edge, hence 20
  // before 10.
  EXPECT_EQ(Wires(), (std::vector<Ends>{{0, 5, 5, 5}, {7, 20, 7, 10}, {30, 30, 40, 30}, {10, 5, 20, 5}}));
  EXPECT_EQ(kept.style.state, 0);
  EXPECT_EQ(view.UndoMenuText(), "&Undo Clear\tCtrl+Z");
  view.ApplyUndo(1);
  EXPECT_EQ(Wires().size(), 4u);
  // The front wire reaches x = 20 again, so undo restored the uncut wire and not merely the number
  // of wires.
  EXPECT_EQ(Wires().front()[2], 20);
}

// With no box set nothing is cut: selected wires go whole and the others stay.
TEST_F(RegionCommands, ClearWithoutABoxDeletesTheSelection) {
  Select(Wire(0, 5, 20, 5));
  Wire(30, 30, 40, 30);
  ClearCutWires(view);
  EXPECT_EQ(Wires(), (std::vector<Ends>{{30, 30, 40, 30}}));
}

}  // namespace
