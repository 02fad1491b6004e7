// The in-place attribute edit and the wire dialog without their windows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_file.h"
#include "circuit/part_attributes.h"
#include "circuit/object_kinds.h"
#include "schematic/graphic_object_dialog_rules.h"
#include "schematic/in_place_edit.h"
#include "schematic/object_undo_step.h"
#include "circuit/range_value.h"
#include "schematic/object_style_defaults.h"
#include "schematic/polygon_vertex_rows.h"
#include "schematic/text_edit_host.h"
#include "schematic/bmp_file.h"
#include "schematic/part_picture.h"
#include "schematic/picture_dialog_rules.h"
#include "schematic/wire_dialog_rules.h"
#include "tests/core/temp_folder.h"
#include "cir_view_fixture.h"
#include "tests/schematic/recording_text_edit_host.h"

namespace {

// The edit box as a text and a rectangle; typing replaces the text.
class FakeEditWindow : public InPlaceEditWindow {
 public:
  // Keeps what the edit passes in instead of opening a window. The two slots go into one vector,
  // text first and background second, so a test can compare both at once. The move count is not
  // reset here and runs on over several edits.
  void Create(const Rect& client, const FontSpec& font, int textSlot, int backgroundSlot,
              const std::string& value) override {
    rect = client;
    created = font;
    slots = {textSlot, backgroundSlot};
    text = value;
    exists = true;
  }
  bool Exists() const override { return exists; }
  std::string Text() const override { return text; }
  // Ending the edit clears just this flag. The text, rectangle and command log stay readable, so a
  // test can still check them after the edit has ended.
  void Destroy() override { exists = false; }
  // Worked out from the rectangle last given to Create or Move, so the edit sees the result of its
  // own widening.
  int ClientWidth() const override { return rect.right - rect.left; }
  void Move(const Rect& client) override {
    rect = client;
    ++moves;
  }
  // Select All selects, Paste appends "+" and Cut empties.
  void EditCommand(int command) override {
    // The command is logged before it acts, so the log also counts one without effect, such as a
    // Cut with nothing selected.
    commands.push_back(command);
    if (command == kCmdSelectAll) selected = true;
    if (command == kCmdEditPaste) text += '+';
    if (command == kCmdEditCut && selected) text.clear();
  }
  bool HasSelectedText() const override { return selected; }

  Rect rect;
  std::vector<int> commands;
  bool selected = false;
  FontSpec created;
  std::vector<int> slots;
  std::string text;
  bool exists = false;
  int moves = 0;
};

// Adds to the base fixture a text host, laid-out panes and an in-place edit that works on the fake
// box. The wire, picture and graphic object tests use the same setup, because undo steps need the
// attached text host.
class ObjectDialogs : public CirViewTest {
 protected:
  void SetUp() override {
    CirViewTest::SetUp();
    view.TextArea().AttachWindow(&textHost);  // undo steps are kept for views with a window
    view.LayoutPanes(false);
  }
  // The text host is a member of this class and is destroyed before the view, which belongs to the
  // base class. Detaching it here keeps the view from holding a pointer to a host that is gone.
  void TearDown() override { view.TextArea().AttachWindow(nullptr); }

  // Adds a selected part at grid point (10, 10) with one shown attribute. The font height 10 and
  // colour 9 set here are the numbers the font test expects back. The returned reference points
  // into the circuit's object, so it is dead once the object list is cleared.
  Attribute& PartWith(std::int32_t kind, const std::string& value) {
    CircuitObject& part = AddPart(box, 10, 10);
    part.style.state = kStateSelected;
    Attribute& attribute = SetPartAttribute(nullptr, part, kind, value);
    attribute.flags = kAttrShowValue;
    attribute.font.height = 10;
    attribute.font.colour = 9;
    return attribute;
  }
  // Writes the zoom straight into the active pane's own slot of its view. The panes are not laid
  // out again, so what follows has to read the zoom from there.
  void Zoom(double zoom) {
    view.PaneView(view.GetActivePane()).zoom[static_cast<std::size_t>(view.GetActivePane())] = zoom;
  }
  // Takes the head of the object list whatever its kind, so the list must not be empty and a test
  // should have placed its part alone.
  CircuitObject& FirstPart() { return *view.Circuit().objects.begin(); }

  RecordingTextEditHost textHost;
  FakeEditWindow window;
  // The edit is built on the fake box above, which therefore has to be declared first. Tests drive
  // the edit and read the outcome from the box.
  CInPlaceEdit edit{window};
};

// The attribute's height of 10 is divided by the zoom: 10 / 1 is 10, 10 / 2 is 5, and 10 / 3 is
// 3.33, which goes up to 4. The box holds its font height in another unit, so it is converted back
// to points before the comparison.
TEST_F(ObjectDialogs, InPlaceFontIsScaledToTheZoomAndRoundedUp) {
  struct Case {
    double zoom;
    int points;
  };
  for (const Case& c : {Case{1, 10}, Case{2, 5}, Case{3, 4}}) {
    // Without this the part of the previous round would stay in the list, and FirstPart could
    // return a different part from the one that owns the new attribute.
    view.Circuit().objects.Clear();
    Attribute& attribute = PartWith(kAttrValue, "1k");
    Zoom(c.zoom);
    edit.Start(view, FirstPart(), attribute);
    EXPECT_EQ(FontHeightToPoints(window.created.height), c.points) << "zoom " << c.zoom;
    EXPECT_EQ(window.slots, (std::vector<int>{9, view.backgroundSlot}));
    EXPECT_EQ(window.text, "1k");
    edit.Finish();
  }
}

// Each row types a text over "old" and ends the edit in one of three ways, all of which must store
// it. A gate takes a single letter: "x" is raised to "X", and "5", which is no letter, becomes
// "A". The 60-character model name must come back uncut.
TEST_F(ObjectDialogs, InPlaceCommitStoresTheTypedTextAsTheAttributeDialogDoes) {
  struct Case {
    std::int32_t kind;
    std::string typed;
    std::string stored;
    int key;  // the key that ends the edit, 0 a focus loss
  };
  const std::string longModel(60, 'M');
  const Case cases[] = {
      {kAttrValue, "4k7", "4k7", kEditKeyEscape},  // Escape keeps the typed text as Enter does
      {kAttrValue, "2k2", "2k2", kEditKeyEnter},
      {kAttrModel, longModel, longModel, 0},       // model names are kept whole
      {kAttrGate, "x", "X", kEditKeyEnter},
      {kAttrGate, "5", "A", kEditKeyEnter},
  };
  for (const Case& c : cases) {
    view.Circuit().objects.Clear();
    // The undo history and the modified mark are reset in each round, so the checks below see the
    // commit of this round and not an earlier one.
    view.ClearUndo();
    view.SetModified(false);
    Attribute& attribute = PartWith(c.kind, "old");
    edit.Start(view, FirstPart(), attribute);
    // The text is put into the box without key events, so the commit has to read it from the box
    // when the edit ends.
    window.text = c.typed;
    if (c.key != 0) {
      edit.OnKeyDown(c.key);
    } else {
      edit.Finish();
    }
    EXPECT_FALSE(window.exists) << c.typed;
    EXPECT_FALSE(edit.Active());
    EXPECT_EQ(GetPartAttribute(&FirstPart(), c.kind), c.stored) << c.typed;
    EXPECT_EQ(view.UndoMenuText(), "&Undo Text change\tCtrl+Z") << c.typed;
    EXPECT_EQ(view.CurrentUndoStep()->kind, kUndoObject) << "the part alone";
    EXPECT_TRUE(view.Circuit().modified);
    EXPECT_TRUE(FirstPart().Selected());
  }
  // The step on top belongs to the last row, the gate. Undo restores the value as it was stored,
  // so "old" comes back without passing through the one-letter rule.
  view.Undo();
  EXPECT_EQ(GetPartAttribute(&*view.Circuit().objects.begin(), kAttrGate), "old");
}

// The commit compares the box text with the stored value. Enter on an untouched "1k" ends the edit
// with neither an undo step nor a modified circuit, and the second Finish finds no edit to end.
TEST_F(ObjectDialogs, InPlaceUnchangedTextRecordsNothing) {
  Attribute& attribute = PartWith(kAttrValue, "1k");
  edit.Start(view, FirstPart(), attribute);
  edit.OnKeyDown(kEditKeyEnter);
  EXPECT_EQ(view.CurrentUndoStep(), nullptr);
  EXPECT_FALSE(view.IsModified());
  edit.Finish();  // nothing runs any more
  EXPECT_EQ(view.CurrentUndoStep(), nullptr);
}

TEST_F(ObjectDialogs, InPlaceEditOfAPartThatWentStoresNothing) {
  Attribute& attribute = PartWith(kAttrValue, "1k");
  edit.Start(view, FirstPart(), attribute);
  window.text = "2k";
  // The part and its attribute vanish while the edit still runs, so the references taken before
  // are dead. Finish has to notice this before it writes, yet it must still close the box and end
  // the edit.
  view.Circuit().objects.Clear();
  edit.Finish();
  EXPECT_FALSE(window.exists);
  EXPECT_FALSE(edit.Active());
  EXPECT_EQ(view.CurrentUndoStep(), nullptr);
}

// The key decides whether the box is measured again, not the text. The text is already longer when
// Home arrives and the box stays put; the next letter key then measures the whole text and moves
// the box once.
TEST_F(ObjectDialogs, InPlaceEditGrowsWithTheTextButNotForNavigationKeys) {
  Attribute& attribute = PartWith(kAttrValue, "1k");
  edit.Start(view, FirstPart(), attribute);
  const Rect first = window.rect;
  // At zoom 1 a grid step is 8 pixels, so the part's grid x of 10 lies at pixel 80.
  EXPECT_LT(first.left, 10 * 8) << "a third of a character height to the left";
  window.text = "1k and a good deal more";
  edit.OnKeyDown(36);  // Home
  EXPECT_EQ(window.moves, 0);
  edit.OnKeyUp('e');
  EXPECT_EQ(window.moves, 1);
  EXPECT_GT(window.rect.right, first.right);
  // Four hundred letters need far more room than the view has, so the right edge must end exactly
  // at the host's width.
  window.text = std::string(400, 'w');
  edit.OnKeyDown('w');
  EXPECT_EQ(window.rect.right, host.width) << "the box stops at the view's edge";
}

// Menu commands reach the box only while an edit runs. Thirty pastes turn "1k" into a text of 32
// characters, which Enter then stores in the attribute.
TEST_F(ObjectDialogs, InPlaceEditCommandsActOnTheBoxTextAndWidenIt) {
  Attribute& attribute = PartWith(kAttrValue, "1k");
  EXPECT_FALSE(edit.HasSelectedText());
  edit.Start(view, FirstPart(), attribute);
  EXPECT_FALSE(edit.HasSelectedText());
  edit.EditCommand(kCmdSelectAll);
  EXPECT_TRUE(edit.HasSelectedText());
  const int movesBefore = window.moves;
  for (int i = 0; i < 30; ++i) edit.EditCommand(kCmdEditPaste);
  EXPECT_GT(window.moves, movesBefore) << "a pasted text widens the box as typing does";
  edit.OnKeyDown(kEditKeyEnter);
  EXPECT_EQ(attribute.value.View(), "1k" + std::string(30, '+'));
  edit.EditCommand(kCmdEditCut);
  // One Select All and thirty Pastes make 31 commands. Had the Cut after Enter been passed on, the
  // log would hold 32.
  EXPECT_EQ(window.commands.size(), 31U) << "no command after the edit ended";
}

// Takes the place of the modal wire dialog: a test's script acts on the open dialog, which is then
// closed by OK or Cancel according to the ok flag. Without a script it opens and closes at once.
class ScriptedWireDialog : public WireDialogRunner {
 public:
  int Run(CWireDialog& dialog) override {
    // Copied before the script runs, so a test can check the list as it was when the dialog
    // opened.
    shown = dialog.lines;
    if (script) script(dialog);
    return ok ? dialog.OnOK() : dialog.OnCancel();
  }
  std::function<void(CWireDialog&)> script;
  std::vector<CWireDialog::Line> shown;
  bool ok = true;
};

std::vector<std::string> Texts(const std::vector<CWireDialog::Line>& lines) {
  std::vector<std::string> texts;
  for (const CWireDialog::Line& line : lines) texts.push_back(line.text);
  return texts;
}

// The wire runs from (0, 5) to (20, 5) and is clicked at (7, 5). The new name must land at the
// click and not at an end of the wire.
TEST_F(ObjectDialogs, WireDialogPlacesANewNameAtTheClickedPoint) {
  CircuitObject& wire = AddSegment(kWire, 0, 5, 20, 5);
  wire.wireNode = 3;
  ScriptedWireDialog runner;
  runner.script = [](CWireDialog& dialog) {
    EXPECT_EQ(dialog.selected, 0);
    EXPECT_TRUE(dialog.editEnabled);
    EXPECT_EQ(dialog.editText, "");
    // Two changes, as when typing letter by letter. They must end in a single name "VOUT", not in
    // one name for each change.
    dialog.OnEditChange("V");
    dialog.OnEditChange("VOUT");
  };
  EditWireProperties(view, wire, {7, 5}, runner);
  EXPECT_EQ(Texts(runner.shown), (std::vector<std::string>{kAddNewName, "3"}));
  ASSERT_EQ(view.Circuit().gridTexts.Count(), 1);
  const GridText& name = *view.Circuit().gridTexts.begin();
  EXPECT_EQ(name.text, "VOUT");
  EXPECT_EQ(name.x, 7);
  EXPECT_EQ(name.y, 5);
  EXPECT_TRUE(name.IsNodeLabel());
  EXPECT_EQ(view.UndoMenuText(), "&Undo Define Wire\tCtrl+Z");
  // The name is a grid text of its own beside the wire. A step that kept the wire alone could not
  // take it away again.
  EXPECT_NE(view.CurrentUndoStep()->kind, kUndoObject) << "a name change is a whole-circuit step";
  view.Undo();
  EXPECT_EQ(view.Circuit().gridTexts.Count(), 0);
}

// The list starts with the add line and the node number, followed by the names on that node. The
// number line cannot be edited, while a name line follows the typing at once.
TEST_F(ObjectDialogs, WireDialogListRules) {
  CircuitObject& wire = AddSegment(kWire, 0, 5, 20, 5);
  wire.wireNode = 3;
  GridText& name = AddText("IN", 0, 5);
  // The text counts as a name of this wire through both the label flag and the matching node
  // number 3.
  name.textFlags = kGridTextNodeLabel;
  name.node = 3;
  CWireDialog dialog(view, wire, {1, 5});
  dialog.OnInitDialog();
  ASSERT_EQ(Texts(dialog.lines), (std::vector<std::string>{kAddNewName, "3", "IN"}));
  dialog.OnSelectLine(1);
  EXPECT_FALSE(dialog.editEnabled) << "the node-number line";
  dialog.OnEditChange("X");
  EXPECT_EQ(Texts(dialog.lines), (std::vector<std::string>{kAddNewName, "3", "IN"}));
  dialog.OnSelectLine(2);
  EXPECT_EQ(dialog.editText, "IN");
  // An empty text is not taken as a new name: the edit field goes back to "IN", so a name cannot
  // be cleared away here.
  dialog.OnEditChange("");
  EXPECT_EQ(dialog.editText, "IN") << "clearing brings the name back";
  dialog.OnEditChange("A1");
  EXPECT_EQ(Texts(dialog.lines), (std::vector<std::string>{kAddNewName, "3", "A1"}));
  EXPECT_EQ(dialog.selected, 2);
  // OK renames the existing grid text in place, so the count stays at one.
  dialog.OnOK();
  EXPECT_EQ(name.text, "A1");
  EXPECT_EQ(view.Circuit().gridTexts.Count(), 1);
}

// The wire keeps its weight of 40 although the dialog shows 1. Cancel leaves the 40, OK stores the
// 4, and Undo must bring back 40 rather than the 1 that was shown.
TEST_F(ObjectDialogs, WireDialogWidthAloneIsAOneObjectStep) {
  CircuitObject& wire = AddSegment(kWire, 0, 5, 20, 5);
  wire.style.weight = 40;  // out of range: shows as 1
  ScriptedWireDialog runner;
  runner.script = [](CWireDialog& dialog) {
    EXPECT_EQ(dialog.width, 1);
    dialog.width = 4;
  };
  runner.ok = false;
  EditWireProperties(view, wire, {1, 5}, runner);
  EXPECT_EQ(wire.style.weight, 40) << "Cancel";
  runner.ok = true;
  EditWireProperties(view, wire, {1, 5}, runner);
  EXPECT_EQ(wire.style.weight, 4);
  EXPECT_EQ(view.UndoMenuText(), "&Undo Define Wire\tCtrl+Z");
  EXPECT_EQ(view.CurrentUndoStep()->kind, kUndoObject);
  view.Undo();
  EXPECT_EQ(view.Circuit().objects.begin()->style.weight, 40);
  // Redo returns the weight to 4, which the dialog can show as it is. The OK below then finds
  // nothing to change.
  view.Redo();
  // The earlier script expects a width of 1 and sets 4, so it is replaced by one that does
  // nothing.
  runner.script = [](CWireDialog&) {};
  view.ClearUndo();
  EditWireProperties(view, wire, {1, 5}, runner);
  EXPECT_EQ(view.CurrentUndoStep(), nullptr) << "OK without a change";
}

// Stands in for both the graphic object dialog and the picture dialog. Each has its own script,
// but the one ok flag decides how either of them closes.
class ScriptedObjectDialog : public GraphicObjectDialogRunner {
 public:
  int Run(CGraphicObjectDialog& dialog) override {
    ++runs;
    if (script) script(dialog);
    return ok ? dialog.OnOK() : dialog.OnCancel();
  }
  int RunPicture(CPictureDlg& dialog) override {
    ++runs;
    if (pictureScript) pictureScript(dialog);
    // On a cancel the dialog's OnOK is not called. The fields the script has changed are still in
    // the dialog, so the caller must go by the result and leave the picture alone.
    return ok ? dialog.OnOK() : 2;
  }
  std::function<void(CGraphicObjectDialog&)> script;
  std::function<void(CPictureDlg&)> pictureScript;
  bool ok = true;
  int runs = 0;
};

// A one-pixel bitmap is written to disk and chosen in place of "old.gif", which is just a name
// with no file behind it. Cancel must keep the old name; OK must store the name, the style fields
// and the loaded pixels.
TEST_F(ObjectDialogs, PictureDialogStoresItsFieldsAndLoadsTheNewFile) {
  TempFolder folder;
  const std::string bmp = folder.File("p.bmp");
  DrawImage image{1, 1, {0x123456}, {}, 0};
  ASSERT_EQ(WriteDibFile(bmp, DibFromImage(image)), 0);
  CircuitObject& picture = AddSegment(kGraphicObject, 0, 0, 5, 5, kObjectPicture);
  SetPartAttribute(&view.Circuit(), picture, kAttrFile, folder.File("old.gif"));
  picture.style.fillColour = kNoColour;
  ScriptedObjectDialog runner;
  runner.pictureScript = [&](CPictureDlg& dialog) {
    EXPECT_EQ(dialog.file, folder.File("old.gif"));
    dialog.file = bmp;
    dialog.width = 3;
    dialog.colour = 9;
    dialog.fillColour = 14;
  };
  runner.ok = false;
  EXPECT_EQ(EditGraphicObject(view, picture, runner), 0);
  EXPECT_EQ(GetPartAttribute(&picture, kAttrFile), folder.File("old.gif")) << "Cancel";
  runner.ok = true;
  EXPECT_EQ(EditGraphicObject(view, picture, runner), 1);
  EXPECT_EQ(GetPartAttribute(&picture, kAttrFile), bmp);
  EXPECT_EQ(picture.style.weight, 3);
  EXPECT_EQ(picture.style.colour, 9);
  EXPECT_EQ(picture.style.fillColour, 14);
  ASSERT_NE(HeldBitmap(picture), nullptr) << "the new file is loaded";
  EXPECT_EQ(HeldBitmap(picture)->pixels, image.pixels);
  EXPECT_TRUE(view.Circuit().modified);

  // The name has 304 characters and is cut to 259, which also takes off its ".bmp" ending. No
  // picture can be loaded under it, and the bitmap held until now must be dropped rather than
  // shown under the new name.
  runner.pictureScript = [&](CPictureDlg& dialog) { dialog.file = std::string(300, 'x') + ".bmp"; };
  EditGraphicObject(view, picture, runner);
  EXPECT_EQ(GetPartAttribute(&picture, kAttrFile).size(), 259u);
  EXPECT_EQ(HeldBitmap(picture), nullptr);
}

TEST_F(ObjectDialogs, APictureIsLoadedAgainWhenTheCircuitIsOpened) {
  TempFolder folder;
  const std::string bmp = folder.File("p.BMP");
  DrawImage image{1, 1, {0x00FF00}, {}, 0};
  ASSERT_EQ(WriteDibFile(bmp, DibFromImage(image)), 0);
  CircuitObject& picture = AddSegment(kGraphicObject, 0, 0, 5, 5, kObjectPicture);
  SetPartAttribute(&view.Circuit(), picture, kAttrFile, bmp);
  const std::string saved = folder.File("pictures.cir");
  ASSERT_EQ(SaveCircuitFile(view.Circuit(), view.View(), saved), 0);
  // A second view without host or measure context reads the file, so the bitmap has to be loaded
  // by the reading itself and not by a later paint. The name ends in capital letters, which must
  // be accepted too.
  CCirDraw reopened;
  ASSERT_EQ(reopened.ReadFile(saved), 0);
  const CircuitObject& back = *reopened.Circuit().objects.begin();
  ASSERT_NE(HeldBitmap(back), nullptr);
  EXPECT_EQ(HeldBitmap(back)->pixels, image.pixels);
}

// Ellipse and pie share template 18807 and differ in their caption. The fill controls appear for
// the closed shapes alone. A picture has template 0 and no caption here because it is edited in
// the picture dialog.
TEST_F(ObjectDialogs, GraphicObjectTemplatesByKind) {
  struct Case {
    std::uint16_t kind;
    int templateId;
    const char* caption;
    bool fill;
  };
  for (const Case& c : {Case{kObjectLine, 18806, "Line", false}, Case{kObjectEllipse, 18807, "Ellipse", true},
                        Case{kObjectRectangle, 18803, "Rectangle", true}, Case{kObjectPie, 18807, "Pie", true},
                        Case{kObjectArc, 18808, "Arc", false}, Case{kObjectMeasureH, 18805, "Measure", false},
                        Case{kObjectTag, 18815, "Tag", false}, Case{kObjectPoly, 17510, "Polygon", true},
                        Case{kObjectPicture, 0, "", false}}) {
    CircuitObject& object = AddSegment(kGraphicObject, 0, 0, 5, 5, c.kind);
    const CGraphicObjectDialog dialog(view, object);
    EXPECT_EQ(dialog.TemplateId(), c.templateId) << c.caption;
    EXPECT_EQ(dialog.Caption(), c.caption);
    EXPECT_EQ(dialog.ShowsFill(), c.fill) << c.caption;
  }
}

// Reading and writing are checked in turn. "10K" reads as 1e4 and is shown as "10000". The long
// fraction keeps its digits when read and is shown with nine. "maximum" is not the word MAX, so it
// reads as the number 0.
TEST(RangeValue, NumbersAndTheScaleEndsReadAndWriteInTheirCanonicalForm) {
  struct Case {
    const char* text;
    RangeValue read;
    const char* shown;
  };
  const Case cases[] = {
      {"max", {0, kRangeMax}, "MAX"},   {"MIN", {0, kRangeMin}, "MIN"}, {"1.5", {1.5, kRangeNumber}, "1.5"},
      {"10K", {1e4, kRangeNumber}, "10000"}, {"1e-12", {1e-12, kRangeNumber}, "1E-12"},
      {"0.1234567890123", {0.1234567890123, kRangeNumber}, "0.123456789"}, {"maximum", {0, kRangeNumber}, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseRangeValue(c.text), c.read) << c.text;
    EXPECT_EQ(FormatRangeValue(ParseRangeValue(c.text)), c.shown) << c.text;
  }
}

// Vertex i is (i, 10 * i), so a number tells which vertex it came from: x 3 belongs to index 3 and
// y 20 to index 2.
std::vector<PolygonVertex> Vertices(int count) {
  std::vector<PolygonVertex> vertices;
  for (int i = 0; i < count; ++i) vertices.push_back({{double(i), kRangeNumber}, {double(10 * i), kRangeNumber}});
  return vertices;
}

// Twelve vertices with a scroll range of 3 mean that nine rows are shown at a time. Row numbers
// count from the first shown row, so the vertex index is the row plus the scroll position.
TEST(PolygonVertexRows, RowsScrollInsertAndKeepThreeVertices) {
  PolygonVertexRows three(Vertices(3));
  EXPECT_TRUE(three.RowShown(2));
  EXPECT_FALSE(three.RowShown(3));
  EXPECT_FALSE(three.ScrollBarShown());
  three.Remove(0);
  EXPECT_EQ(three.Count(), 3) << "a polygon keeps three vertices";
  EXPECT_FALSE(three.Changed());
  // The second argument picks the coordinate, false for x and true for y. The result is the text
  // the field should show afterwards, here "max" in its canonical form.
  EXPECT_EQ(three.LeaveEdit(1, false, "max"), "MAX");
  EXPECT_EQ(three.XText(1), "MAX");
  EXPECT_TRUE(three.Changed());
  PolygonVertexRows same(Vertices(3));
  EXPECT_EQ(same.LeaveEdit(2, true, "20"), "20");
  EXPECT_FALSE(same.Changed()) << "the same value again is no change";
  EXPECT_EQ(same.LeaveEdit(5, true, "1"), "") << "a hidden row";

  PolygonVertexRows twelve(Vertices(12));
  EXPECT_TRUE(twelve.ScrollBarShown());
  EXPECT_EQ(twelve.ScrollRange(), 3);
  twelve.ScrollBy(PolygonVertexRows::kRows);
  EXPECT_EQ(twelve.Scroll(), 3) << "a page step stops at the end";
  // The new empty vertex takes index 3 and pushes the old vertex 3 to index 4.
  twelve.Insert(0);
  EXPECT_EQ(twelve.Count(), 13);
  EXPECT_EQ(twelve.Vertices()[3], PolygonVertex{}) << "row 0 scrolled to 3 inserts at index 3";
  EXPECT_EQ(twelve.Vertices()[4].x.number, 3);
  twelve.ScrollTo(-5);
  EXPECT_EQ(twelve.Scroll(), 0);
  // With the scroll back at 0, row 1 is index 1. The old vertex 2 moves up into its place.
  twelve.Remove(1);
  EXPECT_EQ(twelve.Vertices()[1].x.number, 2);
}

TEST_F(ObjectDialogs, APolygonShowsVertexRowsAndAVertexChangeIsAChange) {
  CircuitObject& polygon = AddSegment(kGraphicObject, 0, 0, 5, 5, kObjectPoly);
  CircuitObject& rectangle = AddSegment(kGraphicObject, 0, 0, 5, 5, kObjectRectangle);
  EXPECT_TRUE(CGraphicObjectDialog(view, polygon).ShowsVertexRows());
  EXPECT_FALSE(CGraphicObjectDialog(view, rectangle).ShowsVertexRows());
  CGraphicObjectDialog dialog(view, polygon);
  EXPECT_EQ(dialog.vertexRows.Count(), 0) << "a circuit polygon keeps no vertices";
  // Four vertices are needed, since with three the Remove below would be refused and there would
  // be no change to notice. Filling the rows does not count as a change by itself.
  dialog.vertexRows = PolygonVertexRows(Vertices(4));
  dialog.OnOK();
  EXPECT_FALSE(dialog.Changed());
  dialog.vertexRows.Remove(0);
  dialog.OnOK();
  EXPECT_TRUE(dialog.Changed());
}

TEST_F(ObjectDialogs, GraphicObjectColourChangeIsOneStepAndTheNextDefault) {
  // The style defaults outlive the fixture. They are reset here and again at the end, so that
  // neither an earlier test's values nor this test's colour 12 and rounded flag carry over.
  InitObjectStyleDefaults();
  CircuitObject& rectangle = AddSegment(kGraphicObject, 0, 0, 5, 5, kObjectRectangle | kStyleRounded);
  ScriptedObjectDialog runner;
  EXPECT_EQ(EditGraphicObject(view, rectangle, runner), 0);
  EXPECT_EQ(view.CurrentUndoStep(), nullptr) << "OK without a change";
  rectangle.styleWord |= 0x80;  // a bit the dialog does not list
  runner.script = [](CGraphicObjectDialog& dialog) { dialog.colour = 12; };
  runner.ok = false;
  EXPECT_EQ(EditGraphicObject(view, rectangle, runner), 0);
  EXPECT_EQ(rectangle.style.colour, 0) << "Cancel";
  runner.ok = true;
  EXPECT_EQ(EditGraphicObject(view, rectangle, runner), 1);
  EXPECT_EQ(rectangle.style.colour, 12);
  // The extra bit set above is gone. OK builds the style word anew from the kind and the flags the
  // dialog shows, instead of changing single bits.
  EXPECT_EQ(rectangle.styleWord, kObjectRectangle | kStyleRounded);
  EXPECT_EQ(view.UndoMenuText(), "&Undo Change Object\tCtrl+Z");
  EXPECT_EQ(view.CurrentUndoStep()->kind, kUndoObject);
  view.ClearUndo();
  EditGraphicObject(view, rectangle, runner);
  EXPECT_EQ(view.CurrentUndoStep(), nullptr) << "the same colour again is no change";

  // No dialog is involved here: the new rectangle takes its colour and flags from the defaults
  // that the last OK left for its kind.
  ASSERT_EQ(view.AddGraphicObject(kGraphicObject, kObjectRectangle, {20, 20, 30, 30}), 1);
  const CircuitObject& next = *view.Circuit().objects.begin();
  EXPECT_EQ(next.style.colour, 12);
  EXPECT_EQ(next.styleWord, kObjectRectangle | kStyleRounded) << "the kind's flags go with it";
  runner.script = [](CGraphicObjectDialog& dialog) { dialog.rounded = false; };
  EditGraphicObject(view, rectangle, runner);
  EXPECT_EQ(rectangle.styleWord, kObjectRectangle);
  InitObjectStyleDefaults();
}

}  // namespace
