#include "platform/control_id.h"

#include <QVariant>

int ControlId(const QObject* widget) {
  if (!widget) return 0;
  return widget->property(kControlIdProperty).toInt();
}

QWidget* FindControl(const QWidget* window, int id) {
  if (!window || id == 0) return nullptr;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (ControlId(child) == id) return child;
  }
  return nullptr;
}
