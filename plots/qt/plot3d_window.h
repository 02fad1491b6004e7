#pragma once
// The 3D plot window: a document window ("Graph3D:" and the plot's title)
// that shows a stepped analysis's curve or performance function as a
// shaded surface in an axis box. Its keys turn the view (Q W E, A S D),
// choose the presets X, Y and Z, show the contour map (C) and reset the
// view (Ctrl+Home); dragging an axis end turns the box and the surface
// follows on release; F10 opens its properties. The windows belong to the
// analysis kind they were added in and close with the analysis.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "plots/plot3d_projection.h"
#include "plots/plot3d_view.h"
#include "shell/qt/framed_view.h"

class AnalysisView;
class Plot3dWindow;
class QMenu;

class Plot3dWidget : public QWidget {
 public:
  explicit Plot3dWidget(Plot3dWindow& window);
  // Draws the whole view into the back buffer and shows it.
  void Repaint();
  const QImage& Buffer() const { return buffer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // The box outline at the angles in XOR on the buffer.
  void DrawOutline(const std::array<double, 3>& angles);
 public:
  // Both cursor marks in XOR on the buffer.
  void DrawMarks();

 private:

  Plot3dWindow& window_;
  QImage buffer_;
};

class Plot3dWindow : public FramedView {
 public:
  Plot3dWindow(AnalysisView& analysis, std::unique_ptr<Plot3dView> view);
  ~Plot3dWindow() override;

  QWidget* CreateWidget() override;
  std::span<const int> KeyTables() const override;
  std::string Title() const override;

  Plot3dView& View() { return *view_; }
  AnalysisView& Analysis() { return analysis_; }
  Plot3dWidget* Widget() const { return widget_; }
  Plot3dProjection& Projection() { return projection_; }
  // The grid made again from the analysis's runs; the window retitled and
  // repainted.
  void Prepare();
  // The property sheet: mode 1 edit, 2 a new window. The button that ended it.
  int RunPropertySheet(int mode);
  // The analysed circuit has changed.
  void MarkModified();
  // The window's record in the circuit's list of its kind (-1 none yet) and
  // the view written into it.
  int record = -1;
  void WriteBack();
  // Closed by the window list: its record stays.
  bool keepRecord = false;
  void Print();
  bool CursorMode() const { return Mode() == kModeCursor; }
  // The whole picture on a drawing context of that rectangle.
  void DrawContents(DrawContext& dc, const Rect& drawRect);

 private:
  void RegisterCommands();
  void Refresh();
  // Cursor mode lays the plot out with its table and shows the cursors,
  // put on the first row's ends when they sit on no node.
  void ModeChanged() override;
  // Every 750 ms in Cursor mode with the flashing cursor set and the
  // keyboard here: the marks go off for 125 ms.
  void Blink();

  AnalysisView& analysis_;
  std::unique_ptr<Plot3dView> view_;
  Plot3dProjection projection_;
  Plot3dWidget* widget_ = nullptr;
  QTimer blink_;
};

// Add 3D Window, Delete 3D Windows and the window list in the main window's
// table.
void RegisterPlot3dCommands();
// The "3D Window" pop-up of the analysis menu: Add, Delete and the list of
// the kind's windows (a title over 40 characters as its first 35 and "...").
QMenu* BuildPlot3dMenu();
// The open 3D windows of the analysis kind, oldest first.
std::vector<Plot3dWindow*> Plot3dWindows(int kind);
// Takes record index of the kind out of the circuit's list; the windows of
// later records move up.
void RemovePlot3dRecord(int kind, int index);
// After a run: every open 3D window prepares its data again.
void PreparePlot3dWindows();
// Leaving the analysis: every open 3D window writes its record and closes,
// and the record stays.
void ClosePlot3dWindows();
