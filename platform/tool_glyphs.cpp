#include "platform/tool_glyphs.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPalette>

#include "shell/tool_button_table.h"

namespace {

constexpr int kGlyphBits = 16;
constexpr int kKeyLetters = 2;
constexpr int kLetterPixels = 7;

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
