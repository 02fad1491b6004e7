#pragma once
// Animate's settings as its dialog shows and takes them: whether a run waits
// at every plotted point (not at all, for a key, for a delay) and the delay,
// kept in milliseconds and shown in seconds.

#include <string>

// The delay as the dialog shows it: seconds with "%g".
std::string AnimateDelayText(int milliseconds);
// The milliseconds of a delay in seconds, truncated; false for a delay
// outside 0 to 3600 seconds.
bool AnimateDelayMilliseconds(double seconds, int& milliseconds);
