/*
 * Builds text windows, fills their command tables, and opens, creates or refreshes them for files
 * on disk and for output the program has written. RegisterTextWindows ties the openers to the text
 * file type; the TextWindowView constructor registers the commands that act on that one view. An
 * opener that reads a file sets the path on the view first, reads the text, and hands the view to
 * the main frame only after the read has succeeded. Flags on the view carry its role from opening
 * to closing: they decide whether its font returns to the analysis and whether closing asks about
 * edits.
 */
#include "schematic/qt/text_window.h"

#include "analysis/analysis_view.h"
#include "core/file_names.h"
#include "core/message_reporter.h"
#include "core/recent_files.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "core/text_stream.h"
#include "netlist/definition_sources.h"
#include "netlist/lbr_document.h"
#include "schematic/edit_command_rules.h"
#include "schematic/lbr_conversion.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/edit_menu_commands.h"
#include "schematic/qt/text_edit_widget.h"
#include "schematic/qt/model_library_window.h"
#include "schematic/qt/netlist_export_commands.h"
#include "schematic/qt/refresh_models_dialog.h"
#include "schematic/qt/repeat_key.h"
#include "schematic/qt/text_find_dialog.h"
#include "schematic/qt/window_properties.h"
#include "schematic/text_area_print.h"
#include "schematic/text_document_registry.h"
#include "schematic/text_find.h"
#include "schematic/text_help.h"
#include "shell/accelerators.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "shell/font_colour_choosers.h"
#include "shell/frame_state.h"
#include "shell/qt/main_frame.h"
#include "shell/qt/text_preview_dialog.h"
#include "shell/shell_flags.h"
#include "shell/wait_cursor.h"

namespace {

constexpr int kTextKeyTables[] = {kViewKeys};
constexpr int kFindCommand = 17213;
constexpr int kRepeatFindCommand = 17216;
constexpr int kColorCommand = 17450;
constexpr int kFontCommand = 17452;
constexpr int kWordHelpCommand = 17805;
constexpr int kConvertToLibraryCommand = 18502;
constexpr int kPrintCommand = 57607;
constexpr int kPrintPreviewCommand = 57609;
// Either bit of a pair has the same effect: the masks are 0x440 and 0xA00, and OpenTextFile tests
// for a nonzero overlap.
constexpr int kMaximizedFlags = text_open::kMaximized | 0x400;
constexpr int kNotRecentFlags = text_open::kNotRecent | 0x800;

// RegisterTextWindows passes on the addresses of these two objects, so they have static lifetime
// and not that of the call.
QtTextFindDialogs findDialogs;
TextDocumentRegistry documents;

// Convert to Library: the library file is asked for (the window's path with
// the extension LBR suggested); the models show in its model library window
// and are written at once.
void ConvertToLibrary(TextWindowView& view) {
  // The path is both the suggestion and the result: for a window titled deck.txt the dialog starts
  // with deck.LBR and leaves the chosen path here.
  std::string path = view.Document()->Title();
  ReplaceExtension(path, "LBR");
  if (!RunSaveAsDialog(kLibraryView, path) || path.empty()) return;
  ModelLibraryWindowView* window = OpenLbrWindow(path);
  ConvertTextToLibrary(view, window->Library());
  // A failed save is reported but does not end the command: the window still shows the converted
  // models.
  if (const int code = window->Library().Save(); code != status::kOk) ReportMessage("E", code);
  window->ShowLibrary();
}

// Edit's commands, offered as the editor's keys are: Undo and Redo while
// the text takes edits, the others by the editor's rule.
void RegisterTextEditMenu(TextWindowView& view, CommandTable& table) {
  RegisterEditMenuCommands(
      view, table, [&view](int id) { return CanRunTextEditCommand(view.TextArea(), id); },
      [&view] { return view.CanEditText(); });
}

// The commands of the text window's view, besides those every view has.
void RegisterTextCommands(TextWindowView& view) {
  // The handlers below capture the view by reference, so the table must not be used after the view
  // is gone.
  CommandTable& table = view.ViewCommands();
  table.Register(kFindCommand, AlwaysEnabled, [&view](int) { FindText(view, true); });
  // Registers the two ids 17216 and 17217. The key may belong to the analysis: when
  // RepeatKeyEndsAnalysis returns true, no search runs.
  table.Register(kRepeatFindCommand, kRepeatFindCommand + 1, AlwaysEnabled, [&view](int) {
    if (!RepeatKeyEndsAnalysis()) FindText(view, false);
  });
  // Replace changes the text, so unlike Find it has a condition, tested anew at each query.
  table.Register(
      kReplaceDialog, [](int) { return !IsAnalysisWindowActive() && !DigitalPathOpen; },
      [&view](int) { ReplaceText(view); });
  table.Register(
      kColorCommand, [](int) { return HasColourChooser(); }, [&view](int) { view.ChangeTextAreaColor(); });
  table.Register(
      kFontCommand, [](int) { return HasFontChooser(); }, [&view](int) { view.ChangeTextAreaFont(); });
  table.Register(
      kConvertToLibraryCommand, [](int) { return CurrentAnalysisKind == kNoAnalysis; },
      [&view](int) { ConvertToLibrary(view); });
  table.Register(kWordHelpCommand, AlwaysEnabled, [&view](int) { ShowHelpForSelectedWord(view); });
  table.Register(kPrintCommand, AlwaysEnabled, [&view](int) { TextPrint(TextAreaPrintable(view), nullptr, 0, true); });
  table.Register(kPrintPreviewCommand, AlwaysEnabled, [&view](int) {
    // The printable lives only in this handler, so RunTextPreview has to be done with it when it
    // returns.
    TextAreaPrintable text(view);
    RunTextPreview(text);
  });
  table.Register(kCmdZoomIn, kCmdZoomOut, AlwaysEnabled, [&view](int id) { view.Zoom(id); });
  RegisterTextEditMenu(view, table);
  RegisterRefreshModelsCommand(table, view);
  RegisterWindowPropertiesCommand(view, view);
  RegisterNetlistExportCommands(view);
}

}  // namespace

TextWindowView::TextWindowView() {
  StartView(kTextView);
  RegisterTextCommands(*this);
}

// Works only for a window with the output flag, which OpenNumericOutputWindow sets. That function
// also reads numOutFont, so a font chosen in one output window appears in the next. With no
// current analysis view nothing is stored.
void TextWindowView::GiveFontToAnalysis() const {
  if ((flags & kAnalysisOutputFlag) == 0) return;
  if (AnalysisView* analysis = CurrentAnalysisView()) analysis->Document().window.numOutFont = textAreaFont;
}

bool TextWindowView::QuerySaveAsPath(std::string& path) { return RunSaveAsDialog(kTextView, path); }

void TextWindowView::Activate() { ShowFrame(); }

void TextWindowView::OpenUntitled() { SetTitle(MakeUntitledName(kFileTypeText)); }

void TextWindowView::NameNewFile(const std::string& path) { SetDocumentPath(path); }

bool TextWindowView::RefusesClose() const {
  // The font is handed over even when the close is then refused; a repeated call just stores the
  // current font again.
  GiveFontToAnalysis();
  return CurrentAnalysisKind != kNoAnalysis && IsAnalysedCircuit();
}

// An output window that goes with its analysis asks about its edits first,
// as any window closed by the user does; Cancel keeps it open.
void TextWindowView::CloseFrame() {
  // This comes before the question and the base class's close, while the view and its font still
  // exist.
  GiveFontToAnalysis();
  int answerForAll = 0;
  // A true result means that the window stays, so the base class's close is skipped. The answer
  // variable is local, so no answer carries over to another window.
  if ((flags & kViewCloseGroupC) != 0 && CloseWithQuestion(answerForAll, 1)) return;
  FramedView::CloseFrame();
}

void TextWindowView::ShowMaximized() {
  if (Frame() != nullptr) Frame()->showMaximized();
}

QWidget* TextWindowView::CreateWidget() {
  auto* editor = new TextEditWidget(*this);
  widget = editor;
  editor->TakeFocus();
  return editor;
}

std::span<const int> TextWindowView::KeyTables() const { return kTextKeyTables; }

// CheckDocumentToOpen leads to one of three results: a frame that already shows the file, a
// nonzero status, or neither, and then fullPath is read into a new view. The error argument is
// written only on failure, so a caller must initialise it.
FramedView* OpenTextFile(const std::string& path, int flags, int& error) {
  std::string fullPath;
  int status = 0;
  if (void* open = CheckDocumentToOpen(fullPath, path, flags, kFileTypeText, status)) {
    // The frame may hold a view of another kind, which is why the function returns FramedView and
    // not TextWindowView.
    return static_cast<CMDIFrame*>(open)->View();
  }
  if (status != 0) {
    error = status;
    return nullptr;
  }
  auto view = std::make_unique<TextWindowView>();
  if (EqualsNoCase(fullPath, GetGlobalIncludePath())) view->flags |= CTxtDraw::kGlobalIncludeFlag;
  view->SetDocumentPath(fullPath);
  int code = 0;
  {
    // The inner block ends the wait cursor before a failure is handled or a frame is made.
    WaitCursor wait;
    code = view->ReadTextFile((flags & text_open::kQuiet) == 0);
  }
  if (code != 0) {
    MainFrame()->update();
    // A quiet caller gets the real code to deal with; others get kAlreadyReported, so that they do
    // not report the failure a second time.
    error = (flags & text_open::kQuiet) != 0 ? code : status::kAlreadyReported;
    return nullptr;
  }
  // Reached only after a successful read, so an unreadable path does not enter the recent files
  // here.
  if ((flags & kNotRecentFlags) == 0) AddRecentFile(fullPath);
  view->kindChanged = {};
  view->SetMode(kModeSelect);
  return MainFrame()->AddDocumentFrame(std::move(view), (flags & kMaximizedFlags) != 0);
}

namespace {

// An output window in front: active and maximized, or only shown and raised.
void BringOutputWindowForward(TextWindowView& view, bool activate) {
  if (activate) {
    view.Frame()->showMaximized();
    MainFrame()->Client()->setActiveSubWindow(view.Frame());
  } else {
    view.Frame()->show();
    view.Frame()->raise();
  }
}

}  // namespace

TextWindowView* ShowOutputFile(const std::string& path, bool activate) {
  if (BatchMode != 0) return nullptr;
  // The cast gives null both when no window shows the file and when one of another kind does; in
  // both cases a new text window is made.
  auto* view = dynamic_cast<TextWindowView*>(FindOpenDocument(path));
  std::unique_ptr<TextWindowView> made;
  if (view == nullptr) {
    made = std::make_unique<TextWindowView>();
    made->SetDocumentPath(path);
    view = made.get();
  } else {
    // The window comes forward before MayReadAgain is called, so the user sees the text that a
    // question is about.
    BringOutputWindowForward(*view, activate);
  }
  // A window that holds unsaved edits keeps them unless the user gives them
  // up; the new output is then only on disk.
  if (made || view->MayReadAgain()) {
    if (view->ReadTextFile() != 0) {
      view->CloseFrame();
      MainFrame()->update();
      return nullptr;
    }
    // The text now equals the file. The qualified name calls FileDocument's own version and
    // bypasses any override.
    view->FileDocument::SetModified(false);
  }
  // Ownership moves to the main frame and made becomes empty, but the object stays where it is, so
  // the raw pointer view remains usable.
  if (made) MainFrame()->AddDocumentFrame(std::move(made), activate);
  view->TextArea().TakeFocus();
  return view;
}

TextWindowView* CloseStreamAndShowText(TextStream& stream, bool activate) {
  if (stream.File() == nullptr) {
    stream.Close();
    return nullptr;
  }
  // The position and a copy of the name are taken while the stream is still open; Close comes next
  // and its error is kept until the file is shown.
  const bool written = stream.Tell() > 0;
  const std::string path(stream.FileName().View());
  const int error = stream.Close();
  if (!written) return nullptr;
  TextWindowView* view = ShowOutputFile(path, activate);
  if (error != 0) ReportMessage("PE", nullptr, error);
  return view;
}

TextWindowView* OpenNumericOutputWindow(const std::string& path, AnalysisView& analysis) {
  // A window that is already open is only activated: its text is not read again and its font
  // stays.
  if (auto* open = dynamic_cast<TextWindowView*>(FindOpenDocument(path))) {
    MainFrame()->ActivateFrame(open->Frame());
    return open;
  }
  auto made = std::make_unique<TextWindowView>();
  made->SetDocumentPath(path);
  if (made->ReadTextFile() != 0) return nullptr;
  made->ApplyWindowFont(analysis.Document().window.numOutFont, false);
  // The output flag lets GiveFontToAnalysis act, and kViewCloseGroupC makes CloseFrame ask about
  // edits.
  made->flags |= CTxtDraw::kAnalysisOutputFlag | kViewCloseGroupB | kViewCloseGroupC;
  auto* view = static_cast<TextWindowView*>(MainFrame()->AddDocumentFrame(std::move(made), true));
  if (analysis.probeState != kProbeNone) MainFrame()->ActivateFrame(view->Frame());
  view->TextArea().TakeFocus();
  return view;
}

void RegisterTextWindows() {
  RegisterTextSearchPreferences();
  SetTextFindDialogs(&findDialogs);
  SetDocumentRegistry(&documents);
  // An empty path asks for a new untitled text; any other path is read from disk.
  RegisterDocumentKind(kFileTypeText, [](const std::string& path) -> DocumentView* {
    if (path.empty()) {
      auto view = std::make_unique<TextWindowView>();
      view->OpenUntitled();
      return MainFrame()->AddDocumentFrame(std::move(view));
    }
    int error = 0;
    return OpenTextFile(path, text_open::kMaximized, error);
  });
  // Unlike the opener above, this one only names the new text and does not read the path.
  RegisterNamedDocumentKind(kFileTypeText, [](const std::string& path) -> DocumentView* {
    auto view = std::make_unique<TextWindowView>();
    view->NameNewFile(path);
    return MainFrame()->AddDocumentFrame(std::move(view));
  });
}
