// The model library window on the offscreen platform: the busiest type on
// opening, parameter values, Copy, Go To and Find, a damaged file, and a
// model shown from elsewhere (Info mode on a part).

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "circuit/model_type.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "netlist/lbr_file.h"
#include "netlist/lbr_find.h"
#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "schematic/qt/find_model_dialog.h"
#include "schematic/qt/model_library_window.h"
#include "shell/text_entry_request.h"
#include "shell/window_list.h"
#include "tests/circuit/temp_folder.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// Runs the model library window against small library files in a temporary folder, with message
// boxes captured and text prompts answered by the scripted runner here. That runner overwrites
// just the request texts a test has filled in, accepts the rest as proposed and returns 1. Tests
// send commands to the widget, then compare the controls with the library held by the view, or
// read the file again where the saved result matters. Modal dialogs are answered by a timer queued
// before the command that opens them. The last fixture works in the whole main window instead, to
// cover libraries opened by request from elsewhere.
class ScriptedEntry : public TextEntryRunner {
 public:
  int Run(TextEntryRequest& request) override {
    if (!typed.empty()) request.text = typed;
    if (!second.empty()) request.secondText = second;
    return 1;
  }
  // Both answers stay in force for later commands until a test assigns them again.
  std::string typed;
  std::string second;
};

class ModelLibraryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The former dialog is kept because the setting is global and has to be handed back in
    // TearDown.
    previousDialog = SetMessageDialog(&messages);
    SetTextEntryRunner(&entry);
    path = folder.Path("diodes.lbr");
    LbrDocument library(path);
    library.SelectType(model_type::kDiode);
    // The library ends up with two diodes and no other models, so the diode is the type with the
    // most models on opening.
    for (const char* name : {"D1N4148", "D1N914"}) {
      library.AddModel();
      library.SetCurrentName(name);
    }
    ASSERT_EQ(library.Save(), 0);
    // The real-window smoke test opens a copy of the library in the program.
    if (const char* copy = std::getenv("QUARVEL_LBR_FIXTURE"))
      std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    // The widget is destroyed first, while its view, the entry runner and the message dialog still
    // exist. The two global settings are then reset, since they point at members that die with the
    // fixture.
    window.reset();
    SetTextEntryRunner(nullptr);
    SetMessageDialog(previousDialog);
  }
  ModelLibraryWidget& Show() {
    view = std::make_unique<ModelLibraryWindowView>();
    EXPECT_EQ(view->Open(path), 0);
    window.reset(view->CreateWidget());
    window->resize(900, 600);
    window->show();
    // Keyboard focus is tested later, and QApplication::focusWidget reports a widget only in an
    // active window, so the helper waits for activation.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return *view->LibraryWidget();
  }
  template <class Widget>
  Widget* Control(int id) {
    return FindControlAs<Widget>(window.get(), id);
  }
  // The edit of the parameter row showing the name.
  QLineEdit* Row(const QString& name) {
    // Label 1000 + n belongs to edit 2000 + n. Hidden labels are skipped, so a parameter that is
    // scrolled out of view gives null even though the model has it.
    for (int edit = 0; edit < 110; ++edit)
      if (auto* label = Control<QLabel>(1000 + edit); label && label->isVisible() && label->text() == name)
        return Control<QLineEdit>(2000 + edit);
    return nullptr;
  }
  void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Moving the focus to the memo makes the row lose it, as when a user finishes an edit and goes
    // elsewhere; callers check the stored value after that.
    Control<QLineEdit>(ModelLibraryWidget::kMemo)->setFocus();
    QApplication::processEvents();
  }
  QStringList Names() {
    QStringList names;
    auto* list = Control<QListWidget>(ModelLibraryWidget::kNameList);
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
  }

  TempFolder folder;
  std::string path;
  ScriptedEntry entry;
  CapturingMessageDialog messages;
  MessageDialog* previousDialog = nullptr;
  std::unique_ptr<ModelLibraryWindowView> view;
  std::unique_ptr<QWidget> window;
};

TEST_F(ModelLibraryWindowTest, OpensOnTheDiodesAndStoresValues) {
  Show();
  EXPECT_EQ(Control<QComboBox>(ModelLibraryWidget::kTypeSelector)->currentData().toInt(), model_type::kDiode);
  EXPECT_EQ(Control<QComboBox>(ModelLibraryWidget::kTypeSelector)->currentText(), "Diode") << "types by description";
  EXPECT_EQ(Names(), (QStringList{"D1N4148", "D1N914"}));
  QLineEdit* is = Row("IS");
  ASSERT_NE(is, nullptr);
  EXPECT_EQ(is->maxLength(), 30) << "a row takes 30 characters";
  Type(is, "1e-15");
  EXPECT_DOUBLE_EQ(view->Library().CurrentModel()->values[ModelParamIndex(model_type::kDiode, "IS")].number, 1e-15);
  // Zero is refused with one message: the library keeps 1e-15 and the edit goes back to the text
  // of the stored value.
  Type(is, "0");
  EXPECT_EQ(messages.Messages().size(), 1u) << "IS must be above zero";
  EXPECT_DOUBLE_EQ(view->Library().CurrentModel()->values[ModelParamIndex(model_type::kDiode, "IS")].number, 1e-15);
  EXPECT_EQ(is->text().toStdString(), view->Library().ParamText(ModelParamIndex(model_type::kDiode, "IS")));
  window->grab().save(QString::fromStdString(std::string(QUARVEL_BINARY_DIR) + "/screenshots/model-library.png"));
}

// Wide, the rows stand four to a line; narrower, in as many columns as fit;
// lower, fewer rows are shown and the scroll bar pages through the rest.
TEST_F(ModelLibraryWindowTest, TheGridTakesTheColumnsAndRowsThatFit) {
  ParamGridWidget& grid = Show().Grid();
  // Read before the first resize, so the last width tried is the smallest one the window itself
  // asks for.
  const int narrowest = window->minimumSizeHint().width();
  std::vector<int> columns;
  for (const int width : {1400, 1000, 800, 600, narrowest}) {
    window->resize(width, 700);
    QApplication::processEvents();
    const int n = grid.Grid().Columns();
    columns.push_back(n);
    const QLineEdit* first = Control<QLineEdit>(2000);
    // Edits are numbered along the line: with four columns, 2000 to 2003 share the first line and
    // 2004 starts the second.
    const QLineEdit* lastOfLine = Control<QLineEdit>(2000 + n - 1);
    const QLineEdit* nextLine = Control<QLineEdit>(2000 + n);
    EXPECT_EQ(lastOfLine->y(), first->y()) << width;
    EXPECT_GT(nextLine->y(), first->y()) << width;
    EXPECT_LE(lastOfLine->geometry().right(), grid.width()) << width;
    // The columns must fit in what the scroll bar leaves over, not just in the full width of the
    // grid.
    EXPECT_GE(grid.width() - FindControl(&grid, ParamGridWidget::kScrollBar)->sizeHint().width(),
              n * grid.ColumnWidth()) << width << ": the columns fit";
  }
  EXPECT_EQ(columns.front(), 4);
  EXPECT_LT(columns.back(), 4) << "a narrow window takes fewer columns";
  // Read backwards the counts must not fall, which means that narrowing the window never adds a
  // column; equal neighbours are allowed.
  EXPECT_TRUE(std::is_sorted(columns.rbegin(), columns.rend()));

  window->resize(1400, 300);
  QApplication::processEvents();
  // The visible edits run from 2000 to 2000 + shown - 1, so the edit at 2000 + shown is the first
  // hidden one.
  const int shown = grid.Grid().VisibleEdits();
  EXPECT_LT(shown, grid.Grid().ParamCount()) << "a low window shows fewer rows";
  EXPECT_LE(Control<QLineEdit>(2000 + shown - 1)->geometry().bottom(), grid.height());
  EXPECT_FALSE(Control<QLineEdit>(2000 + shown)->isVisible());
  EXPECT_TRUE(FindControl(&grid, ParamGridWidget::kScrollBar)->isVisible());
  window->grab().save(QString::fromStdString(std::string(QUARVEL_BINARY_DIR) + "/screenshots/model-library-low.png"));
}

TEST_F(ModelLibraryWindowTest, CopyGoToAndFind) {
  ModelLibraryWidget& widget = Show();
  window->resize(1400, 700);  // wide enough for four columns
  QApplication::processEvents();
  // The Down key check below depends on this count, because the row reached is the one a full line
  // further on.
  ASSERT_EQ(widget.Grid().Grid().Columns(), 4);
  // No answer is typed yet, so the proposed name is accepted.
  widget.OnCommand(ModelLibraryWidget::kCopy);
  EXPECT_EQ(view->Library().CurrentModel()->name, "D1N4148_copy") << "the copy is selected";
  entry.typed = "D1N4148";
  // The typed name is taken, and so is its first variant with _copy, so the new model becomes
  // D1N4148_copy1 at the end of the list.
  widget.OnCommand(ModelLibraryWidget::kCopy);
  EXPECT_EQ(Names(), (QStringList{"D1N4148", "D1N914", "D1N4148_copy", "D1N4148_copy1"}));
  // The lower-case answer must still find the BV row.
  entry.typed = "bv";
  widget.OnCommand(ModelLibraryWidget::kGoTo);
  EXPECT_EQ(QApplication::focusWidget(), Row("BV"));
  EXPECT_EQ(Row("BV")->selectedText(), Row("BV")->text()) << "typing replaces the value";
  QTest::keyClick(Row("BV"), Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), Row("NBVL")) << "down moves one row of four";
  // Find does not return until its dialog closes, so the answer is queued first and runs inside
  // the dialog's own event loop.
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<FindModelDialog*>(CurrentDialog);
    ASSERT_NE(dialog, nullptr);
    // The pattern fits D1N914 but not D1N4148, so the selection has to move to row 1.
    FindControlAs<QLineEdit>(dialog, FindModelDialog::kNameEdit)->setText("D1N91*");
    FindControlAs<QPushButton>(dialog, kIdOk)->click();
  });
  widget.OnCommand(ModelLibraryWidget::kFind);
  EXPECT_EQ(view->Library().CurrentModel()->name, "D1N914");
  EXPECT_EQ(Control<QListWidget>(ModelLibraryWidget::kNameList)->currentRow(), 1);
}

// Convert to SPICE library proposes the library's own folder and name.
TEST_F(ModelLibraryWindowTest, ConvertProposesALibFileBesideTheLibrary) {
  ModelLibraryWidget& widget = Show();
  QString proposed;
  // Queued ahead of the command, because the file dialog blocks it. The proposal is read while the
  // dialog is up, and rejecting it ends the command without choosing a file.
  QTimer::singleShot(0, [&proposed] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    proposed = dialog->selectedFiles().value(0);
    dialog->reject();
  });
  widget.OnCommand(ModelLibraryWidget::kConvert);
  EXPECT_EQ(proposed.toStdString(), folder.Path("diodes.LIB"));
}

TEST_F(ModelLibraryWindowTest, CopyIntoALibraryOpenInAWindowGoesIntoThatWindow) {
  const std::string otherPath = folder.Path("other.lbr");
  LbrDocument empty(otherPath);
  ASSERT_EQ(empty.Save(), 0);
  // Taken after the empty library is saved, so a later write by the copy would show as a changed
  // time.
  const auto written = std::filesystem::last_write_time(otherPath);
  ModelLibraryWindowView other;
  ASSERT_EQ(other.Open(otherPath), 0);
  // The view is entered in the window list by hand, since it was not opened through the program;
  // this is what makes the library count as open in a window.
  WindowList::Get().Insert(&other);
  ModelLibraryWidget& widget = Show();
  entry.typed = "D1N914";
  entry.second = otherPath;
  widget.OnCommand(ModelLibraryWidget::kCopy);
  // Removed before the assertions: a failing ASSERT returns at once, and the list would keep a
  // pointer to a local view that is gone.
  WindowList::Get().Remove(&other);
  ASSERT_NE(other.Library().CurrentModel(), nullptr);
  EXPECT_EQ(other.Library().CurrentModel()->name, "D1N914") << "the window selects the copy";
  EXPECT_EQ(other.Library().CurrentType(), model_type::kDiode);
  EXPECT_TRUE(other.IsModified());
  EXPECT_EQ(std::filesystem::last_write_time(otherPath), written) << "its file waits for the user's save";
}

// A closed target library is read, given the copy and written back; one
// whose file cannot be replaced (its temporary neighbour's name would be too
// long for the folder) keeps its old bytes, and the failure is reported.
TEST_F(ModelLibraryWindowTest, CopyIntoAClosedLibraryWritesItOrReportsTheFailure) {
  struct Case {
    const char* name;
    std::string file;
    // The number of new messages the copy should cause, not the total.
    std::size_t messages;
    std::vector<std::string> names;
  };
  // The long name has NAME_MAX - 6 letters and four more for the extension, NAME_MAX - 2 in all.
  // With a NAME_MAX of 255 that is 253, so the file itself can exist, but a neighbour whose name
  // is three characters longer cannot.
  const Case cases[] = {
      {"a writable library", "other.lbr", 0, {"D1N914"}},
      {"a library that cannot be replaced", std::string(NAME_MAX - 6, 'm') + ".lbr", 1, {}},
  };
  ModelLibraryWidget& widget = Show();
  const std::string empty = folder.Path("empty.lbr");
  // An empty library serves as the starting content for both targets, so any model found later
  // came from the copy.
  ASSERT_EQ(LbrDocument(empty).Save(), 0);
  for (const Case& c : cases) {
    const std::string target = folder.Path(c.file);
    std::filesystem::copy_file(empty, target);
    // Messages pile up over the cases, so each case is measured from its own starting count.
    const std::size_t before = messages.Messages().size();
    entry.typed = "D1N914";
    entry.second = target;
    widget.OnCommand(ModelLibraryWidget::kCopy);
    ASSERT_EQ(messages.Messages().size() - before, c.messages) << c.name;
    if (c.messages != 0) {
      EXPECT_EQ(messages.Last().text, "File name too long\n");
    }
    // A fresh document reads the target from disk. In the failing case it must still open and list
    // no diodes, which shows that the old file survived.
    LbrDocument written(target);
    ASSERT_EQ(written.Open(), 0) << c.name;
    written.SelectType(model_type::kDiode);
    EXPECT_EQ(written.NameList(), c.names) << c.name;
  }
}

TEST_F(ModelLibraryWindowTest, ADamagedFileGivesTheReadersMessage) {
  std::ofstream(folder.Path("bad.lbr"), std::ios::binary) << "not a library";
  ModelLibraryWindowView damaged;
  // The error comes back from Open itself, before any widget is created, and exactly one message
  // goes with it.
  EXPECT_NE(damaged.Open(folder.Path("bad.lbr")), 0);
  EXPECT_EQ(messages.Messages().size(), 1u);
}

// Showing a model of a library (Info mode on a part whose model lies there)
// opens the library in its window with the model selected in the name list;
// a second model of the same file reuses that window.
class ShownLibraryModelTest : public MainWindowFixture {
 protected:
  void TearDown() override {
    // The library window list is cleared before the main window fixture is taken down.
    SetLbrWindowList(nullptr);
    MainWindowFixture::TearDown();
  }
  ModelLibraryWindowView* ActiveLibrary() {
    // Pending events are handled first so that a window just shown can become the active one;
    // another kind of view gives null.
    QApplication::processEvents();
    return dynamic_cast<ModelLibraryWindowView*>(Frame().ActiveView());
  }
};

TEST_F(ShownLibraryModelTest, OpensTheWindowOnceWithTheModelSelected) {
  RegisterModelLibraryWindows();
  Start();
  const std::string path = folder.Path("shown.lbr");
  // Three diodes against two NPN models make the diode the busiest type, so a window that ignored
  // the request would open on D1 rather than Q2.
  LbrModelList models;
  for (const auto& [type, name] : {std::pair{model_type::kNpn, "Q1"}, std::pair{model_type::kNpn, "Q2"},
                                   std::pair{model_type::kDiode, "D1"}, std::pair{model_type::kDiode, "D2"},
                                   std::pair{model_type::kDiode, "D3"}})
    models[NewLbrModel(models, type)].name = name;
  ASSERT_EQ(WriteLbrFile(models, path), 0);
  ShowLbrModel(path, model_type::kNpn, "Q2");
  ModelLibraryWindowView* view = ActiveLibrary();
  ASSERT_NE(view, nullptr);
  auto* names = FindControlAs<QListWidget>(view->LibraryWidget(), ModelLibraryWidget::kNameList);
  EXPECT_EQ(names->currentItem()->text(), "Q2") << "not the busiest type's first model";
  // The second request changes the type as well as the model, and its lower-case name must find
  // D3. The name list fetched earlier stays usable because the same window is expected to serve
  // both.
  ShowLbrModel(path, model_type::kDiode, "d3");
  EXPECT_EQ(ActiveLibrary(), view);
  EXPECT_EQ(names->currentItem()->text(), "D3");
  EXPECT_EQ(CurrentLbrWindowList().OpenLibraries().size(), 1u);
  EXPECT_TRUE(dialog.Messages().empty());
}

}  // namespace
