#pragma once
// A monotonic clock in seconds with millisecond resolution, for measuring
// elapsed time (progress displays, timeouts).

double SecondsNow();
