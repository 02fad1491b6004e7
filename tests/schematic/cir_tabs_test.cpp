// Pages of the circuit window and the page tab bar of a pane.

#include <gtest/gtest.h>

#include "cir_view_fixture.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "schematic/cir_tabs.h"

// Fixture that gives pane 3 a laid-out tab bar 320 wide and answers message boxes with Yes while
// recording them. The dialog is installed globally, so the previous one is kept for TearDown.
class CirTabsTest : public CirViewTest {
 protected:
  void SetUp() override {
    CirViewTest::SetUp();
    previous = SetMessageDialog(&messages);
    view.Panes().tabSize[3] = 320;
    view.LayoutPanes(false);
  }
  // The capturing dialog dies with the fixture, so the global pointer must be turned away from it
  // first.
  void TearDown() override { SetMessageDialog(previous); }
  void AddPages(int count) {
    for (int i = 0; i < count; ++i) view.AddPage(static_cast<int>(view.Circuit().pages.size()), nullptr, false, false);
    // Puts the bar back to its first tab, so tests start unscrolled however many pages were added.
    view.Panes().firstTab[3] = 0;
  }
  CCirTabs& Bar() { return view.TabBar(3); }

  CapturingMessageDialog messages{kButtonYes};
  MessageDialog* previous = nullptr;
};

TEST_F(CirTabsTest, NewPagesTakeTheFirstFreeName) {
  AddPages(1);
  EXPECT_EQ(view.Circuit().pages[1].name, "Page 2");
  // RenamePage counts pages from 1, unlike the pages array. With two pages the next name would be
  // "Page 3"; as that is now taken, the new page becomes "Page 4".
  view.RenamePage(2, "Page 3");
  AddPages(1);
  EXPECT_EQ(view.Circuit().pages[2].name, "Page 4");
}

TEST_F(CirTabsTest, AddPageNamesTheNewPageByTheCountUnlessThatNameIsTaken) {
  // One page exists, so the new one would be "Page 2". The last row shows that the comparison
  // ignores case.
  const struct {
    const char* firstPage;
    const char* added;
  } cases[] = {{"Page 1", "Page 2"}, {"Page 2", "Page 3"}, {"PAGE 2", "Page 3"}};
  for (const auto& c : cases) {
    // Drops the page added in the previous round.
    view.Circuit().SetPageCount(1);
    ASSERT_EQ(view.RenamePage(1, c.firstPage), 0) << c.firstPage;
    view.AddPage(1, nullptr, true, false);
    ASSERT_EQ(view.Circuit().pages.size(), 2u);
    EXPECT_EQ(view.Circuit().pages[1].name, c.added) << "beside " << c.firstPage;
  }
}

TEST_F(CirTabsTest, RenamesRefuseTakenNamesAndCutLongOnes) {
  AddPages(1);
  // A page may take its own name in another case; only other pages' names are refused.
  EXPECT_EQ(view.RenamePage(1, "page 1"), 0);
  EXPECT_EQ(view.Circuit().pages[0].name, "page 1");
  // "TEXT" is refused although no page bears it, with the same code and message as a taken name.
  EXPECT_EQ(view.RenamePage(1, "TEXT"), 13515);
  EXPECT_EQ(view.RenamePage(1, "PAGE 2"), 13515);
  EXPECT_EQ(view.Circuit().pages[0].name, "page 1");
  ASSERT_EQ(messages.Messages().size(), 2u);
  EXPECT_EQ(messages.Messages()[0].text.rfind("Cannot rename a page with the same name as another page.", 0), 0u);
  EXPECT_EQ(view.RenamePage(1, std::string(60, 'x')), 0);
  EXPECT_EQ(view.Circuit().pages[0].name, std::string(40, 'x'));
}

TEST_F(CirTabsTest, DeletingAPageMovesTheLaterPagesAndTheirPanes) {
  AddPages(3);
  AddPart(box, 5, 5).page = 1;
  CircuitObject& third = AddPart(box, 5, 5);
  third.page = 2;
  GridText& fourth = AddText("N", 1, 1);
  fourth.page = 3;
  view.View().paneCurrentPage[3] = 3;
  // The argument is a 0-based index here: the part on page 1 goes, and the pages after it move
  // down by one, 2 to 1 and 3 to 2.
  ASSERT_TRUE(view.DeletePage(1));
  EXPECT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(view.Circuit().pages.size(), 3u);
  EXPECT_EQ(third.page, 1);
  EXPECT_EQ(fourth.page, 2);
  EXPECT_EQ(view.View().paneCurrentPage[3], 2);
  EXPECT_EQ(view.Circuit().objects.Count(), 1);
  messages.SetAnswer(kButtonNo);
  EXPECT_FALSE(view.DeletePage(1));
}

TEST_F(CirTabsTest, TheMenuOfASinglePageHasNoDelete) {
  // Tab 0 is not a page, so page 1 has tab 1; six pixels past the advance of tab 0 lies within it.
  const Point onTab{Bar().AreaLeft() + Bar().GetTabAdvance(0) + 6, 4};
  ASSERT_EQ(Bar().TabAtPoint(onTab, nullptr), 1);
  auto items = Bar().PageMenu(onTab);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "Add Page");
  EXPECT_EQ(items[1].text, "Rename...");
  AddPages(1);
  items = Bar().PageMenu(onTab);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].text, "Delete 'Page 1'");
}

TEST_F(CirTabsTest, LastButtonReleasedOutsideStillScrolls) {
  Bar().SetSize(160, 16);
  AddPages(8);
  const int last = Bar().GetLastFirstTab();
  ASSERT_GT(last, 0);
  // The scroll buttons are 15 wide, so x = 47 falls on the fourth (45 to 59), and pressedButton
  // counts from 1.
  Bar().OnButtonDown({3 * 15 + 2, 5}, false);
  EXPECT_EQ(Bar().pressedButton, 4);
  // Far outside the 160 x 16 bar: the action belongs to the button that was pressed, not to the
  // place of release.
  Bar().OnButtonUp({500, 40});
  EXPECT_EQ(view.Panes().firstTab[3], last);
}

TEST_F(CirTabsTest, ClickOnThePartlyHiddenRightTabScrollsIt) {
  Bar().SetSize(200, 16);
  AddPages(8);
  int x = Bar().AreaLeft();
  int tab = 0;
  while (!Bar().LayoutTab(tab, x).overflows) x = Bar().LayoutTab(tab++, x).next;
  // Twelve pixels into the cut-off tab, or the last visible pixel of the area if less of the tab
  // shows.
  const Point click{std::min(x + 12, Bar().AreaRight() - 1), 3};
  bool overflows = false;
  ASSERT_EQ(Bar().TabAtPoint(click, &overflows), tab);
  EXPECT_TRUE(overflows);
  Bar().OnButtonDown(click, false);
  // The click moves the first tab far enough for this one to fit completely, and also makes it
  // current.
  EXPECT_FALSE(Bar().TabsOverflow(view.Panes().firstTab[3], tab));
  EXPECT_EQ(view.GetPaneTab(3), tab);
}

TEST_F(CirTabsTest, OverlapsGoToTheRightTabUnlessTheLeftIsCurrent) {
  AddPages(2);
  const CCirTabs::TabShape first = Bar().LayoutTab(1, Bar().AreaLeft() + Bar().GetTabAdvance(0));
  // Just inside the right slant of tab 1 near the top edge, where tab 2 starts.
  const Point overlap{first.next + 2, 1};
  view.View().paneCurrentPage[3] = 1;  // tab 2 current
  EXPECT_EQ(Bar().TabAtPoint(overlap, nullptr), 2);
  view.View().paneCurrentPage[3] = 0;  // tab 1 current
  // The same point now goes to the left tab: being current, it lies on top where the slants
  // overlap.
  EXPECT_EQ(Bar().TabAtPoint(overlap, nullptr), 1);
}
