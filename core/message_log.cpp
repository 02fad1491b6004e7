#include "core/message_log.h"

#include <vector>

#include "core/format_text.h"
#include "core/message_context.h"

namespace {

// The lines of a text; a final newline ends the last line and starts no other.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Drops every line that begins with "File:", keeping the others and the line
// breaks between them.
void RemoveFileLines(std::string& text) {
  std::string kept;
  bool firstKept = true;
  std::string_view rest = text;
  for (;;) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    if (!line.starts_with("File:")) {
      if (!firstKept) kept += '\n';
      kept += line;
      firstKept = false;
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  text = std::move(kept);
}

void WriteLines(MessageTextSink& sink, std::string_view text) {
  for (const std::string_view line : SplitLines(text)) sink.Write(FormatText("\t%s\n", line));
}

// The text with every run of line breaks made one, so that the log shows no
// empty lines.
std::string CollapseLineBreaks(std::string_view text) {
  std::string collapsed;
  for (const char c : text) {
    if (c != '\n' || !collapsed.ends_with('\n')) collapsed += c;
  }
  return collapsed;
}

}  // namespace

void LogMessageToFile(std::string_view caption, std::string& text) {
  RemoveFileLines(text);
  if (text.ends_with('\n')) text.pop_back();
  MessageTextSink* log = OpenMessageLog();
  if (!log) return;
  if (const auto sensitivityCase = CurrentMessageContext().CurrentSensitivityCase())
    log->Write(FormatText("%s.%s: %s, %s\n", sensitivityCase->part, sensitivityCase->parameter, caption, text));
  else
    log->Write(FormatText("%s, %s\n", caption, text));
}

void LogMessageLines(std::string_view text) {
  if (MessageTextSink* report = OpenLimitsReport()) WriteLines(*report, text);
}

void LogMessageToBatchFile(const MessageParent& parent, std::string_view caption, std::string_view text) {
  MessageTextSink* log = OpenBatchLog();
  if (!log) return;
  log->Write(FormatText("%s %s\n", CurrentMessageContext().BatchCircuitName(parent), caption));
  WriteLines(*log, CollapseLineBreaks(text));
}
