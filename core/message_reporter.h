#pragma once
// ReportMessage: the one place that shows or logs a message. Its first argument
// is a spec, a string of letters read from left to right, each consuming the
// arguments it needs:
//   A  -               parent = the active window
//   B  text            caption (at most 29 characters)
//   C  int*            show-again flag bound to the dialog's check box
//   D  WindowHandle    parent window
//   E  int             message number
//   F  text            format of the message text (E then only decides silence)
//   L  int             scope index in the active analysis circuit
//   M  text, text      a detail row (label, value), shown in the dialog's list
//   N  CircuitObject*  the part the message is about (or null)
//   O  int, int        box position, percent of half the screen from the centre
//   P  CWnd*           parent window
//   S  int             button and icon style
//   T  GridText*       the statement the message is about (or null)
//   d  CDraw*          parent view; its document's path is the File: row
//   n  -               detail rows appended to the text instead of listed
//   p  CMDIFrame*      parent frame; as d
//   s  int             severity letter 'E' or 'W'
//   t  text            the Text: row
// Other letters consume nothing. The arguments after those of the letters are
// the values of the format (F) or of the message text (E). A missing argument
// counts as empty, 0 or null. Codes 0, 15055, 15056 and 15057 show nothing.
// Returns the button that closed the dialog, or 0.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/composed_message.h"
#include "core/format_text.h"
#include "core/message_subjects.h"

// One argument of ReportMessage: a format value, or one of the objects and
// bindings that letters consume.
class MessageArg {
 public:
  enum class Kind : unsigned char { kValue, kNull, kPart, kTextLine, kView, kFrame, kWindow, kHandle, kFlag };

  template <class T>
    requires std::is_constructible_v<FormatArg, const T&> &&
             (!std::is_pointer_v<T> || std::is_same_v<T, const char*> || std::is_same_v<T, char*>)
  MessageArg(const T& value) : value_(value) {}
  MessageArg(std::nullptr_t) : kind_(Kind::kNull), value_(nullptr) {}
  MessageArg(const void* pointer) : value_(pointer) {}
  MessageArg(const CircuitObject* part) : MessageArg(Kind::kPart, part) {}
  MessageArg(const GridText* line) : MessageArg(Kind::kTextLine, line) {}
  MessageArg(const CDraw* view) : MessageArg(Kind::kView, view) {}
  MessageArg(const CMDIFrame* frame) : MessageArg(Kind::kFrame, frame) {}
  MessageArg(const CWnd* window) : MessageArg(Kind::kWindow, window) {}
  MessageArg(WindowHandle handle) : MessageArg(Kind::kHandle, handle) {}
  MessageArg(int* flag) : kind_(Kind::kFlag), value_(nullptr), flag_(flag) {}

  Kind kind() const { return kind_; }
  const FormatArg& Value() const { return value_; }
  // The object of a pointer argument (null for values and null arguments).
  const void* Object() const { return object_; }
  int* Flag() const { return flag_; }

 private:
  MessageArg(Kind kind, const void* object) : kind_(object ? kind : Kind::kNull), value_(object), object_(object) {}

  Kind kind_ = Kind::kValue;
  FormatArg value_;
  const void* object_ = nullptr;
  int* flag_ = nullptr;
};

int ReportMessageArgs(std::string_view spec, std::span<const MessageArg> args);

template <class... Args>
int ReportMessage(std::string_view spec, const Args&... args) {
  const std::array<MessageArg, sizeof...(Args)> list{MessageArg(args)...};
  return ReportMessageArgs(spec, list);
}

// What the letters of ReportMessage's first argument said about the subject.
struct MessageSubject {
  int code = -1;
  const CircuitObject* part = nullptr;
  const GridText* textLine = nullptr;
  std::string textLineFile;  // the source path of the text line
  bool hasTextRow = false;  // letter t, or T with a record
  std::string textRow;
  int scope = -1;
  bool textFromFormat = false;  // letter F: record.text holds the formatted text
  char severityLetter = 0;      // letter s
};

// Builds the text, caption, style and rows of the record.
void ComposeMessage(ComposedMessage& record, const MessageSubject& subject, std::span<const FormatArg> values);

// Delivers the record (log copy, limits report, batch log or the dialog) and
// returns the button.
int ShowComposedMessage(ComposedMessage& record);

// Runs the registered message dialog.
int RunMessageDialog(const ComposedMessage& record);
