#pragma once
// The fixed operand stack of the digital program evaluators: local storage,
// no allocation. Entry 0 stays 0 and the first push fills entry 1, so the top
// of an empty stack reads 0. A push beyond the last entry or a pop below the
// first marks the stack broken; callers then treat the program as malformed.

#include <array>
#include <cstddef>

template <class T>
class DigitalProgramStack {
 public:
  static constexpr std::size_t kEntries = 1050;

  // Only entry 0 is set: the others are written before they are read.
  DigitalProgramStack() { entries_[0] = T{}; }

  bool Broken() const { return broken_; }
  std::size_t Depth() const { return depth_; }

  void Push(T value) {
    if (depth_ + 1 >= kEntries) {
      broken_ = true;
      return;
    }
    entries_[++depth_] = value;
  }
  T Pop() {
    if (depth_ == 0) {
      broken_ = true;
      return T{};
    }
    return entries_[depth_--];
  }
  // The entry n places below the top (0 the top); 0 past the bottom, which
  // marks the stack broken.
  T& Peek(std::size_t n = 0) {
    if (n >= depth_) {
      broken_ = true;
      scratch_ = T{};
      return scratch_;
    }
    return entries_[depth_ - n];
  }
  // The top, or entry 0 of an empty stack.
  T Top() const { return entries_[depth_]; }

 private:
  std::array<T, kEntries> entries_;
  std::size_t depth_ = 0;
  bool broken_ = false;
  T scratch_{};
};
