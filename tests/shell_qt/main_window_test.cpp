/*
 * Runs the main window through start-up, opening and closing documents, its menus and its status
 * bar. Most tests call the fixture's Start and then work through the frame, the command table or
 * the program's globals, and read back titles, windows, menu entries and panes. Menu texts and
 * states are read after UpdateMenus, and the Component menu is filled by emitting aboutToShow.
 * Work that the program does when idle is run by calling OnIdle directly.
 */
#include <algorithm>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"
#include "circuit/component_file.h"
#include "core/format_text.h"
#include "platform/control_id.h"
#include "platform/list_select_dialog.h"
#include "platform/status_bar.h"
#include "platform/widget_placement.h"
#include "shell/main_menu.h"
#include "shell/status_texts.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

std::string Title(CMainFrame& frame) { return frame.windowTitle().toStdString(); }

// Searches the menus at every depth, since findChildren is recursive, and returns the first action
// whose "qvId" matches. Null is a valid answer: one test uses it to show that an entry is absent.
QAction* MenuAction(CMainFrame& frame, int command) {
  for (QMenu* menu : frame.menuBar()->findChildren<QMenu*>()) {
    for (QAction* action : menu->actions()) {
      if (action->property("qvId").toInt() == command) return action;
    }
  }
  return nullptr;
}

// Answers the next modal list dialog: checks its rows and the selected one,
// then picks a row with OK, or cancels when the row is negative.
void AnswerWindowList(int rows, int selected, int pick) {
  // Must be armed before the command that opens the dialog, because that call does not return
  // until the dialog closes. The zero timer fires inside the dialog's own event loop, after this
  // function has returned, hence the capture by value.
  QTimer::singleShot(0, [=] {
    QWidget* dialog = QApplication::activeModalWidget();
    // A failed assertion leaves only this lambda, not the test that armed it.
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Select Window");
    auto* list = FindControlAs<QListWidget>(dialog, CListSelectDialog::kListId);
    EXPECT_EQ(list->count(), rows);
    EXPECT_TRUE(list->item(selected)->isSelected()) << "the active window is selected";
    if (pick >= 0) list->setCurrentRow(pick);
    FindControlAs<QPushButton>(dialog, pick >= 0 ? kIdOk : kIdCancel)->click();
  });
}

}  // namespace

using MainWindowTest = MainWindowFixture;

TEST_F(MainWindowTest, AStartWithoutFilesShowsOneEmptyCircuitMaximized) {
  Start();
  EXPECT_EQ(Title(Frame()), "Quarvel 7.0.0 - circuit1.cir");
  ASSERT_EQ(Frame().Frames().size(), 1u);
  CMDIFrame* frame = Frame().ActiveFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isMaximized());
  EXPECT_EQ(frame->View()->Type(), kCircuitView);
  // The start-up remembers the circuit it made itself, so that a later open can tell it from
  // circuits the user asked for.
  EXPECT_EQ(FirstEmptyCircuit, frame->View());
  EXPECT_TRUE(Frame().isMaximized());
}

TEST_F(MainWindowTest, AFileOnTheCommandLineMakesNoEmptyCircuit) {
  Start(Example("divider.cir"));
  EXPECT_EQ(Title(Frame()), "Quarvel 7.0.0 - divider.cir");
  EXPECT_EQ(Frame().Frames().size(), 1u);
  EXPECT_EQ(FirstEmptyCircuit, nullptr);
}

TEST_F(MainWindowTest, ALaterOpenClosesTheEmptyCircuitOnlyWhenItWasNeverTouched) {
  Start();
  OpenFileOfType(Example("divider.cir"), kFileTypeCircuit);
  QApplication::processEvents();
  ASSERT_EQ(Frame().Frames().size(), 1u);
  EXPECT_EQ(Frame().ActiveFrame()->windowTitle().toStdString(), "divider.cir");

  // Clears the window of the first half, so that the count at the end covers just the new empty
  // circuit and the opened file.
  Frame().ActiveFrame()->CloseWithoutQuestion();
  QApplication::processEvents();
  // The pointer is set by hand because this circuit is made by the test and not by the start-up.
  FirstEmptyCircuit = CreateDocument(kFileTypeCircuit, "");
  FileDocument* empty = FirstEmptyCircuit->Document();
  // The modified flag ends up false again, yet the circuit must stay open. Looking at the present
  // flag alone would not be enough; the document has to know that it was ever modified. Two
  // windows therefore remain.
  empty->SetModified(true);
  empty->SetModified(false);  // edited and undone
  OpenFileOfType(Example("divider.cir"), kFileTypeCircuit);
  QApplication::processEvents();
  EXPECT_EQ(Frame().Frames().size(), 2u);
}

TEST_F(MainWindowTest, ASavedPlacementReopensThereNotMaximized) {
  // Start is not used here, since it leaves no gap between StartProgram and InitInstance. The
  // placement has to be set in that gap: after the start-up has run and before the main window is
  // made.
  StartupCommand command;
  ASSERT_EQ(StartProgram("", folder.Path("program/quarvel"), command), 0);
  Tips().show = 0;
  WindowPlacement& saved = Prefs().mainWindowPlacement;
  saved = {};
  saved.length = WindowPlacement::kRecordLength;
  saved.showCommand = kShowNormal;
  // The four numbers are edges, not a size: left 100, top 100, right 700, bottom 500. That gives a
  // width of 700 - 100 = 600 and a height of 500 - 100 = 400, as the QRect below expects.
  saved.normal = {100, 100, 700, 500};
  app = std::make_unique<CMainApp>();
  ASSERT_TRUE(app->InitInstance(command));
  QApplication::processEvents();
  EXPECT_FALSE(Frame().isMaximized());
  EXPECT_EQ(Frame().geometry(), QRect(100, 100, 600, 400));
}

TEST_F(MainWindowTest, ClosingKeepsThePlacementInThePreferences) {
  Start();
  // Turns off the question on quitting, which would otherwise hold up close().
  Prefs().quitWarning = 0;
  ASSERT_TRUE(Frame().isMaximized());
  ASSERT_TRUE(Frame().close());
  EXPECT_TRUE(Prefs().mainWindowPlacement.IsSaved());
  EXPECT_EQ(Prefs().mainWindowPlacement.showCommand, kShowMaximized);
  EXPECT_EQ(WindowList::Get().Count(), 0);
  // The placement is in memory after close(); the file is read only once EndProgram has run.
  EndProgram();
  const std::vector<uint8_t> bytes = ReadFileBytes(folder.Path("program/qvrl.dat"));
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("Main Window Placement"), std::string::npos);
}

TEST_F(MainWindowTest, ClosingDuringARunStopsTheRunAndClosesWhenItHasEnded) {
  Start();
  Prefs().quitWarning = 0;
  // No analysis really runs; the flag alone makes the window believe so. close() is then refused,
  // key 27 is left for the run to read, and the wish to close is remembered. Once the flag is 0,
  // the next OnIdle carries out the close and clears CloseAfterRun.
  AnalysisRun.Running = 1;
  EXPECT_FALSE(Frame().close());
  EXPECT_EQ(app->Keys().ReadPendingKey(), 27) << "the run was asked to stop";
  EXPECT_TRUE(Frame().isVisible());
  AnalysisRun.Running = 0;
  app->OnIdle();
  EXPECT_TRUE(Frame().Closed());
  EXPECT_EQ(AnalysisRun.CloseAfterRun, 0);
}

TEST_F(MainWindowTest, TilingPutsTheWindowsSideBySide) {
  // Two file names separated by a space open two windows, a circuit and a text.
  Start(Example("divider.cir") + " " + Example("rc_step.ckt"));
  ASSERT_TRUE(Commands().Dispatch(57652));
  const std::vector<CMDIFrame*> frames = Frame().Frames();
  ASSERT_EQ(frames.size(), 2u);
  // Halving rounds down: a viewport 1023 wide gives a first window of 511 pixels, columns 0 to
  // 510, and a second that starts at 511. The second's right edge is not checked, so the odd pixel
  // may fall either way.
  const int width = Frame().Client()->viewport()->width();
  EXPECT_EQ(frames[0]->geometry(), QRect(0, 0, width / 2, Frame().Client()->viewport()->height()));
  EXPECT_EQ(frames[1]->geometry().left(), width / 2);
  EXPECT_FALSE(frames[1]->isMaximized());
}

TEST_F(MainWindowTest, ACircuitThatFailsToReadGivesOneMessageAndNoWindow) {
  Start();
  const std::string bad = folder.Path("bad.cir");
  // The file has a [Main] section with Version=9 and nothing more, which the circuit reader
  // refuses.
  WriteFileBytes(bad, {'[', 'M', 'a', 'i', 'n', ']', '\n', 'V', 'e', 'r', 's', 'i', 'o', 'n', '=', '9', '\n'});
  // Counted beforehand because the start-up may have left messages of its own; only the difference
  // belongs to this open.
  const std::size_t before = dialog.Messages().size();
  EXPECT_EQ(OpenFileOfType(bad, kFileTypeCircuit), nullptr);
  EXPECT_EQ(dialog.Messages().size(), before + 1);
  EXPECT_EQ(Frame().Frames().size(), 1u) << "the empty circuit stays alone";
}

TEST_F(MainWindowTest, DroppedFoldersAndMissingFilesAreSkipped) {
  Start();
  // An empty name gives the test's folder itself, so the list holds a folder, a file that does not
  // exist and one good file. The first two must not stop the third from opening.
  Frame().OpenDroppedFiles({folder.Path(""), folder.Path("missing.cir"), Example("rc_step.ckt")});
  QApplication::processEvents();
  ASSERT_EQ(Frame().Frames().size(), 1u) << "the text replaced the empty circuit";
  EXPECT_EQ(Frame().ActiveView()->Type(), kTextView);
  EXPECT_EQ(Title(Frame()), "Quarvel 7.0.0 - rc_step.ckt");
}

TEST_F(MainWindowTest, TheWindowsMenuActivatesTheWindowItNames) {
  Start(Example("divider.cir") + " " + Example("rc_step.ckt"));
  Frame().UpdateMenus();
  ASSERT_EQ(Frame().WindowEntries().size(), 2u);
  EXPECT_EQ(Frame().WindowEntries()[0].toStdString(), "&1 divider.cir");
  // Window commands run on from kFirstWindowCommand in the order of the entries, so entry 0 is the
  // circuit and entry 1 the text.
  EXPECT_TRUE(Commands().IsChecked(kFirstWindowCommand + 1)) << "the text window opened last is active";
  Commands().Dispatch(kFirstWindowCommand);
  EXPECT_EQ(Title(Frame()), "Quarvel 7.0.0 - divider.cir");
  EXPECT_TRUE(Commands().IsChecked(kFirstWindowCommand));
}

TEST_F(MainWindowTest, MoreWindowsListsEveryWindowAndActivatesTheChosenOne) {
  Start();
  // Eleven new circuits and the one from the start-up make twelve windows, more than the nine that
  // the menu lists by name.
  for (int i = 0; i < 11; ++i) CreateDocument(kFileTypeCircuit, "");
  QApplication::processEvents();
  ASSERT_EQ(Frame().Frames().size(), 12u);
  Frame().UpdateMenus();
  EXPECT_EQ(Frame().WindowEntries().size(), 9u);
  ASSERT_NE(MenuAction(Frame(), kMoreWindowsCommand), nullptr);
  EXPECT_EQ(MenuAction(Frame(), kMoreWindowsCommand)->text().toStdString(), "More Windows...");

  const std::vector<CMDIFrame*> frames = Frame().Frames();
  // The dialog's rows follow the order of Frames(), so the active window's index here is also the
  // row that must be selected.
  const int active = static_cast<int>(std::find(frames.begin(), frames.end(), Frame().ActiveFrame()) - frames.begin());
  // Any row but the active one will do: with active 11 it is row 0, with active 0 it is row 1.
  // Otherwise the choice could not be seen to change anything.
  const int other = active == 0 ? 1 : 0;
  AnswerWindowList(12, active, -1);
  Commands().Dispatch(kMoreWindowsCommand);
  EXPECT_EQ(Frame().ActiveFrame(), frames[static_cast<std::size_t>(active)]) << "Cancel keeps the active window";

  AnswerWindowList(12, active, other);
  Commands().Dispatch(kMoreWindowsCommand);
  EXPECT_EQ(Frame().ActiveFrame(), frames[static_cast<std::size_t>(other)]);
}

TEST_F(MainWindowTest, NineWindowsNeedNoMoreWindowsEntry) {
  Start();
  // Eight and the start-up's circuit make nine, the largest number that still fits without the
  // extra entry.
  for (int i = 0; i < 8; ++i) CreateDocument(kFileTypeCircuit, "");
  QApplication::processEvents();
  Frame().UpdateMenus();
  EXPECT_EQ(Frame().WindowEntries().size(), 9u);
  EXPECT_EQ(MenuAction(Frame(), kMoreWindowsCommand), nullptr);
}

TEST_F(MainWindowTest, TheUndoEntriesNameTheirSteps) {
  Start();
  FramedView* view = Frame().ActiveView();
  // Undo takes the latest step first. After one undo, "Delete" is what can be redone and "Move" is
  // next to undo; after the second nothing is left, and the entry changes its text and is
  // disabled.
  view->AddUndoStep(1, "Move");
  view->AddUndoStep(1, "Delete");
  Commands().Dispatch(57643);
  Frame().UpdateMenus();
  EXPECT_EQ(MenuAction(Frame(), 57644)->text().toStdString(), "&Redo Delete\tCtrl+Y");
  EXPECT_EQ(MenuAction(Frame(), 57643)->text().toStdString(), "&Undo Move\tCtrl+Z");
  Commands().Dispatch(57643);
  Frame().UpdateMenus();
  EXPECT_EQ(MenuAction(Frame(), 57643)->text().toStdString(), "Can't Undo\tCtrl+Z");
  EXPECT_FALSE(MenuAction(Frame(), 57643)->isEnabled());
}

TEST_F(MainWindowTest, CommandsWithoutTheirWindowsAreDisabled) {
  Start();
  Frame().UpdateMenus();
  // With only a circuit window open, this command has no window to act on, while those in the next
  // list need no more than what is there.
  for (const int command : {17600}) {
    EXPECT_FALSE(MenuAction(Frame(), command)->isEnabled()) << command;
  }
  for (const int command : {11400, 57601, 17800, 18410, 57602, 57650, 57652, 17305, 18411}) {
    EXPECT_TRUE(MenuAction(Frame(), command)->isEnabled()) << command;
  }
}

TEST_F(MainWindowTest, TheStatusBarShowsTheModeAndMenuPromptsAndGoesByItsCommand) {
  Start();
  CStatusBar2& bar = Frame().StatusBar();
  // The empty circuit of the start-up begins in Component mode.
  EXPECT_EQ(bar.Pane(CStatusBar2::kModePane)->text().toStdString(), ModeTextOfCommand(kModeComponent));
  // The pane must follow SetMode at once; no idle work runs between this call and the check.
  Frame().ActiveView()->SetMode(kModeSelect);
  EXPECT_EQ(bar.Pane(CStatusBar2::kModePane)->text().toStdString(), "Select Mode ");

  QMenu* file = Frame().menuBar()->findChildren<QMenu*>().front();
  // Stands for the mouse resting on the entry; the menu need not be open for the signal to reach
  // the status bar.
  emit file->hovered(MenuAction(Frame(), 57602));
  EXPECT_EQ(bar.Text().toStdString(), GetPromptText(57602));

  EXPECT_TRUE(Commands().IsChecked(CStatusBar2::kBarId));
  // The command turns the bar off and also writes the preference, so the choice is kept along with
  // the rest.
  Commands().Dispatch(CStatusBar2::kBarId);
  EXPECT_FALSE(bar.IsVisible());
  EXPECT_EQ(Prefs().statusBar, 0);
}

TEST_F(MainWindowTest, TheIdleWorkShowsTheCaretOfATextWindow) {
  Start(Example("rc_step.ckt"));
  Prefs().statusBarTrack = 1;
  // Brings the bar in line with the preference changed just above.
  Frame().StatusBar().ApplyPreferences();
  auto* editor = qobject_cast<QPlainTextEdit*>(Frame().ActiveFrame()->ViewWidget());
  ASSERT_NE(editor, nullptr);
  QTextCursor caret = editor->textCursor();
  caret.movePosition(QTextCursor::Down);
  caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
  editor->setTextCursor(caret);
  app->OnIdle();
  EXPECT_EQ(Frame().StatusBar().Pane(CStatusBar2::kTrackPane)->text().toStdString(), "Ln 2,Col 4");
  // The new circuit becomes the active window and has no caret, so the next idle pass must empty
  // the pane rather than leave the old position.
  CreateDocument(kFileTypeCircuit, "");
  app->OnIdle();
  EXPECT_EQ(Frame().StatusBar().Pane(CStatusBar2::kTrackPane)->text().toStdString(), "");
}

TEST_F(MainWindowTest, AComponentCommandChoosesTheComponentToPlace) {
  Start();
  // Component commands are numbered from 32000 through all libraries in order, without gaps: the
  // third entry of the first library is 32002. After the loop, command is one past the last
  // component, which is why command - 1 must be enabled and command itself not. Only the first
  // "Resistor" is kept.
  int command = 32000;
  int resistor = 0;
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) {
      if (resistor == 0 && entry.name.View() == "Resistor") resistor = command;
      ++command;
    }
  }
  ASSERT_NE(resistor, 0);
  QMenu* components = Frame().menuBar()->actions()[2]->menu();
  // The menu is filled when it is about to show, so the signal has to come before its entries are
  // read.
  emit components->aboutToShow();
  EXPECT_GT(components->actions().size(), 2) << "the libraries' groups and components come before Find Component";
  EXPECT_EQ(components->actions().back()->property("qvId").toInt(), 17308);

  EXPECT_TRUE(Commands().IsEnabled(command - 1)) << "the last component's command is routed";
  EXPECT_FALSE(Commands().IsEnabled(command));
  ASSERT_TRUE(Commands().Dispatch(resistor));
  EXPECT_EQ(CurrentComponent->name.View(), "Resistor");
  EXPECT_EQ(Frame().ActiveView()->Mode(), kModeComponent);
  EXPECT_EQ(GetPromptText(resistor).substr(0, 8), "Resistor");
}

TEST_F(MainWindowTest, TheComponentMenuKeepsItsPopupsUntilTheLibrariesChange) {
  Start();
  QMenu* components = Frame().menuBar()->actions()[2]->menu();
  emit components->aboutToShow();
  QMenu* group = nullptr;
  // Takes the first entry that opens a pop-up, which is one of the component groups.
  for (QAction* action : components->actions())
    if (action->menu() && !group) group = action->menu();
  ASSERT_NE(group, nullptr);
  emit group->aboutToShow();
  const qsizetype items = group->actions().size();
  ASSERT_GT(items, 0);
  // Kept as a pointer: equal text would not show whether the items were made again, but the same
  // address does.
  QAction* firstItem = group->actions().front();
  // Opened again, the same pop-up keeps its items; an analysis greys them.
  CurrentAnalysisKind = 0;
  emit components->aboutToShow();
  emit group->aboutToShow();
  EXPECT_EQ(group->actions().size(), items);
  EXPECT_EQ(group->actions().front(), firstItem);
  for (QAction* action : group->actions()) {
    if (!action->isSeparator() && !action->menu()) {
      EXPECT_FALSE(action->isEnabled());
    }
  }
  // The analysis kind is a global that the fixture does not reset, so it is put back here.
  CurrentAnalysisKind = kNoAnalysis;
  // A library that changes makes the menu again.
  ComponentFiles.front().fileTime += 1;
  emit components->aboutToShow();
  // group is compared only as an address and never used again, since remaking the menu may have
  // freed it.
  for (QAction* action : components->actions()) EXPECT_NE(action->menu(), group);
}

TEST_F(MainWindowTest, AGroupOfSixtyListsItsComponentsInLibraryOrderAndGreysThoseWithoutAShape) {
  Start();
  // Borrows the first shape found in the shipped library; the new components need a real one to
  // count as drawable.
  Shape* shape = nullptr;
  for (ComponentEntry& entry : ComponentFiles.front().entries)
    if (shape == nullptr) shape = entry.shape;
  ASSERT_NE(shape, nullptr);
  // A library of its own: one group of sixty, named against the alphabet,
  // every seventh without a shape, and one of kind 14, which the menu leaves out.
  ComponentFile& file = ComponentFiles.emplace_back();
  file.path = "sixty.cmp";
  AssignHeapString(file.root.AddChild(true, -1)->name, "Sixty");
  file.root.SetParents();
  // Makes 61 entries. Names run downwards, from "Part 60" at 0 to "Part 01" at 59, so sorting by
  // name would reverse the list. Entries 0, 7, 14 and so on up to 56 get no shape. Entry 60 does
  // get one, as 60 % 7 is 4, so only its kind 14 can keep it out of the menu.
  for (int i = 0; i <= 60; ++i) {
    ComponentEntry* entry = file.entries.AddNew(i);
    InitComponentEntry(*entry);
    entry->group = file.root.children.front().id;
    entry->kind = i == 60 ? 14 : 0;
    SetComponentName(*entry, FormatText("Part %02d", 60 - i));
    if (i % 7 != 0) entry->shape = shape;
  }
  QMenu* components = Frame().menuBar()->actions()[2]->menu();
  emit components->aboutToShow();
  QMenu* sixty = nullptr;
  for (QAction* action : components->actions())
    if (action->menu() && action->text() == "Sixty") sixty = action->menu();
  ASSERT_NE(sixty, nullptr);
  // The pop-up fills itself on its own signal, separately from the menu that holds it.
  emit sixty->aboutToShow();
  const QList<QAction*> items = sixty->actions();
  ASSERT_EQ(items.size(), 60);
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(items[i]->text().toStdString(), FormatText("Part %02d", 60 - i)) << i;
    EXPECT_EQ(items[i]->isEnabled(), i % 7 != 0) << i;
  }
}
