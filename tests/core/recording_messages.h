#pragma once
// A message dialog for tests: it keeps the number of every message shown and
// answers each with OK.

#include <vector>

#include "core/message_context.h"

class RecordingMessages : public MessageDialog {
 public:
  int Run(const ComposedMessage& message) override {
    codes.push_back(message.code);
    return 1;
  }
  std::vector<int> codes;
};
