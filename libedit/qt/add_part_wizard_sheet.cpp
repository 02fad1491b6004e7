/*
 * Shows the wizard that makes a new component, in a modal sheet with one page per question. The
 * pages turn their controls into calls on one shared AddPartWizard and return its answers to the
 * sheet, which moves by them. Texts and lists that come from the model's current state are fetched
 * when a page is shown, fixed ones in its constructor. The component editor is handed to the model
 * after the sheet has ended with Finish, and not before.
 */
#include "libedit/qt/add_part_wizard_sheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

#include "libedit/add_part_wizard.h"
#include "libedit/component_editor_ids.h"
#include "libedit/component_lists.h"
#include "libedit/qt/component_list_view.h"
#include "platform/control_id.h"
#include "platform/doc_file_dialog.h"
#include "platform/property_sheet.h"

using namespace add_part;

namespace {

constexpr int kBack = CPropertySheet2::kEnableBack;
constexpr int kNext = CPropertySheet2::kEnableNext;

// A page of the wizard: the model it fills and the buttons it shows.
class WizardPage : public CPropertyPage2 {
 public:
  // The layout is installed on the page itself, so the page becomes the parent and owner of the
  // controls added to it, and no page has to delete them.
  WizardPage(AddPartWizard& wizard, int templateId, const char* caption, int buttons)
      : CPropertyPage2(templateId, QObject::tr(caption)), wizard_(wizard), buttons_(buttons), layout_(new QVBoxLayout(this)) {}
  // Runs each time the page comes up, also on the way back. Show() comes before the focus is set,
  // so the page has its current texts and states by then; a page without a first control leaves
  // the focus alone.
  void OnSetActive() override {
    Sheet()->SetWizardButtons(buttons_);
    Show();
    if (QWidget* first = FirstControl()) first->setFocus();
  }

 protected:
  virtual void Show() {}
  // The control that takes the focus when the page shows.
  virtual QWidget* FirstControl() { return nullptr; }
  QVBoxLayout& Layout() { return *layout_; }
  // Gives the widget its control id, puts it at the end of the page's layout and returns it with
  // its own type, so that a constructor can create and keep it in one statement.
  template <class W>
  W* Add(W* widget, int id) {
    layout_->addWidget(WithControlId(widget, id));
    return widget;
  }
  AddPartWizard& wizard_;

 private:
  int buttons_;
  QVBoxLayout* layout_;
};

class NamePage : public WizardPage {
 public:
  explicit NamePage(AddPartWizard& w) : WizardPage(w, kNamePage, "Name", kNext) {
    Layout().addWidget(new QLabel(tr("Enter the name of the new component.")));
    edit_ = Add(new QLineEdit, compedit::kName);
    Layout().addStretch();
  }
  QWidget* FirstControl() override { return edit_; }
  // The model judges the name. When it answers kStay, the page remains and the field takes the
  // focus again for a correction.
  int OnWizardNext() override {
    const int answer = wizard_.NameNext(edit_->text().toStdString());
    if (answer == kStay) edit_->setFocus();
    return answer;
  }

 private:
  QLineEdit* edit_;
};

class DefinitionPage : public WizardPage {
 public:
  explicit DefinitionPage(AddPartWizard& w) : WizardPage(w, kDefinitionPage, "Definition", kBack | kNext) {
    Layout().addWidget(new QLabel(tr("Choose what defines the component.")));
    list_ = Add(new QListWidget, compedit::kDefinition);
    for (const KindRow& row : DefinitionListRows()) {
      auto* item = new QListWidgetItem(QString::fromStdString(row.text), list_);
      // The kind travels with the row, so the order and wording of the list can change without
      // affecting what is passed to the model.
      item->setData(Qt::UserRole, row.kind);
      if (row.kind == wizard_.Entry().kind) list_->setCurrentItem(item);
    }
  }
  int OnWizardNext() override {
    QListWidgetItem* item = list_->currentItem();
    // With no row chosen the model receives -1 in place of a kind.
    return wizard_.DefinitionNext(item != nullptr ? item->data(Qt::UserRole).toInt() : -1);
  }

 private:
  QListWidget* list_;
};

class FilePage : public WizardPage {
 public:
  explicit FilePage(AddPartWizard& w) : WizardPage(w, kFilePage, "File", kBack | kNext) {
    prompt_ = Add(new QLabel, 12610);
    auto* row = new QHBoxLayout;
    edit_ = WithControlId(new QLineEdit(QString::fromStdString(AddPartWizard::LastFileName())), 12612);
    auto* browse = WithControlId(new QPushButton(tr("Browse")), 12609);
    row->addWidget(edit_, 1);
    row->addWidget(browse);
    Layout().addLayout(row);
    copy_ = Add(new QCheckBox, 13026);
    copy_->setChecked(true);
    Layout().addStretch();
    // Connected after the field got its first text, so that text raises no signal here; Show()
    // sets the state of the box for it.
    connect(edit_, &QLineEdit::textChanged, this, [this] { copy_->setEnabled(!edit_->text().isEmpty()); });
    connect(browse, &QPushButton::clicked, this, [this] {
      // The path is passed in as a starting value and is written back to the field when the browse
      // succeeds; otherwise the field keeps its text.
      std::string path = edit_->text().toStdString();
      if (BrowseForAttributeFile(this, path, wizard_.Entry().kind)) edit_->setText(QString::fromStdString(path));
    });
  }
  // Reads the tick alone: a disabled box keeps its tick, so this can be true while the file name
  // is empty.
  bool Copy() const { return copy_->isChecked(); }
  // The prompt is asked for at each showing, since it comes from the model and the pages before
  // this one can change what the model holds.
  void Show() override {
    prompt_->setText(QString::fromStdString(wizard_.FilePrompt()));
    copy_->setText(QString::fromStdString(AddPartWizard::CopyCheckText()));
    copy_->setEnabled(!edit_->text().isEmpty());
  }
  QWidget* FirstControl() override { return edit_; }
  int OnWizardNext() override {
    const int answer = wizard_.FileNext(edit_->text().toStdString());
    if (answer == kStay) edit_->setFocus();
    return answer;
  }

 private:
  QLabel* prompt_;
  QLineEdit* edit_;
  QCheckBox* copy_;
};

class ShapePage : public WizardPage {
 public:
  explicit ShapePage(AddPartWizard& w) : WizardPage(w, kShapePage, "Component Shape", kBack | kNext) {
    list_ = Add(new ComponentListView(compedit::kShape, false), compedit::kShape);
    auto* all = WithControlId(new QPushButton(tr("Show All")), 12618);
    Layout().addWidget(all, 0, Qt::AlignLeft);
    // Replaces the offered rows with the list from ShapeRows(false); the next showing of the page
    // brings the offered ones back.
    connect(all, &QPushButton::clicked, this, [this] { list_->Fill(ShapeRows(false)); });
  }
  void Show() override { list_->Fill(wizard_.OfferedShapes()); }
  int OnWizardNext() override { return Store(); }
  // Next and Finish both store the shape, but the sheet expects different answers: a number for
  // Next, a bool for Finish. Finish goes through when the model answers 0.
  bool OnWizardFinish() override { return Store() == 0; }
  // Going back is put to the model too, instead of taking the sheet's default.
  int OnWizardBack() override { return wizard_.ShapeBack(); }

 private:
  // Hands the selected row's shape to the model, or null when no row is selected, and returns the
  // model's answer.
  int Store() {
    const ListViewRow* row = list_->SelectedRow();
    return wizard_.ShapeNext(row != nullptr ? row->shape : nullptr);
  }
  ComponentListView* list_;
};

class MemoPage : public WizardPage {
 public:
  explicit MemoPage(AddPartWizard& w) : WizardPage(w, kMemoPage, "Memo", kBack | kNext) {
    Layout().addWidget(new QLabel(tr("A memo describes the component in lists and on the Info window.")));
    edit_ = Add(new QTextEdit, compedit::kMemo);
    // The memo is read as plain text, so pasted formatting is kept out from the start instead of
    // being lost later.
    edit_->setAcceptRichText(false);
  }
  int OnWizardNext() override { return wizard_.MemoNext(edit_->toPlainText().toStdString()); }

 private:
  QTextEdit* edit_;
};

class PalettePage : public WizardPage {
 public:
  explicit PalettePage(AddPartWizard& w) : WizardPage(w, kPalettePage, "Component Palettes", kBack | kNext) {
    Layout().addWidget(new QLabel(tr("The component palette that lists the component.")));
    list_ = Add(new QListWidget, compedit::kPalette);
    for (const std::string& name : PaletteListRows()) list_->addItem(QString::fromStdString(name));
    list_->setCurrentRow(0);
  }
  // QListWidget gives -1 when there is no current row; that becomes 0, the first palette, while a
  // row such as 3 is passed as it is.
  int OnWizardNext() override { return wizard_.PaletteNext(std::max(0, list_->currentRow())); }

 private:
  QListWidget* list_;
};

// The boxes and labels are created once from the model's lists, and later showings change only
// their texts and enabled states. The lists must therefore keep their length and order, because
// widgets and entries are matched by index. The ticks are not touched by Show(), so they survive
// going back and forth.
class DisplayPage : public WizardPage {
 public:
  explicit DisplayPage(AddPartWizard& w) : WizardPage(w, kDisplayPage, "Display", kBack | kNext) {
    for (const WizardCheck& check : wizard_.DisplayChecks()) checks_.push_back(Add(new QCheckBox, check.id));
    for (const WizardCheck& text : wizard_.DisplayTexts()) {
      texts_.push_back(Add(new QLabel, text.id));
      texts_.back()->setWordWrap(true);
    }
    checks_[0]->setChecked(true);
    Layout().addStretch();
  }
  void Show() override {
    const std::vector<WizardCheck> checks = wizard_.DisplayChecks();
    for (std::size_t i = 0; i < checks.size(); ++i) {
      checks_[i]->setText(QString::fromStdString(checks[i].text));
      checks_[i]->setEnabled(checks[i].enabled);
    }
    const std::vector<WizardCheck> texts = wizard_.DisplayTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      texts_[i]->setText(QString::fromStdString(texts[i].text));
      texts_[i]->setEnabled(texts[i].enabled);
    }
  }
  int OnWizardNext() override {
    // The five ticks go to the model by position, so DisplayChecks() must supply at least five
    // entries, in the order that DisplayNext expects.
    return wizard_.DisplayNext(checks_[0]->isChecked(), checks_[1]->isChecked(), checks_[2]->isChecked(),
                               checks_[3]->isChecked(), checks_[4]->isChecked());
  }

 private:
  std::vector<QCheckBox*> checks_;
  std::vector<QLabel*> texts_;
};

class AssignPage : public WizardPage {
 public:
  explicit AssignPage(AddPartWizard& w) : WizardPage(w, kAssignPage, "Assign Component Name", kBack | kNext) {
    text_ = Add(new QLabel, 12611);
    text_->setWordWrap(true);
    check_ = Add(new QCheckBox, compedit::kShowModel);
    Layout().addStretch();
  }
  // Both texts are fetched at each showing, since they come from the model; the tick stays as the
  // user left it.
  void Show() override {
    text_->setText(QString::fromStdString(wizard_.AssignText()));
    check_->setText(QString::fromStdString(wizard_.AssignCheckText()));
  }
  QWidget* FirstControl() override { return check_; }
  int OnWizardNext() override { return wizard_.AssignNext(check_->isChecked()); }

 private:
  QLabel* text_;
  QCheckBox* check_;
};

class FinishPage : public WizardPage {
 public:
  explicit FinishPage(AddPartWizard& w)
      : WizardPage(w, kFinishPage, "Finish", kBack | CPropertySheet2::kEnableFinish) {
    auto* text = new QLabel(tr("The component is ready. Finish adds it to the group selected in the component "
                               "editor; the editor saves the libraries when it closes."));
    text->setWordWrap(true);
    Layout().addWidget(text);
    Layout().addStretch();
  }
  // The last page also asks the model on the way back, as the shape page does.
  int OnWizardBack() override { return wizard_.FinishBack(); }
};

class AddPartSheet : public CPropertySheet2 {
 public:
  AddPartSheet(QWidget* parent)
      : CPropertySheet2(tr("Component Wizard"), nullptr, parent),
        name_(wizard_), definition_(wizard_), file_(wizard_), shape_(wizard_), memo_(wizard_), palette_(wizard_),
        display_(wizard_), assign_(wizard_), finish_(wizard_) {
    // The order of this list is the order of the pages in the sheet.
    for (CPropertyPage2* page : std::initializer_list<CPropertyPage2*>{&name_, &definition_, &file_, &shape_, &memo_,
                                                                      &palette_, &display_, &assign_, &finish_})
      AddPage(*page);
    SetWizardMode();
    resize(560, 420);
  }
  AddPartWizard& Wizard() { return wizard_; }
  bool CopyFile() const { return file_.Copy(); }

 private:
  // Must stay declared before the pages: members are built in this order, and the pages keep a
  // reference to the model and already question it in their constructors, as DefinitionPage does
  // for the current kind.
  AddPartWizard wizard_;
  NamePage name_;
  DefinitionPage definition_;
  FilePage file_;
  ShapePage shape_;
  MemoPage memo_;
  PalettePage palette_;
  DisplayPage display_;
  AssignPage assign_;
  FinishPage finish_;
};

}  // namespace

ComponentEntry* RunAddPartWizard(QWidget* parent, ComponentEditor& editor) {
  AddPartSheet sheet(parent);
  // Any other way out, such as Cancel, leaves here with the editor untouched, and the model is
  // dropped together with the sheet.
  if (sheet.DoModal() != CPropertySheet2::kWizardFinish) return nullptr;
  // The copy choice is read from the file page now, as it is not part of what the pages store in
  // the model.
  return sheet.Wizard().Finish(editor, sheet.CopyFile());
}
