#include "core/status_sink.h"

namespace {
StatusSink* installedSink = nullptr;
}  // namespace

void SetStatusSink(StatusSink* sink) { installedSink = sink; }

void ShowStatusText(std::string_view text) {
  if (installedSink) installedSink->ShowStatusText(text);
}
