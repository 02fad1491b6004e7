#pragma once
// HeapString: the text variable of a record. It holds exactly one of
//   - no text (null), the state of a fresh or freed variable;
//   - EmptyHeapString, the one shared empty text, which costs nothing;
//   - an owned text.
// Reading a null or shared-empty variable gives an empty text; the helpers
// below replace, grow and edit the variable, and FreeHeapBlock returns it to
// null.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/format_text.h"

struct EmptyHeapStringTag {
  explicit constexpr EmptyHeapStringTag() = default;
};
// The shared empty text: `var = EmptyHeapString`, `var == EmptyHeapString`.
inline constexpr EmptyHeapStringTag EmptyHeapString{};

class HeapString {
 public:
  HeapString() = default;
  HeapString(EmptyHeapStringTag) : state_(State::kSharedEmpty) {}
  // An owned copy of the text (the shared empty text when it is empty).
  explicit HeapString(std::string_view text);

  HeapString(const HeapString&) = default;
  HeapString& operator=(const HeapString&) = default;
  // A moved-from variable is null.
  HeapString(HeapString&& other) noexcept;
  HeapString& operator=(HeapString&& other) noexcept;

  bool IsNull() const { return state_ == State::kNull; }
  bool IsSharedEmpty() const { return state_ == State::kSharedEmpty; }
  bool IsOwned() const { return state_ == State::kOwned; }
  bool operator==(EmptyHeapStringTag) const { return IsSharedEmpty(); }

  std::string_view View() const { return text_; }
  operator std::string_view() const { return text_; }
  // Null for a null variable, "" for the shared empty text.
  const char* CStr() const { return IsNull() ? nullptr : text_.c_str(); }
  std::size_t Length() const { return text_.size(); }
  bool Empty() const { return text_.empty(); }

  // The owned text for editing in place; a null or shared-empty variable first
  // becomes an owned empty text.
  std::string& Text();
  // Capacity of the owned text including its terminator; 2 for the shared
  // empty text, 0 for null.
  std::size_t BlockSize() const;

 private:
  enum class State : unsigned char { kNull, kSharedEmpty, kOwned };
  State state_ = State::kNull;
  std::string text_;
};

void InitHeapString(HeapString& var);
void ClearHeapString(HeapString& var);
// Replaces the text by a copy (the shared empty text when it is empty).
void AssignHeapString(HeapString& var, std::string_view text);
// Makes room for n more characters. The text is kept whatever happens.
void GrowHeapString(HeapString& var, std::size_t n);
void AppendHeapString(HeapString& var, std::string_view text);
void AppendHeapChar(HeapString& var, char c);
// Inserts the text at the offset; an offset past the end appends.
void InsertHeapString(HeapString& var, std::size_t offset, std::string_view text);
void FreeHeapBlock(HeapString& var);
std::size_t HeapBlockSize(const HeapString& var);

// Applies an in-place edit of core/text_edits.h to the variable's own text:
//   EditHeapString(var, TrimSpaces);
// A null or shared-empty variable is left as it is, so an edit never turns
// "no text" into an empty text.
template <class Edit>
HeapString& EditHeapString(HeapString& var, Edit edit) {
  if (var.IsOwned()) edit(var.Text());
  return var;
}

void FormatHeapString(HeapString& var, std::string_view format, std::span<const FormatArg> args);
void AppendFormatHeapString(HeapString& var, std::string_view format, std::span<const FormatArg> args);

template <class... Args>
void FormatHeapString(HeapString& var, std::string_view format, const Args&... args) {
  AssignHeapString(var, FormatText(format, args...));
}

template <class... Args>
void AppendFormatHeapString(HeapString& var, std::string_view format, const Args&... args) {
  AppendHeapString(var, FormatText(format, args...));
}
