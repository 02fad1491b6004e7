/*
 * Checks the main tool bars of a running program: captions, tips, prompts, wrapping, hiding and
 * the saved docking state. Each test starts the program through the fixture with a copy of
 * divider.cir, then takes the bars from the main frame. It acts on them by dispatched commands,
 * triggered or hovered buttons, or direct changes to flags and the button table. Changes to flags
 * or to the table reach the bars through UpdateToolBars.
 */
#include <QAction>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "circuit/component_file.h"
#include "platform/status_bar.h"
#include "shell/status_texts.h"
#include "shell/qt/main_tool_bars.h"
#include "shell/tool_button_table.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// The offscreen screen is 800 pixels wide.
class MainToolBarsTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    // Has to be set before Start makes the main window, because the buttons a bar shows depend on
    // the screen's width.
    ScreenWidth = 800;
    MainWindowFixture::SetUp();
  }
  void TearDown() override {
    MainWindowFixture::TearDown();
    // The width is a global that outlives the test; without this line, tests that follow in the
    // same process would run with 800.
    ScreenWidth = 1024;
  }
};

// Finds a button by the command number stored in its "qvId" property. An action without the
// property reads as 0 and so matches no real command; null means the bar has no such button.
QAction* ButtonOf(const CMainToolBar& bar, int command) {
  for (QAction* action : bar.actions()) {
    if (action->property("qvId").toInt() == command) return action;
  }
  return nullptr;
}

// isHidden tells whether the bar itself was hidden, so a bar still counts as visible when only its
// window is not on the screen.
int VisibleBars(const MainToolBars& bars) {
  int visible = 0;
  for (int i = 0; i < kMainBarCount; ++i) visible += bars.Bar(i).isHidden() ? 0 : 1;
  return visible;
}

}  // namespace

TEST_F(MainToolBarsTest, SixBarsWithTheirCaptionsTipsAndPrompts) {
  Start(Example("divider.cir"));
  MainToolBars& bars = Frame().ToolBars();
  EXPECT_EQ(VisibleBars(bars), kMainBarCount);
  EXPECT_EQ(bars.Bar(0).windowTitle(), "File");
  EXPECT_EQ(bars.Bar(5).windowTitle(), "Analysis");
  EXPECT_EQ(ButtonOf(bars.Bar(0), 57603)->toolTip(), "Save (Ctrl+S)");
  EXPECT_EQ(ButtonOf(bars.Bar(2), 14201)->toolTip(), "Resistor");
  // The 800-pixel screen hides the wide-screen buttons.
  EXPECT_FALSE(ButtonOf(bars.Bar(1), 57632)->isVisible());
  emit ButtonOf(bars.Bar(0), 57603)->hovered();
  EXPECT_EQ(Frame().StatusBar().Text().toStdString(), GetPromptText(57603));
  // Past the last button the prompt names the bar.
  CMainToolBar& edit = bars.Bar(1);
  // Two pixels inside the right edge at half height; the assertion below makes sure that no button
  // lies there.
  const QPoint empty(edit.width() - 2, edit.height() / 2);
  ASSERT_EQ(edit.actionAt(empty), nullptr);
  QTest::mouseMove(&edit, empty);
  EXPECT_EQ(Frame().StatusBar().Text().toStdString(), "Tool bar:Edit");
}

// Docked one right of the other, a bar that would pass the window's edge
// starts a new row instead of losing its buttons behind an extension arrow.
TEST_F(MainToolBarsTest, TheBarsWrapIntoRowsAtTheWindowsEdge) {
  Start(Example("divider.cir"));
  Frame().show();
  QApplication::processEvents();
  MainToolBars& bars = Frame().ToolBars();
  // The first row has no break before it, so the count starts at 1: breaks before two of the bars
  // would make three rows.
  int rows = 1;
  for (int i = 0; i < kMainBarCount; ++i) {
    const CMainToolBar& bar = bars.Bar(i);
    ASSERT_FALSE(bar.isHidden()) << i;
    EXPECT_LE(bar.geometry().right(), Frame().width()) << i;
    // A QToolBar narrower than its size hint moves the buttons that do not fit behind the
    // extension arrow.
    EXPECT_GE(bar.width(), bar.sizeHint().width()) << i << " is cut short";
    rows += Frame().toolBarBreak(const_cast<CMainToolBar*>(&bar)) ? 1 : 0;
  }
  EXPECT_GT(rows, 1) << "six bars do not fit in a row of " << Frame().width();
}

TEST_F(MainToolBarsTest, CtrlZeroHidesAllBarsAndShowsThemAgain) {
  Start(Example("divider.cir"));
  MainToolBars& bars = Frame().ToolBars();
  Commands().Dispatch(59392);
  EXPECT_EQ(VisibleBars(bars), 0);
  EXPECT_FALSE(Commands().IsChecked(59392));
  // Sent to the native window, so the key takes the shortcut's way to the same command that was
  // dispatched directly above.
  QTest::keyClick(Frame().windowHandle(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(VisibleBars(bars), kMainBarCount);
  EXPECT_TRUE(Commands().IsChecked(59392));
}

TEST_F(MainToolBarsTest, ABarWithoutShownButtonsGoesAndComesBackOnlyWithItsFlag) {
  Start(Example("divider.cir"));
  MainToolBars& bars = Frame().ToolBars();
  // The loop changes the program's own table through references. Hiding the whole group clears the
  // bar's shownFlag in UpdateToolBars, and showing the buttons again does not set it; only command
  // 17302 brings the bar back.
  for (ToolBarButton& entry : MainButtonList()) {
    if (entry.group == kGroupOptions) entry.shown = 0;
  }
  bars.UpdateToolBars();
  EXPECT_TRUE(bars.Bar(kGroupOptions).isHidden());
  EXPECT_FALSE(bars.Bar(kGroupOptions).shownFlag);
  for (ToolBarButton& entry : MainButtonList()) {
    if (entry.group == kGroupOptions) entry.shown = 1;
  }
  bars.UpdateToolBars();
  EXPECT_TRUE(bars.Bar(kGroupOptions).isHidden());
  Commands().Dispatch(17302);
  EXPECT_FALSE(bars.Bar(kGroupOptions).isHidden());
}

TEST_F(MainToolBarsTest, AUserButtonMakesItsComponentCurrentInComponentMode) {
  Start(Example("divider.cir"));
  QAction* resistor = ButtonOf(Frame().ToolBars().Bar(kGroupComponent), 14201);
  ASSERT_NE(resistor, nullptr);
  ASSERT_NE(UserButtonRuntimeCommand(1), 0);
  resistor->trigger();
  ASSERT_NE(CurrentComponent, nullptr);
  EXPECT_EQ(CurrentComponent->name.View(), "Resistor");
  EXPECT_EQ(Frame().ActiveView()->Mode(), kModeComponent);
}

TEST_F(MainToolBarsTest, TheDockingStateSurvivesARestartAndADamagedProfileIsIgnored) {
  Start(Example("divider.cir"));
  const std::string profile = MainToolBars::ProfilePath();
  ASSERT_FALSE(profile.empty());
  Frame().ToolBars().Bar(3).shownFlag = false;
  Frame().ToolBars().UpdateToolBars();
  ASSERT_EQ(Frame().ToolBars().SaveDockState(profile), 0);
  // Start builds the new CMainApp before the assignment would free the old one, so the old one
  // must go first or two would exist at once.
  app.reset();
  QApplication::processEvents();
  Start(Example("divider.cir"));
  EXPECT_TRUE(Frame().ToolBars().Bar(3).isHidden());
  EXPECT_FALSE(Frame().ToolBars().Bar(2).isHidden());
  app.reset();
  QApplication::processEvents();
  // Written after the program has gone, so its shutdown cannot replace the text. The temporary
  // stream closes at the end of the statement, before Start reads the file. Bar 3, hidden by the
  // earlier profile, must show again too.
  std::ofstream(profile, std::ios::trunc) << "[Tool-Bar3\nBarID=\x01\x02\nGarbage\n[General-Summary]\nState=@ByteArray(zz)\n";
  Start(Example("divider.cir"));
  EXPECT_EQ(VisibleBars(Frame().ToolBars()), kMainBarCount);
  // The palettes too stand as at the first start: floating and hidden.
  for (int n = 1; n <= kPaletteCount; ++n) {
    EXPECT_TRUE(Frame().ToolBars().Palette(n).isFloating()) << n;
    EXPECT_TRUE(Frame().ToolBars().Palette(n).isHidden()) << n;
  }
}
