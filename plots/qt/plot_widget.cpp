#include "plots/qt/plot_widget.h"

#include <QKeyEvent>
#include <QPainter>

#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "engine/run_keys.h"
#include "platform/qt_draw_context.h"

PlotWidget::PlotWidget(AnalysisView& view) : view_(view) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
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

void PlotWidget::Draw(const std::function<void(DrawContext&)>& draw) {
  if (buffer_.size() != size()) buffer_ = QImage(size(), QImage::Format_RGB32);
  if (buffer_.isNull()) return;
  {
    QtDrawContext context(buffer_);
    draw(context);
  }
  update();
}

void PlotWidget::paintEvent(QPaintEvent*) {
  EnsureBuffer();
  QPainter painter(this);
  painter.drawImage(0, 0, buffer_);
}

// Esc while a run waits at a point stops the run.
void PlotWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && AnalysisRun.Running) {
    RunKeys.LastRunKey = kEscapeKey;
    return;
  }
  QWidget::keyPressEvent(event);
}
