#include "shell/qt/document_frame.h"

#include <QCloseEvent>

#include "shell/file_document.h"
#include "shell/frame_state.h"

CMDIFrame::CMDIFrame(std::unique_ptr<FramedView> view) : view_(std::move(view)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWidget(view_->CreateWidget());
  view_->AttachFrame(this);
  UpdateTitle();
}

CMDIFrame::~CMDIFrame() {
  view_->DetachFrame();
  // The widget draws from the view: it goes first.
  delete widget();
}

void CMDIFrame::CloseWithoutQuestion() {
  asked_ = true;
  close();
}

void CMDIFrame::UpdateTitle() { setWindowTitle(QString::fromStdString(view_->Title())); }

void CMDIFrame::closeEvent(QCloseEvent* event) {
  if (DigitalPathOpen) {
    event->ignore();
    return;
  }
  if (!asked_ && view_->RefusesClose()) {
    event->ignore();
    return;
  }
  if (!asked_) {
    FileDocument* document = view_->Document();
    int answerForAll = 0;
    if (document != nullptr && document->CloseWithQuestion(answerForAll, 1)) {
      event->ignore();
      return;
    }
  }
  view_->DetachFrame();
  QMdiSubWindow::closeEvent(event);
}
