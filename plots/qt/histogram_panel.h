#pragma once
// The client area of a histogram window: the chart with its back buffer,
// the list of values over a model, and the statics and edits below.

#include <QImage>
#include <QStringListModel>
#include <QWidget>
#include <array>

class HistogramWindow;
class QLabel;
class QLineEdit;
class QListView;

class HistogramChart : public QWidget {
 public:
  explicit HistogramChart(HistogramWindow& window);
  // Draws the chart on the back buffer and fills the statics.
  void Repaint();
  const QImage& Buffer() const { return buffer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  HistogramWindow& window_;
  QImage buffer_;
};

class HistogramPanel : public QWidget {
 public:
  static constexpr int kValueList = 13902;
  static constexpr int kFirstLabel = 13903;   // Low, Mean, High, Sigma
  static constexpr int kFirstValue = 13907;
  static constexpr int kPercent = 13911;
  static constexpr int kFirstEditLabel = 13912;  // Intervals, Low, High
  static constexpr int kIntervals = 13915;
  static constexpr int kLow = 13916;
  static constexpr int kHigh = 13917;

  explicit HistogramPanel(HistogramWindow& window);
  HistogramChart* Chart() const { return chart_; }
  // The values listed again and the edits shown from the view.
  void ShowValues();
  // The statics and edits after a drawing.
  void ShowDrawing(const struct HistogramDrawing& drawing);
  QLineEdit* Edit(int id) const;
  // The background around the chart takes the window-background slot.
  void ShowBackground();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EditLeft(QLineEdit* edit);

  HistogramWindow& window_;
  HistogramChart* chart_;
  QListView* list_;
  QStringListModel values_;
  std::array<QLabel*, 4> labels_{};
  std::array<QLabel*, 4> statistics_{};
  QLabel* percent_;
  std::array<QLabel*, 3> editLabels_{};
  std::array<QLineEdit*, 3> edits_{};
};
