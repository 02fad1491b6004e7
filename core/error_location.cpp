/*
 * Holds a single pending location for the whole program. The first one recorded wins until it is
 * shown or cleared, so later errors that follow from the first do not move the place the user is
 * led to.
 */
#include "core/error_location.h"

namespace {
ErrorLocation pendingLocation;
}  // namespace

void SetErrorLocation(const ErrorLocation& location) {
  if (pendingLocation.kind != ErrorLocationKind::kNone && !pendingLocation.shown) return;
  pendingLocation = location;
  // The argument may be a copy of a location already shown; left set, the flag would let the next
  // call overwrite this one.
  pendingLocation.shown = false;
}

void SetTextFileLineLocation(std::string_view fileName, int line) {
  ErrorLocation location;
  location.kind = ErrorLocationKind::kFileLine;
  location.fileName = fileName;
  location.line = line;
  location.fileKind = kErrorInTextFile;
  SetErrorLocation(location);
}

const ErrorLocation& PendingErrorLocation() { return pendingLocation; }

void MarkErrorLocationShown() { pendingLocation.shown = true; }

void ClearErrorLocation() { pendingLocation = ErrorLocation(); }
