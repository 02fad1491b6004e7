#include <gtest/gtest.h>

#include "circuit/shape_kind_data.h"
#include "libedit/shape_object_editor.h"
#include "shape_editor_fixture.h"

namespace {

using namespace shape_cmd;

constexpr int kX1 = kFirstObjectField, kY1 = kFirstObjectField + 1;
constexpr int kX2 = kFirstObjectField + 2, kY2 = kFirstObjectField + 3;

class ShapeObjectEditorTest : public ShapeEditorTest {
 protected:
  // The order matters: the object editor is opened on whatever shape the shape editor holds, so
  // the new shape has to be there first. Null means that no object is chosen beforehand.
  void SetUp() override {
    ShapeEditorTest::SetUp();
    OpenOnNewShape();
    objects.Open(nullptr);
  }
  // Adds an object of the command and makes it current.
  ShapeObject* Add(int command) {
    objects.OnCommand(command);
    return objects.Current();
  }
  // Types into a field and moves on to another one, which applies the value.
  void Type(int field, const std::string& text) {
    // Text alone is not applied; leaving the field is. The focus therefore goes to X1, or to Y1
    // when X1 itself was typed into.
    objects.TypeIntoField(field, text);
    objects.FocusField(field == kX1 ? kY1 : kX1);
  }

  ShapeObjectEditor objects{Editor(), &window};
};

TEST_F(ShapeObjectEditorTest, AddsObjectsOfEveryKindAtTheirFixedPlaces) {
  struct Case {
    int command;
    int16_t kind;
    ShapeRect rect;
  };
  const Case cases[] = {
      {kRectangleMode, kShapeRectangle, {5, 5, 20, 20}}, {kSevenSegment, kShapeSevenSegment, {32, 40, 96, 152}},
      {kLed, kShapeLed, {24, 24, 40, 40}},     {kSwitch, kShapeSwitch, {16, 16, 64, 64}},
      {kLineMode, kShapeLine, {5, 5, 20, 20}},      {kCurrentArrow, kShapeCurrent, {5, 5, 20, 20}},
  };
  for (const Case& c : cases) {
    ShapeObject* object = Add(c.command);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->kind, c.kind);
    EXPECT_EQ(object->rect, c.rect);
  }
  // The polygon command takes its point count from the window. Point i lies at 5 + 5 * i on both
  // axes, so four points run from 5, 5 to 20, 20.
  window.pointCount = 4;
  ShapeObject* polygon = Add(kClosedPolygon);
  ASSERT_EQ(PolyPointCount(polygon->data), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PolyPoint(polygon->data, i), (ShapePoint{5 + 5 * i, 5 + 5 * i}));
  const std::size_t count = Editor().Objects().size();
  // Both counts are refused without adding an object, so the list keeps its size and still ends
  // with the closed polygon.
  for (int points : {1, 40000}) {
    window.pointCount = points;
    objects.OnCommand(kOpenPolygon);
    EXPECT_EQ(Editor().Objects().size(), count);
  }
  EXPECT_EQ(objects.Entries().back(), "POLY CLOSED");
  EXPECT_EQ(objects.Close(), 1);
  EXPECT_TRUE(Editor().ShapeModified());
}

TEST_F(ShapeObjectEditorTest, ValuesFollowTheRulesOfTheirKind) {
  struct Case {
    const char* name;
    int command;
    int field;
    const char* typed;
    const char* shown;
    bool message;
  };
  const Case cases[] = {
      {"rectangle right equal to its left", kRectangleMode, kX2, "5", "20", false},
      {"rectangle right past the extent", kRectangleMode, kX2, "751", "20", false},
      {"rectangle right within", kRectangleMode, kX2, "750", "750", false},
      {"rectangle left below 0", kRectangleMode, kX1, "-1", "5", false},
      {"line takes a negative value", kLineMode, kX1, "-5", "-5", false},
      {"a non-number shows the value", kLineMode, kY2, "abc", "20", true},
  };
  // Each case adds a fresh object, so X and Y start from 5, 5, 20, 20 again and no value carries
  // over. A right side of 750 is taken while 751 falls back to 20: the limit itself is allowed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Add(c.command);
    const std::size_t before = messages.Messages().size();
    Type(c.field, c.typed);
    EXPECT_EQ(objects.FieldText(c.field), c.shown);
    // A number outside the range goes back silently; text that is no number also brings a message.
    EXPECT_EQ(messages.Messages().size(), before + (c.message ? 1 : 0));
    if (c.message) {
      EXPECT_EQ(messages.Last().text.rfind("Invalid number or out of bounds", 0), 0u);
    }
  }
}

TEST_F(ShapeObjectEditorTest, ManyPolygonPointsScrollEightRowsNumberedFromTheFirstShown) {
  window.pointCount = 9;
  Add(kClosedPolygon);
  EXPECT_EQ(objects.RowCount(), 9);
  EXPECT_EQ(objects.RowsShown(), 8);
  // Nine points less eight rows leave one step to scroll. After it the first row shows point index
  // 1, numbered 2, with X at 5 + 5 * 1 = 10.
  EXPECT_EQ(objects.ScrollRange(), 1);
  EXPECT_EQ(objects.RowNumber(0), "1");
  objects.Scroll(0);
  EXPECT_EQ(objects.FirstRow(), 1);
  EXPECT_EQ(objects.RowNumber(0), "2");
  EXPECT_EQ(objects.FieldText(kX1), "10");
  objects.Scroll(2);  // a page: still the last position
  EXPECT_EQ(objects.FirstRow(), 1);
}

TEST_F(ShapeObjectEditorTest, DeletingTheFirstSelectsTheNewFirstAndABlockStyleAsItIsChangesNothing) {
  Add(kRectangleMode);
  Add(kLineMode);
  objects.SelectEntry(0);
  objects.OnCommand(kObjectDeleteButton);
  ASSERT_EQ(Editor().Objects().size(), 1u);
  // The line moved up to the front when the rectangle went, and the editor must now point at that
  // object, not at the deleted one.
  EXPECT_EQ(objects.Current(), &Editor().Objects().front());
  EXPECT_EQ(objects.Selection(), 0);
  objects.OnCommand(kObjectDeleteButton);
  EXPECT_EQ(objects.Current(), nullptr);
  EXPECT_TRUE(Editor().Objects().empty());

  // A second editor on the same shape has its own change flag. The block is added through the
  // first one, so the flag is still clear when the styles are tried.
  ShapeObjectEditor fresh(Editor(), &window);
  Add(kBlock);
  fresh.Open(&Editor().Objects().front());
  ASSERT_EQ(fresh.Current()->kind, kShapeBlock);
  fresh.OpenStyleMenu(0);
  fresh.OnCommand(kFirstLineStyleCommand + fresh.BlockStyle(0));
  EXPECT_FALSE(fresh.Changed());
  fresh.OnCommand(kFirstLineStyleCommand + 1);
  EXPECT_TRUE(fresh.Changed());
  EXPECT_EQ(fresh.BlockStyle(0), 1);
}

TEST(ShapeObjectEditorPrompts, NameTheControls) {
  EXPECT_EQ(ObjectEditorPrompt(23), "Close Object Editor.");
  EXPECT_EQ(ObjectEditorPrompt(25), "Deletes current object.");
  EXPECT_EQ(ObjectEditorPrompt(12211), "List of objects contained in the shape.");
  EXPECT_EQ(ObjectEditorPrompt(12230), "X coordinate of object.");
  EXPECT_EQ(ObjectEditorPrompt(12239), "Y coordinate of object.");
  EXPECT_EQ(ObjectEditorPrompt(17568), "Draws lines");
  EXPECT_EQ(ObjectEditorPrompt(12240), "Ready");
}

TEST_F(ShapeObjectEditorTest, ClosingWithoutAChangeReturnsZero) {
  objects.Close();
  // Opening the shape again gives an unmodified starting point, which the set-up's new shape does
  // not promise.
  Editor().OpenShape(Editor().CurrentShape(), 0);
  ShapeObjectEditor unchanged(Editor(), &window);
  unchanged.Open(nullptr);
  EXPECT_EQ(unchanged.Close(), 0);
  EXPECT_FALSE(Editor().ShapeModified());
}

}  // namespace
