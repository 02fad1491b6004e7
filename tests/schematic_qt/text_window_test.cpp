// Text windows in the main window on the offscreen platform: opening with
// the flags of OpenTextFile, the program's include file, Revert and the
// closing that an analysis holds back.

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/analysis_kind.h"
#include "core/program_folders.h"
#include "core/text_stream.h"
#include "netlist/definition_sources.h"
#include "netlist/lbr_file.h"
#include "platform/status_bar.h"
#include "schematic/jump_target.h"
#include "schematic/qt/model_library_window.h"
#include "schematic/qt/text_edit_widget.h"
#include "schematic/qt/text_window.h"
#include "shell/recent_files_list.h"
#include "shell/shell_flags.h"
#include "shell/window_list.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// Runs the main window with real text windows. The tests open files through Open or WriteAndShow,
// send commands by number and read the questions asked from the fixture's dialog. The kind of the
// current analysis and the current circuit are global, so what a test sets there has to be undone
// at the end.
class TextWindowFrameTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    // The text windows are registered before the program starts, so that they are there for
    // whatever is opened from then on.
    RegisterTextWindows();
    Start();
  }
  void TearDown() override {
    // Some tests end with an analysis still marked as running, which would hold back the closing
    // of an analysed text. Both globals are therefore cleared before the base fixture takes the
    // main window down.
    CurrentAnalysisKind = kNoAnalysis;
    CCTDraw::ClearCurrentCircuit();
    MainWindowFixture::TearDown();
  }
  // Null stands for a file that did not open as well as for one that opened in another kind of
  // window; the code in error tells more about the first case.
  TextWindowView* Open(const std::string& path, int flags, int& error) {
    return dynamic_cast<TextWindowView*>(OpenTextFile(path, flags, error));
  }
  // The file written as an output stream and shown as the program shows one.
  static TextWindowView* WriteAndShow(const std::string& path, std::string_view text) {
    // The stream is handed over while still open. The result is null when nothing was written or
    // when BatchMode is set, otherwise the view that shows the file.
    TextStream stream;
    EXPECT_EQ(stream.OpenWrite(path), 0);
    stream.WriteText(text);
    return CloseStreamAndShowText(stream, true);
  }
  bool InRecentFiles(const std::string& path) {
    for (int i = 0; i < RecentFilesList().Size(); ++i) {
      if (RecentFilesList().Name(i) == path) return true;
    }
    return false;
  }
};

TEST_F(TextWindowFrameTest, TheFlagsChooseMaximizedRecentAndQuiet) {
  // A new window follows a maximized active one: the empty circuit goes.
  Frame().ActiveFrame()->close();
  // Lets the closing finish first, so the next window does not find a maximized one to follow.
  QApplication::processEvents();
  int error = 0;
  const std::string plain = Example("rc_step.ckt");
  TextWindowView* view = Open(plain, 0, error);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->Frame()->isMaximized());
  EXPECT_TRUE(InRecentFiles(plain));
  EXPECT_EQ(view->Mode(), kModeSelect);
  EXPECT_EQ(Open(plain, 0, error), view) << "an open file brings its window forward";

  const std::string quiet = Example("divider_notes.ckt");
  // Opened with these two flags, the file gets a maximized window and no entry among the recent
  // files, the opposite of the plain opening above on both counts.
  TextWindowView* second = Open(quiet, text_open::kMaximized | 0x800, error);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->Frame()->isMaximized());
  EXPECT_FALSE(InRecentFiles(quiet));

  const std::size_t before = dialog.Messages().size();
  // A quiet failure shows no message, but the caller still learns of it from the null result and
  // the nonzero error.
  EXPECT_EQ(Open(folder.Path("missing.ckt"), text_open::kQuiet, error), nullptr);
  EXPECT_EQ(dialog.Messages().size(), before);
  EXPECT_NE(error, 0);
  // The same missing file without the quiet flag adds exactly one message.
  EXPECT_EQ(Open(folder.Path("missing.ckt"), 0, error), nullptr);
  EXPECT_EQ(dialog.Messages().size(), before + 1);
  EXPECT_EQ(error, 15055);
}

TEST_F(TextWindowFrameTest, TheIncludeFileOpensInTheEditorAndIsMarked) {
  const std::string path = ProgramFolderPath("QVRL.INC");
  // Starts without the file, so the single star read back at the end can come from this test
  // alone.
  std::filesystem::remove(path);
  ASSERT_TRUE(Commands().Dispatch(18411));
  auto* view = dynamic_cast<TextWindowView*>(Frame().ActiveView());
  ASSERT_NE(view, nullptr) << "the editor, not the stand-in";
  view->TextArea().Char('*');
  // The star is read from disk again after the window has closed, so this command has to write the
  // file, and without asking anything.
  ASSERT_TRUE(Commands().Dispatch(57603));
  EXPECT_TRUE(dialog.Messages().empty());
  view->Frame()->close();
  QApplication::processEvents();

  int error = 0;
  view = Open(GetGlobalIncludePath(), 0, error);
  ASSERT_NE(view, nullptr);
  // The file is opened here by its path like any other, and the view still carries the mark.
  EXPECT_NE(view->flags & CTxtDraw::kGlobalIncludeFlag, 0);
  EXPECT_EQ(view->Text(), "*");
}

TEST_F(TextWindowFrameTest, RevertShowsTheFileAgainMaximized) {
  int error = 0;
  TextWindowView* view = Open(Example("rc_step.ckt"), 0, error);
  ASSERT_NE(view, nullptr);
  // A copy made before the edit, for comparing with what Revert brings back.
  const std::string text(view->Text());
  view->TextArea().Char('X');
  // The command asks its question while it is being dispatched, so the answer has to be ready
  // beforehand.
  dialog.SetAnswer(kButtonYes);
  ASSERT_TRUE(Commands().Dispatch(12506));
  EXPECT_EQ(view->Text(), text);
  EXPECT_FALSE(view->IsModified());
  // The file was opened without the maximized flag, so this state comes from Revert.
  EXPECT_TRUE(view->Frame()->isMaximized());
}

TEST_F(TextWindowFrameTest, TheAnalysedTextStaysOpenWhileItsAnalysisRuns) {
  int error = 0;
  TextWindowView* view = Open(Example("rc_step.ckt"), 0, error);
  ASSERT_NE(view, nullptr);
  // The closing is held back when this text is the current circuit and an analysis is marked as
  // running. Setting the two globals stands in for a real analysis here.
  view->SetCurrentCircuit();
  CurrentAnalysisKind = 0;
  view->Frame()->close();
  QApplication::processEvents();
  ASSERT_EQ(Frame().ActiveView(), view) << "refused silently";
  EXPECT_TRUE(dialog.Messages().empty());
  CurrentAnalysisKind = kNoAnalysis;
  view->Frame()->close();
  // The view is destroyed by a deferred delete, and the current circuit is checked after that has
  // run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CCTDraw::CurrentCircuit(), nullptr) << "the view that went is no longer current";
}

TEST_F(TextWindowFrameTest, AJumpToAFileOpensItAtTheStatement) {
  JumpTarget& target = JumpTarget::Get();
  // The jump target is one shared record. Assigning a whole new value also resets the fields not
  // named here, so nothing from an earlier jump remains.
  target = JumpTarget{.kind = JumpTarget::kTextOffset, .filePath = folder.Path("missing.ckt")};
  target.Go();
  EXPECT_EQ(target.kind, JumpTarget::kTextOffset) << "a file that does not open keeps the record";
  // The failed jump left its record in place, so it is cleared by hand.
  target = JumpTarget{};

  const std::string path = Example("rc_step.ckt");
  target = JumpTarget{.kind = JumpTarget::kTextOffset, .textOffset = 0, .filePath = path, .caretOnly = true};
  target.Go();
  auto* view = dynamic_cast<TextWindowView*>(Frame().ActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Document()->Title(), path);
  EXPECT_EQ(view->TextArea().CaretOffset(), 0);
  // A jump that succeeds uses up its record, so it cannot be carried out twice.
  EXPECT_EQ(target.kind, JumpTarget::kNone);
}

TEST_F(TextWindowFrameTest, AnOutputFileShowsInOneWindowOnlyWhenSomethingWasWritten) {
  const std::string path = folder.Path("amp.TNO");
  const auto write = [&path](std::string_view text) { return WriteAndShow(path, text); };
  // Counted before the first write, so that the empty output can be shown to add no window and the
  // two later ones to add a single window between them.
  const std::size_t windows = Frame().Frames().size();
  EXPECT_EQ(write(""), nullptr) << "nothing written, no window";
  EXPECT_EQ(Frame().Frames().size(), windows);

  TextWindowView* view = write("first run\r\n");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Text(), "first run\r\n");
  EXPECT_EQ(Frame().ActiveView(), view);
  // The path is the same, so the same view comes back with the new text instead of a second
  // window.
  EXPECT_EQ(write("second run\r\n"), view) << "the window that shows it reads it again";
  EXPECT_EQ(view->Text(), "second run\r\n");
  EXPECT_EQ(Frame().Frames().size(), windows + 1);

  // In batch mode the output gets no window. The flag is global and the teardown does not touch
  // it, so it is reset right after the call.
  BatchMode = 1;
  EXPECT_EQ(write("batch\r\n"), nullptr);
  BatchMode = 0;
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(TextWindowFrameTest, ConvertToLibraryWritesTheChosenFile) {
  const std::string path = folder.Path("diodes.ckt");
  {
    TextStream stream;
    ASSERT_EQ(stream.OpenWrite(path), 0);
    stream.WriteText("* diodes\r\n.MODEL D1 D(IS=1N)\r\n");
    stream.Close();
  }
  int error = 0;
  TextWindowView* text = Open(path, 0, error);
  ASSERT_NE(text, nullptr);
  // The mouse rests over the text when the library's window comes over it.
  auto* editor = text->Frame()->findChild<TextEditWidget*>();
  ASSERT_NE(editor, nullptr);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  // The event is sent straight to the widget, which answers by naming itself in the status bar.
  // The leave event further down has to clear that text even though another window is in front by
  // then.
  QApplication::sendEvent(editor, &enter);
  EXPECT_EQ(Frame().StatusBar().Text(), "Text area");
  std::string suggested;
  // Takes the place of the Save As dialog. It notes the path offered and leaves it unchanged,
  // which accepts it, and it agrees only when a library is to be saved.
  SetSaveAsDialog([&suggested](int type, std::string& chosen) {
    suggested = chosen;
    return type == kLibraryView;
  });
  ASSERT_TRUE(Commands().Dispatch(18502));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(editor, &leave);
  EXPECT_EQ(Frame().StatusBar().Text(), "") << "the library's window is no text area";
  // The suggestion keeps the folder and the name of the text and changes the extension, from
  // diodes.ckt to diodes.LBR.
  EXPECT_EQ(suggested, folder.Path("diodes.LBR"));
  LbrModelList models;
  // Reads the library back from disk, so the check covers the written file and not just the
  // window.
  ASSERT_EQ(ReadLbrFile(models, suggested, true), 0);
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(models[0].name, "D1");
  // The models show in the library's window, written and so not modified.
  auto* window = dynamic_cast<ModelLibraryWindowView*>(Frame().ActiveView());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Document()->Title(), suggested);
  EXPECT_TRUE(window->Frame()->isMaximized());
  EXPECT_FALSE(window->IsModified());
  ASSERT_NE(window->Library().CurrentModel(), nullptr);
  EXPECT_EQ(window->Library().CurrentModel()->name, "D1");
  const std::size_t frames = Frame().Frames().size();
  // The conversion works on the active window, which is now the library's, so the text is brought
  // to the front again. The model count stays at 1 afterwards: the second conversion replaces the
  // first instead of adding to it.
  Frame().ActivateFrame(text->Frame());
  ASSERT_TRUE(Commands().Dispatch(18502));
  EXPECT_EQ(Frame().Frames().size(), frames) << "the library's window shows the new conversion";
  EXPECT_EQ(window->Library().Models().size(), 1u);
  CurrentAnalysisKind = 0;
  EXPECT_FALSE(Commands().Dispatch(18502)) << "not during an analysis";
}

TEST_F(TextWindowFrameTest, TheEditMenuOffersRefreshModelsOutsideAnAnalysis) {
  int error = 0;
  ASSERT_NE(Open(Example("rc_step.ckt"), 0, error), nullptr);
  // Updates the menus and searches them anew on each call, so the enabled state belongs to the
  // moment of asking. The entry is found by its command number in the qvId property, not by its
  // text, and null means that no menu holds it.
  const auto entry = [this]() -> QAction* {
    Frame().UpdateMenus();
    for (QMenu* menu : Frame().menuBar()->findChildren<QMenu*>())
      for (QAction* action : menu->actions())
        if (action->property("qvId").toInt() == 12913) return action;
    return nullptr;
  };
  ASSERT_NE(entry(), nullptr);
  EXPECT_EQ(entry()->text(), QStringLiteral("Refresh Models..."));
  EXPECT_TRUE(entry()->isEnabled());
  CurrentAnalysisKind = 0;
  EXPECT_FALSE(entry()->isEnabled());
}

TEST_F(TextWindowFrameTest, InfoModeOpensTheFileAnIncludeNames) {
  const std::string included = Example("rc_step.ckt");
  const std::string path = folder.Path("main.ckt");
  {
    TextStream stream;
    ASSERT_EQ(stream.OpenWrite(path), 0);
    // The comment after the quoted name must not become part of the path that is opened.
    stream.WriteText("* main\r\n.INC \"" + included + "\" ; the step\r\n.END\r\n");
    stream.Close();
  }
  int error = 0;
  TextWindowView* view = Open(path, 0, error);
  ASSERT_NE(view, nullptr);
  view->SetMode(kModeInfo);
  // The first line and its break take offsets 0 to 7 and the dot is at 8, so 11 lies right before
  // the C.
  view->TextArea().SetSel(11, 11);  // in INC
  view->TextArea().LButtonDblClk();
  auto* opened = dynamic_cast<TextWindowView*>(Frame().ActiveView());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->Document()->Title(), included);
  EXPECT_TRUE(dialog.Messages().empty());
}

// Which of Cut, Copy, Paste, Clear, Select All, Undo and Redo the active
// window offers, as "XCPDAZY" with '-' for a greyed one.
std::string Offered() {
  // The order has to match the letters below, as both are read with the same index. For example,
  // "--PDA--" means that Paste, Clear and Select All are offered and the other four are greyed.
  constexpr int kCommands[] = {57635, 57634, 57637, 57632, 57642, 57643, 57644};
  const char letters[] = "XCPDAZY";
  std::string shown;
  for (std::size_t i = 0; i < std::size(kCommands); ++i) shown += Commands().IsEnabled(kCommands[i]) ? letters[i] : '-';
  return shown;
}

// Reads in binary so that each \r\n is kept as written. A file that does not open gives an empty
// string.
std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The menu greys what the editor's keys would not do, and the keys do
// nothing that the greyed item would not: Ctrl+X without a selection once
// took the character at the caret and emptied the clipboard.
TEST_F(TextWindowFrameTest, TheEditMenuAndTheEditorsKeysAgree) {
  int error = 0;
  TextWindowView* view = Open(Example("rc_step.ckt"), 0, error);
  ASSERT_NE(view, nullptr);
  QWidget* editor = view->Frame()->findChild<TextEditWidget*>();
  ASSERT_NE(editor, nullptr);
  const std::string text(view->Text());
  // Paste is offered in the next check because there is text to paste, and the same text shows
  // later that Ctrl+X and Ctrl+C left the clipboard alone.
  QGuiApplication::clipboard()->setText("xyz");
  view->TextArea().SetSel(0, 0);
  // Without a selection there is nothing to cut or copy, and before the first edit there is
  // nothing to undo.
  EXPECT_EQ(Offered(), "--PDA--");
  QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(view->Text(), text);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "xyz");

  view->TextArea().SetSel(0, 3);
  EXPECT_EQ(Offered(), "XCPDA--");
  QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(text.substr(0, 3)));
  EXPECT_EQ(view->Text(), text.substr(3));
  // The cut removed the selection and recorded one edit, so Cut and Copy go grey and Undo appears.
  // Undoing it turns the Z into a Y.
  EXPECT_EQ(Offered(), "--PDAZ-");
  ASSERT_TRUE(Commands().Dispatch(57643));
  EXPECT_EQ(view->Text(), text);
  EXPECT_EQ(Offered(), "--PDA-Y");

  view->TextArea().SetSel(0, 3);
  // The undone cut could still be redone at this point, so this shows that read-only greys Redo as
  // well as the commands that change the text directly.
  view->TextArea().SetReadOnly(true);
  EXPECT_EQ(Offered(), "-C--A--") << "a read-only text copies only";
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(view->Text(), text);
  EXPECT_FALSE(Commands().Dispatch(57644));
  // The cut above already put these same three characters on the clipboard. Emptying it first
  // proves that the Ctrl+C below copies them.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(text.substr(0, 3)));
}

// Leaving an analysis closes its output windows; one the user edited asks
// first, as closing it by hand does, instead of losing the edit.
TEST_F(TextWindowFrameTest, AnEditedOutputWindowAsksBeforeItGoesWithTheAnalysis) {
  const std::string path = folder.Path("amp.TMC");
  {
    TextStream stream;
    ASSERT_EQ(stream.OpenWrite(path), 0);
    stream.WriteText("10 Runs\r\n");
    stream.Close();
  }
  TextWindowView* view = ShowOutputFile(path, true);
  ASSERT_NE(view, nullptr);
  // The test puts the window into the closing groups itself, as no analysis is running that would
  // have done so.
  view->flags |= kViewCloseGroupB | kViewCloseGroupC;
  // A QPointer turns null when its object is destroyed, so the test can ask whether the frame
  // still exists without holding a dangling pointer.
  QPointer<QMdiSubWindow> frame(view->Frame());
  // Walks the windows of group C as the end of an analysis does, then runs the deferred deletes so
  // that a closed frame is really gone when it is checked.
  const auto leaveAnalysis = [] {
    ForEachWindow(nullptr, kWalkCloseGroupC);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  view->TextArea().Char('*');
  dialog.SetAnswer(kButtonCancel);
  leaveAnalysis();
  ASSERT_FALSE(frame.isNull()) << "Cancel keeps the window";
  EXPECT_EQ(dialog.Last().text, "Save changes in 'amp.TMC'?\n");
  EXPECT_TRUE(view->IsModified());

  dialog.SetAnswer(kButtonYes);
  leaveAnalysis();
  EXPECT_TRUE(frame.isNull());
  // Yes saved the edit before closing: the star was typed at the start of "10 Runs".
  EXPECT_EQ(FileText(path), "*10 Runs\r\n");

  view = ShowOutputFile(path, true);
  ASSERT_NE(view, nullptr);
  // This is a new view, so it needs the closing flag again.
  view->flags |= kViewCloseGroupC;
  frame = view->Frame();
  const std::size_t questions = dialog.Messages().size();
  leaveAnalysis();
  EXPECT_TRUE(frame.isNull());
  EXPECT_EQ(dialog.Messages().size(), questions) << "an unchanged window goes without one";
}

// The window that is in front when a question is asked, and the question.
class FrontWhenAsked : public MessageDialog {
 public:
  // Notes which view is active at the moment of the question, which could not be told afterwards,
  // and answers No without showing anything. A later question overwrites what an earlier one
  // noted.
  int Run(const ComposedMessage& message) override {
    front = MainFrame()->ActiveView();
    text = message.text;
    return kButtonNo;
  }
  // Stays null until a question is asked; the view belongs to the main window.
  FramedView* front = nullptr;
  std::string text;
};

// An output file written again while its window holds the user's edits once
// replaced them without a word: the window comes to the front and asks as
// Revert does, and No keeps the edits (the new output stays on disk).
TEST_F(TextWindowFrameTest, AnOutputWindowWithEditsAsksBeforeItReadsTheNewFile) {
  const std::string path = folder.Path("amp.BOM");
  const auto write = [&path](std::string_view text) { return WriteAndShow(path, text); };
  TextWindowView* view = write("first run\r\n");
  ASSERT_NE(view, nullptr);
  view->TextArea().SetSel(0, 0);
  view->TextArea().Char('*');
  ASSERT_TRUE(view->IsModified());
  // Activates the other windows one after another, so the output window is behind when the new
  // output arrives. The assertion below fails if there was no other window to bring forward.
  for (CMDIFrame* other : Frame().Frames())
    if (other != view->Frame()) Frame().ActivateFrame(other);
  ASSERT_NE(Frame().ActiveView(), view);
  FrontWhenAsked asked;
  // Installed for this one write. The fixture's dialog is put back right after, so the question
  // asked here is not in its list and the count further down starts from zero.
  SetMessageDialog(&asked);
  TextWindowView* shown = write("second run\r\n");
  SetMessageDialog(&dialog);
  EXPECT_EQ(shown, view);
  EXPECT_EQ(asked.text, "Revert to the disk version ?\n");
  EXPECT_EQ(asked.front, view) << "the window in question is in front";
  EXPECT_EQ(view->Text(), "*first run\r\n") << "No keeps the edits";
  EXPECT_TRUE(view->IsModified());
  // The file was written before the question came up, so No affects just the window, which now
  // differs from the disk.
  EXPECT_EQ(FileText(path), "second run\r\n");
  EXPECT_EQ(Frame().ActiveView(), view);

  dialog.SetAnswer(kButtonYes);
  EXPECT_EQ(write("third run\r\n"), view);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Last().text, "Revert to the disk version ?\n");
  EXPECT_EQ(view->Text(), "third run\r\n");
  EXPECT_FALSE(view->IsModified());
  // Yes cleared the modified state, so the next output replaces the text directly.
  EXPECT_EQ(write("fourth run\r\n"), view);
  EXPECT_EQ(dialog.Messages().size(), 1u) << "a window without edits reads the new file unasked";
  EXPECT_EQ(view->Text(), "fourth run\r\n");
}

}  // namespace
