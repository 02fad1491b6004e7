#pragma once
// The tool-bar customizing pages: the base that lists a button list's groups
// (105) and the buttons of the selected group (110) with their shown box
// (20108) and the all on (20104), default (20027) and all off (20105)
// buttons; and the page of one window's bar or of a window type's default set
// (template 10187, "Tool Bar"), with the side of the bar (20110 top,
// 20111 left). Every change acts on the working copy; OK takes it and builds
// the window's bar again, Cancel puts the list as opened back.

#include <QImage>
#include <optional>
#include <vector>

#include "platform/property_sheet.h"
#include "shell/button_list_edit.h"

class CMDIFrame;
class QCheckBox;
class QListWidget;
class QRadioButton;
class QVBoxLayout;

class CButtonListPage : public CPropertyPage2 {
 public:
  static constexpr int kGroupListId = 105;
  static constexpr int kButtonListId = 110;
  static constexpr int kShowButtonId = 20108;
  static constexpr int kAllOnId = 20104;
  static constexpr int kDefaultId = 20027;
  static constexpr int kAllOffId = 20105;

  CButtonListPage(int templateId, const QString& caption);
  void OnOK() override;
  void OnCancel() override;
  void ShowControlPrompt(const QWidget* window) override;
  // The entry of the list selected in 110; -1 for none.
  int SelectedEntry() const;
  int SelectedGroup() const;
  void SelectGroup(int group);
  void SelectEntry(int entry);

 protected:
  void Attach(std::vector<ToolBarButton>& list, int windowType);
  void OnInitDialog() override;
  virtual void OnGroupSelected();
  virtual void OnButtonSelected();
  virtual void AllOn();
  virtual void SetDefaults();
  void AllOff();
  // The 16x15 glyph of an entry in list 110.
  virtual QImage EntryGlyph(const ToolBarButton& entry) const;
  // Draws the entries again (after a glyph changed).
  void RefreshButtonImages();
  // Refreshes the selected button's controls and marks the page modified.
  void ListChanged();
  // The layout under the lists, for the derived pages' controls.
  QVBoxLayout& Controls() { return *controls_; }

  std::optional<ButtonListEdit> edit_;
  QListWidget* groups_;
  QListWidget* buttons_;
  QCheckBox* showButton_;

 private:
  QVBoxLayout* controls_;
};

class CToolBarPage : public CButtonListPage {
 public:
  static constexpr int kTemplateId = 10187;
  static constexpr int kTopId = 20110;
  static constexpr int kLeftId = 20111;

  // The bar of an open window.
  explicit CToolBarPage(CMDIFrame& frame);
  // A page for a default set: AttachDefaultSet names it.
  CToolBarPage();
  void AttachDefaultSet(int windowType);

  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnInitDialog() override;
  void OnButtonSelected() override;

 private:
  void BuildSideControls();
  CMDIFrame* frame_ = nullptr;
  int* positionTop_ = nullptr;
  int openingTop_ = 1;
  int frameTop_ = 1;
  QRadioButton* top_ = nullptr;
  QRadioButton* left_ = nullptr;
};
