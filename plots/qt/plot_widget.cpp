#include "plots/qt/plot_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QToolTip>
#include <QWheelEvent>

#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "engine/run_keys.h"
#include "platform/qt_draw_context.h"
#include "platform/status_bar.h"
#include "plots/plot_header.h"
#include "plots/plot_tooltip.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/qt/main_frame.h"

namespace {

int MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  int flags = 0;
  if (buttons & Qt::LeftButton) flags |= kPlotMouseLeft;
  if (buttons & Qt::RightButton) flags |= kPlotMouseRight;
  if (modifiers & Qt::ShiftModifier) flags |= kPlotMouseShift;
  if (modifiers & Qt::ControlModifier) flags |= kPlotMouseControl;
  return flags;
}

// The tooltip waits 100 ms before it first shows and then stays while the
// mouse is still.
constexpr int kTooltipDelay = 100;
constexpr int kTooltipShown = 32767;

int FlagsOf(const QMouseEvent& event) { return MouseFlags(event.buttons(), event.modifiers()); }

Point PointOf(const QMouseEvent& event) {
  const QPoint p = event.position().toPoint();
  return {p.x(), p.y()};
}

// Select points, Scale and the drawing modes aim, Cursor mode moves a
// cursor sideways.
Qt::CursorShape ShapeOfMode(int mode) {
  if (mode == kModeSelect) return Qt::ArrowCursor;
  if (mode == kModeCursor) return Qt::SizeHorCursor;
  return Qt::CrossCursor;
}

}  // namespace

PlotWidget::PlotWidget(AnalysisView& view) : view_(view) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The cursor shape and the status prompt follow the mouse with no button
  // held.
  setMouseTracking(true);
  tipDelay_.setSingleShot(true);
  tipDelay_.setInterval(kTooltipDelay);
  connect(&tipDelay_, &QTimer::timeout, this, [this] { ShowTooltip(); });
}

void PlotWidget::EnsureBuffer() {
  if (buffer_.size() == size()) return;
  buffer_ = QImage(size(), QImage::Format_RGB32);
  Repaint();
}

void PlotWidget::Repaint() {
  if (buffer_.isNull() || display_ == nullptr) return;
  QtDrawContext context(buffer_);
  display_->Paint(view_, context);
  update();
}

int PlotWidget::TitleBandHeight() {
  if (display_ == nullptr) return 0;
  // Measured in a context of its own: painting into the buffer may go on.
  QImage probe(1, 1, QImage::Format_RGB32);
  QtDrawContext context(probe);
  return PlotHeaderHeight(context, display_->labelFont, display_->Layout().titleLines);
}

void PlotWidget::Draw(const std::function<void(DrawContext&)>& draw) {
  if (buffer_.size() != size()) buffer_ = QImage(size(), QImage::Format_RGB32);
  if (buffer_.isNull()) return;
  {
    QtDrawContext context(buffer_);
    DrawWaiting(context);
    draw(context);
  }
  update();
}

void PlotWidget::DrawBeforeShown(const std::function<void(DrawContext&)>& draw) {
  if (!waiting_) update();
  waiting_ = draw;
}

void PlotWidget::DrawWaiting(DrawContext& context) {
  if (!waiting_) return;
  const auto draw = std::move(waiting_);
  waiting_ = nullptr;
  draw(context);
}

// Only the part Qt asks for is copied from the buffer.
void PlotWidget::paintEvent(QPaintEvent* event) {
  EnsureBuffer();
  if (waiting_ && buffer_.size() == size()) {
    QtDrawContext context(buffer_);
    DrawWaiting(context);
  }
  QPainter painter(this);
  painter.drawImage(event->rect(), buffer_, event->rect());
  // The zoom box being dragged, inverted over the plot so that it shows on
  // any colour and leaves the buffer as it was.
  if (mouse_ != nullptr && mouse_->ZoomBoxActive()) {
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    const Point anchor = mouse_->Anchor();
    painter.drawRect(QRect(QPoint(anchor.x, anchor.y), boxEnd_).normalized());
  }
}

// Esc while a run waits at a point stops the run; Shift and Ctrl change
// the mode a press would work in.
void PlotWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && AnalysisRun.Running) {
    RunKeys.LastRunKey = kEscapeKey;
    return;
  }
  FollowMode(MouseFlags(QApplication::mouseButtons(), event->modifiers()));
  QWidget::keyPressEvent(event);
}

PlotScene PlotWidget::Scene() const {
  return display_ != nullptr ? display_->Scene(view_) : PlotScene{};
}

void PlotWidget::FollowMode(int flags) {
  if (modes_ != nullptr) setCursor(ShapeOfMode(PlotPressMode(modes_->Mode(), flags)));
}

void PlotWidget::RepaintWhenSelected(int before) {
  if (display_ != nullptr && display_->state.selectedGroup != before) Repaint();
}

void PlotWidget::mousePressEvent(QMouseEvent* event) {
  if (mouse_ == nullptr || display_ == nullptr) return;
  const int before = display_->state.selectedGroup;
  if (event->button() == Qt::LeftButton) {
    setFocus(Qt::MouseFocusReason);
    mouse_->LeftDown(Scene(), FlagsOf(*event), PointOf(*event));
  } else if (event->button() == Qt::RightButton) {
    mouse_->RightDown(Scene(), PointOf(*event));
  }
  RepaintWhenSelected(before);
}

// The status bar tells what a double click does while no run goes.
void PlotWidget::mouseMoveEvent(QMouseEvent* event) {
  FollowMode(FlagsOf(*event));
  if (mouse_ == nullptr) return;
  const PlotScene scene = Scene();
  CMainFrame* main = MainFrame();
  if (main != nullptr && AnalysisRun.Running == 0) main->StatusBar().ShowPrompt(PlotMousePrompt(scene));
  mouse_->Move(scene, FlagsOf(*event), PointOf(*event));
  if (mouse_->ZoomBoxActive()) {
    boxEnd_ = event->position().toPoint();
    update();
  }
  FollowWithTooltip(event->position().toPoint());
}

void PlotWidget::FollowWithTooltip(QPoint at) {
  tipAt_ = at;
  if (view_.Document().window.trackerMouse == 0) return;
  if (QToolTip::isVisible()) {
    ShowTooltip();
  } else {
    tipDelay_.start();
  }
}

void PlotWidget::ShowTooltip() {
  if (display_ == nullptr || !underMouse()) return;
  const PointReader read = [this](int column, int point) { return view_.GetDataValue(column, point); };
  const std::string text = PlotTooltipText(Scene(), display_->state.selectedGroup, {tipAt_.x(), tipAt_.y()}, read);
  if (text.empty()) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(mapToGlobal(tipAt_), QString::fromStdString(text), this, QRect(), kTooltipShown);
}

void PlotWidget::leaveEvent(QEvent* event) {
  tipDelay_.stop();
  QToolTip::hideText();
  QWidget::leaveEvent(event);
}

void PlotWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (mouse_ == nullptr) return;
  if (event->button() == Qt::LeftButton) {
    mouse_->LeftUp(Scene(), FlagsOf(*event), PointOf(*event));
    update();
  }
  if (event->button() == Qt::RightButton) mouse_->RightUp();
}

void PlotWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (mouse_ == nullptr || event->button() != Qt::LeftButton) return;
  mouse_->DoubleClick(Scene(), FlagsOf(*event), PointOf(*event));
}

// With Ctrl the wheel zooms: turned towards the user in, away out.
void PlotWidget::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if ((event->modifiers() & Qt::ControlModifier) == 0 || delta == 0) {
    QWidget::wheelEvent(event);
    return;
  }
  Commands().Dispatch(delta < 0 ? cmd::kZoomIn : cmd::kZoomOut);
}

void PlotWidget::keyReleaseEvent(QKeyEvent* event) {
  FollowMode(MouseFlags(QApplication::mouseButtons(), event->modifiers()));
  QWidget::keyReleaseEvent(event);
}
