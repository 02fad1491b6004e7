/*
 * Puts a window around PackageEditor, which holds the data and decides which edits are accepted.
 * User actions go from the controls to the editor, and the window is then refilled from the
 * editor's state, so the controls are never the source of truth. In the other direction the editor
 * asks its questions through Host, which answers with dialogs placed over this one or with program
 * state. The showing_ flag separates the two flows: while the controls are being filled, handlers
 * whose signals also fire on changes made by code return at once.
 */
#include "libedit/qt/package_editor_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "analysis/analysis_kind.h"
#include "circuit/demo_playing.h"
#include "libedit/component_info.h"
#include "libedit/qt/component_info_window.h"
#include "libedit/qt/find_component_dialog.h"
#include "platform/control_id.h"
#include "platform/doc_file_dialog.h"
#include "platform/list_select_dialog.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/qt/main_frame.h"
#include "shell/text_entry_request.h"

using namespace package_editor;

namespace {

constexpr int kTemplateId = 20498;
constexpr int kTabsId = 20416, kListId = 20409, kMasterId = 20420, kComponentId = 20404, kPinCountId = 20402;
constexpr int kFirstFormatId = 20421, kSectionLabelId = 20413, kTotalId = 20407, kScrollId = 20410;
// Each of these is the first id of a run, one per visible pin row. With 14 rows the connections
// take 20470 to 20483 and the pads 20484 to 20497, so one more row would make the last connection
// share an id with the first pad.
constexpr int kPinLabelId = 20430, kSectionId = 20450, kConnectionId = 20470, kPadId = 20484;
constexpr int kAdd = 20406, kAddSectioned = 20411, kDuplicate = 20414, kDelete = 20412, kMerge = 20415;
constexpr int kFind = 20499, kInfo = 1269, kClose = 23;
constexpr int kFindTemplate = 20399;
constexpr int kFindListTemplate = 17316;
// The position in this table is the format index used throughout: for the control id, for
// formatNames and for EditFormat. A title may have at most seven characters, since the eighth byte
// holds the terminator.
constexpr char kFormatTitles[kPackageFormatCount][8] = {"Accel", "OrCad", "Protel", "PADS"};

RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ComponentEntry* PackageEditorDialog::Host::ChooseComponent(const std::string& text) {
  return RunFindComponentDialog(&dialog_, false, text.c_str());
}

std::optional<std::string> PackageEditorDialog::Host::ChooseMergeFile() {
  CFileDialog dialog(true, "Package (*.PKG)|*.pkg|", &dialog_);
  dialog.setWindowTitle(QObject::tr("Merge Package"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> PackageEditorDialog::Host::AskFindText(const std::string& last) {
  TextEntryRequest request;
  request.templateId = kFindTemplate;
  request.text = last;
  request.maxLength = 51;
  request.caption = "Find Package";
  request.options = kEntryCaption | kEntryFocusEdit;
  // Any result but 1 counts as no answer, which differs from an accepted empty text: that one is
  // returned as an empty string.
  if (request.Run() != 1) return std::nullopt;
  return request.text;
}

std::optional<std::string> PackageEditorDialog::Host::ChooseLabel(const std::vector<std::string>& labels) {
  CListSelectDialog dialog(kFindListTemplate, &dialog_);
  dialog.caption = QObject::tr("Several packages were found. Choose one.");
  dialog.items = labels;
  dialog.multipleChoice = false;
  dialog.initialSelection = 0;
  if (dialog.DoModal() != kIdOk || dialog.Results().empty()) return std::nullopt;
  // The chosen index can be used on labels directly, because the dialog received its items in the
  // same order.
  return labels[static_cast<std::size_t>(dialog.Results().front())];
}

void PackageEditorDialog::Host::ShowComponentInfo(const ComponentEntry* entry, bool open) {
  // With open false the call only refreshes an info window that is already up and never brings one
  // up.
  if (!open && !ComponentInfoOpen()) return;
  ::ShowComponentInfo(&dialog_, ComponentInfo(entry));
}

// The global has the same name as this method, so the leading colons are needed to reach it.
bool PackageEditorDialog::Host::DemoPlaying() const { return ::DemoPlaying; }

PackageEditorDialog::PackageEditorDialog(QWidget* parent)
    : CDialog2(kTemplateId, &Position(), parent), host_(*this), editor_(host_) {
  setWindowTitle(tr("Package Editor"));
  BuildControls();
}

// Creates every control and connects it to the editor, but shows no data yet; that waits for
// OnInitDialog. Handlers on activated and textEdited need no showing_ check, since Qt sends those
// signals only for user actions. The signals for the current tab, the current row and the scroll
// value also come from changes made by code, and editingFinished can come from a field losing the
// focus as it is hidden, so those handlers test the flag first.
void PackageEditorDialog::BuildControls() {
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  tabs_ = WithControlId(new QTabBar, kTabsId);
  tabs_->setExpanding(false);
  tabs_->setUsesScrollButtons(true);
  list_ = WithControlId(new QListWidget, kListId);
  list_->setFlow(QListView::TopToBottom);
  list_->setWrapping(true);
  list_->setResizeMode(QListView::Adjust);
  left->addWidget(tabs_);
  left->addWidget(list_, 1);
  total_ = WithControlId(new QLabel, kTotalId);
  left->addWidget(total_);
  outer->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto* fields = new QGridLayout;
  master_ = WithControlId(new QComboBox, kMasterId);
  master_->setEditable(true);
  // A typed name must not become an item by itself; the items come from the editor's master names
  // alone.
  master_->setInsertPolicy(QComboBox::NoInsert);
  component_ = WithControlId(new QLineEdit, kComponentId);
  component_->setReadOnly(true);
  pinCount_ = WithControlId(new QLineEdit, kPinCountId);
  fields->addWidget(new QLabel(tr("Package")), 0, 0);
  fields->addWidget(master_, 0, 1);
  fields->addWidget(new QLabel(tr("Component")), 0, 2);
  fields->addWidget(component_, 0, 3);
  fields->addWidget(new QLabel(tr("Pin Cnt")), 1, 2);
  fields->addWidget(pinCount_, 1, 3);
  for (int i = 0; i < kPackageFormatCount; ++i) {
    formats_[static_cast<std::size_t>(i)] = WithControlId(new QLineEdit, kFirstFormatId + i);
    // Two formats share a grid row, each as a label with its field. Index 3 gives row 2 + 3 / 2 =
    // 3, with the label in column 2 and the field in column 3.
    fields->addWidget(new QLabel(tr(kFormatTitles[i])), 2 + i / 2, (i % 2) * 2);
    fields->addWidget(formats_[static_cast<std::size_t>(i)], 2 + i / 2, (i % 2) * 2 + 1);
  }
  right->addLayout(fields);
  sectionLabel_ = WithControlId(new QLabel(tr("Section")), kSectionLabelId);
  right->addWidget(sectionLabel_);
  auto* pinArea = new QHBoxLayout;
  auto* pins = new QGridLayout;
  pins->setVerticalSpacing(1);
  // The section choices are the same for every row and are filled in once here, while ShowControls
  // refills the connection choices row by row.
  const std::vector<std::string> letters = PackageEditor::SectionItems();
  for (int r = 0; r < kVisiblePins; ++r) {
    const auto i = static_cast<std::size_t>(r);
    pinLabels_[i] = WithControlId(new QLabel, kPinLabelId + r);
    sections_[i] = WithControlId(new QComboBox, kSectionId + r);
    for (const std::string& letter : letters) sections_[i]->addItem(Text(letter));
    connections_[i] = WithControlId(new QComboBox, kConnectionId + r);
    pads_[i] = WithControlId(new QLineEdit, kPadId + r);
    pins->addWidget(pinLabels_[i], r, 0);
    pins->addWidget(sections_[i], r, 1);
    pins->addWidget(connections_[i], r, 2);
    pins->addWidget(pads_[i], r, 3);
    connect(sections_[i], &QComboBox::activated, this, [this, r](int item) {
      editor_.EditSection(r, item);
      ShowControls();
    });
    connect(connections_[i], &QComboBox::activated, this, [this, r](int item) {
      editor_.EditConnection(r, item);
      ShowControls();
    });
    connect(pads_[i], &QLineEdit::textEdited, this, [this, r](const QString& text) {
      // The handlers pass on the visible row r, not a pin number; the editor knows its scroll
      // position and can work out the pin. Every keystroke is passed on, and an accepted one needs
      // no refill because the field already shows the text.
      if (!editor_.EditPad(r, text.toStdString())) Refused(pads_[static_cast<std::size_t>(r)]);
    });
  }
  pinArea->addLayout(pins, 1);
  scroll_ = WithControlId(new QScrollBar(Qt::Vertical), kScrollId);
  scroll_->setPageStep(kVisiblePins);
  pinArea->addWidget(scroll_);
  right->addLayout(pinArea);
  right->addStretch();
  auto* buttons = new QGridLayout;
  const struct {
    int id;
    const char* text;
  } kButtons[] = {{kAdd, "&Add"},       {kAddSectioned, "Add Sectioned"}, {kDuplicate, "&Duplicate"},
                  {kDelete, "Delete"},   {kMerge, "&Merge"},               {kFind, "Find"},
                  {kInfo, "Info"},       {kClose, "&Close"},               {kIdHelp, "&Help..."}};
  int n = 0;
  for (const auto& button : kButtons) {
    QPushButton* made = MakeButton(button.id, tr(button.text));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in one of the edits
    // would then press a button.
    made->setAutoDefault(false);
    // Five buttons to a row: Find has n = 5 and so starts the second row, and Help with n = 8
    // lands in row 1, column 3.
    buttons->addWidget(made, n / 5, n % 5);
    ++n;
  }
  right->addLayout(buttons);
  outer->addLayout(right, 2);

  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (showing_) return;
    editor_.SelectTab(index);
    // This rebuilds the tab bar from within its own change signal. The flag set in there stops the
    // removed and added tabs from calling this handler again.
    ShowTabsAndList();
    ShowControls();
  });
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // A negative row means that the list has no current row, which is no choice by the user.
    if (showing_ || row < 0) return;
    editor_.SelectRow(row);
    ShowControls();
  });
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
    if (showing_) return;
    editor_.Scroll(value);
    ShowControls();
  });
  connect(master_, &QComboBox::activated, this, [this](int) {
    // The text is read instead of the item index, because the name may have been typed and match
    // no item. On refusal nothing is refilled, so the typed text stays for correction.
    if (!editor_.EditMaster(master_->currentText().toStdString())) return Refused(master_);
    ShowTabsAndList();
    ShowControls();
  });
  connect(master_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    // This also runs when the field merely loses the focus, so it may come with no package to
    // rename.
    if (showing_ || editor_.Current() == nullptr) return;
    if (!editor_.EditMaster(master_->currentText().toStdString())) return Refused(master_);
    ShowTabsAndList();
    ShowControls();
  });
  for (int i = 0; i < kPackageFormatCount; ++i) {
    connect(formats_[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this, [this, i](const QString& text) {
      if (!editor_.EditFormat(i, text.toStdString())) Refused(formats_[static_cast<std::size_t>(i)]);
    });
  }
  connect(pinCount_, &QLineEdit::editingFinished, this, [this] {
    if (showing_) return;
    editor_.EditPinCount(pinCount_->text().toStdString());
    ShowControls();
  });
  resize(630, 460);
}

void PackageEditorDialog::Refused(QWidget* field) { field->setFocus(); }

// The editor is opened here and not in the constructor, so anything it asks through the host finds
// a finished window as parent.
void PackageEditorDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  editor_.Open();
  ShowTabsAndList();
  ShowControls();
}

// Must be followed by ShowControls, as every caller does. Refilling leaves the list without its
// current row and the master box with the wrong edit text, and only ShowControls sets both again.
// Neither function may call the other: showing_ is a plain flag and no counter, so the inner one
// would clear it too early.
void PackageEditorDialog::ShowTabsAndList() {
  showing_ = true;
  while (tabs_->count() > 0) tabs_->removeTab(0);
  for (int tab : editor_.Tabs()) tabs_->addTab(Text(PackageEditor::TabText(tab)));
  tabs_->setCurrentIndex(editor_.SelectedTab());
  list_->clear();
  for (const PackageRecord* record : editor_.Rows()) list_->addItem(Text(FormatPackageLabel(*record)));
  master_->clear();
  for (const std::string& name : editor_.MasterNames()) master_->addItem(Text(name));
  showing_ = false;
}

// Fills the controls from the editor without touching the tabs or the items of the list. It copes
// with having no current package: the name fields and the pin count are hidden, and Delete and
// Duplicate are disabled.
void PackageEditorDialog::ShowControls() {
  showing_ = true;
  const PackageRecord* current = editor_.Current();
  FindControl(this, kDelete)->setEnabled(current != nullptr);
  FindControl(this, kDuplicate)->setEnabled(current != nullptr);
  for (QWidget* field : std::initializer_list<QWidget*>{master_, component_, pinCount_}) field->setVisible(current);
  for (QLineEdit* format : formats_) format->setVisible(current);
  sectionLabel_->setVisible(current != nullptr && current->sectionFlag);
  const auto rows = editor_.PinRows();
  for (int r = 0; r < kVisiblePins; ++r) {
    const auto i = static_cast<std::size_t>(r);
    const PackagePinRow& row = rows[i];
    pinLabels_[i]->setVisible(row.visible);
    connections_[i]->setVisible(row.visible);
    pads_[i]->setVisible(row.visible);
    sections_[i]->setVisible(row.sectionVisible);
    // A hidden row keeps its old contents; they are replaced when the row is shown again.
    if (!row.visible) continue;
    pinLabels_[i]->setText(Text(row.label));
    connections_[i]->clear();
    for (const std::string& name : row.connections) connections_[i]->addItem(Text(name));
    connections_[i]->setCurrentIndex(row.connectionItem);
    // Setting a line edit's text moves its cursor to the end, so a field that already shows the
    // right text is left alone. The format names below are treated in the same way.
    if (pads_[i]->text().toStdString() != row.pad) pads_[i]->setText(Text(row.pad));
    sections_[i]->setCurrentIndex(row.sectionItem);
    sections_[i]->setEnabled(row.sectionEnabled);
  }
  scroll_->setVisible(editor_.ScrollMaximum() > 0);
  // The range has to be set before the value, since a scroll bar clamps its value to the range.
  // With an old range of 0 to 0, a position of 6 set first would end up as 0.
  scroll_->setRange(0, editor_.ScrollMaximum());
  scroll_->setValue(editor_.ScrollPosition());
  if (current != nullptr) {
    master_->setEditText(Text(std::string(current->masterName.View())));
    for (int f = 0; f < kPackageFormatCount; ++f) {
      const std::string name(current->formatNames[static_cast<std::size_t>(f)].View());
      if (formats_[static_cast<std::size_t>(f)]->text().toStdString() != name)
        formats_[static_cast<std::size_t>(f)]->setText(Text(name));
    }
    component_->setText(Text(PackageComponentName(*current)));
    pinCount_->setText(QString::number(current->pinCount));
  }
  total_->setText(Text(editor_.TotalText()));
  list_->setCurrentRow(editor_.SelectedRow());
  showing_ = false;
}

// Commands that can change the packages leave the switch by break and refill the window. Info
// changes nothing here and returns, and so does Close, after which the dialog may have ended.
void PackageEditorDialog::OnCommand(int id) {
  switch (id) {
    case kAdd: editor_.Add(false); break;
    case kAddSectioned: editor_.Add(true); break;
    case kDuplicate: editor_.Duplicate(); break;
    case kDelete: editor_.Delete(); break;
    case kMerge: editor_.Merge(); break;
    case kFind: editor_.Find(); break;
    case kInfo: editor_.Info(); return;
    case kClose: return TryClose();
    default: return CDialog2::OnCommand(id);
  }
  ShowTabsAndList();
  ShowControls();
}

// OK and Cancel come here as well, so all of them close under the same rule. Moving the focus
// makes the edited field send editingFinished, and the name or pin count reaches the editor before
// Close is asked. If Close answers false, the dialog stays open.
void PackageEditorDialog::TryClose() {
  FindControl(this, kClose)->setFocus();  // a pending edit is taken over
  if (editor_.Close()) EndDialog(kIdOk);
}

void RegisterPackageEditorCommand() {
  Commands().Main().Register(
      cmd::kPackageEditor, [](int) { return true; },
      [](int) {
        // The command itself is enabled at all times, and the analysis state is tested only when
        // it is run.
        if (CurrentAnalysisKind != kNoAnalysis) return;
        PackageEditorDialog dialog(MainFrame());
        dialog.DoModal();
      });
}
