#include "shell/qt/preferences_sheet.h"

#include "platform/status_bar.h"
#include "shell/limits_window_closer.h"
#include "shell/preference_values.h"
#include "shell/preferences_file.h"
#include "shell/qt/main_frame.h"
#include "shell/qt/main_tool_bars.h"

namespace {

RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

int& RememberedPage() {
  static int page = 0;
  return page;
}

}  // namespace

CPreferencesSheet::CPreferencesSheet(QWidget* parent)
    : CPropertySheet2("Preferences", &Position(), parent, &RememberedPage()) {
  AddPage(options_);
  AddPage(palette_);
  AddPage(format_);
  AddPage(statusBar_);
  if (CMainFrame* frame = MainFrame()) {
    toolBars_ = std::make_unique<CMainToolBarPage>(frame->ToolBars());
    palettes_ = std::make_unique<CPalettePage>(frame->ToolBars());
    AddPage(*toolBars_);
    AddPage(*palettes_);
  }
  AddPage(save_);
  AddPage(warnings_);
}

void CPreferencesSheet::OnInitDialog() {
  CPropertySheet2::OnInitDialog();
  if (MainStatusBar != nullptr && MainStatusBar->IsVisible()) CreatePromptBar();
}

void RunPreferencesSheet(QWidget* parent) {
  CloseAnalysisLimitsWindow();
  {
    CPreferencesSheet sheet(parent);
    sheet.DoModal();
  }
  SavePreferences();
  if (CMainFrame* frame = MainFrame()) {
    for (CMDIFrame* window : frame->Frames()) window->update();
  }
}
