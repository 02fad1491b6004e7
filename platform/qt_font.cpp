/*
 * Turns stored font records into QFonts: a FontSpec becomes a LogFont, receives the caller's pitch
 * and family bits, and its fields are then carried over to the QFont. The pixel size comes last,
 * since a cell height can be converted only by measuring the finished face and style.
 */
#include "platform/qt_font.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <cmath>

#include "core/face_names.h"

namespace {

constexpr int kPitchMask = 0x03;
constexpr int kFamilyMask = 0xf0;
constexpr int kBoldWeight = 700;

struct FamilyHint {
  int family;
  QFont::StyleHint hint;
};

constexpr FamilyHint kFamilyHints[] = {
    {kFamilyRoman, QFont::Serif},       {kFamilySwiss, QFont::SansSerif},   {kFamilyModern, QFont::TypeWriter},
    {kFamilyScript, QFont::Cursive},    {kFamilyDecorative, QFont::Decorative},
};

QFont::StyleHint HintOfFamily(int family) {
  for (const FamilyHint& row : kFamilyHints)
    if (row.family == family) return row.hint;
  // A family without a row, such as no family bits at all, leaves the choice of a substitute to
  // Qt.
  return QFont::AnyStyle;
}

// A positive logical height is the cell height: the pixel size is scaled so
// that ascent plus descent come to it.
int PixelSizeOfHeight(const QFont& font, int height) {
  // -16 is 16 pixels as it stands. For 20, a probe measuring 24 from ascent to descent gives 20 *
  // 20 / 24, rounded to 17.
  if (height < 0) return -height;
  QFont probe = font;
  probe.setPixelSize(height);
  const QFontMetrics metrics(probe);
  const int cell = metrics.ascent() + metrics.descent();
  if (cell <= 0) return height;
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * height / cell)));
}

}  // namespace

void TakeScreenResolution() {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    SetScreenPixelsPerInch(static_cast<int>(std::lround(screen->logicalDotsPerInchY())));
}

QFont FontFromLogFont(const LogFont& logFont) {
  QFont font(QString::fromStdString(std::string(InstalledFaceName(logFont.faceName))));
  font.setStyleStrategy(QFont::NoAntialias);
  font.setWeight(logFont.weight >= kBoldWeight ? QFont::Bold : QFont::Normal);
  font.setItalic(logFont.italic);
  font.setUnderline(logFont.underline);
  font.setStrikeOut(logFont.strikeOut);
  font.setFixedPitch((logFont.pitchAndFamily & kPitchMask) == kFixedPitch);
  font.setStyleHint(HintOfFamily(logFont.pitchAndFamily & kFamilyMask), QFont::NoAntialias);
  font.setPixelSize(PixelSizeOfHeight(font, logFont.height));
  return font;
}

void CreateFontFromSpec(QFont& font, const FontSpec& spec, int pitchBits) {
  LogFont logFont;
  FontSpecToLogFont(spec, logFont);
  // The bits are added to those from the spec and clear none, so kDefaultPitch changes nothing.
  logFont.pitchAndFamily = static_cast<std::uint8_t>(logFont.pitchAndFamily | pitchBits);
  font = FontFromLogFont(logFont);
}

void ConstructFontFromSpec(std::optional<QFont>& font, const FontSpec& spec, int pitchBits) {
  // An empty optional has no font to assign to, so one is created first.
  font.emplace();
  CreateFontFromSpec(*font, spec, pitchBits);
}
