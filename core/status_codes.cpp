#include "core/status_codes.h"

#include <cerrno>

int ErrnoToMessageCode() { return ErrnoToMessageCode(errno); }

int ErrnoToMessageCode(int errnoValue) {
  if (errnoValue == 0) return status::kOk;
  if (errnoValue == -1) return status::kCannotAccess;
  if (errnoValue < 0) return status::kFileNotFound;
  return status::kErrnoBase + errnoValue;
}
