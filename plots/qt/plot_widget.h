#pragma once
// The widget of an analysis window: it shows its back buffer, which the plot
// display paints whole when the size changes and draws into during a run.
// The mouse goes to the plot view's mouse rules; the mouse cursor shows the
// mode a press would work in.

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "plots/plot_display.h"

class AnalysisView;

class PlotWidget : public QWidget, public PlotSurface {
 public:
  explicit PlotWidget(AnalysisView& view);
  void SetDisplay(PlotDisplay* display) { display_ = display; }
  // The mouse rules and the view whose mode they follow.
  void SetMouse(PlotMouse* mouse, const DocumentView* modes) {
    mouse_ = mouse;
    modes_ = modes;
  }

  Rect Area() const override { return {0, 0, width(), height()}; }
  void Draw(const std::function<void(DrawContext&)>& draw) override;
  // Kept until the next paint or drawing: the segments of the points a run
  // accepts between two screen refreshes go on the buffer in one context.
  void DrawBeforeShown(const std::function<void(DrawContext&)>& draw) override;
  // Paints the whole buffer again.
  void Repaint();
  const QImage& Buffer() const { return buffer_; }
  // The height of the title's band at the top of the plot.
  int TitleBandHeight();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void EnsureBuffer();
  void DrawWaiting(DrawContext& context);
  PlotScene Scene() const;
  // The shape of the mode a press with these flags works in.
  void FollowMode(int flags);
  // A press that chose another group draws the captions for it.
  void RepaintWhenSelected(int before);
  // The plot coordinates under the mouse follow it in a tooltip (after a
  // first pause, then at once) while the view's tracker at the mouse is on.
  void FollowWithTooltip(QPoint at);
  void ShowTooltip();

  AnalysisView& view_;
  PlotDisplay* display_ = nullptr;
  PlotMouse* mouse_ = nullptr;
  const DocumentView* modes_ = nullptr;
  QTimer tipDelay_;
  QPoint tipAt_;
  QPoint boxEnd_;  // where the zoom box being dragged ends
  QImage buffer_;
  std::function<void(DrawContext&)> waiting_;
};
