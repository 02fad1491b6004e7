/*
 * Packs rectangle, font, face name and text into one zero-filled byte record and reads text and
 * font back. Both readers check the record's size first, so a short one gives an empty text or a
 * default font.
 */
#include "libedit/shape_text_record.h"

#include <algorithm>
#include <array>

#include "circuit/shape_kind_data.h"
#include "core/face_names.h"

namespace {

constexpr std::size_t kTextRecordSpare = 57;

}  // namespace

std::vector<uint8_t> MakeTextRecord(const ShapeRect& rect, const FontSpec& font, std::string_view text) {
  std::vector<uint8_t> record(text.size() + kTextRecordSpare, 0);
  PutRect(record, 0, rect);
  const std::array<uint8_t, 6> bytes = FontSpecToBytes(font);
  std::copy(bytes.begin(), bytes.end(), record.begin() + kTextFontOffset);
  const std::string& face = FaceName(font.face);
  // One byte of the face field stays zero from the fill, so a long name is cut but still
  // terminated.
  std::copy_n(face.begin(), std::min(face.size(), kTextFaceNameSize - 1), record.begin() + kTextFaceNameOffset);
  std::copy(text.begin(), text.end(), record.begin() + kTextOffset);
  return record;
}

std::string TextOfRecord(const std::vector<uint8_t>& record) {
  if (record.size() <= kTextOffset) return {};
  auto begin = record.begin() + kTextOffset;
  return std::string(begin, std::find(begin, record.end(), uint8_t{0}));
}

FontSpec FontOfRecord(const std::vector<uint8_t>& record) {
  if (record.size() < kTextMinSize) return {};
  std::array<uint8_t, 6> bytes{};
  std::copy_n(record.begin() + kTextFontOffset, bytes.size(), bytes.begin());
  return FontSpecFromBytes(bytes);
}

// Both corners collapse to one point: left 10 and bottom 40 give (10, 39) twice.
ShapeRect TextAnchor(const ShapeRect& rect) { return {rect.left, rect.bottom - 1, rect.left, rect.bottom - 1}; }
