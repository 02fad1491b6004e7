#include "core/status_sink.h"

namespace {
StatusSink* installedSink = nullptr;
std::string shownText;
}  // namespace

void SetStatusSink(StatusSink* sink) { installedSink = sink; }

void ShowStatusText(std::string_view text) {
  shownText = text;
  if (installedSink) installedSink->ShowStatusText(text);
}

const std::string& ShownStatusText() { return shownText; }
