#include "plots/qt/thumbnail_dialog.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "analysis/analysis_view.h"
#include "platform/qt_draw_context.h"
#include "plots/plot_display.h"
#include "plots/thumbnail_plot.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/plot_widget.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/qt/main_frame.h"

namespace {

constexpr int kOwnWidth = 240;
constexpr int kOwnHeight = 180;

CThumbDialog* openThumbnail = nullptr;
// Where the thumbnail was when it last closed; empty before.
Rect lastRect;
RememberedPosition thumbnailPosition;

int SelectedGroup(AnalysisPlotView& main) {
  return std::clamp(main.Display().state.selectedGroup, 0, std::max(0, main.View().plottedCount - 1));
}

}  // namespace

CThumbDraw::CThumbDraw(AnalysisPlotView& main) : main_(main) { setMinimumSize(60, 40); }

void CThumbDraw::Refresh() {
  if (size().isEmpty()) return;
  if (buffer_.size() != size()) buffer_ = QImage(size(), QImage::Format_RGB32);
  AnalysisView& view = main_.View();
  const std::span<PlotGroup> groups = PlottedGroups(view);
  const int selected = SelectedGroup(main_);
  std::vector<PlotGroup> thumb = ThumbnailGroups(groups, main_.Display().Layout(), selected);
  if (!groups.empty()) window()->setWindowTitle(QString::fromStdString(groups[static_cast<std::size_t>(selected)].yText));
  ThumbnailPaint paint;
  paint.area = {0, 0, width(), height()};
  paint.labelFont = main_.Display().labelFont;
  paint.style = main_.Display().style;
  paint.runCount = view.RunCount();
  QtDrawContext context(buffer_);
  if (groups.empty()) {
    context.FillRect(paint.area, SlotBrush(paint.style.backgroundSlot));
  } else {
    PaintThumbnail(context, thumb, groups[static_cast<std::size_t>(selected)], paint,
                   [&view](int column, int point) { return view.GetDataValue(column, point); }, layout_);
    shown_ = VisibleRangeRect(groups[static_cast<std::size_t>(selected)], layout_, thumb, height());
  }
  update();
}

void CThumbDraw::paintEvent(QPaintEvent* event) {
  if (buffer_.size() != size()) Refresh();
  QPainter painter(this);
  painter.drawImage(event->rect(), buffer_, event->rect());
}

void CThumbDraw::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return;
  dragging_ = true;
  dragFrom_ = event->position().toPoint();
  dragRect_ = shown_;
}

void CThumbDraw::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const QPoint by = event->position().toPoint() - dragFrom_;
  const Rect moved{dragRect_.left + by.x(), dragRect_.top + by.y(), dragRect_.right + by.x(),
                   dragRect_.bottom + by.y()};
  ApplyRectToMainView(PlottedGroups(main_.View()), SelectedGroup(main_), layout_, moved, {}, true);
  main_.Plot()->Repaint();
}

void CThumbDraw::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) dragging_ = false;
}

CThumbDialog::CThumbDialog(AnalysisPlotView& main, QWidget* parent)
    : CPlotHostDialog(&thumbnailPosition, parent), main_(main), view_(new CThumbDraw(main)) {
  SetHostedView(view_);
  main_.Display().painted = [this] { view_->Refresh(); };
}

CThumbDialog::~CThumbDialog() {
  if (openThumbnail == this) openThumbnail = nullptr;
  if (CurrentAnalysisWindow() == &main_) main_.Display().painted = nullptr;
}

void CThumbDialog::OnInitDialog() {
  CPlotHostDialog::OnInitDialog();
  if (lastRect.left != lastRect.right) {
    setGeometry(lastRect.left, lastRect.top, lastRect.right - lastRect.left, lastRect.bottom - lastRect.top);
    return;
  }
  QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  const QRect work = screen->availableGeometry();
  setGeometry(work.right() + 1 - kOwnWidth, work.top(), kOwnWidth, kOwnHeight);
}

void CThumbDialog::SaveSizeAndClose() {
  openThumbnail = nullptr;
  const QRect r = geometry();
  lastRect = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  if (CurrentAnalysisWindow() == &main_) main_.Display().painted = nullptr;
  DestroyModeless();
  if (MainFrame() != nullptr) {
    MainFrame()->raise();
    MainFrame()->activateWindow();
  }
}

CThumbDialog* ThumbnailDialog() { return openThumbnail; }

void ToggleThumbnailPlot() {
  if (openThumbnail != nullptr) return openThumbnail->SaveSizeAndClose();
  AnalysisPlotView* main = CurrentAnalysisWindow();
  if (main == nullptr) return;
  openThumbnail = new CThumbDialog(*main, MainFrame());
  ModelessToolDialog = openThumbnail;
  openThumbnail->show();
  openThumbnail->View().Refresh();
}

void RegisterThumbnailCommand() {
  Commands().Main().Register(
      cmd::kThumbnailPlot,
      [](int) {
        const AnalysisPlotView* main = CurrentAnalysisWindow();
        return main != nullptr && main->View().plottedCount > 0;
      },
      [](int) { ToggleThumbnailPlot(); }, [](int) { return openThumbnail != nullptr; });
}
