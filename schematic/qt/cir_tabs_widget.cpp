/*
 * Passes painting and mouse events on to the tab bar that the view keeps for this pane, looked up
 * again in each handler, so the widget holds no tab state of its own. Each mouse handler ends with
 * a repaint request, because the bar may have changed its look without the widget knowing. A press
 * can also lead to the page menu, whose chosen command goes back to the bar.
 */
#include "schematic/qt/cir_tabs_widget.h"

#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt_draw_context.h"
#include "schematic/cir_draw.h"
#include "platform/status_bar.h"
#include "shell/qt/main_frame.h"

namespace {

Point TabPoint(const QPointF& p) { return {static_cast<int>(p.x()), static_cast<int>(p.y())}; }

}  // namespace

CirTabsWidget::CirTabsWidget(CCirDraw& view, int pane, QWidget* parent) : QWidget(parent), view_(view), pane_(pane) {
  // Qt no longer erases the background, so paintEvent must cover the whole widget; its buffer has
  // the widget's size.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, moves arrive only while a button is held, and the cursor and prompt would
  // not follow a hovering mouse.
  setMouseTracking(true);
  // An explicit hide keeps the widget hidden even when its parent is shown, until someone shows
  // it.
  hide();
}

void CirTabsWidget::paintEvent(QPaintEvent*) {
  if (width() <= 0 || height() <= 0) return;
  QImage buffer(size(), QImage::Format_RGB32);
  {
    QtDrawContext context(buffer);
    view_.TabBar(pane_).SetSize(width(), height());
    view_.TabBar(pane_).Paint(context);
  }
  QPainter painter(this);
  painter.drawImage(0, 0, buffer);
}

void CirTabsWidget::mousePressEvent(QMouseEvent* event) {
  const bool right = event->button() == Qt::RightButton;
  if (view_.TabBar(pane_).OnButtonDown(TabPoint(event->position()), right)) ShowMenu(event->position().toPoint());
  update();
}

void CirTabsWidget::mouseMoveEvent(QMouseEvent* event) {
  CCirTabs& bar = view_.TabBar(pane_);
  // The drag flag keeps the sizing cursor while a dragged grip lags behind the mouse.
  setCursor(bar.OnGrip(TabPoint(event->position())) || bar.draggingGrip ? Qt::SizeHorCursor : Qt::ArrowCursor);
  bar.OnMouseMove(TabPoint(event->position()));
  if (CMainFrame* frame = MainFrame()) frame->StatusBar().ShowPrompt(bar.PromptAt(TabPoint(event->position())));
  update();
}

void CirTabsWidget::mouseReleaseEvent(QMouseEvent* event) {
  view_.TabBar(pane_).OnButtonUp(TabPoint(event->position()));
  update();
}

void CirTabsWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  view_.TabBar(pane_).OnDoubleClick(TabPoint(event->position()));
  update();
}

void CirTabsWidget::ShowMenu(const QPoint& at) {
  CCirTabs& bar = view_.TabBar(pane_);
  const auto items = bar.PageMenu({at.x(), at.y()});
  if (items.empty()) return;
  QMenu menu(this);
  for (const auto& item : items) {
    QAction* action = menu.addAction(QString::fromStdString(item.text));
    action->setData(item.command);
  }
  // The menu opens slightly off the press: one at (20, 10) gives (24, 5) before mapping to the
  // screen. Dismissing it returns null and runs nothing.
  if (QAction* chosen = menu.exec(mapToGlobal(at + QPoint(4, -5)))) bar.OnMenuCommand(chosen->data().toInt());
}
