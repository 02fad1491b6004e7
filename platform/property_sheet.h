#pragma once
// Property sheets and their pages: a dialog with a tab for each page and OK,
// Cancel, Apply and Help, or in wizard mode one page at a time with Back,
// Next (or Finish) and Cancel. OK, Apply and Cancel reach only the pages that
// were shown; Help opens the active page's topic (the inner page's when the
// page hosts a sheet); the control under the mouse shows its prompt in the
// sheet's prompt bar when it has one. A sheet can also live inside a page of
// another sheet.

#include <QString>
#include <QWidget>

#include "platform/dialog_base.h"
#include "shell/dialog_rules.h"

class CPropertySheet2;
class CStatusBar2;
class QPushButton;
class QStackedWidget;
class QTabBar;

class CPropertyPage2 : public QWidget, public SheetPage {
 public:
  CPropertyPage2(int templateId, const QString& caption);

  // The page's changes make Apply available.
  void SetModified(bool modified);
  bool IsModified() const { return modified_; }
  void ClearModified() override { SetModified(false); }
  CPropertySheet2* Sheet() const { return sheet_; }
  // The bar that shows this page's prompts: the sheet's, or for a sheet
  // inside a page, the outer sheet's.
  CStatusBar2* PromptBar() const;
  const QString& Caption() const { return caption_; }
  // A caption other than the template's; before the page is added.
  void SetCaption(const QString& caption) { caption_ = caption; }

  // The page became the one shown (in wizard mode too).
  virtual void OnSetActive() {}
  // Wizard mode: where Back and Next lead. 0 the neighbouring page, a page's
  // template id that page, any other value (kWizardStay) nowhere.
  static constexpr int kWizardStay = -1;
  virtual int OnWizardBack() { return 0; }
  virtual int OnWizardNext() { return 0; }
  // Finish ends the wizard only when the page agrees.
  virtual bool OnWizardFinish() { return true; }
  // The id whose prompt describes a window of the page.
  virtual int GetHelpControlId(const QWidget* window) const;
  // Shows that id's prompt in the prompt bar, when the bar is shown.
  virtual void ShowControlPrompt(const QWidget* window);
  // The Default button (1348) and other page buttons.
  virtual void ApplyChanges() {}

 protected:
  // Runs once, when the page is first shown. Derived pages call it first.
  virtual void OnInitDialog();
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  friend class CPropertySheet2;
  CPropertySheet2* sheet_ = nullptr;
  CStatusBar2* promptBar_ = nullptr;
  QString caption_;
  bool modified_ = false;
};

class CPropertySheet2 : public CDialog2 {
 public:
  static constexpr int kWizardBack = 12323;
  static constexpr int kWizardNext = 12324;
  static constexpr int kWizardFinish = 12325;
  // Wizard button flags.
  static constexpr int kEnableBack = 1;
  static constexpr int kEnableNext = 2;
  static constexpr int kEnableFinish = 4;

  // rememberedPage, when given, holds the index of the page shown last: the
  // next sheet of that kind starts there.
  CPropertySheet2(const QString& caption, RememberedPosition* position, QWidget* parent = nullptr,
                  int* rememberedPage = nullptr);

  // Pages belong to the derived sheet (members, so that they go before the
  // sheet does); add them before the sheet is shown.
  void AddPage(CPropertyPage2& page);
  SheetRules& Rules() { return rules_; }
  CPropertyPage2* ActivePage() const;
  void SetActivePage(int index);

  // A sheet without an Apply button.
  void HideApply();
  // Back, Next and Finish instead of tabs, OK and Apply.
  void SetWizardMode();
  bool IsWizard() const { return wizard_; }
  void SetWizardButtons(int flags);

  // Makes this sheet a child of a page of another sheet: it never ends
  // itself, runs OK and Cancel when its host page does, and its pages show
  // their prompts in the outer sheet's bar.
  void EmbedInDialog(CPropertyPage2& page);
  // A bar at the bottom for the prompts of the controls.
  CStatusBar2* CreatePromptBar(int lines = 1);
  CStatusBar2* PromptBar() const { return promptBar_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
  virtual void OnOK();
  virtual void OnApply();
  void OnCancel() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPage(int index);
  // Back (-1) or Next (+1) by the active page's answer.
  void StepWizard(int direction);
  // Finish: the page's consent, then the sheet ends as with OK.
  void FinishWizard();
  void WidenForTabs();
  void FinishRules(SheetEnd end);
  void UpdateApply();

  SheetRules rules_;
  std::vector<CPropertyPage2*> pages_;
  int* rememberedPage_;
  bool wizard_ = false;
  QTabBar* tabs_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  CStatusBar2* promptBar_ = nullptr;
  friend class CPropertyPage2;
};
