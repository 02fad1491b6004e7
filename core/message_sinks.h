#pragma once
// Headless message dialogs and text sinks: the default dialog, a capturing
// dialog for tests, a text sink that collects into a string and one that writes
// to a file.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/message_context.h"

// Prints caption and text to stderr and answers with the style's first button.
class HeadlessMessageDialog : public MessageDialog {
 public:
  int Run(const ComposedMessage& message) override;
};

// Records every message and answers with a preset button.
class CapturingMessageDialog : public MessageDialog {
 public:
  explicit CapturingMessageDialog(int answer = kButtonOk) : answer_(answer) {}
  int Run(const ComposedMessage& message) override;

  void SetAnswer(int answer) { answer_ = answer; }
  const std::vector<ComposedMessage>& Messages() const { return messages_; }
  const ComposedMessage& Last() const { return messages_.back(); }

 private:
  int answer_;
  std::vector<ComposedMessage> messages_;
};

class StringTextSink : public MessageTextSink {
 public:
  bool IsOpen() const override { return open_; }
  void Write(std::string_view text) override { text_ += text; }
  void SetOpen(bool open) { open_ = open; }
  const std::string& Text() const { return text_; }

 private:
  bool open_ = true;
  std::string text_;
};

// Appends to a file, created when missing; IsOpen is false when it could not
// be opened.
class FileTextSink : public MessageTextSink {
 public:
  explicit FileTextSink(const std::string& path);

  bool IsOpen() const override { return file_ != nullptr; }
  void Write(std::string_view text) override;
  // Closes the file; 0, or the message code of the first failed write or of a
  // failed close.
  int Close();

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> file_;
  int error_ = 0;
};
