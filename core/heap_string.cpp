/*
 * Implements the three-state text variable and its helpers. Edits go through Text(), which makes
 * the variable owned, while clearing and freeing assign a fresh value. The state is kept beside
 * the text, so null and shared empty both hold an empty string.
 */
#include "core/heap_string.h"

#include <utility>

HeapString::HeapString(std::string_view text)
    : state_(text.empty() ? State::kSharedEmpty : State::kOwned), text_(text) {}

HeapString::HeapString(HeapString&& other) noexcept
    : state_(std::exchange(other.state_, State::kNull)), text_(std::move(other.text_)) {
  // A moved-from std::string has unspecified content, but a null variable must read as empty.
  other.text_.clear();
}

HeapString& HeapString::operator=(HeapString&& other) noexcept {
  // Without this test a self-move would clear its own text.
  if (this == &other) return *this;
  state_ = std::exchange(other.state_, State::kNull);
  text_ = std::move(other.text_);
  other.text_.clear();
  return *this;
}

std::string& HeapString::Text() {
  state_ = State::kOwned;
  return text_;
}

std::size_t HeapString::BlockSize() const {
  switch (state_) {
    case State::kNull: return 0;
    case State::kSharedEmpty: return 2;
    case State::kOwned: return text_.capacity() + 1;
  }
  return 0;
}

void InitHeapString(HeapString& var) { var = HeapString(EmptyHeapString); }

void ClearHeapString(HeapString& var) { var = HeapString(EmptyHeapString); }

void AssignHeapString(HeapString& var, std::string_view text) {
  // Keeps an empty assignment in the shared-empty state; Text() would make it owned.
  if (text.empty()) {
    ClearHeapString(var);
    return;
  }
  var.Text().assign(text.data(), text.size());
}

void GrowHeapString(HeapString& var, std::size_t n) {
  std::string& text = var.Text();
  text.reserve(text.size() + n);
}

void AppendHeapString(HeapString& var, std::string_view text) { var.Text().append(text.data(), text.size()); }

void AppendHeapChar(HeapString& var, char c) { var.Text().push_back(c); }

void InsertHeapString(HeapString& var, std::size_t offset, std::string_view text) {
  std::string& target = var.Text();
  // std::string::insert throws for an offset past the end, so it is limited to the size.
  target.insert(offset < target.size() ? offset : target.size(), text.data(), text.size());
}

void FreeHeapBlock(HeapString& var) { var = HeapString(); }

std::size_t HeapBlockSize(const HeapString& var) { return var.BlockSize(); }

void FormatHeapString(HeapString& var, std::string_view format, std::span<const FormatArg> args) {
  // The new text is complete before var changes, so args may refer to var's own text.
  AssignHeapString(var, FormatText(format, args));
}

void AppendFormatHeapString(HeapString& var, std::string_view format, std::span<const FormatArg> args) {
  AppendHeapString(var, FormatText(format, args));
}
