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

// The check that a call's arguments fit the letters of its spec, made where
// the call is compiled: a letter that consumes a number, a text or an object
// must meet an argument of that kind (a null pointer stands for any object or
// text), so that a mismatch fails to build instead of showing an empty text.
// Arguments missing at the end are allowed, as ReportMessage allows them; the
// format values after the letters' arguments are not checked.
namespace message_spec {

enum Fit : unsigned {
  kNumber = 1, kText = 2, kFlag = 4, kHandle = 8, kWindow = 16, kPart = 32, kLine = 64, kView = 128, kFrame = 256,
  kObjects = kFlag | kHandle | kWindow | kPart | kLine | kView | kFrame,
};

template <class T>
constexpr bool kPointsTo = std::is_convertible_v<const T&, const void*>;

// The kinds of argument a value of type T can stand for; a MessageArg made
// beforehand stands for whatever it holds.
template <class T>
consteval unsigned FitOf() {
  if constexpr (std::is_same_v<T, MessageArg>) {
    return ~0u;
  } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return kText | kObjects;
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return kText;
  } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
    return kNumber;
  } else {
    unsigned fit = 0;
    if constexpr (std::is_same_v<T, int*>) fit |= kFlag;
    if constexpr (std::is_convertible_v<const T&, WindowHandle>) fit |= kHandle | kWindow;
    if constexpr (std::is_convertible_v<const T&, const CWnd*>) fit |= kWindow;
    if constexpr (std::is_convertible_v<const T&, const CircuitObject*>) fit |= kPart;
    if constexpr (std::is_convertible_v<const T&, const GridText*>) fit |= kLine;
    if constexpr (std::is_convertible_v<const T&, const CDraw*>) fit |= kView | kWindow;
    if constexpr (std::is_convertible_v<const T&, const CMDIFrame*>) fit |= kFrame | kWindow;
    return fit;
  }
}

// What a letter consumes: how many arguments, each of one kind.
struct LetterNeed {
  int count = 0;
  unsigned fit = 0;
};
consteval LetterNeed NeedOf(char letter) {
  switch (letter) {
    case 'B': case 'F': case 't': return {1, kText};
    case 'M': return {2, kText};
    case 'E': case 'L': case 'S': case 's': return {1, kNumber};
    case 'O': return {2, kNumber};
    case 'C': return {1, kFlag};
    case 'D': return {1, kHandle};
    case 'P': return {1, kWindow};
    case 'N': return {1, kPart};
    case 'T': return {1, kLine};
    case 'd': return {1, kView};
    case 'p': return {1, kFrame};
    default: return {};
  }
}

template <class... Args>
consteval bool ArgumentsFit(std::string_view spec) {
  const unsigned fits[] = {FitOf<Args>()..., 0};
  std::size_t next = 0;
  for (const char letter : spec) {
    const LetterNeed need = NeedOf(letter);
    for (int i = 0; i < need.count; ++i, ++next)
      if (next < sizeof...(Args) && (fits[next] & need.fit) == 0) return false;
  }
  return true;
}

// Not constexpr: a call that reaches it in the check does not compile.
void TheArgumentsDoNotFitTheLettersOfTheSpec();

}  // namespace message_spec

// A spec whose letters the argument types Args fit (message_spec above).
template <class... Args>
class MessageSpec {
 public:
  template <class Text>
    requires std::is_convertible_v<const Text&, std::string_view>
  consteval MessageSpec(const Text& spec) : spec_(spec) {
    if (!message_spec::ArgumentsFit<Args...>(spec_)) message_spec::TheArgumentsDoNotFitTheLettersOfTheSpec();
  }
  constexpr std::string_view View() const { return spec_; }

 private:
  std::string_view spec_;
};

template <class... Args>
int ReportMessage(MessageSpec<std::type_identity_t<Args>...> spec, const Args&... args) {
  const std::array<MessageArg, sizeof...(Args)> list{MessageArg(args)...};
  return ReportMessageArgs(spec.View(), list);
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
