#include "core/date_time.h"

#include <utility>

namespace {

std::tm SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

LocalTimeSource& CurrentSource() {
  static LocalTimeSource source = SystemLocalTime;
  return source;
}

}  // namespace

std::string FormatLocalTime(const char* format) {
  const std::tm local = CurrentSource()();
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &local);
  return std::string(buffer, length);
}

void SetLocalTimeSource(LocalTimeSource source) {
  CurrentSource() = source ? std::move(source) : LocalTimeSource(SystemLocalTime);
}

std::tm LocalTimeNow() { return CurrentSource()(); }

std::string LocaleDateText() { return FormatLocalTime("%x"); }

std::string LocaleTimeText() { return FormatLocalTime("%X"); }

std::string DateTimeStamp(bool withLabels, int optionBits) {
  std::string stamp;
  if (optionBits & kOptionDateStamp) {
    if (withLabels) stamp += "Date ";
    stamp += LocaleDateText();
    if (optionBits & kOptionTimeStamp) stamp += ' ';
  }
  if (optionBits & kOptionTimeStamp) {
    if (withLabels) stamp += "Time ";
    stamp += LocaleTimeText();
  }
  return stamp;
}
