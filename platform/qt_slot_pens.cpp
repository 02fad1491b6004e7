#include "platform/qt_slot_pens.h"

#include <QImage>
#include <array>

#include "shell/draw_context.h"

namespace {

struct SlotObjects {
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

SlotObjects& Objects() {
  static SlotObjects objects = [] {
    SlotObjects made;
    for (int slot = 0; slot < kColorSlotCount; ++slot) {
      const QColor color = ToQColor(ColorTable::Slot(slot).rgb);
      made.pens[static_cast<std::size_t>(slot)] = OnePixelPen(color);
      made.brushes[static_cast<std::size_t>(slot)] = QBrush(color);
    }
    return made;
  }();
  return objects;
}

std::size_t SlotIndex(int slot) { return slot >= 0 && slot < kColorSlotCount ? static_cast<std::size_t>(slot) : 0; }

}  // namespace

QColor ToQColor(ColorRef color) { return QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff); }

const QPen& QtSlotPen(int slot) { return Objects().pens[SlotIndex(slot)]; }
const QBrush& QtSlotBrush(int slot) { return Objects().brushes[SlotIndex(slot)]; }

void RefreshSlotPens() {
  SlotObjects& objects = Objects();
  for (int slot = 0; slot < kColorSlotCount; ++slot) {
    const QColor color = ToQColor(ColorTable::Slot(slot).rgb);
    objects.pens[static_cast<std::size_t>(slot)].setColor(color);
    objects.brushes[static_cast<std::size_t>(slot)].setColor(color);
  }
}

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
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      tile.setPixelColor(x, y, kPatternBrushRows[y] & (0x80 >> x) ? foreground : background);
  return QBrush(tile);
}
