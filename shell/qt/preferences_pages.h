#pragma once
// The Preferences sheet's own pages: the operational options, auto-save and
// the warnings. Each keeps a snapshot of the values as the sheet was made:
// OK (and Apply) writes the controls into the live values, Cancel writes the
// snapshot back, so that an applied change is undone whichever page was
// shown first.

#include "core/recent_list.h"
#include "platform/property_sheet.h"
#include "shell/preference_values.h"

class QGridLayout;

// The values the pages edit.
struct PreferencesSnapshot {
  int optionBits = 0;
  int recentFiles = 0;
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
