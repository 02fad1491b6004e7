#include "platform/tool_glyphs.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPalette>

#include "platform/qt_slot_pens.h"
#include "shell/tool_button_table.h"

namespace {

constexpr int kGlyphBits = 16;
constexpr int kKeyLetters = 2;
constexpr int kLetterPixels = 7;
constexpr int kFaceSlot = 69;
constexpr int kHighlightSlot = 71;
constexpr int kLightSlot = 7;
constexpr int kShadowSlot = 70;
constexpr int kDarkSlot = 0;
constexpr int kGlyphOffset = 3;

QColor SlotColour(int slot) { return ToQColor(ColorTable::Slot(slot).rgb); }

// One ring of the bevel: top and left in one colour, bottom and right in another.
void DrawRing(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  painter.setPen(topLeft);
  painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
  painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
  painter.setPen(bottomRight);
  painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

// One tint per bar group, so that the bars' pictures tell their groups apart.
QColor GroupTint(int group) {
  static const QColor kTints[] = {{0, 0, 160}, {0, 120, 0},  {128, 0, 128}, {0, 120, 120}, {160, 80, 0}, {176, 0, 0},
                                  {64, 64, 64}, {0, 64, 160}, {96, 96, 0},  {0, 96, 64},   {128, 64, 64}};
  return group >= 0 && group < static_cast<int>(std::size(kTints)) ? kTints[group] : QColor(64, 64, 64);
}

}  // namespace

QImage UserGlyphImage(const ButtonGlyph& glyph) {
  QImage image(kGlyphWidth, kGlyphHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const QRgb ink = QApplication::palette().color(QPalette::ButtonText).rgb();
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < kGlyphBits; ++x) {
      if ((glyph[static_cast<std::size_t>(y)] >> x) & 1) image.setPixel(x, y, ink);
    }
  }
  return image;
}

QImage ButtonGlyphImage(int row) {
  const std::span<const ToolButtonDef> table = ToolButtonTable();
  if (row < 0 || row >= static_cast<int>(table.size())) return {};
  const ToolButtonDef& def = table[static_cast<std::size_t>(row)];
  if (def.group == kGroupComponent && def.command >= kFirstUserButtonCommand &&
      def.command < kFirstUserButtonCommand + kUserButtonCount) {
    return UserGlyphImage(UserButtons().glyphs[static_cast<std::size_t>(def.bitmap)]);
  }
  QImage image(kGlyphWidth, kGlyphHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  const QColor tint = GroupTint(def.group);
  painter.setPen(tint);
  painter.setBrush(tint.lighter(190));
  painter.drawRect(0, 0, kGlyphWidth - 1, kGlyphHeight - 1);
  QFont font("Liberation Sans");
  font.setPixelSize(kLetterPixels);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(tint.darker(150));
  painter.drawText(QRect(0, 0, kGlyphWidth, kGlyphHeight), Qt::AlignCenter,
                   QString::fromUtf8(def.key.data(), static_cast<qsizetype>(std::min<std::size_t>(def.key.size(), kKeyLetters))));
  return image;
}

QIcon ButtonIcon(int row) { return QIcon(QPixmap::fromImage(ButtonGlyphImage(row))); }

void DrawBevelFrame(QPainter& painter, const QRect& rect, bool sunken) {
  painter.fillRect(rect, SlotColour(kFaceSlot));
  const QColor outerLight = SlotColour(sunken ? kShadowSlot : kHighlightSlot);
  const QColor outerDark = SlotColour(sunken ? kHighlightSlot : kDarkSlot);
  const QColor innerLight = SlotColour(sunken ? kDarkSlot : kLightSlot);
  const QColor innerDark = SlotColour(sunken ? kLightSlot : kShadowSlot);
  DrawRing(painter, rect, outerLight, outerDark);
  DrawRing(painter, rect.adjusted(1, 1, -1, -1), innerLight, innerDark);
}

QImage ComposeButtonImage(const QImage& glyph) {
  QImage image(kButtonImageWidth, kButtonImageHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  DrawBevelFrame(painter, image.rect(), false);
  painter.drawImage(kGlyphOffset, kGlyphOffset, glyph);
  return image;
}
