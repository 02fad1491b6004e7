/*
 * Runs the three-page import wizard and reports whether components were imported. The sheet owns
 * one ImportWizard that all its pages share by reference, and the pages hold little beyond their
 * controls. The first page hands over the library path on Next, the second has a suffix appended
 * when its button is pressed, and the third previews the import as soon as it becomes active and
 * carries it out on Finish. While previewing, the wizard can call back for a template, which opens
 * a modal chooser over the sheet.
 */
#include "libedit/qt/import_wizard_sheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "circuit/component_entry.h"
#include "core/program_folders.h"
#include "libedit/component_info.h"
#include "libedit/import_wizard.h"
#include "libedit/qt/component_info_window.h"
#include "libedit/qt/component_list_view.h"
#include "platform/control_id.h"
#include "platform/doc_file_dialog.h"
#include "platform/property_sheet.h"

namespace {

constexpr int kStatusListId = 13020;
constexpr int kChooserTemplate = 13029;

// The static is created on the first call and lives until the program ends, so a sheet opened
// later starts from the position of the one before.
RememberedPosition& SheetPosition() {
  static RememberedPosition position;
  return position;
}

QListWidget* StatusList() {
  auto* list = WithControlId(new QListWidget, kStatusListId);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  return list;
}

// Replaces the whole content, so an empty result leaves an empty list and not the lines of an
// earlier run.
void Show(QListWidget& list, const std::vector<std::string>& lines) {
  list.clear();
  for (const std::string& line : lines) list.addItem(QString::fromStdString(line));
}

// The template chooser: "Unknown" and the components that fit, the first
// candidate preselected; the subcircuit shown in the Info window.
ComponentEntry* ChooseTemplate(QWidget* parent, const std::vector<ListViewRow>& rows, const ComponentEntry& subckt) {
  CDialog2 dialog(kChooserTemplate, nullptr, parent);
  dialog.setWindowTitle(QObject::tr("Choose a Template for %1").arg(QString::fromStdString(std::string(subckt.name.View()))));
  auto* layout = new QVBoxLayout(&dialog);
  auto* list = new ComponentListView(12302, true);
  list->Fill(rows);
  layout->addWidget(list);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  dialog.AddOkCancelHelp(*buttons);
  layout->addLayout(buttons);
  dialog.resize(480, 320);
  // Has to come before DoModal, which returns only once the choice is made, while the details are
  // wanted during the choice.
  ShowComponentInfo(parent, ComponentInfo(&subckt));
  if (dialog.DoModal() != kIdOk) return nullptr;
  const ListViewRow* row = list->SelectedRow();
  // The row belongs to the list and goes away with the dialog, so only the entry pointer is passed
  // out. Null stands alike for Cancel, for no selected row and for a row that carries no entry.
  return row != nullptr ? row->entry : nullptr;
}

class FilePage : public CPropertyPage2 {
 public:
  explicit FilePage(ImportWizard& wizard) : CPropertyPage2(13000, tr("File")), wizard_(wizard) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("The SPICE library whose subcircuits become components:")));
    auto* row = new QHBoxLayout;
    edit_ = WithControlId(new QLineEdit(QString::fromStdString(ImportWizard::LibraryName())), 13023);
    auto* browse = WithControlId(new QPushButton(tr("Browse...")), 13016);
    row->addWidget(edit_, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    copy_ = WithControlId(new QCheckBox, 12622);
    copy_->setChecked(true);
    layout->addWidget(copy_);
    layout->addStretch();
    connect(browse, &QPushButton::clicked, this, [this] {
      std::string path = edit_->text().toStdString();
      CFileDialog dialog(true, "SPICE library (*.LIB)|*.LIB|", this);
      dialog.setWindowTitle(tr("Import Library"));
      dialog.setDirectory(QString::fromStdString(GetFirstFolder(kLibraryFolders)));
      // Cancelling, or accepting without a file, leaves the path in the edit as it was.
      if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edit_->setText(dialog.selectedFiles().front());
    });
  }
  bool Copy() const { return copy_->isChecked(); }
  void OnSetActive() override {
    Sheet()->SetWizardButtons(CPropertySheet2::kEnableNext);
    // The caption is fetched on every activation and not in the constructor, where the check box
    // is made without any text.
    copy_->setText(QString::fromStdString(ImportWizard::CopyCheckText()));
  }
  // The wizard judges the path. Any answer but zero puts the focus back into the edit, and the
  // answer goes on to the sheet unchanged.
  int OnWizardNext() override {
    const int answer = wizard_.FileNext(edit_->text().toStdString());
    if (answer != 0) edit_->setFocus();
    return answer;
  }

 private:
  ImportWizard& wizard_;
  QLineEdit* edit_;
  QCheckBox* copy_;
};

// The suffix reaches the wizard only through the Append button. The page does not override
// OnWizardNext, so going on without pressing the button leaves the suffix step out.
class SuffixPage : public CPropertyPage2 {
 public:
  explicit SuffixPage(ImportWizard& wizard) : CPropertyPage2(13001, tr("Suffix")), wizard_(wizard) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("A suffix appended to every subcircuit name of the library (optional):")));
    auto* row = new QHBoxLayout;
    edit_ = WithControlId(new QLineEdit(QString::fromStdString(ImportWizard::Suffix())), 13024);
    auto* append = WithControlId(new QPushButton(tr("Append")), 13017);
    row->addWidget(edit_, 1);
    row->addWidget(append);
    layout->addLayout(row);
    status_ = StatusList();
    layout->addWidget(status_, 1);
    connect(append, &QPushButton::clicked, this, [this] {
      // The append runs to its end inside this handler, so the wait cursor stays up until the
      // result lines are in the list.
      setCursor(Qt::WaitCursor);
      Show(*status_, wizard_.AppendSuffixToLibrary(edit_->text().toStdString()));
      unsetCursor();
    });
  }
  void OnSetActive() override {
    Sheet()->SetWizardButtons(CPropertySheet2::kEnableBack | CPropertySheet2::kEnableNext);
  }

 private:
  ImportWizard& wizard_;
  QLineEdit* edit_;
  QListWidget* status_;
};

class ReadinPage : public CPropertyPage2 {
 public:
  ReadinPage(ImportWizard& wizard, ComponentEditor& editor, const FilePage& file)
      : CPropertyPage2(13002, tr("Import")), wizard_(wizard), editor_(editor), file_(file) {
    auto* layout = new QVBoxLayout(this);
    status_ = StatusList();
    layout->addWidget(status_, 1);
  }
  void OnSetActive() override {
    // Only the finish flag is passed, unlike on the suffix page, which also passes the one for
    // Back.
    Sheet()->SetWizardButtons(CPropertySheet2::kEnableFinish);
    // Show clears the list too, but only after Preview has returned. Preview may stop in the
    // template chooser with this page visible behind it, and earlier lines must not stand there
    // meanwhile.
    status_->clear();
    Show(*status_, wizard_.Preview(editor_, [this](const std::vector<ListViewRow>& rows, const ComponentEntry& subckt) {
      return ChooseTemplate(this, rows, subckt);
    }));
  }
  bool OnWizardFinish() override {
    // The copy check box is read here, at the moment of finishing, which is why this page keeps a
    // reference to the file page.
    wizard_.Import(editor_, file_.Copy());
    return true;
  }

 private:
  ImportWizard& wizard_;
  ComponentEditor& editor_;
  const FilePage& file_;
  QListWidget* status_;
};

class ImportSheet : public CPropertySheet2 {
 public:
  ImportSheet(QWidget* parent, ComponentEditor& editor)
      : CPropertySheet2(tr("Component Import"), &SheetPosition(), parent), file_(wizard_), suffix_(wizard_),
        readin_(wizard_, editor, file_) {
    AddPage(file_);
    AddPage(suffix_);
    AddPage(readin_);
    SetWizardMode();
    resize(560, 420);
  }
  ImportWizard& Wizard() { return wizard_; }

 private:
  // The order of these members matters: the pages keep references to wizard_, and readin_ also to
  // file_, so both must be constructed earlier and destroyed later than their users.
  ImportWizard wizard_;
  FilePage file_;
  SuffixPage suffix_;
  ReadinPage readin_;
};

}  // namespace

bool RunImportWizard(QWidget* parent, ComponentEditor& editor) {
  ImportSheet sheet(parent, editor);
  // The result of DoModal is not needed, because the wizard itself knows whether an import took
  // place.
  sheet.DoModal();
  return sheet.Wizard().Imported();
}
