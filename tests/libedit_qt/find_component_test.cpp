/*
 * Starts the whole main window and works the window for finding a component, once through its
 * command and once from the toolbar page of the preferences. That window is modal, so each test
 * queues a zero timer first and then triggers it; the timer fills in the text, searches and closes
 * it while the triggering call is still waiting. Results are copied into local variables, because
 * the window's controls are not used after it closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>

#include "analysis/analysis_kind.h"
#include "libedit/qt/component_editor_dialog.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/qt/framed_view.h"
#include "platform/control_id.h"
#include "shell/qt/main_frame.h"
#include "shell/qt/main_tool_bar_page.h"
#include "shell/qt/preferences_sheet.h"
#include "shell/tool_button_table.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// Looks up a control by its qvId number among the descendants of the wanted type, and gives null
// when there is none.
template <class Widget>
Widget* Control(QWidget& dialog, int id) {
  for (Widget* widget : dialog.findChildren<Widget*>()) {
    if (widget->property("qvId").toInt() == id) return widget;
  }
  return nullptr;
}

class FindComponentTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    // The command is registered before a test starts the main window and asks whether it is
    // enabled.
    RegisterComponentEditorCommands();
  }
  void TearDown() override {
    // The analysis kind is global, so it is put back here as well, in case an assertion ended the
    // test while it was set.
    CurrentAnalysisKind = kNoAnalysis;
    MainWindowFixture::TearDown();
  }
};

TEST_F(FindComponentTest, FindIsOfferedWithACircuitWindowActiveAndPlacesThePartFound) {
  Start();
  // Without a circuit window there is no active view, and the command has to be disabled.
  Frame().Client()->closeAllSubWindows();
  QApplication::processEvents();
  EXPECT_EQ(Frame().ActiveView(), nullptr);
  EXPECT_FALSE(Commands().IsEnabled(cmd::kFindComponent));
  Frame().OpenDroppedFiles({Example("divider.cir")});
  QApplication::processEvents();
  ASSERT_NE(Frame().ActiveView(), nullptr);
  EXPECT_TRUE(Commands().IsEnabled(cmd::kFindComponent));
  // A running analysis disables the command even though a circuit window is active.
  CurrentAnalysisKind = 1;
  EXPECT_FALSE(Commands().IsEnabled(cmd::kFindComponent));
  CurrentAnalysisKind = kNoAnalysis;

  std::vector<std::string> listed;
  QTimer::singleShot(0, [&] {
    QWidget* find = QApplication::activeModalWidget();
    ASSERT_NE(find, nullptr);
    Control<QLineEdit>(*find, 13045)->setText("Resist");
    Control<QPushButton>(*find, 13047)->click();
    QListWidget* list = Control<QListWidget>(*find, 13046);
    for (int i = 0; i < list->count(); ++i) listed.push_back(list->item(i)->text().toStdString());
    // OK closes the window and makes the part found the current one, with no row picked by the
    // test. The view is then in component mode.
    Control<QPushButton>(*find, 1)->click();
  });
  Commands().Dispatch(cmd::kFindComponent);
  EXPECT_EQ(listed, std::vector<std::string>{"Resistor"});
  ASSERT_NE(CurrentComponent, nullptr);
  EXPECT_EQ(CurrentComponent->name.View(), "Resistor");
  EXPECT_EQ(Frame().ActiveView()->Mode(), kModeComponent);

  // Nothing found: one line says so and OK stays disabled; the text is kept.
  bool okEnabled = true;
  std::string kept;
  QTimer::singleShot(0, [&] {
    QWidget* find = QApplication::activeModalWidget();
    // Read before the new text goes in: it is the text of the previous search, which the window
    // kept.
    kept = Control<QLineEdit>(*find, 13045)->text().toStdString();
    Control<QLineEdit>(*find, 13045)->setText("no such part");
    Control<QPushButton>(*find, 13047)->click();
    QListWidget* list = Control<QListWidget>(*find, 13046);
    listed = {list->item(0)->text().toStdString()};
    okEnabled = Control<QPushButton>(*find, 1)->isEnabled();
    // Cancel is the way out here, as OK is disabled; without this click Dispatch would not return.
    Control<QPushButton>(*find, 2)->click();
  });
  Commands().Dispatch(cmd::kFindComponent);
  EXPECT_EQ(kept, "Resist");
  EXPECT_EQ(listed, std::vector<std::string>{"No items found."});
  EXPECT_FALSE(okEnabled);
}

TEST_F(FindComponentTest, BrowseFillsTheUserButtonsNameWithThePartChosen) {
  Start();
  CPreferencesSheet sheet(&Frame());
  sheet.show();
  sheet.SetActivePage(4);
  // The casts to a reference throw if page 4 is another kind of page, so the test cannot go on
  // with a wrong one.
  auto& page = dynamic_cast<CMainToolBarPage&>(*dynamic_cast<CPropertyPage2*>(sheet.Rules().Pages()[4]));
  page.SelectGroup(kGroupComponent);
  ASSERT_GE(page.SelectedUserButton(), 0);
  auto* browse = FindControlAs<QPushButton>(&sheet, CMainToolBarPage::kBrowseId);
  ASSERT_NE(browse, nullptr);
  EXPECT_TRUE(browse->isEnabled());
  std::string searched;
  QTimer::singleShot(0, [&] {
    QWidget* find = QApplication::activeModalWidget();
    ASSERT_NE(find, nullptr);
    searched = Control<QLineEdit>(*find, 13045)->text().toStdString();
    Control<QLineEdit>(*find, 13045)->setText("Capac");
    Control<QPushButton>(*find, 13047)->click();
    Control<QPushButton>(*find, 1)->click();
  });
  auto* name = FindControlAs<QLineEdit>(&sheet, CMainToolBarPage::kNameEditId);
  // The name is read before the click, because the search replaces it with the part chosen.
  const std::string before = name->text().toStdString();
  browse->click();
  EXPECT_EQ(searched, before);  // the search starts from the name typed
  EXPECT_EQ(name->text(), "Capacitor");
  // The choice must reach the page's working data too, not just the edit field.
  EXPECT_EQ(page.Working().names[static_cast<std::size_t>(page.SelectedUserButton())], "Capacitor");
  sheet.reject();
}

}  // namespace
