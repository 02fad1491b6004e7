#pragma once
// A window's saved placement: the record the platform's window-placement calls
// fill, in their field order. A length of 0 marks a placement that was never
// saved; a saved one has the length kRecordLength.

#include "core/rect.h"

struct WindowPlacement {
  static constexpr int kRecordLength = 44;

  int length = 0;
  int flags = 0;
  int showCommand = 0;
  int minimizedX = 0;
  int minimizedY = 0;
  int maximizedX = 0;
  int maximizedY = 0;
  Rect normal;

  bool IsSaved() const { return length != 0; }
  bool operator==(const WindowPlacement&) const = default;
};
