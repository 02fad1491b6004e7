#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>

#include "libedit/component_editor_ids.h"
#include "shell/color_table.h"
#include "libedit/qt/component_editor_dialog.h"
#include "libedit/qt/component_tree_view.h"
#include "shell/qt/window_tool_bar.h"
#include "platform/status_bar.h"
#include "circuit/library_file_dialogs.h"
#include "circuit/shape_file.h"
#include "shell/preference_values.h"
#include <QMainWindow>
#include "tests/libedit/editor_fixture.h"

namespace {

using namespace compedit;

// Finds a control by the number in its qvId property, looking through all descendants of the given
// type. A widget without the property reads as 0, so 0 is no usable id. The result is null when
// nothing matches.
template <class Widget>
Widget* Control(QWidget& dialog, int id) {
  for (Widget* widget : dialog.findChildren<Widget*>()) {
    if (widget->property("qvId").toInt() == id) return widget;
  }
  return nullptr;
}

// Owns the window of one test. The window is not made in SetUp, so a test can prepare libraries or
// preferences before it calls Show.
class EditorWindowTest : public EditorTest {
 protected:
  ComponentEditorDialog& Show() {
    // The color table is filled before the window is constructed, and the pending events are run
    // so that the window is laid out when the test gets it.
    ColorTable::Init();
    window = std::make_unique<ComponentEditorDialog>();
    window->show();
    QApplication::processEvents();
    return *window;
  }
  void TearDown() override {
    // A test may have destroyed the window already. Otherwise it is closed with the answer No,
    // which drops unsaved changes, and destroyed before the base class takes its set-up down.
    if (window) {
      dialog.SetAnswer(kButtonNo);
      window->Editor().Close();
      window.reset();
    }
    EditorTest::TearDown();
  }
  void Press(int command) {
    CToolBar2* bar = window->findChild<CToolBar2*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->Button(command), nullptr) << command;
    // A click on a disabled button does nothing in Qt, so without this check the failure would
    // show up later and in a less clear place. A failed assertion leaves just this helper; the
    // test itself goes on.
    ASSERT_TRUE(bar->Button(command)->isEnabled()) << command;
    bar->Button(command)->click();
    QApplication::processEvents();
  }
  std::unique_ptr<ComponentEditorDialog> window;
};

TEST_F(EditorWindowTest, TheWindowShowsTheLibrariesAndAddsParts) {
  ComponentEditorDialog& w = Show();
  ASSERT_NE(Control<QLabel>(w, kTotal), nullptr);
  EXPECT_EQ(Control<QLabel>(w, kTotal)->text(), "Total Components 116");
  w.Editor().SelectEntry(&Entry("Resistor"));
  // The part was selected behind the window's back; the refill makes the tree follow before the
  // new part is added beside it.
  w.RefillTree(true);
  Press(kAddPart);
  ASSERT_NE(w.Editor().SelectedEntry(), nullptr);
  EXPECT_EQ(w.Editor().SelectedEntry()->name.View(), "new_1");
  QLineEdit* name = Control<QLineEdit>(w, kName);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "new_1");
  EXPECT_EQ(Control<QLabel>(w, kTotal)->text(), "Total Components 117");
  name->setFocus();
  // With the old name selected, the first key replaces new_1 instead of adding to it. Return then
  // applies the name to the part.
  name->selectAll();
  QTest::keyClicks(name, "MYRES");
  QTest::keyClick(name, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_NE(FindComponent("MYRES", nullptr, false), nullptr) << name->text().toStdString() << " selected " << (w.Editor().SelectedEntry() ? std::string(w.Editor().SelectedEntry()->name.View()) : "none") << " open " << w.isVisible();
  auto* tree = w.findChild<QTreeView*>();
  EXPECT_EQ(tree->currentIndex().data().toString(), "MYRES");
  // Saves a picture of the window when the environment variable names a file; it checks nothing.
  if (const char* shot = std::getenv("QUARVEL_EDITOR_RENDER")) w.grab().save(shot);
}

TEST_F(EditorWindowTest, ACtrlDragOntoABranchIndicatorCopiesIntoTheGroup) {
  ComponentEditorDialog& w = Show();
  w.Editor().SelectEntry(&Entry("Resistor"));
  w.RefillTree(true);
  auto* tree = w.findChild<ComponentTreeView*>();
  ASSERT_NE(tree, nullptr);
  auto* model = static_cast<ComponentTreeModel*>(tree->model());
  QModelIndex resistor = model->IndexOf(PartItem(&Entry("Resistor")));
  QModelIndex active = model->IndexOf(GroupItem(0, 2));
  ASSERT_TRUE(resistor.isValid());
  ASSERT_TRUE(active.isValid());
  // Scrolling comes before the rectangles are read, since they are relative to the visible area
  // and would be out of date after it.
  tree->scrollTo(active);
  QRect from = tree->visualRect(resistor), to = tree->visualRect(active);
  // The drop point is 6 pixels left of the group's own rectangle, where the tree draws the branch
  // indicator. A drop there has to count as a drop on the group.
  QPoint start = from.center(), end(to.left() - 6, to.center().y());
  QWidget* viewport = tree->viewport();
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
  // The moves are built by hand because QTest::mouseMove cannot carry a held button or the Ctrl
  // key. The first one goes 12 pixels down, past Qt's default drag distance of 10, and the second
  // one reaches the target.
  QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, 12)), QPointF(viewport->mapToGlobal(start + QPoint(0, 12))),
                   Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
  QApplication::sendEvent(viewport, &move);
  QMouseEvent over(QEvent::MouseMove, QPointF(end), QPointF(viewport->mapToGlobal(end)), Qt::NoButton, Qt::LeftButton,
                   Qt::ControlModifier);
  QApplication::sendEvent(viewport, &over);
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ControlModifier, end);
  QApplication::processEvents();
  ComponentEntry* copy = FindComponent("Resistor_1", nullptr, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->group, 2);
  // The copy stands at the head of the library's list, under a name of its own, as Resistor is
  // taken.
  EXPECT_EQ(ComponentFiles[0].entries.Head(), copy);
}

TEST_F(EditorWindowTest, CtrlNWorksWhileTheTreeHasTheKeyboard) {
  ComponentEditorDialog& w = Show();
  auto* tree = w.findChild<QTreeView*>();
  // The key goes to the tree and not to the window, so the shortcut must get past the tree's own
  // key handling.
  QTest::keyClick(tree, Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(ComponentFiles.size(), 2u);
  EXPECT_EQ(ComponentFiles[1].path, ProgramFolderPath("new.cmp"));
  EXPECT_EQ(w.Editor().SelectedGroup()->name.View(), "New Group");
}

// Part of what a new user does: a part added beside the Resistor, named,
// defined and put on palette 1, saved into the program folder's library.
TEST_F(EditorWindowTest, APartMadeInTheWindowIsSavedWithTheLibrary) {
  ComponentEditorDialog& w = Show();
  w.Editor().SelectEntry(&Entry("Resistor"));
  w.RefillTree(true);
  Press(kAddPart);
  QLineEdit* name = Control<QLineEdit>(w, kName);
  // Setting the text from code does not count as typing; the Return key is what applies it.
  name->setText("MYRES");
  QTest::keyClick(name, Qt::Key_Return);
  QComboBox* definition = Control<QComboBox>(w, kDefinition);
  definition->setCurrentIndex(definition->findText("Resistor"));
  // Qt sends activated for a choice made by the user, not for setCurrentIndex, so the test sends
  // it itself. For the palette the signal's argument alone carries the choice.
  emit definition->activated(definition->currentIndex());
  QComboBox* palette = Control<QComboBox>(w, kPalette);
  emit palette->activated(1);
  dialog.SetAnswer(kButtonYes);
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  // Window and libraries are thrown away and loaded again, so the values below come from the saved
  // file and not from memory. CurrentComponent is cleared because it may point to a freed entry.
  window.reset();
  FreeComponentFiles();
  CurrentComponent = nullptr;
  LoadComponentLibraries();
  ComponentEntry& made = Entry("MYRES");
  EXPECT_EQ(made.kind, 2);
  EXPECT_EQ(made.mask & kMaskPalette, 1);
  EXPECT_EQ(made.group, 1);
  EXPECT_EQ(made.pins.size(), 2u);
}

TEST_F(EditorWindowTest, EnterAsksToSaveAndCancelKeepsTheWindow) {
  ComponentEditorDialog& w = Show();
  w.Editor().SelectEntry(&Entry("Resistor"));
  // The changed memo gives the window something to ask about. Cancel must leave it open after
  // exactly one question.
  w.Editor().EditMemo("m");
  dialog.SetAnswer(kButtonCancel);
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(MessagesWith(13626), 1);
}

}  // namespace

namespace {

TEST_F(EditorWindowTest, MovePartsSendsTheChosenPartsToAnotherGroup) {
  ComponentEditorDialog& w = Show();
  w.Editor().SelectEntry(&Entry("Resistor"));
  // The button opens a modal window and Press does not return until that closes. The timer is
  // started first and fires inside the modal window's event loop, where it can work the controls.
  QTimer::singleShot(0, [] {
    QWidget* move = QApplication::activeModalWidget();
    ASSERT_NE(move, nullptr);
    auto* tree = Control<QTreeWidget>(*move, 1325);
    auto* button = Control<QPushButton>(*move, 12619);
    // A file root takes no parts.
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_FALSE(button->isEnabled());
    tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(1));  // Active Devices
    EXPECT_TRUE(button->isEnabled());
    button->click();
    // This click closes the modal window, which lets Press return.
    Control<QPushButton>(*move, 8)->click();
  });
  Press(kMoveParts);
  EXPECT_EQ(Entry("Resistor").group, 2);
  // The part went to group 2, but the editor's selection stays on group 1, where the part was.
  EXPECT_EQ(w.Editor().SelectedGroupRef(), (GroupRef{0, 1}));
}

}  // namespace

namespace {

TEST_F(EditorWindowTest, InfoShowsTheSelectedLibraryAndFollowsTheSelection) {
  ComponentEditorDialog& w = Show();
  w.Editor().SelectGroup(GroupRef{0, kRootGroupId});
  Press(kInfo);
  QPlainTextEdit* text = Control<QPlainTextEdit>(w, 13050);
  ASSERT_NE(text, nullptr);
  // The text is found among the editor window's children, yet it belongs to a window of its own.
  QWidget* info = text->window();
  EXPECT_NE(info, &w);
  EXPECT_EQ(text->toPlainText().toStdString(), "File: " + ComponentFiles[0].path + " \nComponent count:116");
  EXPECT_EQ(info->windowTitle(), "Info");
  // Another selection in the tree refills it: a group without a text.
  auto* tree = w.findChild<ComponentTreeView*>();
  auto* model = static_cast<ComponentTreeModel*>(tree->model());
  tree->setCurrentIndex(model->IndexOf(GroupItem(0, 1)));
  QApplication::processEvents();
  EXPECT_EQ(text->toPlainText(), "");
}

// The main window's bar, shown: the editor then has a bar of its own.
class EditorPromptTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    // The preferences start from their defaults with the status bar turned on, and the main
    // window's bar is made before Show, so that the editor finds it when it opens.
    Prefs() = Preferences{};
    Prefs().statusBar = 1;
    mainBar = new CStatusBar2(&main);
    main.setStatusBar(mainBar);
    mainBar->CreateMainPanes();
  }
  QString PromptAfterEnter(QWidget* widget) {
    // The Enter event is sent straight to the widget, so the result does not depend on where the
    // real pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
    return window->findChild<CStatusBar2*>()->Text();
  }
  QMainWindow main;
  CStatusBar2* mainBar = nullptr;
};

TEST_F(EditorPromptTest, TheBarTellsWhatThePointerIsOver) {
  ComponentEditorDialog& w = Show();
  ASSERT_NE(w.findChild<CStatusBar2*>(), nullptr);
  w.Editor().SelectEntry(&Entry("Resistor"));
  w.ShowControls();
  EXPECT_EQ(PromptAfterEnter(Control<QComboBox>(w, kShape)), "Shape of component. Click on the arrow for a list of shapes.");
  EXPECT_EQ(PromptAfterEnter(Control<QCheckBox>(w, kAssignName)),
            "Copies the Name field to the MODEL attribute when the part is placed in a schematic.");
  EXPECT_EQ(PromptAfterEnter(w.findChild<CToolBar2*>()->Button(kMerge)),
            "Merges the currently displayed library with one selected from the disk.");
  // Over the tree: what the row under the pointer holds.
  w.RefillTree(true);
  auto* tree = w.findChild<ComponentTreeView*>();
  auto* model = static_cast<ComponentTreeModel*>(tree->model());
  QModelIndex resistor = model->IndexOf(PartItem(&Entry("Resistor")));
  tree->scrollTo(resistor);
  // The tree's prompt depends on the row, so a move to a position is needed here instead of a
  // plain Enter event.
  QTest::mouseMove(tree->viewport(), tree->visualRect(resistor).center());
  QApplication::processEvents();
  EXPECT_EQ(w.findChild<CStatusBar2*>()->Text().toStdString(), TreeItemDescription(PartItem(&Entry("Resistor"))));
}

TEST_F(EditorWindowTest, MergeFromTheToolBarListsTheNewPartsAndLeavesNoBarBehind) {
  ComponentEditorDialog& w = Show();
  ComponentEditor& e = w.Editor();
  e.SelectEntry(&Entry("Resistor"));
  // The part is renamed, the library saved under another name, and the part renamed back. The
  // other file then holds one name that the open library lacks, MergedResistor.
  e.EditName("MergedResistor");
  const std::string other = folder.Path("other.cmp");
  ASSERT_EQ(e.SaveAsQv6(other), 0);
  e.EditName("Resistor");
  std::string shapes;
  // The other library gets a shape file of the same base name beside it, copied from the open
  // library's companion.
  ASSERT_EQ(CompanionShapeFileName(shapes, ComponentFiles[0].path), 0);
  std::filesystem::copy_file(shapes, folder.Path("other.shp"));
  class Answer : public LibraryFileDialogs {
   public:
    explicit Answer(std::string path) : path_(std::move(path)) {}
    std::string OpenFileDialog(std::string_view, int, std::string_view) override { return path_; }
    std::string SaveFileDialog(std::string_view, std::string_view, int) override { return {}; }

   private:
    std::string path_;
  } answer(other);
  // The answer object is local to this test, so the pointer to it is taken back right after the
  // merge. That happens even if an assertion in Press fails, as it leaves just Press.
  SetLibraryFileDialogs(&answer);
  w.RefillTree(true);
  Press(kMerge);
  SetLibraryFileDialogs(nullptr);
  auto* tree = w.findChild<ComponentTreeView*>();
  auto* model = static_cast<ComponentTreeModel*>(tree->model());
  ComponentEntry* merged = FindComponent("MergedResistor", nullptr, false);
  ASSERT_NE(merged, nullptr);
  EXPECT_TRUE(model->IndexOf(PartItem(merged)).isValid());
  // After the merge the selection is on the library's root, not on the part selected before.
  EXPECT_EQ(tree->currentIndex(), model->IndexOf(GroupItem(0, kRootGroupId)));
  CStatusBar2* bar = w.findChild<CStatusBar2*>();
  EXPECT_TRUE(bar == nullptr || !bar->IsVisible());
}

}  // namespace

