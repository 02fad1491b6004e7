#include "core/progress_sink.h"

namespace {
ProgressSink* installedSink = nullptr;
}  // namespace

void SetProgressSink(ProgressSink* sink) { installedSink = sink; }

void SetProgress(std::int64_t maximum) {
  if (installedSink) installedSink->SetProgress(maximum);
}

void SetPercent(std::int64_t position) {
  if (installedSink) installedSink->SetPercent(position);
}

void EndProgress() {
  if (installedSink) installedSink->EndProgress();
}
