#pragma once
// A window's placement record read from a widget and applied to one: the
// normal rectangle (right and bottom exclusive) and whether it is maximized.

#include <QWidget>

#include "core/window_placement.h"

constexpr int kShowNormal = 1;
constexpr int kShowMaximized = 3;

WindowPlacement PlacementOf(const QWidget& widget);
// A saved normal placement is shown there; a maximized or empty one maximized.
void ApplyPlacement(QWidget& widget, const WindowPlacement& placement);
