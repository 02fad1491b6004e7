#pragma once
// CTextFindDialog: the Find (17214) and Replace (17218) dialogs of the text
// area, built in code. Their buttons store the texts and the whole-word flag
// and run the search of the text area's view.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "platform/dialog_base.h"
#include "schematic/text_find.h"

class CCTDraw;

class CTextFindDialog : public CDialog2 {
 public:
  // Control ids.
  static constexpr int kSearchCombo = 10;
  static constexpr int kReplaceCombo = 205;
  static constexpr int kWholeWordCheck = 5706;
  static constexpr int kFindNextButton = 5730;
  static constexpr int kReplaceButton = 5731;
  static constexpr int kReplaceAllButton = 5732;
  static constexpr int kCloseButton = 23;
  static constexpr int kResultLine = 1318;

  CTextFindDialog(CCTDraw& view, int templateId, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;

 private:
  bool IsReplace() const { return replace_ != nullptr; }
  void StoreTexts();
  void FillCombos();
  void EnableSearchButtons();

  CCTDraw& view_;
  QComboBox* search_ = nullptr;
  QComboBox* replace_ = nullptr;
  QCheckBox* wholeWord_ = nullptr;
  QLabel* result_ = nullptr;
};

// The dialogs of the text windows behind the headless Find and Replace.
class QtTextFindDialogs : public TextFindDialogs {
 public:
  bool RunFind(CCTDraw& view) override;
  void RunReplace(CCTDraw& view) override;
};
