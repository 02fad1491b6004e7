#pragma once
// The text entry dialog of one or two fields, as its callers fill it: the
// texts in and out, options, the template (3100 plain, with edit 205 for a
// second field; 3103 and 3105 with Font, Colour and Help buttons; 3109-3114
// the pin dialogs with their radio buttons) and where it opens. The window
// layer installs the runner; headless, Run answers Cancel.

#include <string>

#include "core/font_record.h"
#include "shell/dialog_rules.h"

class CWnd;

enum TextEntryOption : int {
  kEntryFont = 0x01,           // edit 10 shows the request's font
  kEntryColour = 0x02,         // edit 10 paints in the font's colour slot
  kEntrySecondEdit = 0x40,     // edit 205 holds the second text
  kEntryPosition = 0x80,       // the remembered position is given
  kEntryCaption = 0x100,       // the caption is given
  kEntryReadOnly = 0x200,      // edit 10 cannot be changed; OK has the focus
  kEntryFocusEdit = 0x400,     // edit 10 takes the focus
  kEntryAlternateHelp = 0x800  // the help context is the alternate id
};

// Results of Run besides IDOK (1) and IDCANCEL (2).
inline constexpr int kEntryDeleted = 25;

struct TextEntryRequest {
  std::string text;  // edit 10
  int maxLength = 0;  // when not 0, edit 10 takes at most maxLength - 1 characters
  std::string secondText;  // edit 205
  int secondMaxLength = 0;
  std::string caption;
  FontSpec font;  // its colour is a colour slot
  int options = 0;
  char choice = 0;  // the pin dialogs' type letter: 'a', 'd', 'i', 'o', 'e', 'r'
  CWnd* parent = nullptr;  // null: the main window
  int templateId = 0;  // after a pin dialog, the form that was used
  int hidden = 0;  // check box 5908 of template 3109
  RememberedPosition* position = nullptr;  // with kEntryPosition
  int alternateId = 0;

  // Runs the dialog: 1 OK (the texts hold what was entered), 2 Cancel, 25 Delete.
  int Run();
  void FreeTexts();
  int HelpContext() const { return options & kEntryAlternateHelp ? alternateId : templateId; }
};

class TextEntryRunner {
 public:
  virtual ~TextEntryRunner() = default;
  virtual int Run(TextEntryRequest& request) = 0;
};
// Installs the window layer's dialog; null restores the headless answer.
void SetTextEntryRunner(TextEntryRunner* runner);

// The pin dialogs' radio buttons.
inline constexpr int kEntryRadioFirst = 5900;
inline constexpr int kEntryRadioLast = 5902;
inline constexpr int kPinFormTemplate = 3114;  // new PINDLY pin: path, enable or reference
inline constexpr int kPinPairTemplate = 3113;  // the input and output of a path
// The radio button a template checks for a choice; 0 for a template without
// radio buttons.
int RadioOfChoice(int templateId, char choice);
// The choice a template stores for its checked radio button; the choice
// unchanged for a template or a button without one.
char ChoiceOfRadio(int templateId, int checkedRadio, char choice);
// The form after a radio button is chosen: choosing the path in 3114 turns the
// dialog into the pair form 3113, choosing enable or reference turns it back.
int TemplateAfterRadio(int templateId, int radio);
