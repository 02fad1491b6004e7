#include "shell/user_button_edit.h"

#include <gtest/gtest.h>

#include "shell/button_list_edit.h"
#include "shell/tool_button_table.h"

TEST(GlyphEditor, PointsMapToGlyphPixelsInsideTheBevel) {
  // An area of 230 by 220 pixels: ten pixels a cell, the glyph from cell 3.
  struct Case {
    int x, y;
    GlyphCell cell;
  };
  const Case cases[] = {{35, 35, {0, 0, true}},      {29, 35, {-1, 0, false}},  {185, 175, {15, 14, true}},
                        {195, 175, {16, 14, false}}, {185, 185, {15, 15, false}}, {5, 5, {-3, -3, false}}};
  for (const Case& c : cases) EXPECT_EQ(GlyphCellAt(c.x + 100, c.y + 50, 100, 50, 230, 220), c.cell) << c.x << "," << c.y;
}

TEST(GlyphEditor, ADragPaintsWhatThePressMade) {
  ButtonGlyph glyph{};
  glyph[2] = 0b1111;
  GlyphEditor editor;
  // Begun on a set pixel: every pixel passed is cleared.
  EXPECT_TRUE(editor.Press(glyph, {0, 2, true}));
  EXPECT_FALSE(editor.Move(glyph, {0, 2, true}));
  EXPECT_TRUE(editor.Move(glyph, {1, 2, true}));
  EXPECT_TRUE(editor.Move(glyph, {2, 2, true}));
  EXPECT_EQ(glyph[2], 0b1000);
  // Begun on a clear pixel: they are set; the margin edits nothing.
  EXPECT_TRUE(editor.Press(glyph, {5, 7, true}));
  EXPECT_TRUE(editor.Move(glyph, {6, 7, true}));
  EXPECT_FALSE(editor.Move(glyph, {-1, 7, false}));
  EXPECT_EQ(glyph[7], 0b1100000);
  EXPECT_FALSE(editor.Press(glyph, {-2, 3, false}));
  EXPECT_EQ(glyph[3], 0);
}

TEST(UserButtons, OnlyUsedButtonsNeedAComponent) {
  BuildMainButtonList();
  std::vector<ToolBarButton> edited = MainButtonList();
  UserButtonState state;
  const auto exists = [](std::string_view name) { return name == "Resistor"; };
  // Nothing shown and no names: every button passes.
  for (ToolBarButton& entry : edited) entry.shown = 0;
  EXPECT_EQ(FirstUnknownUserButton(edited, state, exists), -1);
  for (ToolBarButton& entry : edited)
    if (UserButtonOfEntry(entry) == 2) entry.shown = 1;
  EXPECT_EQ(FirstUnknownUserButton(edited, state, exists), 2);
  state.names[2] = "Resistor";
  EXPECT_EQ(FirstUnknownUserButton(edited, state, exists), -1);
  state.names[5] = "Nothing";
  EXPECT_EQ(FirstUnknownUserButton(edited, state, exists), 5);
}

TEST(ButtonListEdit, GroupsButtonsAndTheSavedCopy) {
  std::vector<ToolBarButton> list = {{11, 1, 0, 0}, {0, 0, -1, -1}, {12, 0, 5, 1}, {13, 1, 0, 2}};
  EXPECT_EQ(GroupsOfList(list), (std::vector<int>{0, 5}));
  EXPECT_EQ(EntriesOfGroup(list, 0), (std::vector<int>{0, 3}));
  EXPECT_EQ(ButtonGroupName(5), "Analysis");
  EXPECT_EQ(ButtonGroupName(10), "Cursor");
  ButtonListEdit edit(list, 1);
  edit.AllOff();
  EXPECT_EQ(list[0].shown, 1);
  edit.Ok();
  EXPECT_EQ(list[0].shown, 0);
  EXPECT_EQ(list[3].shown, 0);
  edit.Cancel();
  EXPECT_EQ(list[0].shown, 1);
  EXPECT_EQ(list[3].shown, 1);
}
