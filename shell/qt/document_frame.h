#pragma once
// A document window of the main window: an MDI child that holds one view,
// its widget and its tool bar. Closing it by hand asks about unsaved changes first; the main
// window's closing asks itself and closes the frames without asking again.

#include <QMdiSubWindow>
#include <memory>
#include <vector>

#include "core/window_placement.h"
#include "shell/qt/framed_view.h"
#include "shell/tool_bar_sets.h"

class CToolBar2;

class CMDIFrame : public QMdiSubWindow {
  Q_OBJECT

 public:
  explicit CMDIFrame(std::unique_ptr<FramedView> view);
  ~CMDIFrame() override;

  FramedView* View() const { return view_.get(); }
  // The view's widget, beside the window's tool bar.
  QWidget* ViewWidget() const { return viewWidget_; }
  // The window's tool bar: its type's default set; hidden without a shown
  // button.
  CToolBar2& ToolBar() const { return *toolBar_; }
  // The window's own button list, a copy of its type's default set; the
  // tool-bar page edits it and builds the bar again, at the top or the left.
  std::vector<ToolBarButton>& ToolBarButtons() { return buttons_; }
  void RebuildToolBar(bool top);
  void CloseWithoutQuestion();
  // The title follows the document's name.
  void UpdateTitle();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void LayOutClient();

  std::unique_ptr<FramedView> view_;
  QWidget* viewWidget_ = nullptr;
  CToolBar2* toolBar_ = nullptr;
  std::vector<ToolBarButton> buttons_;
  bool asked_ = false;
};
