/*
 * Makes the button pictures from table rows: ButtonGlyphImage takes a user button's glyph from its
 * stored bits and another button's from a strip picture that StripImage caches. ButtonIcon wraps
 * that glyph alone, while ComposeButtonImage sets a glyph on a raised bevel. Bevel colours come
 * from numbered slots of the colour table, read at each drawing.
 */
#include "platform/tool_glyphs.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <map>

#include "platform/qt_slot_pens.h"
#include "platform/tool_glyph_strips.h"
#include "shell/tool_button_table.h"

namespace {

constexpr int kGlyphBits = 16;
constexpr int kFaceSlot = 69;
constexpr int kHighlightSlot = 71;
constexpr int kLightSlot = 7;
constexpr int kShadowSlot = 70;
constexpr int kDarkSlot = 0;
constexpr int kGlyphOffset = 3;

QColor SlotColour(int slot) { return ToQColor(ColorTable::Slot(slot).rgb); }

// One ring of the bevel: top and left in one colour, bottom and right in another.
void DrawRing(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  // The light lines stop one pixel short, so the top right and bottom left corners take the second
  // colour.
  painter.setPen(topLeft);
  painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
  painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
  painter.setPen(bottomRight);
  painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

// The strip of a bitmap number as a picture, made once; a null picture for
// a number without a strip.
const QImage& StripImage(int bitmap) {
  // Null pictures are cached too, so an unknown number is searched for once. Map entries do not
  // move, so a returned reference stays valid as others are added.
  static std::map<int, QImage> strips;
  if (const auto found = strips.find(bitmap); found != strips.end()) return found->second;
  QImage image;
  for (const GlyphStrip& strip : GlyphStrips()) {
    if (strip.bitmap == bitmap) image = QImage(strip.xpm).convertToFormat(QImage::Format_ARGB32);
  }
  return strips.emplace(bitmap, image).first->second;
}

QImage BlankGlyph() {
  QImage image(kGlyphWidth, kGlyphHeight, QImage::Format_ARGB32);
  // A new QImage has undefined pixels until it is filled.
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

QImage UserGlyphImage(const ButtonGlyph& glyph) {
  QImage image = BlankGlyph();
  const QRgb ink = QApplication::palette().color(QPalette::ButtonText).rgb();
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < kGlyphBits; ++x) {
      // Bit 0 is the leftmost pixel: a row of 0x8001 draws x = 0 and x = 15.
      if ((glyph[static_cast<std::size_t>(y)] >> x) & 1) image.setPixel(x, y, ink);
    }
  }
  return image;
}

QImage ButtonGlyphImage(int row) {
  const std::span<const ToolButtonDef> table = ToolButtonTable();
  // A row outside the table gives a null image, unlike a missing strip or glyph, which gives a
  // blank one of full size.
  if (row < 0 || row >= static_cast<int>(table.size())) return {};
  const ToolButtonDef& def = table[static_cast<std::size_t>(row)];
  if (def.group == kGroupComponent && def.command >= kFirstUserButtonCommand &&
      def.command < kFirstUserButtonCommand + kUserButtonCount) {
    // For these rows the bitmap field is an index into the user glyphs, not a strip number.
    return UserGlyphImage(UserButtons().glyphs[static_cast<std::size_t>(def.bitmap)]);
  }
  const QImage& strip = StripImage(def.bitmap);
  const int glyph = def.glyph & 0xffff;
  // The whole glyph must lie inside the strip: glyph 2 covers columns 32 to 47 and needs a width
  // of at least 48.
  if (strip.isNull() || (glyph + 1) * kGlyphWidth > strip.width()) return BlankGlyph();
  return strip.copy(glyph * kGlyphWidth, 0, kGlyphWidth, kGlyphHeight);
}

QIcon ButtonIcon(int row) { return QIcon(QPixmap::fromImage(ButtonGlyphImage(row))); }

void DrawBevelFrame(QPainter& painter, const QRect& rect, bool sunken) {
  painter.fillRect(rect, SlotColour(kFaceSlot));
  // Sunken is more than a swap of sides: the shadow moves to the outer ring and the darkest colour
  // to the inner one.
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
  // The frame fills the whole image, which starts with undefined pixels, so it must come before
  // the glyph.
  DrawBevelFrame(painter, image.rect(), false);
  painter.drawImage(kGlyphOffset, kGlyphOffset, glyph);
  return image;
}
