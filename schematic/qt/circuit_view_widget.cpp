/*
 * Hosts a circuit view in a Qt widget: input events become calls on the view, and the view's
 * window requests become operations on child widgets, the timer and the cursor. Painting goes
 * through a back buffer. Invalidation collects a dirty region, PaintPending lets the view paint
 * that region into the buffer, and paintEvent copies the buffer to the screen. Drawing outside a
 * paint uses a shared context on the same buffer, and pending painting waits until that context is
 * released.
 */
#include "schematic/qt/circuit_view_widget.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>

#include "schematic/cir_draw.h"
#include "schematic/qt/cir_tabs_widget.h"
#include "schematic/qt/circuit_cursors.h"
#include "schematic/qt/text_edit_widget.h"
#include "platform/status_bar.h"
#include "shell/qt/main_frame.h"
#include "shell/accelerators.h"

namespace {

struct BarAction {
  int qtAction;
  int code;
};
// Slider actions missing from this table, such as a jump to the minimum or maximum, are ignored by
// OnBarAction.
constexpr BarAction kBarActions[] = {{QAbstractSlider::SliderSingleStepSub, kBarLineUp},
                                     {QAbstractSlider::SliderSingleStepAdd, kBarLineDown},
                                     {QAbstractSlider::SliderPageStepSub, kBarPageUp},
                                     {QAbstractSlider::SliderPageStepAdd, kBarPageDown},
                                     {QAbstractSlider::SliderMove, kBarThumbTrack}};

int MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  int flags = 0;
  if (buttons & Qt::LeftButton) flags |= kMouseLeft;
  if (buttons & Qt::RightButton) flags |= kMouseRight;
  if (buttons & Qt::MiddleButton) flags |= kMouseMiddle;
  if (modifiers & Qt::ShiftModifier) flags |= kMouseShift;
  if (modifiers & Qt::ControlModifier) flags |= kMouseControl;
  return flags;
}

// Key codes of the system's Shift and Ctrl keys.
constexpr int kKeyShiftCode = 0x10;
constexpr int kKeyControlCode = 0x11;

Point ClientPoint(const QPointF& point) { return {static_cast<int>(point.x()), static_cast<int>(point.y())}; }

// Rect ends one past its last pixel, so the differences are the size: left 10 and right 110 give a
// width of 100.
QRect ToQRect(const Rect& rect) { return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top); }

// The key code and modifier bits of the view's key handlers.
int KeyCode(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Escape: return kVkEscape;
    case Qt::Key_Space: return kVkSpace;
    case Qt::Key_Shift: return kKeyShiftCode;
    case Qt::Key_Control: return kKeyControlCode;
    // For letters and digits Qt's codes equal the ASCII ones, so they pass unchanged. Keys from
    // 0x100 up that have no case above, such as the arrows and function keys, give 0, which the
    // key handlers take as not meant for the view.
    default: return event.key() < 0x100 ? event.key() : 0;
  }
}

}  // namespace

CircuitViewWidget::CircuitViewWidget(CCirDraw& view, QWidget* parent) : QWidget(parent), view_(view) {
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent covers the widget from the buffer, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Moves must arrive with no button held too, since the cursor shape, the cross-hair and the
  // status bar follow them.
  setMouseTracking(true);
  for (int pane = 0; pane < 4; ++pane) {
    horizontal_[pane] = new QScrollBar(Qt::Horizontal, this);
    vertical_[pane] = new QScrollBar(Qt::Vertical, this);
    tabs_[pane] = new CirTabsWidget(view, pane, this);
    for (int bar : {kPaneHorizontalBar, kPaneVerticalBar}) {
      QScrollBar* scroll = bar == kPaneHorizontalBar ? horizontal_[pane] : vertical_[pane];
      // Bars stay hidden until the view places them through PlaceScrollBar.
      scroll->hide();
      connect(scroll, &QScrollBar::actionTriggered, this, [this, pane, bar](int action) { OnBarAction(pane, bar, action); });
    }
  }
  text_ = new TextEditWidget(view, this);
  text_->hide();
  connect(&timer_, &QTimer::timeout, this, [this] { view_.OnTimer(kAutoScrollTimer); });
  // Attached only after the bars, tabs and text area exist, because the host functions use those
  // pointers without a test.
  view_.AttachHost(this);
  // Texts are measured in the window's fonts also outside a paint (the
  // attribute texts of a part just placed are laid out by their sizes).
  measure_ = std::make_unique<QtDrawContext>(measureImage_);
  view_.SetMeasureContext(measure_.get());
  // A circuit shown in a window is numbered and laid out.
  view_.Circuit().hasWindow = true;
  // A tab size that is already positive is kept. Otherwise it becomes 20 scroll-bar widths, for
  // example 340 pixels for a bar of 17.
  for (int& size : view_.Panes().tabSize) size = size > 0 ? size : 20 * ScrollBarWidth();
}

// The view outlives this body only with its pointers cleared: the measuring context and the host
// are detached here, before the members they point to are destroyed. The direct context goes
// first, as its painter must end before the buffer does.
CircuitViewWidget::~CircuitViewWidget() {
  direct_.reset();
  view_.SetMeasureContext(nullptr);
  view_.AttachHost(nullptr);
  view_.Circuit().hasWindow = false;
}

int CircuitViewWidget::ScrollBarWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

bool CircuitViewWidget::IsIconic() const { return window()->isMinimized(); }

void CircuitViewWidget::OnBarAction(int pane, int bar, int qtAction) {
  // Actions that arrive while SetScrollBar is writing are the view's own update and must not come
  // back to it as scrolling.
  if (settingBars_) return;
  for (const BarAction& row : kBarActions) {
    if (row.qtAction != qtAction) continue;
    QScrollBar* scroll = bar == kPaneHorizontalBar ? horizontal_[pane] : vertical_[pane];
    // When Qt sends the action, the slider position has already moved but value() has not, so
    // value() would give the old place.
    const int position = scroll->sliderPosition();
    if (bar == kPaneHorizontalBar) {
      view_.OnHScroll(pane, row.code, position);
    } else {
      view_.OnVScroll(pane, row.code, position);
    }
    return;
  }
}

void CircuitViewWidget::PlaceScrollBar(int pane, int bar, const Rect& rect, bool shown) {
  QScrollBar* scroll = bar == kPaneHorizontalBar ? horizontal_[pane] : vertical_[pane];
  scroll->setGeometry(ToQRect(rect));
  scroll->setVisible(shown);
}

void CircuitViewWidget::SetScrollBar(int pane, int bar, int maximum, int page, int position) {
  QScrollBar* scroll = bar == kPaneHorizontalBar ? horizontal_[pane] : vertical_[pane];
  settingBars_ = true;
  // Qt's range ends at the greatest position, not at the end of the content: a maximum of 1000
  // with a page of 300 gives 0 to 700. A page larger than the content gives 0 to 0.
  scroll->setRange(0, std::max(0, maximum - page));
  scroll->setPageStep(page);
  scroll->setSingleStep(48);
  // Set after the range, because setValue clamps to the range in force.
  scroll->setValue(position);
  settingBars_ = false;
}

void CircuitViewWidget::PlaceTabBar(int pane, const Rect& rect, bool shown) {
  tabs_[pane]->setGeometry(ToQRect(rect));
  tabs_[pane]->setVisible(shown);
}

void CircuitViewWidget::InvalidateTabBar(int pane) { tabs_[pane]->update(); }

void CircuitViewWidget::PlaceTextArea(const Rect& rect, bool shown) {
  if (!shown) {
    text_->hide();
    return;
  }
  // The text area keeps its own scroll bars: the vertical one over the pane's,
  // the horizontal one inside the pane, so that the page tabs stay in reach.
  const int bar = ScrollBarWidth();
  text_->setGeometry(rect.left, rect.top, rect.right - rect.left + bar, rect.bottom - rect.top);
  text_->show();
  // The text area overlaps the pane's vertical bar, a sibling widget, and has to lie above it.
  text_->raise();
}

void CircuitViewWidget::FocusTextArea() { text_->setFocus(); }

bool CircuitViewWidget::TextAreaHasFocus() const {
  // The window's own focus widget is asked, which stays set while another window is active. A
  // child of the text area counts as the text area.
  const QWidget* focus = window()->focusWidget();
  return text_->isVisible() && focus != nullptr && (focus == text_ || text_->isAncestorOf(focus));
}

void CircuitViewWidget::SetCapture(bool on) {
  if (on) {
    grabMouse();
  } else {
    releaseMouse();
  }
}

// One timer serves the widget, so the id is not looked at; a period of zero or less stops it.
void CircuitViewWidget::SetTimer(int, int milliseconds) {
  if (milliseconds > 0) {
    timer_.start(milliseconds);
  } else {
    timer_.stop();
  }
}

void CircuitViewWidget::SetCursor(int cursor) { setCursor(CircuitCursor(cursor)); }

Point CircuitViewWidget::CursorPosition() const { return ClientPoint(mapFromGlobal(QCursor::pos())); }

void CircuitViewWidget::MoveCursor(Point client) {
  QCursor::setPos(mapToGlobal(QPoint(client.x, client.y)));
  const int flags = MouseFlags(QApplication::mouseButtons(), QApplication::keyboardModifiers());
  // The view hears of the move only after control returns to the event loop, not inside its own
  // call. Flags and point are those of the request, and with this object as context the call is
  // dropped if the widget is destroyed first.
  QTimer::singleShot(0, this, [this, flags, client] { view_.OnMouseMove(flags, client); });
}

void CircuitViewWidget::Invalidate(const Rect& rect, bool) {
  // The region is kept apart from Qt's own update region: this one says what the view must paint
  // into the buffer, Qt's what must be copied to the screen.
  dirty_ += ToQRect(rect);
  update(ToQRect(rect));
}

void CircuitViewWidget::InvalidateAll(bool) {
  dirty_ = QRegion(rect());
  update();
}

// The moved pane is painted again whole: the back buffer is cheap to fill.
void CircuitViewWidget::ScrollRect(const Rect& rect, int, int) { Invalidate(rect, true); }

void CircuitViewWidget::UpdateNow() {
  PaintPending();
  repaint();
}

// Drawing outside a paint nests (a redraw runs the dynamic DC operating
// point, which redraws the values): the inner drawer shares the context the
// outer one holds, which stays until the outermost release. The buffer takes
// only one painter at a time.
DrawContext* CircuitViewWidget::AcquireDrawContext() {
  if (direct_) {
    ++directHolds_;
    return direct_.get();
  }
  // Has to come before the context is made, as PaintPending paints nothing while direct_ is set.
  PaintPending();
  // Until the widget has had a size there is no buffer; the caller gets null and no hold is
  // counted.
  if (buffer_.isNull()) return nullptr;
  direct_ = std::make_unique<QtDrawContext>(buffer_);
  directHolds_ = 1;
  return direct_.get();
}

void CircuitViewWidget::ReleaseDrawContext() {
  if (directHolds_ > 1) {
    --directHolds_;
    return;
  }
  directHolds_ = 0;
  direct_.reset();
  // The drawing is already in the buffer, so a copy to the screen is enough and nothing is added
  // to the dirty region.
  update();
}

// While a direct context is held, the buffer is returned without the pending painting.
const QImage& CircuitViewWidget::BackBuffer() {
  PaintPending();
  return buffer_;
}

void CircuitViewWidget::PaintPending() {
  // A new size gives a new white buffer that is wholly dirty. With a width or height of 0 the old
  // buffer stays.
  if (buffer_.size() != size() && width() > 0 && height() > 0) {
    buffer_ = QImage(size(), QImage::Format_RGB32);
    buffer_.fill(Qt::white);
    dirty_ = QRegion(rect());
  }
  // The dirty region is kept when a direct context blocks painting, so a later call catches up.
  if (dirty_.isEmpty() || buffer_.isNull() || direct_) return;
  view_.PreparePaint();
  // Tested again because the preparation can itself lead to painting, which empties the region.
  if (dirty_.isEmpty()) return;
  const QRect bounds = dirty_.boundingRect();
  // Cleared before OnPaint, so that whatever is invalidated during the painting stays for the next
  // pass.
  dirty_ = QRegion();
  QtDrawContext context(buffer_);
  // The bounding rectangle of the region is painted, not its separate parts. QRect's right and
  // bottom are the last pixels inside, hence the 1: a left of 10 and a width of 5 give right() 14
  // and an edge of 15.
  view_.OnPaint(context, {bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1});
}

void CircuitViewWidget::paintEvent(QPaintEvent*) {
  PaintPending();
  QPainter painter(this);
  painter.drawImage(0, 0, buffer_);
}

void CircuitViewWidget::resizeEvent(QResizeEvent*) {
  // The panes come first, as the scroll bars depend on the sizes they get.
  view_.LayoutPanes(false);
  view_.UpdateAllScrollBars();
  InvalidateAll(true);
}

void CircuitViewWidget::mousePressEvent(QMouseEvent* event) {
  const int flags = MouseFlags(event->buttons(), event->modifiers());
  if (event->button() == Qt::LeftButton) view_.OnLButtonDown(flags, ClientPoint(event->position()));
  if (event->button() == Qt::RightButton) view_.OnRButtonDown(flags, ClientPoint(event->position()));
}

void CircuitViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Qt's buttons() no longer holds the button just released, so a left release arrives without
  // kMouseLeft, while a press includes its own button.
  const int flags = MouseFlags(event->buttons(), event->modifiers());
  if (event->button() == Qt::LeftButton) view_.OnLButtonUp(flags, ClientPoint(event->position()));
  if (event->button() == Qt::RightButton) view_.OnRButtonUp(flags, ClientPoint(event->position()));
}

// The cursor, the cross-hair and the status bar follow the mouse before the
// view's own handling of the move.
void CircuitViewWidget::mouseMoveEvent(QMouseEvent* event) {
  const int flags = MouseFlags(event->buttons(), event->modifiers());
  const Point point = ClientPoint(event->position());
  setCursor(CircuitCursor(view_.CursorForPoint(flags, point)));
  if (hasFocus()) view_.MoveCrossHair(point);
  std::string grid, description;
  const bool over = view_.DescribeObjectAt(point, grid, description);
  if (CMainFrame* frame = MainFrame()) frame->StatusBar().ShowPrompt(view_.StatusPromptAt(point));
  if (CMainFrame* frame = MainFrame(); frame && over) {
    frame->StatusBar().SetPaneText(CStatusBar2::kTrackPane, QString::fromStdString(grid));
    // An object without a description leaves the prompt just shown in place.
    if (!description.empty()) frame->StatusBar().SetText(QString::fromStdString(description));
  }
  // Off the drawing's objects area the cross-hair drawn a few lines above is taken away again.
  if (!over) view_.EraseCrossHair();
  view_.OnMouseMove(flags, point);
}

void CircuitViewWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  int visible = 0;
  for (int pane = 0; pane < 4; ++pane) visible += view_.IsPaneVisible(pane) ? 1 : 0;
  // When the text pane is the only one visible, the keyboard goes on to the text widget, as there
  // is no drawing to receive it.
  if (visible == 1 && view_.IsTextPane(view_.GetActivePane())) text_->setFocus();
}

void CircuitViewWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  view_.EraseCrossHair();
}

void CircuitViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const int flags = MouseFlags(event->buttons(), event->modifiers());
  if (event->button() == Qt::LeftButton) view_.OnLButtonDblClk(flags, ClientPoint(event->position()));
  if (event->button() == Qt::RightButton) view_.OnRButtonDblClk(flags, ClientPoint(event->position()));
}

void CircuitViewWidget::wheelEvent(QWheelEvent* event) {
  const int flags = MouseFlags(event->buttons(), event->modifiers());
  // A wheel turn the view does not use is ignored, which lets Qt offer it to the parent widget.
  if (!view_.OnMouseWheel(event->angleDelta().y(), flags, ClientPoint(event->position()))) event->ignore();
}

void CircuitViewWidget::keyPressEvent(QKeyEvent* event) {
  const int key = KeyCode(*event);
  if (key == kVkEscape) {
    view_.OnEscapeKey(key);
    return;
  }
  if (key == 0) {
    // The base class leaves the key unaccepted, so the parent can still handle it.
    QWidget::keyPressEvent(event);
    return;
  }
  // A key event carries no mouse buttons, so their state is taken from the application.
  view_.OnKeyDown(key, MouseFlags(QApplication::mouseButtons(), event->modifiers()));
}

void CircuitViewWidget::keyReleaseEvent(QKeyEvent* event) {
  if (const int key = KeyCode(*event)) view_.OnKeyUp(key, MouseFlags(QApplication::mouseButtons(), event->modifiers()));
}
