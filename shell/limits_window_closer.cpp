/*
 * Keeps one replaceable closer function and calls it on request, doing nothing while it is empty.
 */
#include "shell/limits_window_closer.h"

namespace {

std::function<void()>& Closer() {
  static std::function<void()> closer;
  return closer;
}

}  // namespace

void SetAnalysisLimitsWindowCloser(std::function<void()> closer) { Closer() = std::move(closer); }

void CloseAnalysisLimitsWindow() {
  if (Closer()) Closer()();
}
