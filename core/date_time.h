#pragma once
// The texts of the current date and time (the seconds clock is SecondsNow in
// core/seconds_now.h).

#include <ctime>
#include <functional>
#include <string>

#include "core/option_bits.h"

// Where the current local date and time come from. Tests set a fixed one; an
// empty source restores the system clock.
using LocalTimeSource = std::function<std::tm()>;
void SetLocalTimeSource(LocalTimeSource source);

// The current local date and time from the source.
std::tm LocalTimeNow();

// The current local time in a strftime format.
std::string FormatLocalTime(const char* format);

// The current date in the locale's short date form (strftime %x).
std::string LocaleDateText();
// The current time in the locale's time form (strftime %X).
std::string LocaleTimeText();

// The date and/or time by the stamp bits of the option word: with
// kOptionDateStamp the date ("Date " before it with labels), with
// kOptionTimeStamp the time ("Time " before it with labels), a blank between the
// two; empty with neither bit.
std::string DateTimeStamp(bool withLabels, int optionBits = OptionBits);
