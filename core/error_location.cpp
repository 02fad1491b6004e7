#include "core/error_location.h"

namespace {
ErrorLocation pendingLocation;
}  // namespace

void SetErrorLocation(const ErrorLocation& location) {
  if (pendingLocation.kind != ErrorLocationKind::kNone && !pendingLocation.shown) return;
  pendingLocation = location;
  pendingLocation.shown = false;
}

const ErrorLocation& PendingErrorLocation() { return pendingLocation; }

void MarkErrorLocationShown() { pendingLocation.shown = true; }

void ClearErrorLocation() { pendingLocation = ErrorLocation(); }
