/*
 * Places a modeless dialog around a hosted plot view and keeps its size when it closes.
 * SetHostedView puts the view into the layout, OnInitDialog positions the dialog and cuts it to
 * the screen's work area, and the closing routes meet in SaveSizeAndClose.
 */
#include "plots/qt/plot_host_dialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "plots/plot_host_placement.h"
#include "circuit/demo_playing.h"

namespace {

constexpr int kCloseCommand = 23;  // "Close this dialog."
constexpr int kHostedViewId = 789;

// QRect's right and bottom are the last pixels inside: left 0 and width 100 give right 99, so 1 is
// added for an exclusive edge.
Rect RectOf(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

}  // namespace

CPlotHostDialog::CPlotHostDialog(RememberedPosition* position, QWidget* parent)
    : CDialog2(position, parent), position_(position) {
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

CPlotHostDialog::~CPlotHostDialog() = default;

void CPlotHostDialog::SetHostedView(QWidget* view) {
  view_ = view;
  view_->setProperty("qvId", kHostedViewId);
  layout()->addWidget(view_);
}

void CPlotHostDialog::OnInitDialog() {
  QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  const Rect work = RectOf(screen->availableGeometry());
  if (parentWidget() != nullptr) {
    const Rect placed = PlaceBesideParent(work, RectOf(parentWidget()->window()->frameGeometry()),
                                          savedWidth_ != nullptr ? *savedWidth_ : 0,
                                          savedHeight_ != nullptr ? *savedHeight_ : 0);
    setGeometry(placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top);
    // The first opening keeps the place beside the parent; later ones open
    // where the dialog last closed.
    if (position_ != nullptr && position_->x == -1 && position_->y == -1) *position_ = {pos().x(), pos().y()};
  }
  CDialog2::OnInitDialog();
  // The geometry is read again after the base class has run; only the size is cut, not the
  // position.
  const Rect cut = CutToWorkArea(RectOf(geometry()), work);
  resize(cut.right - cut.left, cut.bottom - cut.top);
  if (view_ != nullptr) view_->setFocus();
}

void CPlotHostDialog::focusInEvent(QFocusEvent* event) {
  CDialog2::focusInEvent(event);
  if (view_ != nullptr) view_->setFocus();
}

void CPlotHostDialog::OnCommand(int id) {
  if (id == kCloseCommand) return SaveSizeAndClose();
  CDialog2::OnCommand(id);
}

void CPlotHostDialog::SaveSizeAndClose() {
  // A playing demo leaves the remembered size alone.
  if (!DemoPlaying) {
    if (savedWidth_ != nullptr) *savedWidth_ = width();
    if (savedHeight_ != nullptr) *savedHeight_ = height();
  }
  DestroyModeless();
}
