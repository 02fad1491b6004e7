#pragma once
// Headless message dialogs and text sinks: the default dialog, a capturing
// dialog for tests, a text sink that collects into a string and one that writes
// into a text stream.

#include <string>
#include <vector>

#include "core/message_context.h"
#include "core/text_stream.h"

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

// Writes into a text stream, such as the sensitivity run's output file or the
// batch log; open while the stream is open for writing.
class TextStreamSink : public MessageTextSink {
 public:
  explicit TextStreamSink(TextStream& stream) : stream_(stream) {}
  bool IsOpen() const override { return stream_.File() != nullptr && stream_.IsWriting(); }
  void Write(std::string_view text) override { stream_.WriteText(text); }

 private:
  TextStream& stream_;
};
