/*
 * Writes the parts of the current library to a text file and then opens that file for viewing. The
 * dialog starts from the shared PartsListSettings and stores the user's choices back there on OK,
 * so the next use begins with them. The path is not among the settings: it is derived from the
 * library each time and read from the dialog, which still exists after it has closed. The writer
 * gets the settings and, if only part of the library is wanted, the group to write.
 */
#include "libedit/qt/parts_list_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "circuit/component_file.h"
#include "core/file_names.h"
#include "libedit/component_editor.h"
#include "libedit/parts_list_writer.h"
#include "netlist/library_windows.h"
#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "platform/doc_file_dialog.h"

using namespace parts_list;

namespace {

constexpr int kTemplateId = 131;
constexpr int kFileId = 1152, kBrowseId = 1151;

RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

// One option as a control id and its caption. For the radio buttons the id is also the value kept
// in the settings, so no translation between the two is needed.
struct Choice {
  int id;
  const char* text;
};

class PartsListDialog : public CDialog2 {
 public:
  PartsListDialog(QWidget* parent, const ComponentFile& file) : CDialog2(kTemplateId, &Position(), parent) {
    setWindowTitle(tr("Parts List"));
    // A copy, since ReplaceExtension changes its argument and the library's own path must stay as
    // it is. The proposed file has the library's path with the extension TXT.
    std::string path = file.path;
    ReplaceExtension(path, "TXT");
    auto* layout = new QVBoxLayout(this);
    auto* fileBox = new QGroupBox(tr("File"));
    auto* fileRow = new QHBoxLayout(fileBox);
    file_ = WithControlId(new QLineEdit(QString::fromStdString(path)), kFileId);
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(MakeButton(kBrowseId, tr("Browse")));
    layout->addWidget(fileBox);
    auto* grid = new QGridLayout;
    const PartsListSettings& settings = PartsListChoices();
    grid->addWidget(Group(tr("Show"), {{kAllParts, "All Parts"}, {kSelectedGroup, "Selected Only"}}, settings.range), 0, 0);
    grid->addWidget(Group(tr("Separator"),
                          {{kTab, "Tabs"}, {kSemicolon, "Semicolons"}, {kComma, "Commas"}, {kBlank, "Spaces"}},
                          settings.separator),
                    0, 1);
    grid->addWidget(Group(tr("Delimit Text"), {{kDoubleQuote, "Quotes \""}, {kApostrophe, "Apostrophe '"}, {kNoDelimiter, "None"}},
                          settings.delimiter),
                    1, 0);
    auto* columns = new QGroupBox(tr("Save"));
    auto* columnLayout = new QVBoxLayout(columns);
    const Choice kColumns[] = {{1164, "Shape"}, {1163, "Definition"}, {1165, "Cost"}, {1166, "Power"}, {1162, "Memo"}};
    // Must keep the order of kColumns, because the loop pairs the two arrays by index. The same
    // ids appear again in OnOK, so a new column has to be added in all three places.
    const bool on[] = {settings.shape, settings.definition, settings.cost, settings.power, settings.memo};
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
      auto* check = WithControlId(new QCheckBox(tr(kColumns[i].text)), kColumns[i].id);
      check->setChecked(on[i]);
      columnLayout->addWidget(check);
    }
    grid->addWidget(columns, 1, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AddOkCancelHelp(*buttons);
    layout->addLayout(buttons);
  }
  std::string Path() const { return file_->text().toStdString(); }

 protected:
  void OnCommand(int id) override {
    if (id != kBrowseId) return CDialog2::OnCommand(id);
    std::string path = Path();
    // The path goes in as the proposal and comes back as the choice; if the dialog is cancelled
    // the field is left alone.
    if (RunSaveFileDialog(this, path, "All Files (*.*)|*.*|", QString())) file_->setText(QString::fromStdString(path));
  }
  // The only place where the settings are written, so Cancel discards every change.
  void OnOK() override {
    PartsListSettings& settings = PartsListChoices();
    // Each loop stores the id of the checked button and otherwise keeps the value it finds. If no
    // button of a group is checked, the earlier setting survives.
    for (int id : {kAllParts, kSelectedGroup}) settings.range = Checked(id) ? id : settings.range;
    for (int id : {kTab, kSemicolon, kComma, kBlank}) settings.separator = Checked(id) ? id : settings.separator;
    for (int id : {kDoubleQuote, kApostrophe, kNoDelimiter}) settings.delimiter = Checked(id) ? id : settings.delimiter;
    settings.shape = Checked(1164);
    settings.definition = Checked(1163);
    settings.cost = Checked(1165);
    settings.power = Checked(1166);
    settings.memo = Checked(1162);
    EndDialog(kIdOk);
  }

 private:
  // Works for radio buttons and check boxes alike, as both are QAbstractButton. An id without a
  // control counts as not checked.
  bool Checked(int id) const {
    auto* button = FindControlAs<QAbstractButton>(this, id);
    return button != nullptr && button->isChecked();
  }
  // Qt makes radio buttons exclusive among those with the same parent. Giving each set a box of
  // its own therefore lets the range, separator and delimiter be chosen independently.
  QGroupBox* Group(const QString& title, std::initializer_list<Choice> choices, int chosen) {
    auto* box = new QGroupBox(title);
    auto* column = new QVBoxLayout(box);
    for (const Choice& choice : choices) {
      auto* radio = WithControlId(new QRadioButton(tr(choice.text)), choice.id);
      radio->setChecked(choice.id == chosen);
      column->addWidget(radio);
    }
    return box;
  }
  QLineEdit* file_;
};

}  // namespace

// Does nothing when the editor has no current file.
void RunPartsListDialog(QWidget* parent, ComponentEditor& editor) {
  ComponentFile* file = editor.CurrentFile();
  if (file == nullptr) return;
  PartsListDialog dialog(parent, *file);
  if (dialog.DoModal() != kIdOk) return;
  // The same object the dialog has just updated in OnOK, so the new choices are already in it.
  const PartsListSettings& settings = PartsListChoices();
  // Stays null when all parts are wanted.
  const ComponentGroup* group = nullptr;
  if (settings.range == kSelectedGroup) {
    group = editor.SelectedGroup();
    // A selected part takes precedence, and the group it belongs to is looked up by id in the tree
    // of the file.
    if (editor.SelectedEntry() != nullptr) group = FindComponentGroupById(file->root, editor.SelectedEntry()->group);
  }
  const std::string path = dialog.Path();
  // The file is opened only if the writer returns zero.
  if (PartsListWriter(settings).Write(*file, group, path) == 0) CurrentLibraryWindows().ShowTextFile(path);
}
