/*
 * Draws the histogram into an off-screen image and lays out the value list, statistics and edits
 * around it. Repaint renders the view and passes the result to ShowDrawing, so the labels describe
 * the picture on screen. In the other direction, EditLeft stores a typed text in the view and asks
 * the window to redraw. Neither widget copies the view; both reach it through the window each
 * time.
 */
#include "plots/qt/histogram_panel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QResizeEvent>

#include "analysis/run_state.h"
#include "platform/control_id.h"
#include "platform/qt_draw_context.h"
#include "platform/qt_slot_pens.h"
#include "shell/color_table.h"
#include "plots/histogram_painter.h"
#include "plots/qt/histogram_window.h"

namespace {

constexpr int kListWidth = 120;
// The order has to match the values array in ShowDrawing, which fills the statistics by index.
constexpr const char* kLabelTexts[] = {"Low", "Mean", "High", "Sigma"};
constexpr const char* kEditLabelTexts[] = {"Intervals", "Low", "High"};

}  // namespace

HistogramChart::HistogramChart(HistogramWindow& window) : window_(window) {
  // Qt need not erase the background first, since paintEvent covers the whole widget with the
  // buffer.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void HistogramChart::Repaint() {
  if (buffer_.size() != size()) buffer_ = QImage(size(), QImage::Format_RGB32);
  // A width or height of zero gives a null image, which cannot be painted on.
  if (buffer_.isNull()) return;
  QtDrawContext context(buffer_);
  const HistogramDrawing drawing = DrawHistogram(context, window_.View(), {0, 0, width(), height()}, false);
  window_.Panel()->ShowDrawing(drawing);
  update();
}

void HistogramChart::paintEvent(QPaintEvent*) {
  // This catches a paint that arrives before the buffer has the widget's size. The update() inside
  // Repaint asks for one more paint, which then finds equal sizes and stops there.
  if (buffer_.size() != size()) Repaint();
  QPainter painter(this);
  painter.drawImage(0, 0, buffer_);
}

void HistogramChart::resizeEvent(QResizeEvent*) { Repaint(); }

void HistogramChart::mouseDoubleClickEvent(QMouseEvent*) {
  // The properties stay closed while a run is going or paused.
  if (AnalysisRun.Running == 0 && AnalysisRun.Paused == 0) window_.ShowProperties(1);
}

HistogramPanel::HistogramPanel(HistogramWindow& window)
    : window_(window), chart_(new HistogramChart(window)), list_(WithControlId(new QListView(this), kValueList)) {
  chart_->setParent(this);
  list_->setModel(&values_);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setUniformItemSizes(true);
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    labels_[i] = WithControlId(new QLabel(tr(kLabelTexts[i]), this), kFirstLabel + static_cast<int>(i));
    statistics_[i] = WithControlId(new QLabel(this), kFirstValue + static_cast<int>(i));
  }
  percent_ = WithControlId(new QLabel(this), kPercent);
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    editLabels_[i] = WithControlId(new QLabel(tr(kEditLabelTexts[i]), this), kFirstEditLabel + static_cast<int>(i));
    edits_[i] = WithControlId(new QLineEdit(this), kIntervals + static_cast<int>(i));
    edits_[i]->setMaxLength(24);
    edits_[i]->installEventFilter(this);
    // Enter does not take the focus away, so it needs its own route to EditLeft beside the event
    // filter.
    connect(edits_[i], &QLineEdit::returnPressed, this, [this, edit = edits_[i]] { EditLeft(edit); });
  }
  setAutoFillBackground(true);
  ShowBackground();
}

void HistogramPanel::ShowBackground() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(ColorTable::Slot(window_.View().colours.windowBackground).rgb));
  setPalette(palette);
}

// The id becomes the array index without a check and must lie between kIntervals and kHigh: 13916
// gives edit 1.
QLineEdit* HistogramPanel::Edit(int id) const { return edits_[static_cast<std::size_t>(id - kIntervals)]; }

void HistogramPanel::ShowValues() {
  const HistogramView& view = window_.View();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(view.values.size()));
  for (const double value : view.values) texts.push_back(QString::fromStdString(view.FormatValue(value)));
  values_.setStringList(texts);
  edits_[0]->setText(QString::fromStdString(view.intervalsText));
  edits_[1]->setText(QString::fromStdString(view.lowText));
  edits_[2]->setText(QString::fromStdString(view.highText));
}

void HistogramPanel::ShowDrawing(const HistogramDrawing& drawing) {
  const HistogramView& view = window_.View();
  const MonteCarloStatistics& s = drawing.statistics;
  const double values[] = {s.low, s.mean, s.high, s.sigma};
  for (std::size_t i = 0; i < statistics_.size(); ++i)
    statistics_[i]->setText(QString::fromStdString(view.FormatValue(values[i])));
  percent_->setText(QString::fromStdString(PercentDisplayedText(drawing.percentDisplayed)));
  // The range edits are read from the view again after each drawing, so they show the range texts
  // it holds by then.
  edits_[1]->setText(QString::fromStdString(view.lowText));
  edits_[2]->setText(QString::fromStdString(view.highText));
}

// An edit that loses the focus takes its text: a new interval count, or a
// range end the next drawing reads.
bool HistogramPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut)
    for (QLineEdit* edit : edits_)
      if (watched == edit) EditLeft(edit);
  // The event is passed on, so the edit still does its own work on losing the focus.
  return QWidget::eventFilter(watched, event);
}

void HistogramPanel::EditLeft(QLineEdit* edit) {
  HistogramView& view = window_.View();
  const std::string text = edit->text().toStdString();
  if (edit == edits_[0]) {
    const bool taken = view.TypeIntervals(text);
    // The view's text is written back whether or not the entry was taken, so a refused count is
    // replaced by the one in force.
    edit->setText(QString::fromStdString(view.intervalsText));
    if (!taken) return;
  } else {
    std::string& stored = edit == edits_[1] ? view.lowText : view.highText;
    // Every loss of focus comes through here, so an unchanged text must not cause a redraw. Outer
    // blanks and case do not count: with \"1K\" stored, leaving \"1k \" in the edit does nothing.
    if (QString::fromStdString(stored).compare(edit->text().trimmed(), Qt::CaseInsensitive) == 0) return;
    stored = edit->text().trimmed().toStdString();
  }
  window_.Redraw();
  if (window_.changed) window_.changed();
}

void HistogramPanel::mouseDoubleClickEvent(QMouseEvent*) {
  if (AnalysisRun.Running == 0 && AnalysisRun.Paused == 0) window_.ShowProperties(1);
}

// The chart leaves a row around it and the list's width at the right; the
// statistics and the edits take the rows below.
void HistogramPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QFontMetrics metrics(font());
  // r is one text row and e the taller height of an edit. A font height of 16 with no leading
  // gives r = 18 and e = 27.
  const int r = metrics.height() + metrics.leading() + 2;
  const int e = r + r / 2;
  const int w = width(), h = height();
  // With r = 18 and a panel of 600 by 400, the chart is 426 by 292 and ends at x = 444, one row
  // before the list at 462. The lower bounds of 1 keep the buffer from becoming empty in a tiny
  // window.
  chart_->setGeometry(r, r, std::max(w - 3 * r - kListWidth, 1), std::max(h - 6 * r, 1));
  const int listX = w - r - kListWidth;
  // In a panel too narrow for the list it is disabled and keeps its last place.
  list_->setEnabled(listX >= 0);
  if (listX >= 0) list_->setGeometry(listX, r, kListWidth, std::max(h - 6 * r, 1));
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    const int y = h - 4 * r + static_cast<int>(i) * r;
    labels_[i]->setGeometry(r, y, 50, r);
    statistics_[i]->setGeometry(r + 105, y, 100, r);
  }
  percent_->setGeometry(r, h - 5 * r, 180, r);
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    // n counts the edits up from the bottom edge: for h = 400 and e = 27 the rows start at 313,
    // 342 and 371.
    const int n = 3 - static_cast<int>(i);
    const int y = h - n * (e + 2);
    editLabels_[i]->setGeometry(r + 215, y, 80, r);
    edits_[i]->setGeometry(r + 297, y - 2, 120, e);
  }
}
