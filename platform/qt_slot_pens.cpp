/*
 * Keeps one pen and one brush for each colour slot in a static table, next to the colour they were
 * made from. Each request compares that colour with the colour table and remakes only the slot
 * asked for. The returned references point into the table, so a later request can change the
 * object behind them.
 */
#include "platform/qt_slot_pens.h"

#include <QImage>
#include <array>

#include "shell/draw_context.h"

namespace {

struct SlotObjects {
  std::array<ColorRef, kColorSlotCount> colors{};
  std::array<QPen, kColorSlotCount> pens;
  std::array<QBrush, kColorSlotCount> brushes;
};

// One pixel wide whatever the mapping; flat ends leave out a line's last
// point.
QPen OnePixelPen(const QColor& color) {
  QPen pen(color, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  pen.setCosmetic(true);
  return pen;
}

void MakeObjects(SlotObjects& objects, std::size_t slot, ColorRef color) {
  objects.colors[slot] = color;
  objects.pens[slot] = OnePixelPen(ToQColor(color));
  objects.brushes[slot] = QBrush(ToQColor(color));
}

// The objects of a slot, made again when the slot's colour changed (a palette
// edit, the preferences' palette, the desktop colours).
SlotObjects& ObjectsOf(std::size_t slot) {
  // All slots are made up front. A black slot has colour 0 and would otherwise match the zeroed
  // record and keep a default brush, which fills nothing.
  static SlotObjects objects = [] {
    SlotObjects made;
    for (std::size_t i = 0; i < made.pens.size(); ++i) MakeObjects(made, i, ColorTable::Slot(static_cast<int>(i)).rgb);
    return made;
  }();
  const ColorRef color = ColorTable::Slot(static_cast<int>(slot)).rgb;
  if (objects.colors[slot] != color) MakeObjects(objects, slot, color);
  return objects;
}

std::size_t SlotIndex(int slot) { return slot >= 0 && slot < kColorSlotCount ? static_cast<std::size_t>(slot) : 0; }

}  // namespace

// Red is in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
QColor ToQColor(ColorRef color) { return QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff); }

const QPen& QtSlotPen(int slot) { return ObjectsOf(SlotIndex(slot)).pens[SlotIndex(slot)]; }
const QBrush& QtSlotBrush(int slot) { return ObjectsOf(SlotIndex(slot)).brushes[SlotIndex(slot)]; }

const QPen& QtNullPen() {
  static const QPen pen(Qt::NoPen);
  return pen;
}

const QBrush& QtNullBrush() {
  static const QBrush brush(Qt::NoBrush);
  return brush;
}

QBrush QtPatternBrush(const QColor& foreground, const QColor& background) {
  QImage tile(8, 8, QImage::Format_RGB32);
  // Each row is one byte whose highest bit is the leftmost pixel; a set bit takes the foreground.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      tile.setPixelColor(x, y, kPatternBrushRows[y] & (0x80 >> x) ? foreground : background);
  return QBrush(tile);
}
