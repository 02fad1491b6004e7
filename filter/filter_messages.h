#pragma once
// The designer's failures: a message of the table reported with its values,
// then the status that passes the failure up silently.

#include "core/message_reporter.h"
#include "core/status_codes.h"

namespace filter {

template <class... Values>
int ReportFilterError(int code, const Values&... values) {
  ReportMessage<int, Values...>("E", code, values...);
  return status::kAlreadyReported;
}

}  // namespace filter
