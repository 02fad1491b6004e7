#pragma once
// A document window of the main window: an MDI child that holds one view and
// its widget. Closing it by hand asks about unsaved changes first; the main
// window's closing asks itself and closes the frames without asking again.

#include <QMdiSubWindow>
#include <memory>

#include "core/window_placement.h"
#include "shell/qt/framed_view.h"

class CMDIFrame : public QMdiSubWindow {
  Q_OBJECT

 public:
  explicit CMDIFrame(std::unique_ptr<FramedView> view);
  ~CMDIFrame() override;

  FramedView* View() const { return view_.get(); }
  void CloseWithoutQuestion();
  // The title follows the document's name.
  void UpdateTitle();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<FramedView> view_;
  bool asked_ = false;
};
