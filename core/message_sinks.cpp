/*
 * Both dialogs return from Run without waiting for a user.
 */
#include "core/message_sinks.h"

#include <iostream>


int HeadlessMessageDialog::Run(const ComposedMessage& message) {
  std::cerr << message.caption << ": " << message.text << '\n';
  const auto buttons = ButtonsOfStyle(message.style);
  // A style without buttons answers 0, since front() on an empty list is undefined.
  return buttons.empty() ? 0 : buttons.front().id;
}

int CapturingMessageDialog::Run(const ComposedMessage& message) {
  messages_.push_back(message);
  return answer_;
}
