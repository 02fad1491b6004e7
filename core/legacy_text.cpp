/*
 * Decides whether bytes are UTF-8 and converts between UTF-8, Windows-1251 and code points.
 * SequenceLength and ValidPrefix together form the validity test: a character counts when its
 * valid prefix is as long as its first byte announces. Decoding goes byte by byte through
 * Windows1251CodePoint and AppendUtf8; encoding goes back through Utf8CodePoint and
 * Windows1251Byte. IsUtf8Text and DecodeLegacyText treat kStoredLineBreak as a marker, whereas
 * IsStrictUtf8Text and DecodeWindows1251 treat it as an ordinary byte.
 */
#include "core/legacy_text.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

// Unicode code points of the Windows-1251 bytes 0x80-0xBF; 0xC0-0xFF are
// U+0410-U+044F in order. 0x98 is unassigned and kept as U+0098.
constexpr std::array<char16_t, 64> kWindows1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char32_t Windows1251CodePoint(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte < 0xC0) return kWindows1251High[byte - 0x80];
  return 0x0410 + (byte - 0xC0);
}

// Length of the UTF-8 character whose first byte is given; 0 for a byte that
// cannot begin one.
std::size_t SequenceLength(unsigned char first) {
  if (first < 0x80) return 1;
  if (first >= 0xC2 && first <= 0xDF) return 2;
  if (first >= 0xE0 && first <= 0xEF) return 3;
  if (first >= 0xF0 && first <= 0xF4) return 4;
  return 0;
}

// Whether the byte may follow the first byte at position 1 of a sequence: this
// excludes over-long forms, surrogates and code points above U+10FFFF.
bool ValidSecondByte(unsigned char first, unsigned char second) {
  if ((second & 0xC0) != 0x80) return false;
  // After 0xE0 a second byte below 0xA0 would give a code below U+0800, which fits in two bytes;
  // after 0xED one from 0xA0 up would give a surrogate, U+D800 or higher.
  if (first == 0xE0) return second >= 0xA0;
  if (first == 0xED) return second < 0xA0;
  if (first == 0xF0) return second >= 0x90;
  if (first == 0xF4) return second < 0x90;
  return true;
}

// Number of valid bytes of the character at the position (up to its length).
std::size_t ValidPrefix(std::string_view text, std::size_t at, std::size_t length) {
  const auto first = static_cast<unsigned char>(text[at]);
  std::size_t valid = 1;
  // The end of the text stops the count as well: for E2 82 with nothing behind it and length 3 the
  // result is 2.
  while (valid < length && at + valid < text.size()) {
    const auto next = static_cast<unsigned char>(text[at + valid]);
    const bool ok = valid == 1 ? ValidSecondByte(first, next) : (next & 0xC0) == 0x80;
    if (!ok) break;
    ++valid;
  }
  return valid;
}

// The code point of the valid UTF-8 character at the position and its length.
char32_t Utf8CodePoint(std::string_view text, std::size_t at, std::size_t& length) {
  const auto first = static_cast<unsigned char>(text[at]);
  length = SequenceLength(first);
  if (length <= 1) {
    length = 1;
    return first;
  }
  // The shift leaves the payload bits of the first byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
  // 4. E2 82 AC gives 2, then 0x82, then 0x20AC.
  char32_t code = first & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return code;
}

// The Windows-1251 byte of a code point; false when it has none.
bool Windows1251Byte(char32_t code, char& byte) {
  if (code < 0x80) {
    byte = static_cast<char>(code);
    return true;
  }
  if (code >= 0x0410 && code <= 0x044F) {
    byte = static_cast<char>(0xC0 + (code - 0x0410));
    return true;
  }
  for (std::size_t i = 0; i < kWindows1251High.size(); ++i) {
    if (kWindows1251High[i] != code) continue;
    byte = static_cast<char>(0x80 + i);
    return true;
  }
  return false;
}

}  // namespace

bool IsUtf8Text(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    // The marker has to be recognised first, because SequenceLength gives 0 for it and the text
    // would be rejected.
    if (text[at] == kStoredLineBreak) {
      ++at;
      continue;
    }
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
    if (length == 0 || ValidPrefix(text, at, length) != length) return false;
    at += length;
  }
  return true;
}

void DecodeLegacyText(std::string& text) {
  // One bad sequence makes the whole text count as Windows-1251. The converted text passes this
  // test, so a second call changes nothing.
  if (IsUtf8Text(text)) return;
  std::string decoded;
  decoded.reserve(text.size() * 2);
  for (const char c : text) {
    // Byte 254 is also the Windows-1251 letter U+044E; here it stays the marker, while
    // DecodeWindows1251 turns it into the letter.
    if (c == kStoredLineBreak) {
      decoded.push_back(c);
    } else {
      AppendUtf8(decoded, Windows1251CodePoint(static_cast<unsigned char>(c)));
    }
  }
  text = std::move(decoded);
}

std::size_t IncompleteUtf8Tail(std::string_view text) {
  // A character is at most 4 bytes, so its first byte lies within the last 3.
  const std::size_t lookBack = text.size() < 3 ? text.size() : 3;
  for (std::size_t back = 1; back <= lookBack; ++back) {
    const std::size_t at = text.size() - back;
    const auto byte = static_cast<unsigned char>(text[at]);
    if ((byte & 0xC0) == 0x80) continue;
    const std::size_t length = SequenceLength(byte);
    // With E2 82 at the end, back 1 is a continuation byte and back 2 finds E2, whose length 3
    // exceeds 2, so 2 is returned. A finished or a broken character gives 0.
    const bool unfinished = length > back && ValidPrefix(text, at, length) == back;
    return unfinished ? back : 0;
  }
  return 0;
}

bool IsStrictUtf8Text(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
    if (length == 0 || ValidPrefix(text, at, length) != length) return false;
    at += length;
  }
  return true;
}

std::string DecodeWindows1251(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size() * 2);
  for (const char c : text) AppendUtf8(decoded, Windows1251CodePoint(static_cast<unsigned char>(c)));
  return decoded;
}

bool EncodeWindows1251(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 1;
    char byte = 0;
    // The text must already be valid UTF-8: Utf8CodePoint reads the following bytes without
    // checking them or the end of the text. It also sets length, which moves the loop on.
    if (!Windows1251Byte(Utf8CodePoint(text, at, length), byte)) return false;
    out.push_back(byte);
    at += length;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t code) {
  // Each bound is the first code that needs one more byte; U+0416 takes the second branch and
  // becomes D0 96.
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::u32string Utf8CodePoints(std::string_view text) {
  std::u32string codes;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
    if (length > 1 && ValidPrefix(text, at, length) == length) {
      codes += Utf8CodePoint(text, at, length);
    } else {
      codes += static_cast<unsigned char>(text[at]);
      // A byte that begins nothing has length 0 and a broken character a length above 1; setting 1
      // keeps the loop moving and resumes at the very next byte.
      length = 1;
    }
    at += length;
  }
  return codes;
}
