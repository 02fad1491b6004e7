#pragma once
// Fonts of stored font records: a FontSpec becomes a QFont of the installed
// face that stands in for the stored one ("Arial" is drawn in Liberation Sans),
// drawn without antialiasing so that text colours stay exact in the back
// buffers. A negative height is the character height in pixels (logical
// units), a positive one the cell height (ascent plus descent). The rotation
// bits are not part of a QFont: the drawing context turns the text.

#include <QFont>
#include <optional>

#include "core/font_record.h"

// Pitch and family bits OR-ed into a logical font: the low two bits the pitch,
// the high four the family.
enum FontPitchBits : int {
  kDefaultPitch = 0x00,
  kFixedPitch = 0x01,
  kVariablePitch = 0x02,
  kFamilyRoman = 0x10,
  kFamilySwiss = 0x20,
  kFamilyModern = 0x30,
  kFamilyScript = 0x40,
  kFamilyDecorative = 0x50,
};

// Font heights and point sizes convert at the screen's vertical resolution;
// taken from the primary screen at start-up.
void TakeScreenResolution();

QFont FontFromLogFont(const LogFont& logFont);
// The font a FontSpec describes, with the pitch and family bits, into an existing font.
void CreateFontFromSpec(QFont& font, const FontSpec& spec, int pitchBits);
// The same into a font object that does not exist yet.
void ConstructFontFromSpec(std::optional<QFont>& font, const FontSpec& spec, int pitchBits);
