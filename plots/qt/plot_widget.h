#pragma once
// The widget of an analysis window: it shows its back buffer, which the plot
// display paints whole when the size changes and draws into during a run.

#include <QImage>
#include <QWidget>

#include "plots/plot_display.h"

class AnalysisView;

class PlotWidget : public QWidget, public PlotSurface {
 public:
  explicit PlotWidget(AnalysisView& view);
  void SetDisplay(PlotDisplay* display) { display_ = display; }

  Rect Area() const override { return {0, 0, width(), height()}; }
  void Draw(const std::function<void(DrawContext&)>& draw) override;
  // Paints the whole buffer again.
  void Repaint();
  const QImage& Buffer() const { return buffer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void EnsureBuffer();

  AnalysisView& view_;
  PlotDisplay* display_ = nullptr;
  QImage buffer_;
};
