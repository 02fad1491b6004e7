#pragma once
// The main window: the menu bar built from the menu table, the MDI client
// that holds the document windows, dropped files, the window list, the
// arrangement of the document windows, the title, the placement kept in the
// preferences, and the closing that asks its questions first.

#include <QMainWindow>
#include <QMdiArea>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/recent_files.h"
#include "core/window_placement.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "shell/qt/document_frame.h"

class CStatusBar2;
class MainToolBars;
class QMenu;
struct MenuPopup;
struct ModePaneState;

class CMainFrame : public QMainWindow, public OpenDocumentFrames {
  Q_OBJECT

 public:
  CMainFrame();
  ~CMainFrame() override;

  QMdiArea* Client() const { return client_; }
  // Puts the view in a new document window, shown maximized (or at its
  // default place) and active.
  FramedView* AddDocumentFrame(std::unique_ptr<FramedView> view, bool maximized = true);
  // The active document window and its view; null when none.
  CMDIFrame* ActiveFrame() const;
  FramedView* ActiveView() const;
  std::vector<CMDIFrame*> Frames() const;

  // Files dropped on the window or handed over by a second start.
  void OpenDroppedFiles(const std::vector<std::string>& files);
  void BringToFront();
  void SetMainTitleText();
  // A saved placement, else the available screen area, then maximized.
  void PlaceAtStart(const WindowPlacement& saved);
  WindowPlacement Placement() const;

  // The Windows menu's entries as last shown ("&1 title", ...).
  const std::vector<QString>& WindowEntries() const { return windowEntries_; }
  void ActivateWindowFromMenu(int command);
  bool IsWindowEntryChecked(int command) const;
  // Brings every menu's entries up to date, as opening it does.
  void UpdateMenus();
  CStatusBar2& StatusBar() const { return *statusBar_; }
  MainToolBars& ToolBars() const { return *toolBars_; }
  // The mode pane follows the active view's mode.
  void UpdateModePane();
  void ToggleStatusBar();
  // The tracking pane of the idle work: the caret's line and column in a
  // text view, else empty.
  void UpdateStatusReadouts();
  // Closing succeeded: the placement is kept.
  bool Closed() const { return closed_; }

  // Asks a run to stop (closing waits for it).
  std::function<void()> stopRun;
  // Ends dynamic DC mode as the program closes (the schematic windows set it).
  std::function<void()> leaveDynamicDc;

  void* FindDocumentFrame(std::string_view path) override;
  void ActivateFrame(void* frame) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus();
  void AddMenuItems(QMenu* menu, const MenuPopup& popup);
  void UpdateMenu(QMenu* menu);
  void UpdateFileMenu(QMenu* menu);
  void UpdateWindowsMenu(QMenu* menu);
  void ActiveFrameChanged();
  // A menu item's prompt in the status bar, while the "Status Bar"
  // preference is on; 0 for pop-ups and when the menu closes.
  void ShowMenuPrompt(int command);
  ModePaneState ModeState() const;

  QMdiArea* client_ = nullptr;
  CStatusBar2* statusBar_ = nullptr;
  std::unique_ptr<MainToolBars> toolBars_;
  std::vector<QMenu*> popups_;
  std::vector<QString> windowEntries_;
  QString title_;
  bool closed_ = false;
};

// The program's one main window; null before it is made and after it went.
CMainFrame* MainFrame();

// Opens the file in a new window of the view type, or activates the window
// that shows it already; an empty path makes a new untitled document. The
// view, or null after a failure was reported.
template <class View>
DocumentView* OpenDocumentWindow(const std::string& path, int type);
DocumentView* ActivateOpenDocument(std::string& fullPath, const std::string& path, int type, bool& failed);

template <class View>
DocumentView* OpenDocumentWindow(const std::string& path, int type) {
  std::string fullPath = path;
  bool failed = false;
  if (DocumentView* open = ActivateOpenDocument(fullPath, path, type, failed); open || failed) return open;
  auto view = std::make_unique<View>();
  if (view->Open(fullPath) != 0) return nullptr;
  if (!fullPath.empty() && !OpeningPreview) AddRecentFile(fullPath);
  return MainFrame()->AddDocumentFrame(std::move(view));
}
