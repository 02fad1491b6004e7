/*
 * Runs a modal search over the component libraries and returns the entry the user picks. Search
 * stores the chosen options, fills found_ and shows one list line for each result in the same
 * order, so a list row serves directly as an index into found_. OK and Make File stay disabled
 * until a search finds something. The field and line-start options live outside the dialog and
 * carry over to its next opening.
 */
#include "libedit/qt/find_component_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "circuit/component_file.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "libedit/component_find.h"
#include "platform/dialog_base.h"
#include "netlist/library_windows.h"

namespace {

constexpr int kSearch = 13047;
constexpr int kMakeFile = 1175;
constexpr int kList = 13046;
constexpr int kEdit = 13045;
constexpr int kBeginningOfLine = 13048;
constexpr int kTemplate = 17308;

RememberedPosition position;

struct FieldButton {
  int id;
  const char* text;
};
// The ids serve both as button ids in the group and as the values stored in the field setting, so
// the checked id can be saved without a lookup.
constexpr FieldButton kFields[] = {{find_component::kName, "Name"},
                                   {find_component::kShape, "Shape"},
                                   {find_component::kDefinition, "Definition"},
                                   {find_component::kMemo, "Memo"},
                                   {find_component::kAll, "All"}};

class FindComponentDialog : public CDialog2 {
 public:
  FindComponentDialog(QWidget* parent, const std::string& text) : CDialog2(kTemplate, &position, parent) {
    setWindowTitle("Find Component");
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QHBoxLayout;
    for (const FieldButton& field : kFields) {
      auto* button = new QRadioButton(field.text, this);
      button->setProperty("qvId", field.id);
      button->setChecked(ComponentFindSettings().field == field.id);
      group_.addButton(button, field.id);
      fields->addWidget(button);
    }
    layout->addLayout(fields);
    edit_ = new QLineEdit(QString::fromStdString(text), this);
    edit_->setProperty("qvId", kEdit);
    layout->addWidget(edit_);
    start_ = new QCheckBox("Beginning of Line", this);
    start_->setProperty("qvId", kBeginningOfLine);
    start_->setChecked(ComponentFindSettings().beginningOfLine);
    layout->addWidget(start_);
    list_ = new QListWidget(this);
    list_->setProperty("qvId", kList);
    // The list stays hidden until the first search, which shows it and resizes the dialog.
    list_->hide();
    layout->addWidget(list_);
    auto* row = new QHBoxLayout;
    QPushButton* search = MakeButton(kSearch, "Search");
    search->setDefault(true);
    ok_ = MakeButton(kIdOk, "OK");
    file_ = MakeButton(kMakeFile, "Make File");
    row->addWidget(search);
    row->addWidget(ok_);
    row->addWidget(file_);
    row->addWidget(MakeButton(kIdCancel, "Cancel"));
    row->addWidget(MakeButton(kIdHelp, "Help"));
    layout->addLayout(row);
    ok_->setEnabled(false);
    file_->setEnabled(false);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
  }

  ComponentEntry* Chosen() const { return chosen_; }
  std::string Text() const { return edit_->text().toStdString(); }

 protected:
  void OnInitDialog() override {
    CDialog2::OnInitDialog();
    edit_->setFocus();
    edit_->selectAll();
  }
  void OnCommand(int id) override {
    if (id == kSearch) return Search();
    if (id == kMakeFile) return MakeFile();
    CDialog2::OnCommand(id);
  }
  // Also reached by a double click on the list. With no current row, the dialog still ends with OK
  // but chosen_ stays null.
  void OnOK() override {
    // Enter searches while the list has nothing to choose from.
    if (!ok_->isEnabled()) return Search();
    int row = list_->currentRow();
    if (row >= 0 && static_cast<std::size_t>(row) < found_.size()) chosen_ = found_[static_cast<std::size_t>(row)].entry;
    EndDialog(kIdOk);
  }

 private:
  // Called only from Search, so options changed without searching are lost when the dialog closes.
  // The group reports -1 when no button is checked, and Name is then stored.
  void SaveSettings() {
    ComponentFindSettings().field = group_.checkedId() > 0 ? group_.checkedId() : find_component::kName;
    ComponentFindSettings().beginningOfLine = start_->isChecked();
  }
  void Search() {
    SaveSettings();
    found_ = FindComponents(Text(), ComponentFindSettings());
    list_->clear();
    for (const FoundComponent& item : found_) list_->addItem(QString::fromStdString(item.line));
    // This line has no entry in found_. OK stays disabled in that case, so a double click on it
    // searches again instead of choosing.
    if (found_.empty()) list_->addItem("No items found.");
    list_->setCurrentRow(0);
    list_->show();
    ok_->setEnabled(!found_.empty());
    file_->setEnabled(!found_.empty());
    adjustSize();
  }
  void MakeFile() {
    std::string path = RootFolderPath("Find.txt");
    // Writes the results of the last search, not of text typed since. A nonzero code means
    // failure: it is reported and the file is not shown.
    if (int code = WriteFindFile(found_, path)) {
      ReportMessage("E", code);
      return;
    }
    CurrentLibraryWindows().ShowTextFile(path);
  }

  QButtonGroup group_;
  QLineEdit* edit_;
  QCheckBox* start_;
  QListWidget* list_;
  QPushButton* ok_;
  QPushButton* file_;
  std::vector<FoundComponent> found_;
  ComponentEntry* chosen_ = nullptr;
};

}  // namespace

// Returns null unless the dialog ended with OK. With place, the typed text is kept even after
// Cancel, and a later call with null text starts from it.
ComponentEntry* RunFindComponentDialog(QWidget* parent, bool place, const char* text) {
  FindComponentDialog dialog(parent, text != nullptr ? std::string(text) : LastComponentSearch());
  int result = dialog.DoModal();
  ComponentEntry* chosen = result == kIdOk ? dialog.Chosen() : nullptr;
  if (place) LastComponentSearch() = dialog.Text();
  return chosen;
}
