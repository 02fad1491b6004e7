#pragma once
// Status codes: every fallible operation returns an int. 0 is success; any other
// value is the number of a message in the message table. A few numbers carry a
// meaning of their own and are named here.

namespace status {

constexpr int kOk = 0;
constexpr int kInsufficientMemory = 15002;  // "%EInsufficient memory."
constexpr int kEndOfFile = 15007;           // "%EError in loading file %s."
constexpr int kBadFormat = 15009;           // "%EBad format in loading file '%s'."
constexpr int kFileNotFound = 15022;        // errno values below -1
constexpr int kCannotAccess = 15023;        // errno -1
constexpr int kMustSpecifyFileName = 15038; // empty file name
constexpr int kAlreadyReported = 15055;     // failure reported; pass up silently
constexpr int kStoppedByUser = 15056;       // Esc; silent
constexpr int kSilentFailure = 15057;
constexpr int kPendingMessage = 15060;      // show the pending message text
constexpr int kNotRecognizedFormat = 5355;  // "%EThis File is not a recognizable format."
constexpr int kFileNameInUse = 13510;
constexpr int kErrnoBase = 16000;           // 16000 + errno: the C library's error text
constexpr int kNoFolderInName = 16002;      // a file name without a folder
constexpr int kWriteFailed = 16028;         // a failed write or close

// Codes that show nothing when reported.
constexpr bool IsSilent(int code) {
  return code == kOk || code == kAlreadyReported || code == kStoppedByUser ||
         code == kSilentFailure;
}

}  // namespace status

// Maps the C library's errno to a message code: 0 stays 0, -1 is 15023, other
// negative values 15022, a positive value 16000 + errno.
int ErrnoToMessageCode();
int ErrnoToMessageCode(int errnoValue);
