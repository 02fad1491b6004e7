/*
 * Turns a message code into a text and a severity, trying the sources in a fixed order: the
 * pending message, the C library's error texts, the file-related codes, then the plain table.
 * Except for the errno texts, which get their severity directly, the severity is read from a
 * marker that is cut off the front. Pending message and arguments are shared state, so loading a
 * text can use them up.
 */
#include "core/message_text.h"

#include <cstring>

#include "core/format_text.h"
#include "core/legacy_text.h"
#include "core/message_args.h"
#include "core/message_table.h"
#include "core/status_codes.h"

namespace {

// Codes whose texts take the first and second pending arguments as values.
bool IsFileRelatedCode(int code) {
  switch (code) {
    case 15003: case 15007: case 15008: case 15009: case 15027: case 15028:
    case 15029: case 15047: case 15050:
      return true;
    default:
      return code >= 15015 && code <= 15023;
  }
}

// The C library's error text of errno code - 16000; null outside its range.
const char* ErrnoText(int code) {
  if (code <= status::kErrnoBase) return nullptr;
  // Gives null for an unknown errno, so 17902 (errno 1902) still reaches the string table.
  return ::strerrordesc_np(code - status::kErrnoBase);
}

// The errno texts that are followed by the file name.
bool AppendsFileName(int code) {
  return code == status::kErrnoBase + 2 || code == status::kErrnoBase + 13 || code == status::kErrnoBase + 24;
}

// Removes a leading "%E"/"#E" or "%W"/"#W" and returns the severity it marks.
std::string_view TakeSeverityMarker(std::string& text) {
  // Accepts '#' as well, because texts that went through LoadText carry "#E" or "#W".
  if (text.size() < 2 || (text[0] != '%' && text[0] != '#')) return {};
  std::string_view severity;
  if (text[1] == 'E') severity = kSeverityError;
  if (text[1] == 'W') severity = kSeverityWarning;
  if (!severity.empty()) text.erase(0, 2);
  return severity;
}

MessageText ErrnoMessage(int code, const char* errnoText) {
  MessageText message{errnoText, kSeverityError, true};
  if (AppendsFileName(code)) {
    message.text += ' ';
    message.text += PendingMessageArg(0);
  }
  return message;
}

MessageText FileRelatedMessage(int code) {
  MessageText message;
  message.text = FormatText(LoadText(code), PendingMessageArg(0), PendingMessageArg(1));
  // Clearing comes after formatting, which still reads both arguments.
  ClearMessageArgs();
  message.literal = true;
  return message;
}

}  // namespace

MessageText LoadMessageText(int& code) {
  MessageText message;
  if (code == status::kPendingMessage) {
    PendingMessage pending = TakePendingMessage();
    message.text = std::move(pending.text);
    message.literal = true;
    // Passes the real code back to the caller in place of 15060.
    code = pending.code;
  } else if (const char* errnoText = ErrnoText(code)) {
    return ErrnoMessage(code, errnoText);
  } else if (IsFileRelatedCode(code)) {
    message = FileRelatedMessage(code);
  } else {
    message.text = LoadTextRaw(code);
  }
  message.severity = TakeSeverityMarker(message.text);
  return message;
}

void CutMessageText(std::string& text, std::size_t size) {
  if (text.size() <= size) return;
  text.resize(size);
  // The first cut may split a multi-byte character; this one drops the partial bytes left at the
  // end.
  text.resize(size - IncompleteUtf8Tail(text));
}

std::string_view GetMessageText(std::string& buffer, std::size_t size, int& code) {
  MessageText message = LoadMessageText(code);
  buffer = std::move(message.text);
  // Leaves room for a terminator; the zero test keeps size - 1 from wrapping around.
  CutMessageText(buffer, size == 0 ? 0 : size - 1);
  return message.severity;
}
