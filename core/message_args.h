#pragma once
// Pending message arguments: file operations store the name of the file they are
// about to open, so that a later report of their status code names the file;
// evaluation errors leave a formatted text as the pending message, which a
// report of code 15060 shows.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/format_text.h"

// Stores a copy of the text as the first pending argument and clears the pending
// message code; returns the stored copy.
const std::string& SetMessageArg(std::string_view text);
const std::string& SetMessageFileName(std::string_view fileName);

// The first (index 0) or second (index 1) pending argument.
const std::string& PendingMessageArg(int index);
void SetSecondMessageArg(std::string_view text);

// Formats the table text of the code with the values (at most 2000 characters)
// and keeps it as the pending text, in the first argument's place, together with
// the code.
void SetPendingMessageText(int code, std::span<const FormatArg> values);
template <class... Args>
void SetPendingMessage(int code, const Args&... values) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(values)...};
  SetPendingMessageText(code, list);
}

int PendingMessageCode();

// Hands out the pending text and code and clears both (what a report of 15060
// shows).
struct PendingMessage {
  std::string text;
  int code = 0;
};
PendingMessage TakePendingMessage();

// Clears both arguments and the pending code.
void ClearMessageArgs();
