#include "core/seconds_now.h"

#include <chrono>

double SecondsNow() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count()) * 0.001;
}
