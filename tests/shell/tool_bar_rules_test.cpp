/*
 * Checks the rules that decide what a tool bar shows and how bars are laid out: which separators
 * stand, which tips and prompts appear, and when bars wrap. The separator and layout tests pass
 * plain items and sizes, while the others read the shared button lists and names, which is why
 * they run on the shell fixture. Separators turns a bar written as letters into items and the
 * result back into letters, so cases can be read at a glance.
 */
#include <gtest/gtest.h>

#include "shell/tool_bar_rules.h"
#include "shell/tool_button_table.h"
#include "tests/shell/shell_fixture.h"

namespace {

using ToolBarRulesTest = ShellFixture;

// "B" a shown button, "h" a hidden one, "|" a separator; the result marks
// standing separators "|" and fallen ones ".".
std::string Separators(const std::string& bar) {
  std::vector<BarItem> items;
  // A separator is an item with command 0. It starts hidden here, so the rule must switch on those
  // that are to stand.
  for (const char c : bar) items.push_back({c == '|' ? 0 : 1, c == '|' ? -1 : 0, c == 'B'});
  ApplySeparatorRule(items);
  std::string shown;
  for (std::size_t i = 0; i < items.size(); ++i) shown += bar[i] == '|' ? (items[i].shown ? '|' : '.') : bar[i];
  return shown;
}

}  // namespace

TEST_F(ToolBarRulesTest, ASeparatorStandsOnlyBetweenShownButtons) {
  // Where several separators meet between shown buttons, the last one stands, also when only
  // hidden buttons lie between them: "B|h|B" gives "B.h|B".
  const std::pair<const char*, const char*> cases[] = {
      {"B|B", "B|B"},     {"B|hh", "B.hh"}, {"hh|B", "hh.B"}, {"B||B", "B.|B"},
      {"B|h|B", "B.h|B"}, {"B|", "B."},     {"|B", ".B"},     {"BhB|hB|h", "BhB|hB.h"},
  };
  for (const auto& [bar, shown] : cases) EXPECT_EQ(Separators(bar), shown) << bar;
}

TEST_F(ToolBarRulesTest, MainBarsFollowTheMainListAndItsSeparators) {
  SetDefaultToolBarButtons(0, MainButtonList(), true, &UserButtons().names);
  const std::vector<BarItem> file = MainBarItems(kGroupFile);
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.front().command, 11400);
  for (int group = kGroupFile; group <= kGroupAnalysis; ++group) {
    const std::vector<BarItem> items = MainBarItems(group);
    EXPECT_TRUE(HasShownButton(items)) << group;
    // Written as i + 1 < size because size - 1 would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
      EXPECT_FALSE(items[i].command == 0 && items[i].shown && items[i + 1].command == 0 && items[i + 1].shown) << group;
    }
  }
  for (ToolBarButton& entry : MainButtonList()) {
    if (entry.group == kGroupOptions) entry.shown = 0;
  }
  // With all of its buttons hidden the group has nothing to show, whatever separators it holds.
  EXPECT_FALSE(HasShownButton(MainBarItems(kGroupOptions)));
}

TEST_F(ToolBarRulesTest, TipsAndPrompts) {
  ResetComponentPaletteDefaults();
  EXPECT_EQ(ButtonTipText(57603), "Save (Ctrl+S)");
  EXPECT_EQ(ButtonTipText(14201), "Resistor");
  EXPECT_EQ(ButtonTipText(9), "Help");
  EXPECT_EQ(ButtonTipText(14219), "");
  // Command 14219 belongs to name 19, counted from 14200. Its tip was empty until the name was
  // set, and a name of 100 characters is cut to 79.
  UserButtons().names[19] = std::string(100, 'x');
  EXPECT_EQ(ButtonTipText(14219), std::string(79, 'x'));
  EXPECT_EQ(PaletteTipText(1), "Analog (Ctrl+1)");
  EXPECT_EQ(PaletteTipText(9), "Palette 9 (Ctrl+9)");
  // The shortcut is a single digit, so palettes past 9 have no tip.
  EXPECT_EQ(PaletteTipText(10), "");
  EXPECT_EQ(BarPromptText("File"), "Tool bar:File");
}

TEST_F(ToolBarRulesTest, WindowBarsWrapIntoRowsOrStackIntoColumns) {
  EXPECT_EQ(TopBarRows(40, 23, 800), 2);   // 34 a row
  EXPECT_EQ(TopBarRows(10, 23, 800), 1);
  EXPECT_EQ(TopBarRows(10, 23, 10), 10);  // one a row when none fits
  EXPECT_EQ(LeftBarColumns(40, 23, 22, 800, 600), 2);   // 20 rows of 22 fit in 600
  EXPECT_EQ(LeftBarColumns(40, 23, 22, 800, 2000), 1);
  // At most four buttons of 22 fit into a height of 100, so 400 buttons would ask for about a
  // hundred columns; the limit of eight applies first. In the next case a width of 60 holds only
  // two columns of 23.
  EXPECT_EQ(LeftBarColumns(400, 23, 22, 800, 100), 8);   // at most eight
  EXPECT_EQ(LeftBarColumns(400, 23, 22, 60, 100), 2);    // no wider than the client
}

TEST_F(ToolBarRulesTest, MainBarsWrapIntoANewRowWhereTheyWouldPassTheEdge) {
  const struct {
    std::vector<int> widths;
    int room;
    // True marks a bar that begins a new row. The first bar never does, even when it is wider than
    // the room.
    std::vector<bool> breaks;
  } cases[] = {
      {{100, 200, 300}, 600, {false, false, false}},
      {{100, 200, 300}, 599, {false, false, true}},
      {{400, 400, 400, 100}, 800, {false, false, true, false}},
      {{0, 700, 0, 200}, 800, {false, false, false, true}},  // hidden bars take no room
      {{900, 900}, 800, {false, true}},                      // a bar wider than the room stands alone
  };
  for (const auto& c : cases) EXPECT_EQ(BarRowBreaks(c.widths, c.room), c.breaks) << c.room;
}
