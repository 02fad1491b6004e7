/*
 * Runs tabbed sheets and wizards on one frame: a tab bar, a page stack and a row of buttons.
 * ShowPage is the one place that changes the page, and it keeps the rules, the tabs, the stack,
 * the remembered index and the wizard buttons in step. Button presses arrive in OnCommand; OK,
 * Apply and Cancel go on to SheetRules, whose answer decides whether the sheet ends. Pages report
 * changes and mouse movement back through their sheet, which holds the Apply state and the prompt
 * bar.
 */
#include "platform/property_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/control_id.h"
#include "platform/status_bar.h"
#include "platform/translated_text.h"

namespace {

struct SheetButton {
  int id;
  const char* text;
  bool wizard;  // shown in wizard mode, else in the tabbed form
};
// The order is that of the row from left to right. Cancel and Help are marked for the wizard but
// belong to the tabbed form too, so the constructor names them when it sets what shows first.
constexpr SheetButton kSheetButtons[] = {
    {CPropertySheet2::kWizardBack, QT_TRANSLATE_NOOP("Quarvel", "< &Back"), true},
    {CPropertySheet2::kWizardNext, QT_TRANSLATE_NOOP("Quarvel", "&Next >"), true},
    {CPropertySheet2::kWizardFinish, QT_TRANSLATE_NOOP("Quarvel", "Finish"), true},
    {kIdOk, QT_TRANSLATE_NOOP("Quarvel", "OK"), false},
    {kIdCancel, QT_TRANSLATE_NOOP("Quarvel", "Cancel"), true},
    {kApplyButtonId, QT_TRANSLATE_NOOP("Quarvel", "&Apply"), false},
    {kIdHelp, QT_TRANSLATE_NOOP("Quarvel", "Help"), true},
};

ControlClass ClassOf(const QWidget& widget) {
  if (qobject_cast<const QLabel*>(&widget)) return ControlClass::kStatic;
  if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget) ||
      qobject_cast<const QGroupBox*>(&widget))
    return ControlClass::kStateButton;
  if (const auto* button = qobject_cast<const QPushButton*>(&widget))
    return button->isDefault() ? ControlClass::kStateButton : ControlClass::kPushButton;
  return ControlClass::kOther;
}

ControlFacts FactsOf(const QWidget& widget, const QWidget& dialog) {
  ControlFacts facts;
  // The page itself counts as id 0. The edit inside a combo box is a widget of its own, so the
  // combo's id is noted below.
  facts.id = &widget == &dialog ? 0 : ControlId(&widget);
  if (const auto* combo = qobject_cast<const QComboBox*>(widget.parentWidget())) facts.parentComboId = ControlId(combo);
  facts.kind = ClassOf(widget);
  facts.visible = widget.isVisible();
  return facts;
}

}  // namespace

CPropertyPage2::CPropertyPage2(int templateId, const QString& caption) : caption_(caption) {
  this->templateId = templateId;
}

void CPropertyPage2::SetModified(bool modified) {
  modified_ = modified;
  // Before AddPage there is no sheet, and only the flag is kept.
  if (sheet_) sheet_->UpdateApply();
}

void CPropertyPage2::OnInitDialog() {
  created = true;
  // Takes in the children at all depths that exist now; a control made later gets no filter and so
  // shows no prompt when the mouse enters it.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void CPropertyPage2::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A page is shown again at each return to its tab; created keeps the setup to the first time. An
  // override that doesn't call the base leaves it false and would be run again.
  if (!created) OnInitDialog();
}

int CPropertyPage2::GetHelpControlId(const QWidget* window) const {
  std::optional<ControlFacts> atCursor;
  // childAt gives null when the mouse is outside the page or over its bare surface, and atCursor
  // then stays empty.
  if (const QWidget* child = childAt(mapFromGlobal(QCursor::pos()))) atCursor = FactsOf(*child, *this);
  return HelpControlId(FactsOf(window ? *window : *this, *this), atCursor);
}

void CPropertyPage2::ShowControlPrompt(const QWidget* window) {
  CStatusBar2* bar = PromptBar();
  if (bar && bar->IsVisible()) bar->ShowPrompt(GetHelpControlId(window));
}

bool CPropertyPage2::eventFilter(QObject* watched, QEvent* event) {
  // A page that hosts a sheet stays quiet, so that the inner pages' prompts aren't replaced by its
  // own.
  if (event->type() == QEvent::Enter && !hostedSheet) ShowControlPrompt(qobject_cast<QWidget*>(watched));
  return QWidget::eventFilter(watched, event);
}

bool CPropertyPage2::event(QEvent* event) {
  if (event->type() == QEvent::Enter && !hostedSheet) ShowControlPrompt(this);
  return QWidget::event(event);
}

CPropertySheet2::CPropertySheet2(const QString& caption, RememberedPosition* position, QWidget* parent,
                                 int* rememberedPage)
    : CDialog2(0, position, parent), rememberedPage_(rememberedPage) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar;
  stack_ = new QStackedWidget;
  layout->addWidget(tabs_);
  layout->addWidget(stack_, 1);
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (const SheetButton& button : kSheetButtons) {
    QPushButton* made = MakeButton(button.id, WindowText(button.text));
    made->setVisible(!button.wizard || button.id == kIdCancel || button.id == kIdHelp);
    made->installEventFilter(this);
    row->addWidget(made);
  }
  layout->addLayout(row);
  // Return presses OK, as in any dialog, unless another button has the focus.
  FindControlAs<QPushButton>(this, kIdOk)->setDefault(true);
  FindControl(this, kIdOk)->setFocus();
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { ShowPage(index); });
  UpdateApply();
}

void CPropertySheet2::AddPage(CPropertyPage2& page) {
  page.sheet_ = this;
  rules_.AddPage(page);
  pages_.push_back(&page);
  stack_->addWidget(&page);
  // A QTabBar selects the first tab it gets and signals it. Unblocked, that would run ShowPage(0)
  // while the sheet is still being put together and overwrite the remembered page with 0.
  const QSignalBlocker quiet(tabs_);
  tabs_->addTab(page.Caption());
}

CPropertyPage2* CPropertySheet2::ActivePage() const {
  const int index = rules_.ActiveIndex();
  return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[index] : nullptr;
}

void CPropertySheet2::SetActivePage(int index) { ShowPage(index); }

void CPropertySheet2::ShowPage(int index) {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return;
  rules_.SetActiveIndex(index);
  {
    // Without the blocker the tab bar's signal would call ShowPage again and OnSetActive would run
    // twice.
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(index);
  }
  stack_->setCurrentIndex(index);
  if (rememberedPage_) *rememberedPage_ = index;
  if (wizard_) {
    const bool last = index + 1 == static_cast<int>(pages_.size());
    // With three pages the flags are 2 on the first (Next), 3 on the second (Back and Next) and 5
    // on the last (Back and Finish). They are set before OnSetActive, so a page can still change
    // them there.
    SetWizardButtons((index > 0 ? kEnableBack : 0) | (last ? kEnableFinish : kEnableNext));
  }
  pages_[index]->OnSetActive();
}

void CPropertySheet2::HideApply() { FindControl(this, kApplyButtonId)->hide(); }

void CPropertySheet2::SetWizardMode() {
  wizard_ = true;
  tabs_->hide();
  for (const SheetButton& button : kSheetButtons) FindControl(this, button.id)->setVisible(button.wizard);
}

void CPropertySheet2::SetWizardButtons(int flags) {
  FindControl(this, kWizardBack)->setEnabled(flags & kEnableBack);
  // Next and Finish take turns in one place: flags 5 hide Next and show Finish, while flags 0
  // leave Next visible but disabled. OnOK relies on this state.
  FindControl(this, kWizardNext)->setVisible(!(flags & kEnableFinish));
  FindControl(this, kWizardNext)->setEnabled(flags & kEnableNext);
  FindControl(this, kWizardFinish)->setVisible(flags & kEnableFinish);
  // Enter presses Next, or Finish when it shows.
  FindControlAs<QPushButton>(this, (flags & kEnableFinish) ? kWizardFinish : kWizardNext)->setDefault(true);
}

void CPropertySheet2::EmbedInDialog(CPropertyPage2& page) {
  rules_.embedded = true;
  page.hostedSheet = &rules_;
  // setParent with Qt::Widget makes the dialog a plain child and also hides it, hence the show()
  // at the end.
  setParent(&page, Qt::Widget);
  move(0, 0);
  for (const SheetButton& button : kSheetButtons) FindControl(this, button.id)->hide();
  // The bar is copied once, so the host page must already be in its sheet and that sheet's bar
  // must have been created.
  promptBar_ = page.Sheet() ? page.Sheet()->promptBar_ : nullptr;
  show();
}

CStatusBar2* CPropertySheet2::CreatePromptBar(int lines) {
  promptBar_ = CStatusBar2::CreateInDialog(*this, 1, lines, true);
  return promptBar_;
}

CStatusBar2* CPropertyPage2::PromptBar() const {
  if (promptBar_) return promptBar_;
  return sheet_ ? sheet_->promptBar_ : nullptr;
}

void CPropertySheet2::OnInitDialog() {
  if (rules_.embedded) {
    move(0, 0);
  } else {
    WidenForTabs();
    CDialog2::OnInitDialog();
  }
  // The stored index may come from a sheet with more pages: 7 with three pages starts at 2. The
  // inner max keeps the upper bound at 0 for a sheet without pages, where ShowPage then does
  // nothing.
  const int start = rememberedPage_ ? std::clamp(*rememberedPage_, 0, std::max(0, int(pages_.size()) - 1)) : 0;
  ShowPage(start);
}

// The tabs stand in one row: the sheet grows, as far as the screen allows, until
// every tab shows without scrolling.
void CPropertySheet2::WidenForTabs() {
  if (wizard_ || screen() == nullptr) return;
  const QMargins margins = layout()->contentsMargins();
  const int wanted = tabs_->sizeHint().width() + margins.left() + margins.right();
  const int room = screen()->availableGeometry().width();
  // Tabs wider than the screen leave the width as it was: 900 wanted with 800 available changes
  // nothing.
  if (wanted > width() && wanted <= room) resize(wanted, height());
}

void CPropertySheet2::OnCommand(int id) {
  switch (id) {
    case kIdOk: return OnOK();
    case kIdCancel: return OnCancel();
    case kApplyButtonId: return OnApply();
    case kIdHelp: return ShowHelpTopic(rules_.HelpTemplateId());
    case kWizardBack: return StepWizard(-1);
    case kWizardNext: return StepWizard(+1);
    case kWizardFinish: return FinishWizard();
    default: return;
  }
}

void CPropertySheet2::StepWizard(int direction) {
  CPropertyPage2* page = ActivePage();
  if (page == nullptr) return;
  const int answer = direction < 0 ? page->OnWizardBack() : page->OnWizardNext();
  // A step past either end is dropped by ShowPage's range check.
  if (answer == 0) return ShowPage(rules_.ActiveIndex() + direction);
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    // An answer that matches no page's template id, such as kWizardStay, falls out of the loop and
    // the page stays.
    if (pages_[i]->templateId == answer) return ShowPage(static_cast<int>(i));
  }
}

void CPropertySheet2::FinishRules(SheetEnd end) {
  // Any other SheetEnd leaves the sheet open. A finished wizard returns kWizardFinish, not kIdOk,
  // so callers have to test for the right one.
  if (end == SheetEnd::kEndOk) EndDialog(wizard_ ? kWizardFinish : kIdOk);
  if (end == SheetEnd::kEndCancel) EndDialog(kIdCancel);
}

void CPropertySheet2::OnOK() {
  if (wizard_) {
    // Enter presses Next, or Finish on the last page.
    if (!FindControl(this, kWizardFinish)->isHidden()) return FinishWizard();
    // With Next disabled, Enter does nothing.
    if (FindControl(this, kWizardNext)->isEnabled()) StepWizard(+1);
    return;
  }
  setFocus();  // an edit being typed in completes its entry
  FinishRules(rules_.OnOK());
}

void CPropertySheet2::FinishWizard() {
  setFocus();  // an edit being typed in completes its entry
  CPropertyPage2* page = ActivePage();
  // The page is asked after the focus has moved, so it judges the completed entry. If it refuses,
  // the rules aren't run and the wizard stays open.
  if (page == nullptr || page->OnWizardFinish()) FinishRules(rules_.OnOK());
}

void CPropertySheet2::OnApply() {
  // Taking the focus away completes an edit's entry before the rules apply it; the user then gets
  // the same control back.
  QWidget* focused = focusWidget();
  setFocus();
  rules_.OnApply();
  if (focused) focused->setFocus();
}

void CPropertySheet2::OnCancel() { FinishRules(rules_.OnCancel()); }

void CPropertySheet2::UpdateApply() {
  // Looks at all pages, so clearing one page leaves Apply enabled while another is still modified.
  // With no pages yet, as in the constructor, the result is false and Apply starts disabled.
  const bool modified = std::ranges::any_of(pages_, [](const CPropertyPage2* page) { return page->IsModified(); });
  FindControl(this, kApplyButtonId)->setEnabled(modified);
}

// Over OK, Cancel, Help and Apply the bar shows their prompts; over the sheet
// itself it is cleared.
bool CPropertySheet2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter && promptBar_ && promptBar_->IsVisible()) {
    promptBar_->ShowPrompt(ControlId(watched));
  }
  return CDialog2::eventFilter(watched, event);
}
