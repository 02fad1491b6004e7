#pragma once
// ShortText8 and ShortText12: the text records of short values such as
// attribute values and package names. A record holds no text (null) or a text;
// texts of up to 7 (or 11) characters sit in the record itself, which the
// small-string storage of std::string provides.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/format_text.h"

template <std::size_t InlineSize>
class ShortText {
 public:
  static constexpr std::size_t kInlineLength = InlineSize - 1;

  // Stores a copy of the text; an empty text is a text, not null.
  void Assign(std::string_view text) {
    text_.assign(text.data(), text.size());
    hasText_ = true;
  }
  // Back to no text.
  void Clear() {
    text_ = std::string();
    hasText_ = false;
  }
  template <class... Args>
  void Format(std::string_view format, const Args&... args) {
    Assign(FormatText(format, args...));
  }

  bool IsNull() const { return !hasText_; }
  std::string_view View() const { return text_; }
  // Null when there is no text.
  const char* CStr() const { return hasText_ ? text_.c_str() : nullptr; }

 private:
  std::string text_;
  bool hasText_ = false;
};

using ShortText8 = ShortText<8>;
using ShortText12 = ShortText<12>;
