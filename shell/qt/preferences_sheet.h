#pragma once
// The Preferences sheet (command 18410, Ctrl+Shift+P): the options, palette,
// format, status-bar, tool-bar, palette-name, auto-save and warning pages; a
// prompt bar for the controls while the main status bar is shown; the
// preferences file is written once the sheet closes.

#include <memory>

#include "platform/property_sheet.h"
#include "shell/qt/main_tool_bar_page.h"
#include "shell/qt/preferences_pages.h"

class CPreferencesSheet : public CPropertySheet2 {
 public:
  static constexpr int kCommand = 18410;
  explicit CPreferencesSheet(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;

 private:
  CPrefOptionsPage options_;
  CPrefPalettePage palette_;
  CPrefFormatPage format_;
  CPrefStatusBarPage statusBar_;
  // The bars' pages, when the sheet has a main window.
  std::unique_ptr<CMainToolBarPage> toolBars_;
  std::unique_ptr<CPalettePage> palettes_;
  CPrefSavePage save_;
  CPrefWarningPage warnings_;
};

// Runs the sheet and then writes the preferences file.
void RunPreferencesSheet(QWidget* parent);
