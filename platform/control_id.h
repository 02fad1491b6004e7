#pragma once
// Every control of a dialog built in code carries its numeric id as the
// dynamic property "qvId"; prompts, help, tests and the demo player find
// controls by it.

#include <QWidget>

inline constexpr char kControlIdProperty[] = "qvId";

// Gives the widget its id and returns it, so that a control is made and named
// in one line.
template <class Widget>
Widget* WithControlId(Widget* widget, int id) {
  widget->setProperty(kControlIdProperty, id);
  return widget;
}

// The id of a widget; 0 for a widget without one.
int ControlId(const QObject* widget);

// The child of the window nearest to it (at any depth) that carries the id;
// null when none does.
QWidget* FindControl(const QWidget* window, int id);

template <class Widget>
Widget* FindControlAs(const QWidget* window, int id) {
  return qobject_cast<Widget*>(FindControl(window, id));
}
