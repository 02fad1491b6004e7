#pragma once
// The rules every dialog, property sheet and page shares, kept apart from the
// windows so that they hold without a display: where a dialog opens, how a
// numeric field takes its entry, which id's prompt describes the control under
// the mouse, and how a sheet's OK, Apply, Cancel and Help reach its pages.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The screen position a dialog kind last closed at; -1,-1 until it has been
// placed once. Each opener owns one; nothing stores it on disk.
struct RememberedPosition {
  int x = -1;
  int y = -1;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// Where a dialog opens: the remembered point, or nothing when it is to be
// centred on its owner (no pair, never placed, or too near the right or
// bottom edge of a screen of the given size). A negative coordinate is set to
// 0 in the remembered pair first.
std::optional<ScreenPoint> RestoredPosition(RememberedPosition* position, int screenWidth, int screenHeight);

// Stores where a dialog closed, unless there is no pair or a demo is playing
// back (a demo leaves the user's positions alone).
void SavePosition(RememberedPosition* position, ScreenPoint closedAt);

// Where the message box opens: centred on the screen, moved by offsets in
// percent of half the screen's width and height, then kept inside the screen.
ScreenPoint OffsetCentredPosition(int screenWidth, int screenHeight, int width, int height, int offsetX, int offsetY);

// Opens the help topic of a context (a dialog's template id, a page's, or a
// message's help context). The help window installs the viewer; until then
// the request is dropped.
void SetHelpViewer(std::function<void(int context)> viewer);
void ShowHelpTopic(int context);
// Help by keyword: true when the keyword has a topic, which is shown. The help
// window installs the lookup; until then no keyword has one.
void SetHelpKeywordViewer(std::function<bool(std::string_view keyword)> viewer);
bool ShowHelpKeyword(std::string_view keyword);

// A numeric field's entry (at most its first 100 characters): a number with a
// unit suffix or an expression. A value that evaluates and lies within
// min..max is stored into the target; anything else leaves it. The result is
// the text the field shows afterwards, the target's value ("%.16g"), so that a
// bad entry silently shows the old value again.
std::string TakeDoubleInRange(double& target, std::string_view entry, double min, double max);
// The same for an int: the value clamped to the int range, the bounds compared
// as ints, the field rewritten as a signed decimal.
std::string TakeIntInRange(int& target, std::string_view entry, int min, int max);

// What the help-id rule needs to know of a window of a dialog.
enum class ControlClass {
  kOther,
  kStatic,       // a label or picture
  kPushButton,   // a plain push button
  kStateButton,  // check box, radio button, group box or default push button
};
struct ControlFacts {
  int id = 0;  // its control id; 0 for the dialog itself or a control without one
  ControlClass kind = ControlClass::kOther;
  int parentComboId = 0;  // the combo box's id when this is a combo box's edit
  bool visible = true;
};
// The id whose prompt describes the window under the mouse: its own id (a
// combo's edit reports the combo; 8 gives 23, the close button's prompt);
// for the dialog itself, the control found at the cursor (disabled ones too)
// unless it is a label, a state button or hidden; 0 for none.
int HelpControlId(const ControlFacts& window, const std::optional<ControlFacts>& childAtCursor);

// The sheet ids a page's prompts and help use.
inline constexpr int kApplyButtonId = 12321;

class SheetRules;

// A page of a property sheet as the sheet's rules see it. Derived pages write
// their controls into the live values in OnOK and write their snapshot back
// in OnCancel.
class SheetPage {
 public:
  virtual ~SheetPage() = default;
  virtual void OnOK() {}
  virtual void OnCancel() {}
  // Clears the page's modified state, which disables the Apply button.
  virtual void ClearModified() {}

  bool created = false;  // the page's window was initialised (shown once)
  bool applied = false;
  int templateId = 0;    // also the help context
  SheetRules* owner = nullptr;        // the sheet the page belongs to
  SheetRules* hostedSheet = nullptr;  // a sheet embedded in this page
};

// The base page's OK and Cancel: a hosted sheet's OK or Cancel first, then
// the page's own.
void PageOk(SheetPage& page);
void PageCancel(SheetPage& page);

// What a sheet does after OK or Cancel.
enum class SheetEnd {
  kStayOpen,  // a page refused closing
  kEndOk,
  kEndCancel,
  kEmbedded,  // a sheet inside a page never ends itself
};

class SheetRules {
 public:
  void AddPage(SheetPage& page);
  const std::vector<SheetPage*>& Pages() const { return pages_; }
  SheetPage* ActivePage() const;
  int ActiveIndex() const { return active_; }
  void SetActiveIndex(int index) { active_ = index; }

  // Every created page's OK in order; a page that sets keep-open keeps the
  // sheet open and the pages after it are not applied (the flag is cleared).
  SheetEnd OnOK();
  // Every created page's OK, each then marked applied and unmodified.
  void OnApply();
  // Every created page's Cancel; pages never shown are left alone.
  SheetEnd OnCancel();
  // The help context: the active page's template, or, when that page hosts a
  // sheet, the template of that sheet's active page; 0 without an active page.
  int HelpTemplateId() const;

  bool embedded = false;
  bool applied = false;
  bool keepOpen = false;  // set by a page's OnOK to refuse closing

 private:
  std::vector<SheetPage*> pages_;
  int active_ = 0;
};
