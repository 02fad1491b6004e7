/*
 * Shows a small copy of the selected plot in a tool dialog and turns drags on it into scrolling of
 * the main window. ThumbnailMain ties the two together: the dialog hooks the main display's
 * painted callback to Refresh, which draws into an image that paintEvent merely copies. A drag
 * goes the other way, moving the main view's range and repainting it, which brings the thumbnail
 * up to date through the same hook. One thumbnail at most is tracked, in openThumbnail, and the
 * hook has to be removed before the dialog is destroyed.
 */
#include "plots/qt/thumbnail_dialog.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <optional>
#include <utility>

#include "analysis/analysis_view.h"
#include "platform/qt_draw_context.h"
#include "plots/plot_display.h"
#include "plots/thumbnail_plot.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/performance_window.h"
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

// Keeps the index within the plotted groups: with 3 groups a stored 5 becomes 2. Without groups
// the result is still 0, so it does not prove that a group exists.
int SelectedGroup(const ThumbnailMain& main) {
  return std::clamp(main.display.state.selectedGroup, 0, std::max(0, main.view.plottedCount - 1));
}

// The active performance window, else the analysis window.
std::optional<ThumbnailMain> ThumbnailMainView() {
  // The repaint callback keeps a plain pointer to the window, as does the one below. The thumbnail
  // must therefore be closed before that window goes, which is the task of CloseThumbnailOf.
  if (auto* performance = MainFrame() != nullptr ? dynamic_cast<PerformanceWindow*>(MainFrame()->ActiveView()) : nullptr)
    return ThumbnailMain{performance->View(), performance->Display(), [performance] { performance->Repaint(); }};
  AnalysisPlotView* analysis = CurrentAnalysisWindow();
  if (analysis == nullptr) return std::nullopt;
  return ThumbnailMain{analysis->View(), analysis->Display(), [analysis] { analysis->Plot()->Repaint(); }};
}

}  // namespace

CThumbDraw::CThumbDraw(ThumbnailMain main) : main_(std::move(main)) { setMinimumSize(60, 40); }

void CThumbDraw::Refresh() {
  if (size().isEmpty()) return;
  // The image always has the widget's size, so paintEvent can copy it pixel for pixel.
  if (buffer_.size() != size()) buffer_ = QImage(size(), QImage::Format_RGB32);
  AnalysisView& view = main_.view;
  const std::span<PlotGroup> groups = PlottedGroups(view);
  const int selected = SelectedGroup(main_);
  std::vector<PlotGroup> thumb = ThumbnailGroups(groups, main_.display.Layout(), selected);
  if (!groups.empty()) window()->setWindowTitle(QString::fromStdString(groups[static_cast<std::size_t>(selected)].yText));
  ThumbnailPaint paint;
  paint.area = {0, 0, width(), height()};
  paint.labelFont = main_.display.labelFont;
  paint.style = main_.display.style;
  paint.runCount = view.RunCount();
  QtDrawContext context(buffer_);
  if (groups.empty()) {
    context.FillRect(paint.area, SlotBrush(paint.style.backgroundSlot));
  } else {
    // PaintThumbnail has to run first: VisibleRangeRect needs the layout_ of this painting to
    // place the rectangle. Both results are kept for the next drag.
    PaintThumbnail(context, thumb, groups[static_cast<std::size_t>(selected)], paint,
                   [&view](int column, int point) { return view.GetDataValue(column, point); }, layout_);
    shown_ = VisibleRangeRect(groups[static_cast<std::size_t>(selected)], layout_, thumb, height());
  }
  update();
}

void CThumbDraw::paintEvent(QPaintEvent* event) {
  // A resize is noticed here, by the image no longer fitting, and not in a handler of its own.
  if (buffer_.size() != size()) Refresh();
  QPainter painter(this);
  painter.drawImage(event->rect(), buffer_, event->rect());
}

void CThumbDraw::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return;
  dragging_ = true;
  dragFrom_ = event->position().toPoint();
  // The rectangle is frozen at the press because shown_ changes with each repaint during the drag.
  dragRect_ = shown_;
}

void CThumbDraw::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  // The shift is measured from the press, not from the last move, so steps do not add up. Pressed
  // at x = 50 and now at x = 62, a rectangle that began at left 20 is asked to go to 32, however
  // many events came between.
  const QPoint by = event->position().toPoint() - dragFrom_;
  const Rect moved{dragRect_.left + by.x(), dragRect_.top + by.y(), dragRect_.right + by.x(),
                   dragRect_.bottom + by.y()};
  ApplyRectToMainView(PlottedGroups(main_.view), SelectedGroup(main_), layout_, moved, {}, true);
  main_.repaint();
}

void CThumbDraw::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) dragging_ = false;
}

// main is copied into main_ before it is moved into the view. This relies on main_ being declared
// ahead of view_ in the class, since members are initialised in the order of declaration.
CThumbDialog::CThumbDialog(ThumbnailMain main, QWidget* parent)
    : CPlotHostDialog(&thumbnailPosition, parent), main_(main), view_(new CThumbDraw(std::move(main))) {
  SetHostedView(view_);
  main_.display.painted = [this] { view_->Refresh(); };
}

CThumbDialog::~CThumbDialog() {
  if (openThumbnail == this) openThumbnail = nullptr;
}

void CThumbDialog::OnInitDialog() {
  CPlotHostDialog::OnInitDialog();
  // Equal left and right edges mean that no rectangle has been stored yet.
  if (lastRect.left != lastRect.right) {
    setGeometry(lastRect.left, lastRect.top, lastRect.right - lastRect.left, lastRect.bottom - lastRect.top);
    return;
  }
  QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  const QRect work = screen->availableGeometry();
  // QRect::right() is the last pixel inside, hence the 1 added. On a work area from 0 to 1919 the
  // left edge is 1920 - 240 = 1680.
  setGeometry(work.right() + 1 - kOwnWidth, work.top(), kOwnWidth, kOwnHeight);
}

void CThumbDialog::SaveSizeAndClose() {
  openThumbnail = nullptr;
  const QRect r = geometry();
  // Stored with right and bottom one past the last pixel, so that OnInitDialog gets the size back
  // by plain subtraction.
  lastRect = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  // Unhooked before the dialog is destroyed; a later paint of the main window would otherwise call
  // into a dead object.
  main_.display.painted = nullptr;
  DestroyModeless();
  if (MainFrame() != nullptr) {
    MainFrame()->raise();
    MainFrame()->activateWindow();
  }
}

CThumbDialog* ThumbnailDialog() { return openThumbnail; }

void CloseThumbnailOf(const AnalysisView& view) {
  if (openThumbnail != nullptr && openThumbnail->Shows(view)) openThumbnail->SaveSizeAndClose();
}

void ToggleThumbnailPlot() {
  if (openThumbnail != nullptr) return openThumbnail->SaveSizeAndClose();
  std::optional<ThumbnailMain> main = ThumbnailMainView();
  if (!main) return;
  openThumbnail = new CThumbDialog(std::move(*main), MainFrame());
  ModelessToolDialog = openThumbnail;
  openThumbnail->show();
  // Refresh comes after show, when OnInitDialog and the layout have had their chance to size the
  // view; on an empty size it draws nothing.
  openThumbnail->View().Refresh();
}

void RegisterThumbnailCommand() {
  Commands().Main().Register(
      cmd::kThumbnailPlot,
      [](int) {
        // Looked up anew at each query, so the state follows a change of the active window.
        const std::optional<ThumbnailMain> main = ThumbnailMainView();
        return main && main->view.plottedCount > 0;
      },
      [](int) { ToggleThumbnailPlot(); }, [](int) { return openThumbnail != nullptr; });
}
