// The package editor's window offscreen: what its controls show of the
// shipped library and of an empty one, the pin rows' lists, and a refused
// name, found by their ids.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "analysis/analysis_kind.h"
#include "circuit/package_library.h"
#include "libedit/qt/package_editor_dialog.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "tests/libedit/editor_fixture.h"

namespace {

// The controls have no names to go by, so they are found by the number in their qvId property;
// null means that no widget of this type has it.
template <class Widget>
Widget* Control(QWidget& dialog, int id) {
  for (Widget* widget : dialog.findChildren<Widget*>()) {
    if (widget->property("qvId").toInt() == id) return widget;
  }
  return nullptr;
}

class PackageWindowTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The package list is global. It is emptied before each test, so a test that reads no library
    // gets a window with nothing in it.
    ResetFolderPaths();
    FreePackageList();
  }
  void TearDown() override {
    // The window goes first, since it shows packages from the list that is freed next.
    window.reset();
    FreePackageList();
    EditorTest::TearDown();
  }
  PackageEditorDialog& Show() {
    window = std::make_unique<PackageEditorDialog>();
    window->show();
    QApplication::processEvents();
    return *window;
  }
  std::unique_ptr<PackageEditorDialog> window;
};

TEST_F(PackageWindowTest, TheShippedLibraryShowsTabsListAndPinRows) {
  ASSERT_EQ(ReadPackageLibrary(PackageList(), nullptr), 0);
  // The current component is set before the window is made, because the window opens on the
  // package of that part. For Resistor this means tab R and the list row that starts with its
  // name.
  CurrentComponent = &Entry("Resistor");
  PackageEditorDialog& w = Show();
  QTabBar* tabs = Control<QTabBar>(w, 20416);
  ASSERT_NE(tabs, nullptr);
  ASSERT_GT(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "R");
  QListWidget* list = Control<QListWidget>(w, 20409);
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_TRUE(list->currentItem()->text().startsWith("Resistor "));
  EXPECT_EQ(Control<QLabel>(w, 20407)->text(), QString("Total Parts %1").arg(PackageList().Count()));
  EXPECT_EQ(Control<QLineEdit>(w, 20404)->text(), "Resistor");
  EXPECT_EQ(Control<QLabel>(w, 20430)->text(), "Pin 1");
  QComboBox* connection = Control<QComboBox>(w, 20470);
  // Two entries for pins come before NC#, which is the last of the three.
  ASSERT_EQ(connection->count(), 3);
  EXPECT_EQ(connection->itemText(2), "NC#");
  EXPECT_EQ(connection->currentIndex(), 0);
  EXPECT_FALSE(Control<QComboBox>(w, 20450)->isVisible()) << "no section list in a plain package";
  EXPECT_FALSE(Control<QLabel>(w, 20432)->isVisible()) << "a two-pin package shows two rows";
  EXPECT_TRUE(Control<QPushButton>(w, 20412)->isEnabled());

  // A pad name with a blank is refused: the package keeps its name.
  QLineEdit* pad = Control<QLineEdit>(w, 20484);
  pad->setText("A 1");
  // Qt sends textEdited for typing but not for setText, so the signal is sent by hand to have the
  // new pad name checked.
  emit pad->textEdited("A 1");
  EXPECT_EQ(w.Editor().Current()->pins[0].pcbName.View(), "1");
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_EQ(dialog.Last().text, "A package name cannot hold a blank or a comma.\n");
  // Closing without changes asks nothing and writes nothing.
  const std::size_t asked = dialog.Messages().size();
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_EQ(dialog.Messages().size(), asked);
}

TEST_F(PackageWindowTest, AnEmptyLibraryShowsNoTabAndDisablesDeleteAndDuplicate) {
  PackageEditorDialog& w = Show();
  EXPECT_EQ(Control<QTabBar>(w, 20416)->count(), 0);
  EXPECT_EQ(Control<QListWidget>(w, 20409)->count(), 0);
  // Two buttons need a package to work on and are disabled; 20406 stays enabled with an empty
  // list.
  EXPECT_FALSE(Control<QPushButton>(w, 20412)->isEnabled());
  EXPECT_FALSE(Control<QPushButton>(w, 20414)->isEnabled());
  EXPECT_TRUE(Control<QPushButton>(w, 20406)->isEnabled());
  EXPECT_FALSE(Control<QLabel>(w, 20430)->isVisible());
}

// During an analysis 20498 opens nothing (a modal window would not return here).
TEST_F(PackageWindowTest, TheCommandDoesNothingDuringAnAnalysis) {
  RegisterPackageEditorCommand();
  // The kind is put back right after the command and before the check, so other tests do not see
  // it. The value 0 stands for a running analysis here, not for none.
  const int kind = CurrentAnalysisKind;
  CurrentAnalysisKind = 0;
  Commands().Dispatch(cmd::kPackageEditor);
  CurrentAnalysisKind = kind;
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
