#include "core/message_args.h"

#include "core/message_table.h"
#include "core/message_text.h"

namespace {

constexpr std::size_t kPendingTextSize = 2000;

std::string pendingArgs[2];
int pendingCode = 0;

}  // namespace

const std::string& SetMessageArg(std::string_view text) {
  pendingArgs[0] = text;
  pendingCode = 0;
  return pendingArgs[0];
}

const std::string& SetMessageFileName(std::string_view fileName) { return SetMessageArg(fileName); }

const std::string& PendingMessageArg(int index) { return pendingArgs[index == 1 ? 1 : 0]; }

void SetSecondMessageArg(std::string_view text) { pendingArgs[1] = text; }

void SetPendingMessageText(int code, std::span<const FormatArg> values) {
  pendingArgs[0] = FormatText(LoadText(code), values);
  CutMessageText(pendingArgs[0], kPendingTextSize - 1);
  pendingCode = code;
}

int PendingMessageCode() { return pendingCode; }

PendingMessage TakePendingMessage() {
  PendingMessage message{std::move(pendingArgs[0]), pendingCode};
  pendingArgs[0].clear();
  pendingCode = 0;
  return message;
}

void ClearMessageArgs() {
  pendingArgs[0].clear();
  pendingArgs[1].clear();
  pendingCode = 0;
}
