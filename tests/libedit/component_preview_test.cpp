/*
 * Drives the component editor's preview panes without a window: mouse points go in as pixels, and
 * the results are read from the part's entry or from a recorded list of drawing calls. A pixel
 * becomes part units by taking off the 2-pixel edge, multiplying by the preview scale and
 * subtracting the pane's origin; pins and boxes are stored in grid steps of 8 units. The later
 * tests also answer the pin dialog through a replaced text entry runner, which has to be in place
 * before a click opens the dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "circuit/component_pins.h"
#include "circuit/shape.h"
#include "libedit/component_editor_ids.h"
#include "libedit/component_preview.h"
#include "shell/text_entry_request.h"
#include "shell/recording_draw_context.h"
#include "tests/libedit/editor_fixture.h"

namespace {

using namespace compedit;

constexpr PaneSize kPane{200, 150};

TEST_F(EditorTest, ZoomStopsAtItsLimits) {
  ComponentEditor& e = Open();
  e.SelectEntry(&Entry("Resistor"));
  // The scale is part units per pixel, so zooming in lowers it. There are more commands than
  // steps, which shows that the scale stops at its limit.
  for (int i = 0; i < 5; ++i) e.RunCommand(kZoomIn);
  EXPECT_EQ(e.PreviewScale(), kMinPreviewScale);
  for (int i = 0; i < 8; ++i) e.RunCommand(kZoomOut);
  EXPECT_EQ(e.PreviewScale(), kMaxPreviewScale);
  e.SelectEntry(&Entry("NPN"));
  // Selecting another part sets the scale back to 0.5, whatever the zoom was before.
  EXPECT_EQ(e.PreviewScale(), 0.5);
}

TEST_F(EditorTest, ThePartIsCentredButNeverFromANegativeOrigin) {
  ComponentEditor& e = Open();
  e.SelectEntry(&Entry("Resistor"));
  ComponentPreview preview(e);
  for (int pane : {kUpperLabelPane, kLowerLabelPane, kPinPane}) {
    ShapePoint wide = preview.Origin(pane, kPane);
    // A pane of 6 by 6 pixels has almost no room inside its edge, so centring alone would give a
    // negative origin.
    ShapePoint tiny = preview.Origin(pane, PaneSize{6, 6});
    EXPECT_GT(wide.x, 0) << pane;
    EXPECT_GE(tiny.x, 0) << pane;
    EXPECT_GE(tiny.y, 0) << pane;
    EXPECT_LT(tiny.x, wide.x) << pane;
  }
}

TEST_F(EditorTest, APinDraggedInThePinPaneLandsOnTheGrid) {
  ComponentEditor& e = Open();
  ComponentEntry* resistor = &Entry("Resistor");
  e.SelectEntry(resistor);
  ComponentPreview preview(e);
  ShapePoint origin = preview.Origin(kPinPane, kPane);
  const ComponentPin& pin = resistor->pins[1];
  double s = e.PreviewScale();
  // Turns part units into a pixel, the reverse of what the preview does. With a scale of 0.5 and
  // an origin of 20, 56 units become (56 + 20) / 0.5 + 2 = 154.
  auto pixel = [&](int32_t units, int32_t o) { return static_cast<int>((units + o) / s) + 2; };
  preview.Press(kPinPane, kPane, pixel(8 * pin.x, origin.x), pixel(8 * pin.y, origin.y));
  // 7 grid steps right and 3 units down: the nearest grid point.
  EXPECT_TRUE(preview.Move(kPinPane, kPane, pixel(56, origin.x), pixel(3, origin.y)));
  preview.Release();
  // 56 units are exactly 7 grid steps, and 3 units round down to step 0.
  EXPECT_EQ(resistor->pins[1].x, 7);
  EXPECT_EQ(resistor->pins[1].y, 0);
  EXPECT_TRUE(e.Modified());
  e.Undo();
  EXPECT_NE(resistor->pins[1].x, 7);
}

TEST_F(EditorTest, AClickInALabelPaneMovesThatOrientationsLabel) {
  ComponentEditor& e = Open();
  ComponentEntry* resistor = &Entry("Resistor");
  e.SelectEntry(resistor);
  ComponentPreview preview(e);
  // Offsets 0 and 1 belong to the upper pane's label, 2 and 3 to the lower one's, which the click
  // must leave alone.
  int16_t lower[2] = {resistor->labelOffset[2], resistor->labelOffset[3]};
  preview.Press(kUpperLabelPane, kPane, 2, 2);
  ShapePoint origin = preview.Origin(kUpperLabelPane, kPane);
  // Pixel 2 is the first one inside the edge, so it lies at 0 in the pane and at minus the origin
  // in part units.
  EXPECT_EQ(resistor->labelOffset[0], -origin.x);
  EXPECT_EQ(resistor->labelOffset[2], lower[0]);
  EXPECT_EQ(resistor->labelOffset[3], lower[1]);
}

TEST_F(EditorTest, AnAutoMacroBoxWithoutWidthShowsSixGridSteps) {
  ComponentEditor& e = Open();
  ComponentEntry* part = e.AddPart(true);
  e.EditDefinition(22);
  e.EditShape(AutoMacroShape);
  // Left and right are equal, so the box has no width. Painting itself corrects the entry: the
  // right edge becomes 2 + 6 = 8, while the height of 4 stays.
  part->autoRect[0] = part->autoRect[2] = 2;
  part->autoRect[1] = 0;
  part->autoRect[3] = 4;
  ComponentPreview preview(e);
  RecordingDrawContext dc;
  preview.Paint(dc, kPinPane, kPane);
  EXPECT_EQ(part->autoRect[2], 8);
  EXPECT_EQ(part->autoRect[3], 4);
}

// Presses and drags in the pin pane at points given in part units.
struct PinPaneMouse {
  ComponentEditor& editor;
  ComponentPreview& preview;
  // The origin is asked for at each point, as it may change when the part is edited between two
  // mouse events.
  int X(int32_t ux) { return Pixel(ux, preview.Origin(kPinPane, kPane).x); }
  int Y(int32_t uy) { return Pixel(uy, preview.Origin(kPinPane, kPane).y); }
  int Pixel(int32_t units, int32_t origin) { return static_cast<int>((units + origin) / editor.PreviewScale()) + 2; }
  void Press(int32_t ux, int32_t uy) { preview.Press(kPinPane, kPane, X(ux), Y(uy)); }
  bool Move(int32_t ux, int32_t uy) { return preview.Move(kPinPane, kPane, X(ux), Y(uy)); }
};

TEST_F(EditorTest, APinLabelDraggedKeepsThePlaceItWasTakenBy) {
  ComponentEditor& e = Open();
  ComponentEntry* resistor = &Entry("Resistor");
  e.SelectEntry(resistor);
  ComponentPin& pin = resistor->pins[0];
  pin.labelDx = 24;
  pin.labelDy = -12;
  ComponentPreview preview(e);
  RecordingDrawContext dc;
  preview.Paint(dc, kPinPane, kPane);  // the labels are found where they were drawn
  PinPaneMouse mouse{e, preview};
  // A label's place is its pin's position, 8 units to a grid step, plus the label's own offset in
  // units.
  const int32_t left = 8 * pin.x + 24, bottom = 8 * pin.y - 12;
  // The label is taken 2 units inside its lower left corner. It must move by the mouse's travel of
  // 16 and 6 and not jump to the pointer; 6 is no multiple of 8, so labels are not held to the
  // grid.
  mouse.Press(left + 2, bottom - 2);
  EXPECT_TRUE(mouse.Move(left + 2 + 16, bottom - 2 + 6));
  preview.Release();
  EXPECT_EQ(pin.labelDx, 24 + 16);
  EXPECT_EQ(pin.labelDy, -12 + 6);
  EXPECT_TRUE(e.Modified());
  e.Undo();
  EXPECT_EQ(resistor->pins[0].labelDx, 24);
  EXPECT_EQ(resistor->pins[0].labelDy, -12);
}

TEST_F(EditorTest, AnAutoMacroBoxIsResizedByItsHandlesButKeepsEveryPinsStub) {
  ComponentEditor& e = Open();
  ComponentEntry* part = e.AddPart(true);
  e.EditDefinition(22);
  e.EditShape(AutoMacroShape);
  // Left, top, right and bottom in grid steps, so the box covers 16 to 64 units across and 0 to 48
  // down.
  const int16_t box[4] = {2, 0, 8, 6};
  std::copy(box, box + 4, part->autoRect);
  ResizeComponentPins(*part, 1);
  part->pins[0].x = 0;  // left of the box, with a stub of two grid steps
  part->pins[0].y = 3;
  ComponentPreview preview(e);
  RecordingDrawContext dc;
  preview.Paint(dc, kPinPane, kPane);
  PinPaneMouse mouse{e, preview};
  // The drags build on each other: each handle lies on the box the drag before it left. The first
  // takes the middle of the right edge, x = 8 · 8 = 64 and y = 24, to 96, which makes that edge
  // 12. In the last, the left edge goes to 13, past the right one at 10, so the two change places.
  const struct {
    ShapePoint handle;  // part units
    ShapePoint to;
    std::array<int16_t, 4> box;
  } drags[] = {
      {{64, 24}, {96, 20}, {2, 0, 12, 6}},    // the right edge's handle moves only that edge
      {{96, 48}, {80, 64}, {2, 0, 10, 8}},    // a corner moves two
      {{16, 32}, {0, 32}, {2, 0, 10, 8}},     // the left edge onto the pin: its stub would vanish
      {{16, 0}, {104, -16}, {10, -2, 13, 8}}, // dragged over the right edge, it becomes the right one
  };
  for (const auto& drag : drags) {
    mouse.Press(drag.handle.x, drag.handle.y);
    EXPECT_TRUE(mouse.Move(drag.to.x, drag.to.y));
    preview.Release();
    EXPECT_EQ((std::array<int16_t, 4>{part->autoRect[0], part->autoRect[1], part->autoRect[2], part->autoRect[3]}), drag.box)
        << drag.handle.x << "," << drag.handle.y;
  }
  // One undo takes back one whole drag, here the last, so the right edge returns from 13 to 10.
  e.Undo();
  EXPECT_EQ(part->autoRect[2], 10);
}

TEST_F(EditorTest, APaneIsPaintedInsideASunkenEdge) {
  ComponentEditor& e = Open();
  e.SelectEntry(&Entry("Resistor"));
  ComponentPreview preview(e);
  RecordingDrawContext dc;
  preview.Paint(dc, kPinPane, PaneSize{40, 30});
  std::vector<std::string> lines = dc.Lines();
  ASSERT_GE(lines.size(), 14u);
  // The first 13 calls are the edge, two nested frames of one pixel each, and the fill of the area
  // within. That is why the mouse points in these tests add 2.
  const std::vector<std::string> edge(lines.begin(), lines.begin() + 13);
  EXPECT_EQ(edge, (std::vector<std::string>{
                      "MoveTo (0,28)",
                      "LineTo (0,28) (0,0) pen 68 rop copy",
                      "LineTo (0,0) (39,0) pen 68 rop copy",
                      "MoveTo (0,29)",
                      "LineTo (0,29) (39,29) pen 69 rop copy",
                      "LineTo (39,29) (39,-1) pen 69 rop copy",
                      "MoveTo (1,27)",
                      "LineTo (1,27) (1,1) pen 67 rop copy",
                      "LineTo (1,1) (38,1) pen 67 rop copy",
                      "MoveTo (1,28)",
                      "LineTo (1,28) (38,28) pen 65 rop copy",
                      "LineTo (38,28) (38,0) pen 65 rop copy",
                      "FillRect (2,2) (38,28) brush 64 rop copy",
                  }));
  // After the edge, at least one call must use something other than pen 64, which shows that the
  // part itself was drawn.
  bool partDrawn = false;
  for (std::size_t i = 13; i < lines.size(); ++i) partDrawn = partDrawn || lines[i].find("pen 64") == std::string::npos;
  EXPECT_TRUE(partDrawn);
}

}  // namespace

namespace {

// Answers the pin dialog as a user would: with a button, a name, a second
// name and a form.
class PinAnswers : public TextEntryRunner {
 public:
  int Run(TextEntryRequest& request) override {
    // The form is noted before it may be replaced below, so the list holds what the editor asked
    // for and not what was answered.
    asked.push_back(request.templateId);
    request.text = name;
    request.secondText = second;
    // Zero leaves the request's own form or choice as it was.
    if (form != 0) request.templateId = form;
    if (choice != 0) request.choice = choice;
    return button;
  }
  int button = 1;
  std::string name, second;
  int form = 0;
  char choice = 0;
  std::vector<int> asked;
};

class PinDialogTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    SetTextEntryRunner(&answers);
  }
  void TearDown() override {
    // The runner is global and points to a member of this fixture, so it is taken out before that
    // member is destroyed.
    SetTextEntryRunner(nullptr);
    EditorTest::TearDown();
  }
  // Clicks the pin pane at a point given in part units.
  bool ClickAt(ComponentPreview& preview, int32_t ux, int32_t uy, bool twice = false) {
    // Uses the fixture's editor, so Open has to be called before the first click.
    ShapePoint origin = preview.Origin(kPinPane, kPane);
    double s = editor->PreviewScale();
    int x = static_cast<int>((ux + origin.x) / s) + 2, y = static_cast<int>((uy + origin.y) / s) + 2;
    return twice ? preview.DoubleClick(kPinPane, kPane, x, y) : preview.Press(kPinPane, kPane, x, y);
  }
  PinAnswers answers;
};

TEST_F(PinDialogTest, AMacroPinLandsOnTheNearestGridPoint) {
  ComponentEditor& e = Open();
  ComponentEntry* part = e.AddPart(true);
  e.EditDefinition(22);
  ComponentPreview preview(e);
  answers.name = "IN";
  answers.choice = 'd';
  // 29 / 8 is 3.6 and rounds to 4; -13 / 8 is -1.6 and rounds to -2.
  EXPECT_TRUE(ClickAt(preview, 29, -13));
  ASSERT_EQ(part->pins.size(), 1u);
  EXPECT_EQ(part->pins[0].x, 4);
  EXPECT_EQ(part->pins[0].y, -2);
  // The chosen type letter is stored in front of the name.
  EXPECT_EQ(part->pins[0].text, "dIN");
  EXPECT_EQ(answers.asked, std::vector<int>{3109});
  // An empty name adds nothing.
  answers.name.clear();
  EXPECT_FALSE(ClickAt(preview, 64, 64));
  EXPECT_EQ(part->pins.size(), 1u);
  // Delete from the dialog of an existing pin.
  answers.button = kEntryDeleted;
  // The double click is at 8 · 4 and 8 · -2, right on the pin placed above.
  EXPECT_TRUE(ClickAt(preview, 32, -16, true));
  EXPECT_EQ(part->pins.size(), 0u);
}

TEST_F(PinDialogTest, APinDelayPathAddsAnInputAndAnOutputBelowIt) {
  ComponentEditor& e = Open();
  ComponentEntry* part = e.AddPart(true);
  e.EditDefinition(121);
  ComponentPreview preview(e);
  answers.name = "A";
  answers.second = "Y";
  answers.form = kPinPairTemplate;
  // One click gives two pins: the first at grid point (2, 1) with the letter i before its name,
  // the second one step below with an o.
  EXPECT_TRUE(ClickAt(preview, 16, 8));
  ASSERT_EQ(part->pins.size(), 2u);
  EXPECT_EQ(part->pins[0].text, "iA");
  EXPECT_EQ(part->pins[1].text, "oY");
  EXPECT_EQ(part->pins[1].x, part->pins[0].x);
  EXPECT_EQ(part->pins[1].y, part->pins[0].y + 1);
  // The editor asks with the single-pin form once; the switch to the pair form comes from the
  // answer, not from a second dialog.
  EXPECT_EQ(answers.asked, std::vector<int>{kPinFormTemplate});
}

TEST_F(PinDialogTest, TheResistorsPinsCannotBeRenamed) {
  ComponentEditor& e = Open();
  ComponentEntry* resistor = &Entry("Resistor");
  e.SelectEntry(resistor);
  ComponentPreview preview(e);
  const ComponentPin& pin = resistor->pins[0];
  EXPECT_FALSE(ClickAt(preview, 8 * pin.x, 8 * pin.y, true));
  // The refusal comes as a message before any dialog is opened, so the runner is never called.
  EXPECT_EQ(MessagesWith(13625), 1);
  EXPECT_TRUE(answers.asked.empty());
}

}  // namespace
