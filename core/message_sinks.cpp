#include "core/message_sinks.h"

#include <iostream>

#include "core/status_codes.h"

int HeadlessMessageDialog::Run(const ComposedMessage& message) {
  std::cerr << message.caption << ": " << message.text << '\n';
  const auto buttons = ButtonsOfStyle(message.style);
  return buttons.empty() ? 0 : buttons.front().id;
}

int CapturingMessageDialog::Run(const ComposedMessage& message) {
  messages_.push_back(message);
  return answer_;
}

FileTextSink::FileTextSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {
  if (!file_) error_ = ErrnoToMessageCode();
}

void FileTextSink::Write(std::string_view text) {
  if (!file_ || text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() && error_ == 0)
    error_ = ErrnoToMessageCode();
}

int FileTextSink::Close() {
  if (file_ && std::fclose(file_.release()) != 0 && error_ == 0) error_ = status::kWriteFailed;
  return error_;
}
