#pragma once
// The Preferences sheet (command 18410, Ctrl+Shift+P): the options, auto-save
// and warning pages; a prompt bar for the controls while the main status bar
// is shown; the preferences file is written once the sheet closes.

#include "platform/property_sheet.h"
#include "shell/qt/preferences_pages.h"

class CPreferencesSheet : public CPropertySheet2 {
 public:
  static constexpr int kCommand = 18410;
  explicit CPreferencesSheet(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;

 private:
  CPrefOptionsPage options_;
  CPrefSavePage save_;
  CPrefWarningPage warnings_;
};

// Runs the sheet and then writes the preferences file.
void RunPreferencesSheet(QWidget* parent);
