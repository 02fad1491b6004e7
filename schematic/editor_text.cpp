/*
 * Converts line breaks, and the encoding where needed, between the editor's form and outside
 * forms, in one pass over the text and without state.
 */
#include "schematic/editor_text.h"

#include "core/legacy_text.h"

std::string ToEditorText(std::string_view text) {
  std::string decoded;
  if (!IsStrictUtf8Text(text)) {
    decoded = DecodeWindows1251(text);
    // The view now points into decoded, which therefore has to outlive this block.
    text = decoded;
  }
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      out.push_back(c);
      continue;
    }
    out += "\r\n";
    // Skipping the LF keeps CR LF one break: "a\r\n\rb" gets two breaks, not three.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

std::string WithLineBreak(std::string_view text, std::string_view lineBreak) {
  if (lineBreak == "\r\n") return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lone CR or LF is copied unchanged.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += lineBreak;
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string_view FirstLineBreak(std::string_view text) {
  const std::size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos || text[at] == '\n') return "\n";
  return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}
