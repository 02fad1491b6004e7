/*
 * Drives the Preferences sheet as a user would and checks what reaches the live settings. Each
 * test starts the program, sets boxes and fields by control id, and ends a sheet with accept,
 * reject or the Apply button. Apply writes to the settings while the sheet stays open, so several
 * tests press it and then cancel to see that the earlier values return. Modal dialogs opened from
 * the sheet are answered by timers armed beforehand.
 */
#include <QCheckBox>
#include <QColorDialog>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <filesystem>

#include "analysis/run_state.h"
#include "core/option_bits.h"
#include "core/progress_sink.h"
#include "platform/control_id.h"
#include "platform/status_bar.h"
#include "shell/color_table.h"
#include "shell/limits_window_closer.h"
#include "shell/qt/defaults_sheet.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/framed_view.h"
#include "shell/qt/main_frame.h"
#include "shell/qt/main_tool_bars.h"
#include "shell/qt/preferences_sheet.h"
#include "shell/tool_button_table.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

class PreferencesSheetTest : public MainWindowFixture {
 protected:
  QLineEdit* Edit(const CPreferencesSheet& sheet, int id) { return FindControlAs<QLineEdit>(&sheet, id); }
  // The Options page's box of a flag set to `on` and the sheet closed with OK.
  void SetOptionBox(int id, bool on) {
    // A whole round of opening, setting and OK in one call. setChecked does nothing when the box
    // already has the value, so a call can also stand for OK without a change.
    CPreferencesSheet sheet(&Frame());
    sheet.show();
    FindControlAs<QCheckBox>(&sheet, id)->setChecked(on);
    sheet.accept();
  }
};

// A window of a kind, the analysed circuit's or not.
class KindView : public FramedView {
 public:
  // A minimal view whose type and analysed state are chosen by the test; it lets the stacking be
  // tested without running an analysis.
  KindView(int type, bool analysed) : analysed_(analysed) { StartView(type); }
  QWidget* CreateWidget() override { return new QWidget; }
  std::span<const int> KeyTables() const override { return {}; }
  bool IsAnalysedCircuit() const override { return analysed_; }

 private:
  bool analysed_;
};

constexpr int kAnalysisOnTopId = 19727;
constexpr int kProgressBarId = 19728;

}  // namespace

TEST_F(PreferencesSheetTest, ValuesOutOfRangeKeepTheOldOnes) {
  Start();
  Prefs().warningTime = 3;
  Prefs().numberOfGrids = 5;
  // Each pair must be refused by OK. Times of 25 and 20.5 are too large and 1 and 101 grids lie
  // outside the range, while "x" and "y" are not numbers. The last sheet then shows that a time of
  // 0 and 100 grids are still accepted.
  const std::pair<const char*, const char*> entries[] = {{"25", "1"}, {"20.5", "101"}, {"x", "y"}};
  for (const auto& [time, grids] : entries) {
    CPreferencesSheet sheet(&Frame());
    sheet.show();
    Edit(sheet, CPrefOptionsPage::kWarningTimeId)->setText(time);
    Edit(sheet, CPrefOptionsPage::kGridsId)->setText(grids);
    sheet.accept();
    EXPECT_EQ(Prefs().warningTime, 3) << time;
    EXPECT_EQ(Prefs().numberOfGrids, 5) << grids;
  }
  CPreferencesSheet sheet(&Frame());
  sheet.show();
  Edit(sheet, CPrefOptionsPage::kWarningTimeId)->setText("0");
  Edit(sheet, CPrefOptionsPage::kGridsId)->setText("100");
  sheet.accept();
  EXPECT_EQ(Prefs().warningTime, 0);
  EXPECT_EQ(Prefs().numberOfGrids, 100);
}

TEST_F(PreferencesSheetTest, ApplyThenCancelRestoresEveryPage) {
  Start();
  // Both values are copied before the sheet is made, as Apply changes the live ones.
  const int bits = OptionBits;
  const Preferences before = Prefs();
  CPreferencesSheet sheet(&Frame());
  sheet.show();
  FindControlAs<QCheckBox>(&sheet, 19701)->click();
  // The two boxes lie on different pages, so Cancel has to restore more than the page that happens
  // to be active.
  sheet.SetActivePage(7);
  FindControlAs<QCheckBox>(&sheet, 19703)->click();
  qobject_cast<QAbstractButton*>(FindControl(&sheet, kApplyButtonId))->click();
  EXPECT_NE(OptionBits, bits);
  EXPECT_NE(Prefs().quitWarning, before.quitWarning);
  // Apply has already written the new values, so Cancel must put the old ones back and not merely
  // drop the pending edits.
  sheet.reject();
  EXPECT_EQ(OptionBits, bits);
  EXPECT_EQ(Prefs().quitWarning, before.quitWarning);
}

TEST_F(PreferencesSheetTest, ThePromptBarNamesTheControlUnderTheMouse) {
  Start();
  ASSERT_TRUE(Frame().StatusBar().IsVisible());
  CPreferencesSheet sheet(&Frame());
  sheet.show();
  ASSERT_NE(sheet.PromptBar(), nullptr);
  QWidget* sound = FindControl(&sheet, 19701);
  // The event is sent straight to the box, so the test does not depend on where the mouse pointer
  // is.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(sound, &enter);
  EXPECT_EQ(sheet.PromptBar()->Text().toStdString(), "Enables the use of sound for warnings and errors.");
}

TEST_F(PreferencesSheetTest, BothSheetsCloseTheLimitsWindowFirstAndWriteThePreferencesFileWhenTheyClose) {
  Start();
  for (const int command : {CPreferencesSheet::kCommand, CPreferencesDefaultSheet::kCommand}) {
    // Removed in every round, so that the file's presence afterwards proves that this sheet wrote
    // it.
    std::filesystem::remove(PreferencesPath());
    std::vector<std::string> calls;
    // The callback notes whether a dialog was already up when it ran. It refers to this round's
    // list, so each round installs its own, and the last one is taken away after the loop.
    SetAnalysisLimitsWindowCloser([&calls] {
      calls.push_back(QApplication::activeModalWidget() == nullptr ? "closed before the sheet" : "closed over a sheet");
    });
    QTimer closer;
    // Dispatch does not return while the sheet is open, so a timer has to close it. The timer
    // repeats: a tick that comes before the sheet is up finds no modal window and does nothing,
    // and a later one rejects it.
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) QMetaObject::invokeMethod(modal, "reject");
    });
    closer.start(5);
    Commands().Dispatch(command);
    EXPECT_EQ(calls, std::vector<std::string>{"closed before the sheet"}) << command;
    EXPECT_TRUE(std::filesystem::exists(PreferencesPath())) << command;
  }
  SetAnalysisLimitsWindowCloser(nullptr);
}

TEST_F(PreferencesSheetTest, TheSheetHoldsItsEightPagesInOrder) {
  Start();
  CPreferencesSheet sheet(&Frame());
  std::vector<int> templates;
  for (const SheetPage* page : sheet.Rules().Pages()) templates.push_back(page->templateId);
  // The order matters to the other tests here too, which turn to pages by index: 1 is the palette
  // page and 4 the main tool bar page.
  EXPECT_EQ(templates, (std::vector<int>{19700, 18413, 18420, 18416, 10189, 10188, 15900, 19732}));
}

TEST_F(PreferencesSheetTest, AnalysisAidsFollowTheirBoxes) {
  Start();
  Prefs().checkDcPathToGround = 1;
  Prefs().analysisOnTop = 1;
  CPreferencesSheet sheet(&Frame());
  sheet.show();
  auto* check = FindControlAs<QCheckBox>(&sheet, CPrefOptionsPage::kCheckDcPathId);
  auto* add = FindControlAs<QCheckBox>(&sheet, CPrefOptionsPage::kAddDcPathId);
  // The second box is usable only while the first is checked, and must follow a click at once,
  // before OK.
  EXPECT_TRUE(add->isEnabled());
  check->click();
  EXPECT_FALSE(add->isEnabled());
  FindControlAs<QCheckBox>(&sheet, 19727)->click();
  sheet.accept();
  EXPECT_EQ(Prefs().checkDcPathToGround, 0);
  EXPECT_EQ(Prefs().analysisOnTop, 0);
}

TEST_F(PreferencesSheetTest, OkPutsTheAnalysisWindowAboveOrBelowItsCircuitWindow) {
  Start();
  // The frame takes over the view; the pointer it returns serves only to recognise the window
  // later.
  FramedView* circuit = Frame().AddDocumentFrame(std::make_unique<KindView>(kCircuitView, true), false);
  FramedView* analysis = Frame().AddDocumentFrame(std::make_unique<KindView>(kPlotView, false), false);
  FramedView* other = Frame().AddDocumentFrame(std::make_unique<KindView>(kTextView, false), false);
  // A third window is made active, so the checks can show that restacking the other two neither
  // activates them nor lifts them above it.
  Frame().Client()->setActiveSubWindow(other->Frame());
  // The last window of the stacking order lies on top.
  const auto order = [&] {
    // Names only the three windows of this test, from bottom to top; the start-up's own circuit is
    // passed over.
    std::vector<std::string> names;
    for (QMdiSubWindow* window : Frame().Client()->subWindowList(QMdiArea::StackingOrder)) {
      if (window == circuit->Frame()) names.push_back("circuit");
      if (window == analysis->Frame()) names.push_back("analysis");
      if (window == other->Frame()) names.push_back("other");
    }
    return names;
  };
  SetOptionBox(kAnalysisOnTopId, false);
  EXPECT_EQ(order(), (std::vector<std::string>{"analysis", "circuit", "other"}));
  EXPECT_EQ(Frame().Client()->activeSubWindow(), other->Frame());
  SetOptionBox(kAnalysisOnTopId, true);
  EXPECT_EQ(order(), (std::vector<std::string>{"circuit", "analysis", "other"}));
  EXPECT_EQ(Frame().Client()->activeSubWindow(), other->Frame());
}

TEST_F(PreferencesSheetTest, SwitchingTheProgressDisplayDuringARunShowsAtOnce) {
  Start();
  ASSERT_NE(MainStatusBar, nullptr);
  Prefs().analysisProgressBar = 0;
  SetOptionBox(kProgressBarId, true);
  EXPECT_EQ(MainStatusBar->ProgressBar(), nullptr) << "no run: nothing shows yet";
  // Switched off again, so that the next call, made during a run, is a real change from off to on.
  SetOptionBox(kProgressBarId, false);
  AnalysisRun.Running = 1;
  SetOptionBox(kProgressBarId, true);
  ASSERT_NE(MainStatusBar->ProgressBar(), nullptr);
  EXPECT_EQ(MainStatusBar->ProgressBar()->value(), 0);
  // The second OK leaves the box as it was, so the bar must keep its 40 and not start again at 0.
  SetPercent(40);
  SetOptionBox(kProgressBarId, true);
  EXPECT_EQ(MainStatusBar->ProgressBar()->value(), 40) << "a bar that shows goes on";
  SetOptionBox(kProgressBarId, false);
  EXPECT_EQ(MainStatusBar->ProgressBar(), nullptr);
  // The fixture does not reset this global; left at 1, it would make later tests act as if a run
  // were going on.
  AnalysisRun.Running = 0;
}

TEST_F(PreferencesSheetTest, PaletteApplyTwoClicksAndCancelLeaveThePalette) {
  Start();
  const ColorRef before20 = GetPaletteEntryColor(20, true);
  const ColorRef before30 = GetPaletteEntryColor(30, true);
  CPreferencesSheet sheet(&Frame());
  sheet.show();
  sheet.SetActivePage(1);
  // Index 1 is the palette page; the cast gives access to its grid of colour cells.
  auto& page = dynamic_cast<CPrefPalettePage&>(*dynamic_cast<CPropertyPage2*>(sheet.Rules().Pages()[1]));
  // Each click runs the colour dialog; it answers with a colour of its own.
  auto pick = [](int red) {
    // Armed before the click, which returns only after the colour dialog has closed.
    QTimer::singleShot(0, [red] {
      auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->setCurrentColor(QColor(red, 1, 2));
      dialog->accept();
    });
  };
  pick(200);
  page.Grid().Cell(20)->click();
  // The edited colour is seen at once through GetPaletteEntryColor; the table's own slot is
  // checked only after Apply.
  EXPECT_EQ(GetPaletteEntryColor(20, true), MakeColorRef(200, 1, 2));
  qobject_cast<QAbstractButton*>(FindControl(&sheet, kApplyButtonId))->click();
  EXPECT_EQ(ColorTable::Slot(20).rgb, MakeColorRef(200, 1, 2));
  // Cell 20 now has an applied colour (red 200) and a later one not applied (red 100), and cell 30
  // only one not applied. Cancel must go back past all of them to the colours from before the
  // sheet.
  pick(100);
  page.Grid().Cell(20)->click();
  pick(50);
  page.Grid().Cell(30)->click();
  EXPECT_EQ(GetPaletteEntryColor(30, true), MakeColorRef(50, 1, 2));
  sheet.reject();
  EXPECT_FALSE(PaletteEditInProgress());
  EXPECT_EQ(GetPaletteEntryColor(20, true), before20);
  EXPECT_EQ(GetPaletteEntryColor(30, true), before30);
  EXPECT_EQ(ColorTable::Slot(20).rgb, before20);
}

TEST_F(PreferencesSheetTest, FormatsAndStatusPanesReturnOnCancel) {
  Start();
  Prefs().tagFormat.Set("3");
  Prefs().statusBarShowTime = 0;
  CPreferencesSheet sheet(&Frame());
  sheet.show();
  sheet.SetActivePage(2);
  // Answers the format dialog that the button below opens: sets the spin box to 8 and presses the
  // button with id 1.
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    FindControlAs<QSpinBox>(dialog, 5805)->setValue(8);
    FindControlAs<QPushButton>(dialog, 1)->click();
  });
  qobject_cast<QPushButton*>(FindControl(&sheet, 18423))->click();
  sheet.SetActivePage(3);
  FindControlAs<QCheckBox>(&sheet, CPrefStatusBarPage::kTimeId)->click();
  qobject_cast<QAbstractButton*>(FindControl(&sheet, kApplyButtonId))->click();
  EXPECT_EQ(Prefs().tagFormat.SpecText(), "8");
  EXPECT_EQ(Prefs().statusBarShowTime, 1);
  // Both changes were applied, one through a nested dialog and one by a box on another page;
  // Cancel has to take back both.
  sheet.reject();
  EXPECT_EQ(Prefs().tagFormat.SpecText(), "3");
  EXPECT_EQ(Prefs().statusBarShowTime, 0);
}

TEST_F(PreferencesSheetTest, AShownUserButtonWithoutAComponentRefusesOk) {
  Start();
  CPreferencesSheet sheet(&Frame());
  sheet.show();
  sheet.SetActivePage(4);
  auto& page = dynamic_cast<CMainToolBarPage&>(*dynamic_cast<CPropertyPage2*>(sheet.Rules().Pages()[4]));
  page.SelectGroup(kGroupComponent);
  ASSERT_GE(page.SelectedUserButton(), 0);
  const int user = page.SelectedUserButton();
  const std::string name = UserButtons().names[static_cast<std::size_t>(user)];
  ASSERT_FALSE(name.empty());
  auto* edit = FindControlAs<QLineEdit>(&sheet, CMainToolBarPage::kNameEditId);
  auto* shown = FindControlAs<QCheckBox>(&sheet, CButtonListPage::kShowButtonId);
  // The name is checked only for a button that is shown, so the box must be on for the refusal.
  if (!shown->isChecked()) shown->click();
  edit->setText("");
  // setText does not emit editingFinished, so the signal is sent by hand for the page to take the
  // new text.
  emit edit->editingFinished();
  // OK is pressed from another page, so the sheet must turn back to page 4 and the same button for
  // the user to see what was refused.
  sheet.SetActivePage(0);
  sheet.accept();
  EXPECT_TRUE(sheet.isVisible());
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_EQ(dialog.Last().code, CMainToolBarPage::kNameNotFound);
  EXPECT_EQ(dialog.Last().text, "Component name not found.\n");
  EXPECT_EQ(sheet.Rules().ActiveIndex(), 4);
  EXPECT_EQ(page.SelectedUserButton(), user);
  // Hidden, the empty name passes.
  shown->click();
  sheet.accept();
  EXPECT_FALSE(sheet.isVisible());
  EXPECT_EQ(UserButtons().names[static_cast<std::size_t>(user)], "");
}

TEST_F(PreferencesSheetTest, ToolBarsAndPaletteNamesReturnOnCancelAfterApply) {
  Start();
  const std::array<std::string, 9> names = ComponentPaletteNames();
  // True when the bar shows. After the click, isHidden() must equal it: a bar that showed (true)
  // is now hidden (true). After Cancel it is !isHidden() that must equal it again.
  const bool fileBar = !Frame().ToolBars().Bar(0).isHidden();
  CPreferencesSheet sheet(&Frame());
  sheet.show();
  sheet.SetActivePage(5);
  auto* first = FindControlAs<QLineEdit>(&sheet, CPalettePage::kFirstNameId);
  auto* second = FindControlAs<QLineEdit>(&sheet, CPalettePage::kFirstNameId + 1);
  // An empty palette name is not taken: after Apply the first palette still has its old name,
  // while the second becomes "Mine".
  first->setText("");
  second->setText("Mine");
  sheet.SetActivePage(4);
  auto& page = dynamic_cast<CMainToolBarPage&>(*dynamic_cast<CPropertyPage2*>(sheet.Rules().Pages()[4]));
  page.SelectGroup(0);
  FindControlAs<QCheckBox>(&sheet, CMainToolBarPage::kShowBarId)->click();
  qobject_cast<QAbstractButton*>(FindControl(&sheet, kApplyButtonId))->click();
  EXPECT_EQ(ComponentPaletteNames()[0], names[0]);
  EXPECT_EQ(ComponentPaletteNames()[1], "Mine");
  EXPECT_EQ(Frame().ToolBars().Bar(0).isHidden(), fileBar);
  sheet.reject();
  EXPECT_EQ(ComponentPaletteNames(), names);
  EXPECT_EQ(!Frame().ToolBars().Bar(0).isHidden(), fileBar);
}
