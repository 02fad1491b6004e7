#pragma once
// The opaque window handles of the headless libraries are the widgets of the
// windows.

#include <QWidget>

#include "core/message_subjects.h"

inline WindowHandle HandleOf(QWidget* widget) { return reinterpret_cast<WindowHandle>(widget); }
inline QWidget* WidgetOf(WindowHandle handle) { return reinterpret_cast<QWidget*>(handle); }
