#pragma once
// The direction dialog of Step and Mirror without widgets: the program-wide
// settings of the two commands, the dialog's fields and its OK and Cancel
// rules. The window layer binds its controls to the fields.

#include <string>

// Commands of the region box.
inline constexpr int kCmdStepBox = 17207;
inline constexpr int kCmdMirror = 17208;
inline constexpr int kCmdRotateRegion = 17209;
inline constexpr int kCmdFlipX = 17210;
inline constexpr int kCmdFlipY = 17211;

// Control ids of the dialog; the directions are the radio buttons.
inline constexpr int kRegionHorizontal = 11300;
inline constexpr int kRegionVertical = 11301;
inline constexpr int kRegionBoth = 11302;
inline constexpr int kRegionCopyTextsBox = 11303;
inline constexpr int kRegionCountEdit = 11304;

// Dialog results.
inline constexpr int kRegionDialogOk = 1;
inline constexpr int kRegionDialogCancel = 2;

struct RegionCopySettings {
  int direction = 0;  // a direction id; 0 until first use
  int count = 0;      // copies of Step; 0 until first use
  int copyTexts = 0;  // nonzero: grid texts in the box are copied too
  int commandId = 0;  // kCmdStepBox or kCmdMirror, also the dialog's template
};

// Kept for the program's run.
RegionCopySettings& StepSettings();
RegionCopySettings& MirrorSettings();

class CRegionCopyDialog {
 public:
  // The fields as the dialog opens: direction 0 shows as horizontal, count 0
  // as 1.
  explicit CRegionCopyDialog(RegionCopySettings& settings);

  int TemplateId() const { return settings_.commandId; }
  // Only Step has the count edit and the "both" button.
  bool HasCount() const { return settings_.commandId == kCmdStepBox; }

  // Writes the fields back (the count read as an unsigned number; text that
  // is not one reads 0) and returns kRegionDialogOk.
  int OnOK();
  // Leaves the settings as they were.
  int OnCancel() { return kRegionDialogCancel; }

  int direction = kRegionHorizontal;
  bool copyTexts = false;
  std::string countText;

 private:
  RegionCopySettings& settings_;
};

// Runs the dialog modally; the window layer shows it, tests script it.
class RegionDialogRunner {
 public:
  virtual ~RegionDialogRunner() = default;
  // Returns the dialog result after calling OnOK or OnCancel.
  virtual int Run(CRegionCopyDialog& dialog) = 0;
};

// The count as the edit shows it and as OK reads it back: leading blanks
// skipped, digits up to the first other character, at most the largest int.
std::string CountText(int count);
int ReadCount(const std::string& text);

// The Mirror settings with their command id, in the dialog; its result.
int RunMirrorDialog(RegionDialogRunner& runner);
// The Step settings likewise.
int RunStepDialog(RegionDialogRunner& runner);
