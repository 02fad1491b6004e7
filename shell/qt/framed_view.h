#pragma once
// A document view that lives in a document window of the main window: it
// enters the window list when its frame is made and leaves it when the frame
// goes, answers the window walks through its frame, and keeps the commands it
// handles before the main window does.

#include <QWidget>
#include <span>
#include <string>

#include "shell/command_router.h"
#include "shell/document_view.h"

class CMDIFrame;

class FramedView : public virtual DocumentView {
 public:
  ~FramedView() override;

  // The widget that fills the frame; made once, owned by the frame.
  virtual QWidget* CreateWidget() = 0;
  // The key tables the view tries after the program's chain.
  virtual std::span<const int> KeyTables() const = 0;
  // The caret's line and column, from 0, in a view that edits text.
  virtual bool CaretPosition(int& /*line*/, int& /*column*/) const { return false; }
  // The frame's title: the document's file name.
  virtual std::string Title() const;
  // The user's closing of the window is refused silently.
  virtual bool RefusesClose() const { return false; }
  // The frame became the active document window.
  virtual void FrameActivated() {}

  CMDIFrame* Frame() const { return frame_; }
  void AttachFrame(CMDIFrame* frame);
  // The frame is going: the view leaves the window list.
  void DetachFrame();
  CommandTable& ViewCommands() { return commands_; }

  bool FrameExists() const override { return frame_ != nullptr; }
  void CloseFrame() override;
  void ShowFrame() override;
  void HideFrame() override;
  WindowPlacement FramePlacement() const override;
  void InvalidateView(bool erase) override;
  void RedrawFrame() override;
  void ModeChanged() override;

 protected:
  // Gives the view its type, the modes of its default tool-bar set with
  // Select current, and the commands every view shares: undo, redo, save and
  // the modes.
  void StartView(int type);
  QWidget* widget = nullptr;

 private:
  void LoadModeList();
  void RegisterViewCommands();
  // The frame and the main window show the document's new name.
  void RetitleFrame();

  CMDIFrame* frame_ = nullptr;
  CommandTable commands_;
};
