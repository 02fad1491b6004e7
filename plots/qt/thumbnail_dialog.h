#pragma once
// The thumbnail plot (24101): a modeless tool dialog showing the whole data
// of the analysis window's selected plot area, with a rectangle round the
// part the window shows. It follows every paint of the window; a right drag
// moves the rectangle and scrolls the window without changing its zoom. It
// opens where it was last closed, or at the top right of the work area.

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <vector>

#include "analysis/plot_group.h"
#include "core/rect.h"
#include "plots/plot_layout.h"
#include "plots/qt/plot_host_dialog.h"

class AnalysisPlotView;

// The thumbnail's view: it paints from the analysis window's groups and
// stored points.
class CThumbDraw : public QWidget {
 public:
  explicit CThumbDraw(AnalysisPlotView& main);
  // Painted again from the main window's present groups.
  void Refresh();
  const QImage& Buffer() const { return buffer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  AnalysisPlotView& main_;
  QImage buffer_;
  PlotLayout layout_;
  Rect shown_;      // the visible-range rectangle of the last paint
  QPoint dragFrom_;
  Rect dragRect_;
  bool dragging_ = false;
};

class CThumbDialog : public CPlotHostDialog {
 public:
  static constexpr int kTemplateId = 24100;
  explicit CThumbDialog(AnalysisPlotView& main, QWidget* parent);
  ~CThumbDialog() override;
  CThumbDraw& View() { return *view_; }
  // Clears the open thumbnail, keeps its rectangle and closes it.
  void SaveSizeAndClose() override;

 protected:
  void OnInitDialog() override;

 private:
  AnalysisPlotView& main_;
  CThumbDraw* view_;
};

// The open thumbnail, or null.
CThumbDialog* ThumbnailDialog();
// 24101: opens the thumbnail, or closes it when it is open.
void ToggleThumbnailPlot();
// 24101 in the main window's table: enabled when the analysis window has
// plot groups, ticked while the thumbnail is open.
void RegisterThumbnailCommand();
