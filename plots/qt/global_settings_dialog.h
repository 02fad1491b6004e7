#pragma once
// The Global Settings dialog (Ctrl+Shift+G): one control per simulator
// option, an edit for numbers and a check box for on/off options, the
// integration method and the two presets. Options that may not change while
// a circuit is in analysis mode are greyed then, and so are the presets.
// Nothing is stored before OK, which converts the texts, writes the
// preferences file at once and closes.

#include "platform/dialog_base.h"

class CGlobalSettingsDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 18408;
  static constexpr int kGearId = 5636;
  static constexpr int kTrapezoidalId = 5637;
  static constexpr int kStandardDefaultId = 5640;
  static constexpr int kPowerDefaultId = 5641;
  // A text holds at most this many characters.
  static constexpr int kTextLength = 14;

  explicit CGlobalSettingsDialog(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;

 private:
  enum class Preset { kPresent, kStandard, kPower };
  void ShowTexts(Preset preset);
};

// Command 18408.
void OnGlobalSettingsCommand();
