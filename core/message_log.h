#pragma once
// The text copies of messages: the message log (every message while one is
// registered), the limits report and the batch log.

#include <string>
#include <string_view>

#include "core/message_subjects.h"

// Removes the lines that begin with "File:" and one final newline from the text
// (so the message, logged and shown, has no File: lines), then writes one line
// to the message log: "part.parameter: caption, text" while a sensitivity case
// is known, else "caption, text".
void LogMessageToFile(std::string_view caption, std::string& text);

// Writes every line of the text to the limits report behind a tab.
void LogMessageLines(std::string_view text);

// Writes the message to the batch log: the circuit name and the caption, then
// every line of the text behind a tab.
void LogMessageToBatchFile(const MessageParent& parent, std::string_view caption, std::string_view text);
