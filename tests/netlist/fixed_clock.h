#pragma once
// The local time the export tests stamp their files with: 7 March 2026, 09:05:03.

#include <ctime>

#include "core/date_time.h"

inline void UseFixedLocalTime() {
  SetLocalTimeSource([] {
    std::tm fixed{};
    fixed.tm_year = 126;
    fixed.tm_mon = 2;
    fixed.tm_mday = 7;
    fixed.tm_hour = 9;
    fixed.tm_min = 5;
    fixed.tm_sec = 3;
    return fixed;
  });
}
