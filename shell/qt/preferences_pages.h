#pragma once
// The Preferences sheet's own pages: the operational options, auto-save and
// the warnings. Each keeps a snapshot of the values as the sheet was made:
// OK (and Apply) writes the controls into the live values, Cancel writes the
// snapshot back, so that an applied change is undone whichever page was
// shown first.

#include "core/recent_list.h"
#include "platform/color_grid.h"
#include "platform/font_page.h"
#include "platform/property_sheet.h"
#include "shell/color_table.h"
#include "shell/preference_values.h"
#include "shell/qt/format_records_page.h"

class QGridLayout;

// The values the pages edit.
struct PreferencesSnapshot {
  int optionBits = 0;
  int recentFiles = 0;
  int gminStepping = 1;
  int convergenceAssist = 1;
  Preferences values;
};
PreferencesSnapshot TakePreferencesSnapshot();
void RestorePreferencesSnapshot(const PreferencesSnapshot& snapshot);

class CPrefOptionsPage : public CPropertyPage2 {
 public:
  static constexpr int kTemplateId = 19700;
  static constexpr int kNodeRecalcId = 19724;
  static constexpr int kRecentFilesId = 19725;
  static constexpr int kWarningTimeId = 19726;
  static constexpr int kDefaultId = 19730;
  static constexpr int kGridsId = 19731;
  static constexpr int kAddDcPathId = 19713;
  static constexpr int kCheckDcPathId = 19722;
  CPrefOptionsPage();
  void OnOK() override;
  void OnCancel() override { RestorePreferencesSnapshot(snapshot_); }

 protected:
  void OnInitDialog() override;

 private:
  void FillControls();
  PreferencesSnapshot snapshot_;
};

class CPrefSavePage : public CPropertyPage2 {
 public:
  static constexpr int kTemplateId = 15900;
  CPrefSavePage();
  void OnOK() override;
  void OnCancel() override { RestorePreferencesSnapshot(snapshot_); }

 protected:
  void OnInitDialog() override;

 private:
  PreferencesSnapshot snapshot_;
};

class CPrefWarningPage : public CPropertyPage2 {
 public:
  static constexpr int kTemplateId = 19732;
  static constexpr int kAllOnId = 19733;
  CPrefWarningPage();
  void OnOK() override;
  void OnCancel() override { RestorePreferencesSnapshot(snapshot_); }

 protected:
  void OnInitDialog() override;

 private:
  void FillControls();
  PreferencesSnapshot snapshot_;
};

// The palette entries 16-63: a click on a cell runs the colour dialog on the
// entry's working colour; "Default" (19999) puts back the default colours.
// The cells show the working colours; OK commits them and begins the edit
// again on the committed colours, Cancel puts back the colours from before
// the sheet opened.
class CPrefPalettePage : public CPropertyPage2 {
 public:
  static constexpr int kTemplateId = 18413;
  static constexpr int kFirstCellId = 19800;
  static constexpr int kDefaultId = 19999;
  CPrefPalettePage();
  ~CPrefPalettePage() override;
  void OnOK() override;
  void OnCancel() override;
  ColorGrid& Grid() { return grid_; }

 protected:
  void OnInitDialog() override;

 private:
  void EditEntry(int entry);
  ColorGrid grid_;
  PaletteSnapshot before_{};
};

// Five number formats; Cancel writes back the formats the page found.
class CPrefFormatPage : public CFormatRecordsPage {
 public:
  static constexpr int kTemplateId = 18420;
  CPrefFormatPage();
  void OnCancel() override;

 protected:
  void OnInitDialog() override;

 private:
  std::vector<NumberFormat> snapshot_;
};

// The status bar's font (attribute 0, without effects) and its panes: the
// coordinates (18417) and the clock (18418).
class CPrefStatusBarPage : public CFontPage {
 public:
  static constexpr int kTemplateId = 18416;
  static constexpr int kTrackId = 18417;
  static constexpr int kTimeId = 18418;
  CPrefStatusBarPage();
  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnInitDialog() override;

 private:
  void ApplyToStatusBar();
  int savedTrack_ = 1;
  int savedTime_ = 0;
};
