#pragma once
// The window of a pane's page tab bar: paints the bar through the view's
// CCirTabs into a back buffer, hands it the mouse and opens its page menu.

#include <QWidget>

class CCirDraw;

class CirTabsWidget : public QWidget {
 public:
  CirTabsWidget(CCirDraw& view, int pane, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void ShowMenu(const QPoint& at);

  CCirDraw& view_;
  int pane_;
};
