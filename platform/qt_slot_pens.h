#pragma once
// The ready-made pens and brushes of the 72 colour slots and the stock objects
// (null pen, null brush, the pattern brush), so that painting a slot's colour
// creates nothing. They follow the colour table: a slot whose colour changed
// gets new ones the next time it is asked for.

#include <QBrush>
#include <QColor>
#include <QPen>

#include "shell/color_table.h"

QColor ToQColor(ColorRef color);

// A one-pixel solid pen and a solid brush of the slot's colour; those of slot
// 0 for a number that is no slot.
const QPen& QtSlotPen(int slot);
const QBrush& QtSlotBrush(int slot);

const QPen& QtNullPen();
const QBrush& QtNullBrush();
// The program's 8 by 8 pattern in the foreground colour over the background.
QBrush QtPatternBrush(const QColor& foreground, const QColor& background);
