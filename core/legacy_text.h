#pragma once
// Text read from files is UTF-8 inside the program. Files of older versions are
// 8-bit Windows-1251 text; a line that is not valid UTF-8 is taken as such and
// converted. Byte 254 is the keyed-file marker of a line break inside a value
// (our writer stores every CR as 254); it is never part of a UTF-8 character,
// so it is kept as the marker in both kinds of text.

#include <cstddef>
#include <string>
#include <string_view>

constexpr char kStoredLineBreak = static_cast<char>(254);

// True when the text is valid UTF-8 apart from stored line-break bytes.
bool IsUtf8Text(std::string_view text);

// Converts a line that is not UTF-8 text from Windows-1251 to UTF-8, keeping
// the stored line-break bytes; UTF-8 text is left as it is.
void DecodeLegacyText(std::string& text);

// The number of bytes at the end of the text that begin a UTF-8 character
// without finishing it (0 when the text ends on a whole character), so that a
// reader that must cut a long line can cut between characters.
std::size_t IncompleteUtf8Tail(std::string_view text);

// Whole-file rulings of text windows: a file is UTF-8 only when all of it is
// (byte 254 is no exception there); any other is Windows-1251 throughout.
bool IsStrictUtf8Text(std::string_view text);
std::string DecodeWindows1251(std::string_view text);
// Encodes UTF-8 text as Windows-1251; false (out unspecified) when a
// character has no form there.
bool EncodeWindows1251(std::string_view text, std::string& out);
// The code points of UTF-8 text; a byte that begins no valid character
// stands for itself.
std::u32string Utf8CodePoints(std::string_view text);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code);
