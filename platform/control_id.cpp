#include "platform/control_id.h"

#include <QVariant>

int ControlId(const QObject* widget) {
  if (!widget) return 0;
  return widget->property(kControlIdProperty).toInt();
}

QWidget* FindControl(const QWidget* window, int id) {
  if (!window || id == 0) return nullptr;
  // Level by level, so that a window's own control wins over one of a sheet
  // or dialog that lives inside it.
  QList<const QWidget*> level{window};
  while (!level.isEmpty()) {
    QList<const QWidget*> next;
    for (const QWidget* parent : level) {
      for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (ControlId(child) == id) return child;
        next.append(child);
      }
    }
    level = next;
  }
  return nullptr;
}
