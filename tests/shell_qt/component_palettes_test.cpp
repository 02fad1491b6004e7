#include <QComboBox>
#include <QListWidget>
#include <QStyle>
#include <QTest>

#include "analysis/analysis_kind.h"
#include "circuit/component_file.h"
#include "shell/palette_rules.h"
#include "shell/qt/main_tool_bars.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

constexpr int kFilled = 2;

// The standard library assigns no palettes: the test gives palette 2 the
// first three components of the libraries.
class ComponentPalettesTest : public MainWindowFixture {
 protected:
  void StartWithPalette() {
    Start(Example("divider.cir"));
    int given = 0;
    for (ComponentFile& file : ComponentFiles) {
      for (ComponentEntry& entry : file.entries) {
        entry.mask = static_cast<uint16_t>((entry.mask & ~0xf) | (given++ < 3 ? kFilled : 0));
      }
    }
    for (int n = 1; n <= kPaletteCount; ++n) Frame().ToolBars().Palette(n).Rebuild();
  }
};

}  // namespace

TEST_F(ComponentPalettesTest, PalettesStartHiddenAndTheirCommandsFollowTheirComponents) {
  StartWithPalette();
  MainToolBars& bars = Frame().ToolBars();
  const int filled = kFilled;
  for (int n = 1; n <= kPaletteCount; ++n) {
    EXPECT_TRUE(bars.Palette(n).isHidden()) << n;
    EXPECT_EQ(Commands().IsEnabled(kFirstPaletteCommand + n - 1), bars.Palette(n).HasComponents()) << n;
  }
  EXPECT_EQ(bars.Palette(filled).List().count(), static_cast<int>(PaletteComponents(filled).size()));
  EXPECT_EQ(bars.Palette(filled).List().toolTip().toStdString(),
            ComponentPaletteNames()[static_cast<std::size_t>(filled - 1)] + " (Ctrl+" + std::to_string(filled) + ")");
  Commands().Dispatch(kFirstPaletteCommand + filled - 1);
  EXPECT_FALSE(bars.Palette(filled).isHidden());
  EXPECT_TRUE(Commands().IsChecked(kFirstPaletteCommand + filled - 1));
  CurrentAnalysisKind = 0;
  EXPECT_FALSE(Commands().IsEnabled(kFirstPaletteCommand + filled - 1));
  CurrentAnalysisKind = kNoAnalysis;
}

TEST_F(ComponentPalettesTest, AtTheFirstStartThePalettesFloatAroundTheDocumentAreaHidden) {
  StartWithPalette();
  MainToolBars& bars = Frame().ToolBars();
  // Laid out again over the test's palette, as a start without a profile
  // lays them out.
  bars.RestoreDockState("");
  const QRect area(Frame().centralWidget()->mapToGlobal(QPoint(0, 0)), Frame().centralWidget()->size());
  for (int n = 1; n <= kPaletteCount; ++n) {
    EXPECT_TRUE(bars.Palette(n).isFloating()) << n;
    EXPECT_TRUE(bars.Palette(n).isHidden()) << n;
  }
  EXPECT_EQ(bars.Palette(1).pos(), area.topLeft() + QPoint(0, 28));
  const CComponentPalette& second = bars.Palette(kFilled);
  const int scrollBar = Frame().style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  EXPECT_EQ(second.geometry().right() + 1, area.right() + 1 - scrollBar - 4);
  EXPECT_EQ(bars.Palette(5).x(), bars.Palette(1).geometry().right() + 1 + 8);
  // Shown, the palette floats where it was placed, as a list.
  const QPoint place = second.pos();
  Commands().Dispatch(kFirstPaletteCommand + kFilled - 1);
  EXPECT_FALSE(second.isHidden());
  EXPECT_TRUE(second.isFloating());
  EXPECT_TRUE(second.ShowsList());
  EXPECT_EQ(second.pos(), place);
}

TEST_F(ComponentPalettesTest, DockedInARowItIsAComboAndFloatingAList) {
  StartWithPalette();
  CComponentPalette& palette = Frame().ToolBars().Palette(kFilled);
  // Docked at the top, as a drag of the user docks it.
  Frame().addToolBar(Qt::TopToolBarArea, &palette);
  ASSERT_FALSE(palette.isFloating());
  emit palette.topLevelChanged(false);
  EXPECT_FALSE(palette.ShowsList());
  emit palette.topLevelChanged(true);
  EXPECT_TRUE(palette.ShowsList());
  emit palette.orientationChanged(Qt::Horizontal);
  EXPECT_FALSE(palette.ShowsList());
  emit palette.orientationChanged(Qt::Vertical);
  EXPECT_TRUE(palette.ShowsList());
}

TEST_F(ComponentPalettesTest, PickingAComponentPutsTheCircuitIntoComponentMode) {
  StartWithPalette();
  const int filled = kFilled;
  CComponentPalette& palette = Frame().ToolBars().Palette(filled);
  const std::vector<ComponentEntry*> components = PaletteComponents(filled);
  ASSERT_GE(components.size(), 2u);
  palette.Combo().activated(1);
  EXPECT_EQ(CurrentComponent, components[1]);
  EXPECT_EQ(Frame().ActiveView()->Mode(), kModeComponent);
  EXPECT_EQ(palette.List().currentRow(), 1);
}

TEST_F(ComponentPalettesTest, ShownPalettesReturnAfterARestart) {
  StartWithPalette();
  Commands().Dispatch(kFirstPaletteCommand + kFilled - 1);
  CComponentPalette& shown = Frame().ToolBars().Palette(kFilled);
  ASSERT_TRUE(shown.isFloating());
  shown.move(shown.pos() + QPoint(-40, 30));
  const QPoint place = shown.pos();
  ASSERT_EQ(Frame().ToolBars().SaveDockState(MainToolBars::ProfilePath()), 0);
  app.reset();
  QApplication::processEvents();
  // The start read the libraries again, without the test's palette: the
  // profile is applied once more over the palette.
  StartWithPalette();
  Frame().ToolBars().RestoreDockState(MainToolBars::ProfilePath());
  EXPECT_FALSE(Frame().ToolBars().Palette(kFilled).isHidden());
  EXPECT_EQ(Frame().ToolBars().Palette(kFilled).pos(), place);
  EXPECT_TRUE(Frame().ToolBars().Palette(kFilled + 1).isHidden());
}

// A floating palette that the user clicked hands the activation back to the
// main window at the next idle pass, so that keys go to the documents again.
TEST_F(ComponentPalettesTest, AFloatingPaletteGivesTheActivationBackWhenIdle) {
  StartWithPalette();
  Frame().show();
  CComponentPalette& palette = Frame().ToolBars().Palette(kFilled);
  palette.setWindowFlags(Qt::Tool);
  palette.show();
  ASSERT_TRUE(palette.isFloating());
  palette.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &palette; }));
  app->OnIdle();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &Frame(); }));
}

TEST_F(ComponentPalettesTest, AnAnalysisSuspendsThePalettesUntilItEnds) {
  StartWithPalette();
  MainToolBars& bars = Frame().ToolBars();
  CComponentPalette& palette = bars.Palette(kFilled);
  Frame().addToolBar(Qt::TopToolBarArea, &palette);
  Commands().Dispatch(kFirstPaletteCommand + kFilled - 1);
  ASSERT_FALSE(palette.isHidden());
  CurrentAnalysisKind = 0;
  bars.UpdateCommandStates();
  EXPECT_TRUE(palette.IsSuspended(0));
  EXPECT_FALSE(palette.Combo().isEnabled());
  // A docked palette stays in place, only its controls rest.
  EXPECT_FALSE(palette.isHidden());
  CurrentAnalysisKind = kNoAnalysis;
  bars.UpdateCommandStates();
  EXPECT_FALSE(palette.IsSuspended(0));
  EXPECT_TRUE(palette.Combo().isEnabled());
  // A hidden palette is not marked and stays hidden.
  CComponentPalette& hidden = bars.Palette(1);
  CurrentAnalysisKind = 1;
  bars.UpdateCommandStates();
  EXPECT_FALSE(hidden.IsSuspended(0));
  CurrentAnalysisKind = kNoAnalysis;
  bars.UpdateCommandStates();
  EXPECT_TRUE(hidden.isHidden());
}

TEST_F(ComponentPalettesTest, AChangedLibraryRebuildsThePalettesAtIdle) {
  StartWithPalette();
  MainToolBars& bars = Frame().ToolBars();
  const int before = bars.Palette(kFilled).List().count();
  int index = 0;
  for (ComponentEntry& entry : ComponentFiles.front().entries) {
    if (index++ == 3) entry.mask = static_cast<uint16_t>((entry.mask & ~0xf) | kFilled);
  }
  bars.UpdateCommandStates();
  EXPECT_EQ(bars.Palette(kFilled).List().count(), before) << "the libraries are the same";
  ComponentFiles.front().fileTime += 1;
  bars.UpdateCommandStates();
  EXPECT_EQ(bars.Palette(kFilled).List().count(), before + 1);
}
