#pragma once
// The text of a message code: the string table, the pending message (15060), the
// C library's error texts (16000 + errno) and the file-related codes that are
// filled with the pending arguments.

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::string_view kSeverityError = "Error";
inline constexpr std::string_view kSeverityWarning = "Warning";

struct MessageText {
  std::string text;           // without the severity marker
  std::string_view severity;  // kSeverityError, kSeverityWarning or empty
  // True when the text is final (it carries user data such as a file name or a
  // pending text) and must not be used as a format.
  bool literal = false;
};

// The text of the code; for 15060 the code becomes the pending code. Clears the
// pending arguments it uses.
MessageText LoadMessageText(int& code);

// Cuts the text to at most size bytes, between characters.
void CutMessageText(std::string& text, std::size_t size);

// buffer = the text of the code (at most size - 1 characters); returns the
// severity.
std::string_view GetMessageText(std::string& buffer, std::size_t size, int& code);
