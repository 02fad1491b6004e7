/*
 * Builds a document window around one view and takes it down again. The constructor has the view
 * make its widget, puts it beside the tool bar in a client whose resizes lay the bar out anew, and
 * attaches the view near the end. A close passes the checks in closeEvent, which then detaches the
 * view; the destructor detaches too, for a window deleted without a close.
 */
#include "shell/qt/document_frame.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <functional>

#include "shell/document_kinds.h"
#include "shell/file_document.h"
#include "shell/frame_state.h"
#include "shell/qt/window_tool_bar.h"
#include "shell/tool_bar_sets.h"

namespace {

// The frame's client: the tool bar at the top or the left, the view beside
// it; the bar lays out its buttons for every new size.
class FrameClient : public QWidget {
 public:
  std::function<void()> onResize;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (onResize) onResize();
  }
};

}  // namespace

CMDIFrame::CMDIFrame(std::unique_ptr<FramedView> view) : view_(std::move(view)) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* client = new FrameClient;
  auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  toolBar_ = new CToolBar2(client);
  viewWidget_ = view_->CreateWidget();
  layout->addWidget(toolBar_);
  layout->addWidget(viewWidget_, 1);
  if (const DefaultButtonSet* set = GetDefaultButtonSet(view_->Type())) {
    buttons_ = set->entries;
    // A preview of the Open dialog shows the drawing without the bar.
    if (OpeningPreview) {
      for (ToolBarButton& entry : buttons_) entry.shown = 0;
    }
    toolBar_->CopyButtons(buttons_);
    toolBar_->SetTop(set->positionTop != 0);
  } else {
    toolBar_->hide();
  }
  toolBar_->onMoved = [this] { LayOutClient(); };
  client->onResize = [this] { LayOutClient(); };
  setWidget(client);
  view_->AttachFrame(this);
  UpdateTitle();
}

void CMDIFrame::LayOutClient() {
  auto* layout = static_cast<QBoxLayout*>(widget()->layout());
  layout->setDirection(toolBar_->IsTop() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  // isVisibleTo asks whether the bar would show once the client does, so the layout also works
  // before the window is first shown.
  if (toolBar_->isVisibleTo(widget())) toolBar_->LayOut(widget()->size());
}

void CMDIFrame::RebuildToolBar(bool top) {
  toolBar_->CopyButtons(buttons_);
  toolBar_->SetTop(top);
  LayOutClient();
}

CMDIFrame::~CMDIFrame() {
  view_->DetachFrame();
  // The widget draws from the view: it goes first.
  delete widget();
}

void CMDIFrame::CloseWithoutQuestion() {
  // The flag skips RefusesClose and the unsaved-changes question, but not the DigitalPathOpen
  // test, which can still hold the window.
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
    // A true result calls the close off and the window stays.
    if (document != nullptr && document->CloseWithQuestion(answerForAll, 1)) {
      event->ignore();
      return;
    }
  }
  // Qt deletes the window some time after the close, so the view leaves the window list here and
  // not only in the destructor.
  view_->DetachFrame();
  QMdiSubWindow::closeEvent(event);
}
