/*
 * Implements the main window around a QMdiArea whose sub-windows each hold one document view. Menu
 * actions carry their command id as a property and send it to the command table; opening a menu
 * refreshes its texts, check marks and enabled state from that table. Whenever the active document
 * window changes, ActiveFrameChanged hooks up the view's commands, the title and the mode pane.
 * Files that are dropped or handed over pass through type resolution before they open, and closing
 * goes through CloseMainWindow, which can refuse it.
 */
#include "shell/qt/main_frame.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"
#include "core/progress_sink.h"
#include "core/status_sink.h"
#include "core/file_names.h"
#include "core/program_version.h"
#include "core/text_search.h"
#include "platform/status_bar.h"
#include "platform/widget_placement.h"
#include "shell/command_router.h"
#include "shell/command_strings.h"
#include "shell/document_kinds.h"
#include "shell/file_document.h"
#include "shell/main_close.h"
#include "shell/main_menu.h"
#include "shell/preference_values.h"
#include "shell/qt/component_menu.h"
#include "shell/qt/main_tool_bars.h"
#include "shell/recent_files_list.h"
#include "shell/status_texts.h"

namespace {

// Set first in the constructor and cleared last in the destructor, so code called while the window
// is built or torn down can still reach it.
CMainFrame* TheMainFrame = nullptr;

// Positions in the menu table. They index popups_, which is filled in table order, so reordering
// the table's pop-ups means changing these too.
constexpr int kFilePopup = 0;
constexpr std::size_t kComponentPopup = 2;
constexpr int kWindowsPopup = 3;
constexpr int kUndoCommand = 57643;
constexpr int kRedoCommand = 57644;
const char* const kCommandProperty = "qvId";
const char* const kDynamicProperty = "qvDynamic";

// An action without the property, such as a separator or a sub-menu's entry, gives an invalid
// QVariant and so 0, which the callers take as "no command".
int CommandOf(const QAction* action) { return action->property(kCommandProperty).toInt(); }

// The id is captured by value and the connection dies with the action, so items can be removed and
// rebuilt freely. The dynamic flag marks those that RemoveDynamicItems takes away at the next
// update.
QAction* AddCommand(QMenu* menu, const QString& text, int command, bool dynamic) {
  QAction* action = menu->addAction(text);
  action->setProperty(kCommandProperty, command);
  action->setProperty(kDynamicProperty, dynamic);
  QObject::connect(action, &QAction::triggered, [command] { Commands().Dispatch(command, CommandSource::kMenu); });
  return action;
}

void RemoveDynamicItems(QMenu* menu) {
  // actions() returns a copy of the list, so removing from the menu does not disturb the loop.
  for (QAction* action : menu->actions()) {
    if (action->property(kDynamicProperty).toBool()) {
      menu->removeAction(action);
      // Deleted later, not at once, since the action may still be delivering its own signal.
      action->deleteLater();
    }
  }
}

// A string_view need not end in a null character, so its length is passed along.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool IsCircuitOrLibrary(int type) { return type == kFileTypeCircuit || type == kFileTypeModelLibrary; }

}  // namespace

CMainFrame* MainFrame() { return TheMainFrame; }

CMainFrame::CMainFrame() {
  TheMainFrame = this;
  client_ = new QMdiArea(this);
  client_->setViewMode(QMdiArea::SubWindowView);
  setCentralWidget(client_);
  setAcceptDrops(true);
  BuildMenus();
  toolBars_ = std::make_unique<MainToolBars>(*this);
  statusBar_ = new CStatusBar2(this);
  setStatusBar(statusBar_);
  statusBar_->modeSource = [this] { return ModePaneText(ModeState()); };
  statusBar_->CreateMainPanes();
  // Connected only now because ActiveFrameChanged writes to the status bar, which must exist by
  // then.
  connect(client_, &QMdiArea::subWindowActivated, this, [this] { ActiveFrameChanged(); });
  SetOpenDocumentFrames(this);
  SetMainTitleText();
}

// The order matters: the status bar pointer and the sinks are cleared first, so that nothing
// reports into panes about to go. The document windows follow while MainFrame() still answers, and
// then the links to the frame and to the last view's commands.
CMainFrame::~CMainFrame() {
  MainStatusBar = nullptr;
  SetStatusSink(nullptr);
  SetProgressSink(nullptr);
  // The document windows go while the main window is whole, and tell it
  // nothing more.
  for (QMdiSubWindow* window : client_->subWindowList()) window->disconnect(this);
  client_->disconnect(this);
  // Deleted here and not left to QWidget's destructor, which would run after this class's members
  // are gone.
  delete client_;
  SetOpenDocumentFrames(nullptr);
  Commands().SetViewCommands(nullptr);
  TheMainFrame = nullptr;
}

// The frame takes the view over and the MDI area takes the frame, so the returned pointer is only
// borrowed and ends with its window.
FramedView* CMainFrame::AddDocumentFrame(std::unique_ptr<FramedView> view, bool maximized) {
  auto* frame = new CMDIFrame(std::move(view));
  client_->addSubWindow(frame);
  // Queued, because destroyed is emitted in the middle of the window's destruction; the active
  // window is looked up again once that has finished.
  connect(frame, &QObject::destroyed, this, [this] { ActiveFrameChanged(); }, Qt::QueuedConnection);
  if (maximized) {
    frame->showMaximized();
  } else {
    frame->show();
  }
  client_->setActiveSubWindow(frame);
  // Called directly as well, so the commands and the title fit the new view even if the area sent
  // no activation signal.
  ActiveFrameChanged();
  return frame->View();
}

CMDIFrame* CMainFrame::ActiveFrame() const {
  // currentSubWindow() still answers while another program has the focus, where activeSubWindow()
  // would give null.
  auto* frame = qobject_cast<CMDIFrame*>(client_->currentSubWindow());
  return frame != nullptr && frame->View()->FrameExists() ? frame : nullptr;
}

FramedView* CMainFrame::ActiveView() const {
  CMDIFrame* frame = ActiveFrame();
  return frame ? frame->View() : nullptr;
}

// Lists the windows in the order they were created, which is Qt's default, leaving out those whose
// view reports that its frame no longer exists.
std::vector<CMDIFrame*> CMainFrame::Frames() const {
  std::vector<CMDIFrame*> frames;
  for (QMdiSubWindow* window : client_->subWindowList()) {
    auto* frame = qobject_cast<CMDIFrame*>(window);
    if (frame != nullptr && frame->View()->FrameExists()) frames.push_back(frame);
  }
  return frames;
}

void CMainFrame::OpenDroppedFiles(const std::vector<std::string>& files) {
  BringToFront();
  // Each name is copied, so the caller's list stays as it was whatever the type resolution does to
  // the name.
  for (std::string name : files) {
    if (QFileInfo(QString::fromStdString(name)).isDir()) continue;
    const int type = ResolveFileType(name, kCompleteName, kFileTypeCircuit);
    if (type == kFileNotFoundType || type == kFileTypeNone) continue;
    // While an analysis exists, circuits and model libraries are passed over without a message;
    // files of other types still open.
    if (IsCircuitOrLibrary(type) && CurrentAnalysisKind != kNoAnalysis) continue;
    OpenFileOfType(name, type);
  }
}

void CMainFrame::BringToFront() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void CMainFrame::SetMainTitleText() {
  QString title = Text(kProgramVersionText);
  if (const CMDIFrame* frame = ActiveFrame()) title += " - " + frame->windowTitle();
  // Stored before the title is set, since setWindowTitle calls changeEvent at once and that
  // compares against title_.
  title_ = title;
  setWindowTitle(title);
}

// A maximized document window adds its own title to the main window's; the
// title stays the program's and the active document's name.
void CMainFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Setting the title raises this event again; the second time the titles agree, which ends the
  // recursion.
  if (event->type() == QEvent::WindowTitleChange && windowTitle() != title_) setWindowTitle(title_);
}

void CMainFrame::PlaceAtStart(const WindowPlacement& saved) {
  if (saved.IsSaved()) {
    ApplyPlacement(*this, saved);
    return;
  }
  // Without a window manager a maximized window keeps its size: it takes the
  // screen's available area first.
  setGeometry(screen()->availableGeometry());
  showMaximized();
}

WindowPlacement CMainFrame::Placement() const { return PlacementOf(*this); }

// Finds the window by the title in the entry last shown, not by a stored pointer, so a window
// closed since then is simply not found. Of several windows with the same title, the first visible
// one is activated.
void CMainFrame::ActivateWindowFromMenu(int command) {
  const std::size_t entry = static_cast<std::size_t>(command - kFirstWindowCommand);
  if (entry >= windowEntries_.size() || windowEntries_[entry].size() <= 2) return;
  // Drops the ampersand, the digit and the blank: "&2 amp.cir" gives "amp.cir". This holds because
  // the list stops before two-digit numbers.
  const QString title = windowEntries_[entry].mid(3);
  for (CMDIFrame* frame : Frames()) {
    if (frame->isVisible() && frame->windowTitle() == title) {
      client_->setActiveSubWindow(frame);
      return;
    }
  }
}

bool CMainFrame::IsWindowEntryChecked(int command) const {
  const std::size_t entry = static_cast<std::size_t>(command - kFirstWindowCommand);
  const CMDIFrame* frame = ActiveFrame();
  return frame != nullptr && entry < windowEntries_.size() && windowEntries_[entry].mid(3) == frame->windowTitle();
}

// The pointer goes out as void* but is always a CMDIFrame*; ActivateFrame and ActivateOpenDocument
// cast it back to exactly that type, so another type must not be returned here. Titles are
// compared without regard to case.
void* CMainFrame::FindDocumentFrame(std::string_view path) {
  for (CMDIFrame* frame : Frames()) {
    FileDocument* document = frame->View()->Document();
    if (document != nullptr && EqualsNoCase(document->Title(), path)) return frame;
  }
  return nullptr;
}

void CMainFrame::ActivateFrame(void* frame) {
  BringToFront();
  auto* window = static_cast<CMDIFrame*>(frame);
  if (window->isMinimized()) window->showNormal();
  client_->setActiveSubWindow(window);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  MainCloseHooks hooks;
  hooks.stopRun = stopRun;
  hooks.leaveDynamicDc = leaveDynamicDc;
  // Any result but kClosed keeps the window open, with no placement or dock state stored.
  if (CloseMainWindow(hooks) != MainCloseResult::kClosed) {
    event->ignore();
    return;
  }
  Prefs().mainWindowPlacement = Placement();
  toolBars_->SaveDockState(MainToolBars::ProfilePath());
  closed_ = true;
  event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  std::vector<std::string> files;
  // Only local files are kept; the drag was accepted for URLs of any kind, so the list may end up
  // empty.
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
  }
  event->acceptProposedAction();
  OpenDroppedFiles(files);
}

void CMainFrame::BuildMenus() {
  for (const MenuPopup& popup : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(Text(popup.title));
    AddMenuItems(menu, popup);
    // The size before the push is this pop-up's index, so the test is true for the third menu
    // only.
    if (popups_.size() == kComponentPopup) new ComponentMenu(*menu);
    connect(menu, &QMenu::aboutToHide, this, [this] { ShowMenuPrompt(0); });
    popups_.push_back(menu);
  }
}

// The items of a pop-up, its sub-menus with theirs; each menu updates its
// items when it opens and shows their prompts.
void CMainFrame::AddMenuItems(QMenu* menu, const MenuPopup& popup) {
  // A sub-menu is recognized before the command is looked at; of the remaining items, command 0
  // stands for a separator.
  for (const MenuItem& item : popup.items) {
    if (item.submenu != nullptr) {
      AddMenuItems(menu->addMenu(Text(item.text)), *item.submenu);
    } else if (item.command == 0) {
      menu->addSeparator();
    } else {
      AddCommand(menu, Text(item.text), item.command, false);
    }
  }
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
  connect(menu, &QMenu::hovered, this, [this](QAction* action) { ShowMenuPrompt(action->menu() ? 0 : CommandOf(action)); });
}

// Goes over the top-level pop-ups; a sub-menu is refreshed by its own aboutToShow connection.
void CMainFrame::UpdateMenus() {
  for (QMenu* menu : popups_) UpdateMenu(menu);
}

void CMainFrame::UpdateMenu(QMenu* menu) {
  // The dynamic items are rebuilt first, so that the loop below sets their state as well.
  if (menu == popups_[kFilePopup]) UpdateFileMenu(menu);
  if (menu == popups_[kWindowsPopup]) UpdateWindowsMenu(menu);
  const FramedView* view = ActiveView();
  for (QAction* action : menu->actions()) {
    const int command = CommandOf(action);
    if (command == 0) continue;
    action->setEnabled(Commands().IsEnabled(command));
    const bool checked = Commands().IsChecked(command);
    // An action is checkable only while it is checked, so an unchecked one shows no empty box. The
    // order counts too: Qt ignores setChecked(true) on an action that is not checkable.
    action->setCheckable(checked);
    action->setChecked(checked);
    if (command == kUndoCommand) action->setText(view ? Text(view->UndoMenuText()) : "Can't Undo\tCtrl+Z");
    if (command == kRedoCommand) action->setText(view ? Text(view->RedoMenuText()) : "Can't Redo\tCtrl+Y");
  }
}

// The recent files, then Exit.
void CMainFrame::UpdateFileMenu(QMenu* menu) {
  RemoveDynamicItems(menu);
  const RecentList& recent = RecentFilesList();
  QAction* separator = menu->addSeparator();
  separator->setProperty(kDynamicProperty, true);
  for (int i = 0; i < recent.Size() && !recent.Name(i).empty(); ++i) {
    // The name goes in last because arg() does not search text already inserted by the final call;
    // a "%1" inside a file name stays as it is.
    const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(Text(recent.Name(i)));
    AddCommand(menu, text, kFirstRecentFileCommand + i, true);
  }
  // With no recent files only the first separator is added, so Exit never follows two in a row.
  if (!recent.Name(0).empty()) menu->addSeparator()->setProperty(kDynamicProperty, true);
  AddCommand(menu, Text(CommandString(kExitText)), kExitCommand, true);
}

// The visible document windows, at most nine; a tenth makes "More Windows..."
// instead, which lists them all.
void CMainFrame::UpdateWindowsMenu(QMenu* menu) {
  RemoveDynamicItems(menu);
  windowEntries_.clear();
  const std::vector<CMDIFrame*> frames = Frames();
  if (!frames.empty()) menu->addSeparator()->setProperty(kDynamicProperty, true);
  for (CMDIFrame* frame : frames) {
    if (!frame->isVisible()) continue;
    // Tested before adding, so the extra entry appears only when there really is one more visible
    // window than the list holds.
    if (static_cast<int>(windowEntries_.size()) == kWindowListLength) {
      AddCommand(menu, QStringLiteral("More Windows..."), kMoreWindowsCommand, true);
      return;
    }
    // Number, command and position all come from the size before the push: the third window reads
    // "&3 ...", has the command kFirstWindowCommand + 2 and lands at index 2, where
    // ActivateWindowFromMenu looks for it.
    const QString text = QStringLiteral("&%1 %2").arg(windowEntries_.size() + 1).arg(frame->windowTitle());
    AddCommand(menu, text, kFirstWindowCommand + static_cast<int>(windowEntries_.size()), true);
    windowEntries_.push_back(text);
  }
}

void CMainFrame::ActiveFrameChanged() {
  FramedView* view = ActiveView();
  Commands().SetViewCommands(view ? &view->ViewCommands() : nullptr);
  SetMainTitleText();
  UpdateModePane();
  // The view is told last, when the commands, title and mode pane already belong to it.
  if (view != nullptr) view->FrameActivated();
}

void CMainFrame::ShowMenuPrompt(int command) {
  if (Prefs().statusBar) statusBar_->ShowPrompt(command);
}

ModePaneState CMainFrame::ModeState() const {
  ModePaneState state;
  state.dynamicDc = AnalysisRun.DynamicDcMode != 0;
  const FramedView* view = ActiveView();
  state.hasActiveFrame = view != nullptr;
  state.frameType = view ? view->Type() : -1;
  state.modeCommand = view ? view->Mode() : 0;
  state.runInProgress = AnalysisRun.Live();
  return state;
}

void CMainFrame::UpdateModePane() { statusBar_->SetModePrompt(-1); }

void CMainFrame::UpdateStatusReadouts() {
  if (!statusBar_->IsVisible() || !statusBar_->HasPane(CStatusBar2::kTrackPane)) return;
  const FramedView* view = ActiveView();
  int line = 0;
  int column = 0;
  QString text;
  if (view != nullptr && view->Type() == kTextView && view->CaretPosition(line, column)) {
    text = QStringLiteral("Ln %1,Col %2").arg(line + 1).arg(column + 1);
  }
  // The idle work calls this again and again, so the pane is written only when its text changes.
  if (statusBar_->Pane(CStatusBar2::kTrackPane)->text() != text) statusBar_->SetPaneText(CStatusBar2::kTrackPane, text);
}

void CMainFrame::ToggleStatusBar() {
  // Toggles what is on the screen, not the stored preference, so the two agree afterwards even if
  // they differed before.
  Prefs().statusBar = statusBar_->IsVisible() ? 0 : 1;
  statusBar_->SetShown(Prefs().statusBar != 0);
  UpdateModePane();
}

// Has three outcomes: a view when the document is open already, null with failed set when the
// check gave an error, and null with failed clear when the caller should open fullPath itself. An
// empty path takes the last way, which leads to a new untitled document.
DocumentView* ActivateOpenDocument(std::string& fullPath, const std::string& path, int type, bool& failed) {
  failed = false;
  if (path.empty()) return nullptr;
  int status = 0;
  void* frame = CheckDocumentToOpen(fullPath, path, 0, type, status);
  failed = status != 0;
  return frame != nullptr ? static_cast<CMDIFrame*>(frame)->View() : nullptr;
}
