#pragma once
// The pending error location: where the fault of the message about to be shown
// lies (a part, a grid text or a line of a file), so that the user can jump to
// it. A location that was set is kept until a message has shown it.

#include <cstdint>
#include <string>
#include <string_view>

enum class ErrorLocationKind : int { kNone = 0, kPart = 1, kGridText = 2, kFileLine = 3 };

enum ErrorFileKind : std::uint8_t {
  kErrorInCircuitText = 1,
  kErrorInTextFile = 2,
  kErrorInBinaryLibrary = 3,
};

struct ErrorLocation {
  ErrorLocationKind kind = ErrorLocationKind::kNone;
  // The part or grid text by its identity (CircuitObject::identity,
  // GridText::identity), never its address: the location is looked up after
  // the windows may have freed it, and a later item may lie where it lay.
  std::uint64_t identity = 0;
  std::string fileName;
  int line = 0;
  std::uint8_t fileKind = 0;  // ErrorFileKind
  bool shown = false;
};

// Records the location unless one is set that no message has shown yet.
void SetErrorLocation(const ErrorLocation& location);

// Records a line of a text file as the location (as SetErrorLocation).
void SetTextFileLineLocation(std::string_view fileName, int line);

// The recorded location (kind kNone when there is none).
const ErrorLocation& PendingErrorLocation();

// Marks the recorded location as shown; the reporter calls it when it delivers
// a message.
void MarkErrorLocationShown();

void ClearErrorLocation();
