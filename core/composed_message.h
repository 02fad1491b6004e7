#pragma once
// ComposedMessage: a message ready for delivery (text, caption, style, detail
// rows), and the buttons that a style gives the message dialog.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/error_location.h"
#include "core/message_subjects.h"

inline constexpr std::size_t kMaxMessageText = 1370;  // characters of the final text
inline constexpr std::size_t kMaxCaption = 29;
inline constexpr std::size_t kMaxDetailRows = 10;

// Style bits (message-box style values).
inline constexpr int kStyleErrorIcon = 0x10;
inline constexpr int kStyleQuestionIcon = 0x20;
inline constexpr int kStyleWarningIcon = 0x30;
inline constexpr int kStyleInformationIcon = 0x40;
inline constexpr int kStyleIconMask = 0xf0;
inline constexpr int kStyleButtonMask = 0x0f;
inline constexpr int kStyleSystemModal = 0x1000;

struct DetailRow {
  std::string label;  // "Part:", "Text:", "File:" or a caller's label
  std::string value;
};

struct ComposedMessage {
  std::string text;      // the final text
  std::string workText;  // the text before detail lines were added
  std::string caption;
  std::string documentFile;  // the title of the document named by d or p
  int style = 0;
  int beep = 0;  // the sound to play, 0 for none
  int code = 0;
  int positionX = 0;  // offset from the screen centre, percent of half the screen
  int positionY = 0;
  MessageParent parent;
  int* showAgain = nullptr;  // bound to the check box "Don't warn me again."
  std::vector<DetailRow> rows;
  bool detailsInList = false;  // rows shown in the dialog's list, else appended to the text
  std::string_view severity;   // "Error", "Warning" or empty
  std::optional<ErrorLocation> errorLocation;  // the pending location this message shows
};

// Dialog button ids.
enum MessageButton : int {
  kButtonOk = 1,
  kButtonCancel = 2,
  kButtonAbort = 3,
  kButtonRetry = 4,
  kButtonIgnore = 5,
  kButtonYes = 6,
  kButtonNo = 7,
  kButtonHelp = 21,
  kButtonYesToAll = 32,
  kButtonNoToAll = 33,
  kButtonSyntax = 34,
};

struct ButtonSpec {
  int id;
  std::string_view label;
  bool isDefault;
};

// The buttons of style & 15, left to right (none for an unknown value).
std::span<const ButtonSpec> ButtonsOfStyle(int style);
const ButtonSpec& HelpButton();
const ButtonSpec& SyntaxButton();
