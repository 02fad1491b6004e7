#include "core/message_args.h"

namespace {
std::string pendingArgs[2];
}  // namespace

const std::string& SetMessageArg(std::string_view text) {
  pendingArgs[0] = text;
  return pendingArgs[0];
}

const std::string& SetMessageFileName(std::string_view fileName) { return SetMessageArg(fileName); }

const std::string& PendingMessageArg(int index) { return pendingArgs[index == 1 ? 1 : 0]; }

void SetSecondMessageArg(std::string_view text) { pendingArgs[1] = text; }

void ClearMessageArgs() {
  pendingArgs[0].clear();
  pendingArgs[1].clear();
}
