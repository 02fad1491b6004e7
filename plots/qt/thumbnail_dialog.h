#pragma once
// The thumbnail plot (24101): a modeless tool dialog showing the whole data
// of the selected plot area of the active performance window, else of the
// analysis window, with a rectangle round the part the window shows. It follows every paint of the window; a right drag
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

#include <functional>

class AnalysisView;
class PlotDisplay;

// The window whose plot the thumbnail shows.
struct ThumbnailMain {
  AnalysisView& view;
  PlotDisplay& display;
  std::function<void()> repaint;
};

// The thumbnail's view: it paints from the main window's groups and stored
// points.
class CThumbDraw : public QWidget {
 public:
  explicit CThumbDraw(ThumbnailMain main);
  // Painted again from the main window's present groups.
  void Refresh();
  const QImage& Buffer() const { return buffer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ThumbnailMain main_;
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
  CThumbDialog(ThumbnailMain main, QWidget* parent);
  ~CThumbDialog() override;
  CThumbDraw& View() { return *view_; }
  // The thumbnail shows that view's plot.
  bool Shows(const AnalysisView& view) const { return &main_.view == &view; }
  // Clears the open thumbnail, keeps its rectangle and closes it.
  void SaveSizeAndClose() override;

 protected:
  void OnInitDialog() override;

 private:
  ThumbnailMain main_;
  CThumbDraw* view_;
};

// The open thumbnail, or null.
CThumbDialog* ThumbnailDialog();
// 24101: opens the thumbnail, or closes it when it is open.
void ToggleThumbnailPlot();
// The thumbnail closes when the window it shows goes.
void CloseThumbnailOf(const AnalysisView& view);
// 24101 in the main window's table: enabled when the window the thumbnail
// would show has plot groups, ticked while the thumbnail is open.
void RegisterThumbnailCommand();
