/*
 * Runs the component editor as a modal dialog: a tool bar, the library tree, a form and preview
 * panes around one ComponentEditor that holds the state. Actions reach it through the command
 * table or the field handlers, and ShowControls, RefillTree and RepaintPanes then bring the screen
 * back in line. While showing_ is set, code is filling the widgets, and the signals this raises
 * must not return as edits. Form widgets are found by the number in their qvId property, which
 * links them to the editor's control record and to the prompts.
 */
#include "libedit/qt/component_editor_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include "circuit/component_editor_state.h"
#include "circuit/shape.h"
#include "core/program_folders.h"
#include "core/status_sink.h"
#include "libedit/component_editor_ids.h"
#include "libedit/component_editor_prompts.h"
#include "libedit/component_info.h"
#include "libedit/component_lists.h"
#include "libedit/component_tree.h"
#include "libedit/qt/add_group_dialog.h"
#include "libedit/qt/add_part_wizard_sheet.h"
#include "libedit/qt/component_info_window.h"
#include "libedit/qt/component_tree_view.h"
#include "libedit/qt/find_component_dialog.h"
#include "libedit/qt/import_wizard_sheet.h"
#include "libedit/qt/move_parts_dialog.h"
#include "libedit/qt/parts_list_dialog.h"
#include "libedit/qt/preview_pane_widget.h"
#include "libedit/qt/sort_dialog.h"
#include "platform/key_strokes.h"
#include "platform/status_bar.h"
#include "shell/accelerators.h"
#include "shell/preferences_file.h"
#include "shell/qt/main_frame.h"
#include "shell/qt/main_tool_bars.h"
#include "shell/qt/window_tool_bar.h"
#include "shell/tool_bar_sets.h"
#include "shell/tool_button_table.h"

namespace {

using namespace compedit;

// The tool bar's slots: command and picture; 0 for a separator.
struct Slot {
  int command;
  int picture;
};
constexpr Slot kSlots[] = {
    {kNew, 11400},       {kOpen, 57601},      {kMerge, 12314},       {0, 0},
    {kImportWizard, 12347}, {kSaveAsQv6, 12348}, {kPartsList, 12355}, {0, 0},
    {kAddPartWizard, 12310}, {kAddPart, 12311}, {kAddGroup, 12312},   {0, 0},
    {kCopy, 57634},      {kPaste, 57637},     {kReplace, 12351},     {kDelete, 57632}, {0, 0},
    {kMoveParts, 1324},  {0, 0},              {kUndo, 57643},        {kRedo, 57644}, {0, 0},
    {kFind, 17308},      {0, 0},              {kZoomIn, 17504},      {kZoomOut, 17505}, {0, 0},
    {kInfo, 17578},      {0, 0},              {kSort, 12354},        {0, 0},
    {kClearPalettes, 12342}, {0, 0},          {kHelp, 9},
};

// A default-made button stands for a separator. The others take their picture from the shared
// button table, found by picture number and not by command, since the two often differ.
std::vector<ToolBarButton> BarButtons() {
  std::vector<ToolBarButton> buttons;
  for (const Slot& slot : kSlots) {
    if (slot.command == 0) buttons.push_back({});
    else buttons.push_back({slot.command, 1, 0, FindToolButtonRow(slot.picture)});
  }
  return buttons;
}

struct CheckBoxDef {
  int id;
  const char* text;
};
// The empty texts are filled in by ShowControls from the editor's record. The three fixed texts
// are kept because ShowControls names their ids as exceptions; a new box with a fixed text needs
// to be added there too, or its text is overwritten.
constexpr CheckBoxDef kChecks[] = {{kAssignName, ""},
                                   {kShowPart, "Display PART Attribute."},
                                   {kShowDisplay, ""},
                                   {kShowModel, ""},
                                   {kShowPinNames, "Display Pin Names."},
                                   {kShowPinNumbers, "Display Pin Numbers."}};

// The id is stored as a property because the widgets are later searched for by it. Zero counts as
// no id in those searches.
template <class Widget>
Widget* Make(QWidget* parent, int id) {
  auto* widget = new Widget(parent);
  widget->setProperty("qvId", id);
  return widget;
}

QLabel* Label(QWidget* parent, int id, const char* text) {
  auto* label = Make<QLabel>(parent, id);
  label->setText(text);
  return label;
}

ComponentEditorDialog* runningEditor = nullptr;

}  // namespace

ComponentEditorDialog::ComponentEditorDialog()
    : CDialog2(17306, nullptr, nullptr), host_(*this), editor_(host_), preview_(editor_) {
  setWindowTitle("Component Editor");
  RegisterCommands();
  BuildControls();
  // Has to follow BuildControls, because findChildren sees just the widgets that exist by now. One
  // made later needs its own filter to take part in prompts and command keys.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  installEventFilter(this);
}

// The edits lose the focus while the dialog's widgets go: their finished
// edits must not reach the dialog that is half gone.
ComponentEditorDialog::~ComponentEditorDialog() {
  for (QLineEdit* line : findChildren<QLineEdit*>()) line->disconnect(this);
}

void ComponentEditorDialog::RegisterCommands() {
  auto rule = [this](int id) { return editor_.CommandEnabled(id); };
  // These commands are carried out by the editor alone, so one handler serves them all and
  // refreshes the form and panes afterwards. The commands below open windows or need other steps
  // around the call.
  for (int id : {kNew, kDelete, kAddPart, kCopy, kPaste, kReplace, kUndo, kRedo, kZoomIn, kZoomOut, kClearPalettes}) {
    commands_.Register(id, rule, [this](int command) {
      editor_.RunCommand(command);
      ShowControls();
      RepaintPanes();
    });
  }
  commands_.Register(kOpen, AlwaysEnabled, [this](int) { OpenLibrary(); });
  commands_.Register(kAddGroup, rule, [this](int) { AddGroup(); });
  commands_.Register(kMerge, rule, [this](int) { Merge(); });
  commands_.Register(kSaveAsQv6, AlwaysEnabled, [this](int) { SaveAsQv6(); });
  commands_.Register(kSort, rule, [this](int) { Sort(); });
  commands_.Register(kMoveParts, rule, [this](int) {
    // The undo steps go before the dialog opens, so they are gone even if it is cancelled.
    editor_.ClearUndo();
    if (RunMovePartsDialog(this, editor_)) RefillTree(true);
    ShowControls();
  });
  commands_.Register(kFind, AlwaysEnabled, [this](int) { Find(); });
  commands_.Register(kPartsList, AlwaysEnabled, [this](int) { RunPartsListDialog(this, editor_); });
  commands_.Register(kImportWizard, rule, [this](int) {
    editor_.ClearUndo();
    // The tree is rebuilt when the wizard reports success; the controls are refreshed in either
    // case.
    if (RunImportWizard(this, editor_)) RefillTree(true);
    ShowControls();
  });
  commands_.Register(kAddPartWizard, rule, [this](int) {
    RunAddPartWizard(this, editor_);
    ShowControls();
    RepaintPanes();
  });
  commands_.Register(kHelp, AlwaysEnabled, [this](int) { OnHelp(); });
  commands_.Register(kInfo, AlwaysEnabled, [this](int) { ShowInfo(); });
}

void ComponentEditorDialog::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  toolBar_ = new CToolBar2(this);
  toolBar_->UseCommandTable(&commands_);
  std::vector<ToolBarButton> buttons = BarButtons();
  toolBar_->CopyButtons(buttons);
  // A first layout for the width the dialog is given at the end of BuildControls; resizeEvent
  // repeats it with the real size.
  toolBar_->LayOut(QSize(1000, 0));
  layout->addWidget(toolBar_);

  auto* body = new QHBoxLayout;
  layout->addLayout(body, 1);
  model_ = new ComponentTreeModel;
  // Makes the dialog the owner of the model, so it is deleted with it.
  model_->setParent(this);
  tree_ = new ComponentTreeView(*model_, this);
  tree_->setMinimumWidth(240);
  tree_->setMouseTracking(true);
  body->addWidget(tree_, 1);

  auto* form = new QGridLayout;
  body->addLayout(form);
  int row = 0;
  // Puts label and field side by side and then moves on one row. The nine pairs take rows 0 to 8,
  // the six check boxes 9 to 14 and the total row 15, which leaves row 16 to take up the spare
  // height.
  auto addRow = [&](QWidget* label, QWidget* field) {
    form->addWidget(label, row, 0);
    form->addWidget(field, row++, 1);
  };
  auto* name = Make<QLineEdit>(this, kName);
  name->setMaxLength(64);
  addRow(Label(this, kNameLabel, "&Name"), name);
  auto* shape = Make<QComboBox>(this, kShape);
  addRow(Label(this, 12321, "Shape"), shape);
  auto* definition = Make<QComboBox>(this, kDefinition);
  addRow(Label(this, 12322, "Definition"), definition);
  addRow(Label(this, kFirstCountLabel, "Inputs"), Make<QLineEdit>(this, kFirstCount));
  addRow(Label(this, kSecondCountLabel, "Outputs"), Make<QLineEdit>(this, kSecondCount));
  auto* palette = Make<QComboBox>(this, kPalette);
  addRow(Label(this, 12316, "Palette"), palette);
  addRow(Label(this, 12326, "Memo"), Make<QLineEdit>(this, kMemo));
  addRow(Label(this, 12343, "Cost"), Make<QLineEdit>(this, kCost));
  addRow(Label(this, 12345, "Power"), Make<QLineEdit>(this, kPower));
  for (const CheckBoxDef& check : kChecks) {
    auto* box = Make<QCheckBox>(this, check.id);
    box->setText(check.text);
    form->addWidget(box, row++, 0, 1, 2);
    // QCheckBox sends clicked for the user's action and not for setChecked, so filling the form
    // does not end up here; the test of showing_ guards it as well.
    connect(box, &QCheckBox::clicked, this, [this, id = check.id](bool ticked) {
      if (!showing_) editor_.EditFlag(id, ticked);
    });
  }
  form->addWidget(Label(this, kTotal, ""), row++, 0, 1, 2);
  form->setRowStretch(row, 1);

  auto* panes = new QGridLayout;
  body->addLayout(panes, 1);
  // The order matters: the layout below takes the panes by index, upper label, lower label, then
  // the pin pane, which spans both rows. A change in one pane repaints all three, as they share
  // one preview.
  for (int id : {kUpperLabelPane, kLowerLabelPane, kPinPane}) {
    auto* pane = new PreviewPaneWidget(preview_, id, this);
    pane->onChanged = [this] { RepaintPanes(); };
    panes_.push_back(pane);
  }
  panes->addWidget(panes_[0], 0, 0);
  panes->addWidget(panes_[1], 1, 0);
  panes->addWidget(panes_[2], 0, 1, 2, 1);
  panes->setColumnStretch(1, 2);

  // The shape box is looked up by its id, so it must have been created by now.
  RefillShapeList();
  for (const KindRow& r : DefinitionListRows()) definition->addItem(QString::fromStdString(r.text), r.kind);
  for (const std::string& r : PaletteListRows()) palette->addItem(QString::fromStdString(r));

  // Pairs each text field with the editor method that takes its finished text. Each id here needs
  // a line edit made above, since the loop connects to the one it finds.
  const std::pair<int, void (ComponentEditor::*)(std::string_view)> edits[] = {
      {kName, &ComponentEditor::EditName},       {kMemo, &ComponentEditor::EditMemo},
      {kCost, &ComponentEditor::EditCost},       {kPower, &ComponentEditor::EditPower},
      {kFirstCount, &ComponentEditor::EditFirstCount}, {kSecondCount, &ComponentEditor::EditSecondCount}};
  for (auto [id, edit] : edits) {
    QLineEdit* line = nullptr;
    for (QLineEdit* candidate : findChildren<QLineEdit*>()) {
      if (candidate->property("qvId").toInt() == id) line = candidate;
    }
    // Sent on Enter and when the field loses the focus, so a text reaches the editor as a whole
    // and not key by key. Closing and merging rely on this when they clear the focus to apply a
    // pending edit.
    connect(line, &QLineEdit::editingFinished, this, [this, line, edit, id] {
      if (showing_) return;
      (editor_.*edit)(line->text().toStdString());
      // A renamed part is looked up again under its new name.
      if (id == kName && ComponentInfoOpen()) ShowInfo();
    });
  }
  // QComboBox sends activated for a choice by the user, not for setCurrentIndex, so these three
  // handlers need no test of showing_.
  connect(shape, &QComboBox::activated, this, [this, shape](int index) {
    editor_.EditShape(static_cast<Shape*>(shape->itemData(index).value<void*>()));
    RepaintPanes();
  });
  connect(definition, &QComboBox::activated, this, [this, definition](int index) {
    editor_.EditDefinition(definition->itemData(index).toInt());
    RepaintPanes();
  });
  // The palette is known by its row number, unlike the shape and the definition, which travel as
  // item data. The rows must therefore keep the order of PaletteListRows().
  connect(palette, &QComboBox::activated, this, [this](int index) { editor_.EditPalette(index); });

  tree_->onDrop = [this](const TreeItemRef& source, const TreeItemRef& target, bool copy, bool into) {
    if (DropItem(editor_, source, target, copy, into) == DropResult::kBeep) QApplication::beep();
  };
  tree_->onDeleteKey = [this] { commands_.Find(kDelete)->handler(kDelete); };

  resize(1000, 620);
}

// Each item carries its Shape as a bare pointer, which EditShape later receives. The list has to
// be built again whenever the shapes behind it may have changed, as after a merge.
void ComponentEditorDialog::RefillShapeList() {
  QComboBox* shape = nullptr;
  for (QComboBox* candidate : findChildren<QComboBox*>()) {
    if (candidate->property("qvId").toInt() == kShape) shape = candidate;
  }
  shape->clear();
  for (const ShapeRow& r : ShapeListRows()) shape->addItem(QString::fromStdString(r.text), QVariant::fromValue<void*>(r.shape));
}

// The tree tells what lies under the mouse; any other control its prompt.
void ComponentEditorDialog::ShowPromptOver(QObject* watched, QEvent* event) {
  if (watched == tree_->viewport()) {
    // A mouse move carries its own position; an Enter event is not a QMouseEvent, so the cursor's
    // place is asked for and mapped to the viewport instead.
    QPoint at = event->type() == QEvent::MouseMove ? static_cast<QMouseEvent*>(event)->position().toPoint()
                                                   : tree_->viewport()->mapFromGlobal(QCursor::pos());
    QModelIndex index = tree_->indexAt(at);
    std::string text = index.isValid() ? TreeItemDescription(model_->Item(index)) : ComponentEditorPrompt(editor_, kTree);
    status_->SetText(QString::fromStdString(text));
    return;
  }
  // Outside the tree the prompt changes on entering a control, so moves inside it are ignored.
  if (event->type() != QEvent::Enter) return;
  int id = 0;
  // Climbs from the widget under the mouse to the nearest one with an id, so the inner parts of a
  // compound control show that control's prompt. The climb stops at the dialog, and with no id
  // found the bar is emptied.
  for (QObject* o = watched; o != nullptr && o != this && id == 0; o = o->parent()) id = o->property("qvId").toInt();
  status_->SetText(QString::fromStdString(id != 0 ? ComponentEditorPrompt(editor_, id) : std::string()));
}

// Table 518 is tried before the dialog's own keys, wherever the keyboard is.
bool ComponentEditorDialog::eventFilter(QObject* watched, QEvent* event) {
  // The filter is at work from the constructor on, while the bar is made in OnInitDialog, or not
  // at all.
  if (status_ != nullptr && status_->isVisible() && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove))
    ShowPromptOver(watched, event);
  // Qt sends ShortcutOverride ahead of the key press. Accepting it claims the key as an ordinary
  // press, so that no shortcut takes it, and the command then runs once, on KeyPress.
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    int command = TranslateAccelerator(kComponentEditorKeys, KeyStrokeOf(*static_cast<QKeyEvent*>(event)));
    const CommandRow* row = command != 0 ? commands_.Find(command) : nullptr;
    if (row != nullptr) {
      event->accept();
      // A disabled command does not run, but its key is still swallowed and does not reach the
      // focused field.
      if (event->type() == QEvent::KeyPress && commands_.IsEnabled(command)) row->handler(command);
      return true;
    }
  }
  return CDialog2::eventFilter(watched, event);
}

void ComponentEditorDialog::resizeEvent(QResizeEvent* event) {
  CDialog2::resizeEvent(event);
  // A resize can arrive before BuildControls has made the bar.
  if (toolBar_ != nullptr) toolBar_->LayOut(QSize(width(), height()));
}

void ComponentEditorDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  // The editor gets a status bar of its own if the main window shows one; otherwise status_ stays
  // null, and Merge makes a bar for its own duration.
  if (MainStatusBar != nullptr && MainStatusBar->IsVisible()) status_ = CStatusBar2::CreateDefault(*this);
  runningEditor = this;
  // The editor is opened before the tree and the form are filled, because both show what it
  // reports as selected.
  editor_.Open();
  RefillTree(true);
  ShowControls();
}

// Rebuilds the tree from the libraries, then restores the open groups and the editor's selection.
// With showSelection the selected row is also scrolled into view.
void ComponentEditorDialog::RefillTree(bool showSelection) {
  if (model_ == nullptr || tree_ == nullptr) return;
  showing_ = true;
  // Cut before the refill, so that selection changes caused by the rebuilding do not select
  // something else in the editor. It also keeps repeated refills from stacking up handlers, as a
  // new one is connected at the end.
  QObject::disconnect(tree_->selectionModel(), nullptr, this, nullptr);
  model_->Refill();
  // Steps through the visible rows from the top. Expanding a group makes its children the next
  // rows, so open groups nested inside it are reached and expanded in the same pass.
  for (QModelIndex index = model_->index(0, 0); index.isValid(); index = tree_->indexBelow(index)) {
    if (ComponentGroup* group = ItemGroup(model_->Item(index)); group != nullptr && group->expanded) tree_->expand(index);
  }
  // A selected part takes precedence; without one the selected group is looked up by its file and
  // id.
  TreeItemRef selected = editor_.SelectedEntry() != nullptr ? PartItem(editor_.SelectedEntry())
                                                           : GroupItem(editor_.SelectedGroupRef().file, editor_.SelectedGroupRef().id);
  QModelIndex index = model_->IndexOf(selected);
  if (index.isValid()) {
    // The groups above the selection are opened even if they were recorded as closed, or the
    // selected row would be hidden.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) tree_->expand(up);
    tree_->setCurrentIndex(index);
    if (showSelection) tree_->scrollTo(index);
  }
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
    if (showing_) return;
    TreeItemRef item = model_->Item(index);
    // The editor's selection follows the tree here, so the info window and the panes are refreshed
    // after it, not before.
    if (item.IsPart()) editor_.SelectEntry(item.entry);
    else editor_.SelectGroup(item.group);
    if (ComponentInfoOpen()) ShowInfo();
    RepaintPanes();
  });
  showing_ = false;
}

// Copies the editor's control record to the widgets with matching ids. The values flow one way
// here, from editor to screen, and showing_ holds back the field handlers meanwhile.
void ComponentEditorDialog::ShowControls() {
  if (toolBar_ == nullptr) return;
  showing_ = true;
  ControlRecord controls = editor_.UpdateControls();
  for (const auto& [id, state] : controls) {
    QWidget* widget = nullptr;
    for (QWidget* candidate : findChildren<QWidget*>()) {
      // Widgets placed directly on the tool bar are left out, so the record applies to the form;
      // the bar updates its own states below.
      if (candidate->property("qvId").toInt() == id && candidate->parent() != toolBar_) widget = candidate;
    }
    if (widget == nullptr) continue;
    widget->setVisible(state.visible);
    widget->setEnabled(state.enabled);
    QString text = QString::fromStdString(state.text);
    // The other labels keep their own texts.
    const bool ruledLabel = id == kNameLabel || id == kFirstCountLabel || id == kSecondCountLabel || id == kTotal;
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && ruledLabel) label->setText(text);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
      line->setText(text);
      line->setReadOnly(state.readOnly);
    }
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      box->setChecked(state.checked);
      // These three keep the texts given to them in kChecks.
      if (id != kShowPart && id != kShowPinNames && id != kShowPinNumbers) box->setText(text);
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      // For the palette the record's text is a row number: "3" selects row 3 and an empty text row
      // 0. Any other text must be numeric, since std::stoi throws if it is not. The other boxes
      // are matched by item text, and findText gives -1 for an unknown one, which leaves the box
      // without a selection.
      if (id == kPalette) combo->setCurrentIndex(std::stoi(state.text.empty() ? "0" : state.text));
      else combo->setCurrentIndex(combo->findText(text));
    }
  }
  toolBar_->UpdateCommandStates();
  showing_ = false;
  RepaintPanes();
}

void ComponentEditorDialog::RepaintPanes() {
  for (PreviewPaneWidget* pane : panes_) pane->update();
}

void ComponentEditorDialog::TryClose() {
  // A pending field edit is applied first.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  // The tree must not pass selections to the editor while that closes. If the editor refuses,
  // RefillTree connects the handler again and the dialog stays open.
  QObject::disconnect(tree_->selectionModel(), nullptr, this, nullptr);
  if (!editor_.Close()) {
    RefillTree(true);
    return;
  }
  runningEditor = nullptr;
  CloseComponentInfo();
  // Reached when the editor has agreed to close; the info window is closed first, as it belongs to
  // this dialog's work.
  EndDialog(1);
}

void ComponentEditorDialog::AddGroup() {
  // A cancelled dialog hands on an empty name, so what to do with one is left to the editor.
  editor_.AddGroup(AskGroupName(this));
}

void ComponentEditorDialog::OpenLibrary() {
  QString path = QFileDialog::getOpenFileName(this, "Load Components", QString::fromStdString(ProgramFolder()),
                                              "Component (*.CMP *.cmp);;QV5 Component (comp*.qv5)");
  // The path is empty when the file dialog was cancelled, and it is passed on as it is.
  editor_.OpenFile(path.toStdString());
}

// The merge's progress shows in the editor's bar, one made for the merge
// when the editor has none.
void ComponentEditorDialog::Merge() {
  // Clearing the focus finishes the field being edited, so its text is applied before the merge
  // starts.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  const bool temporary = status_ == nullptr;
  if (temporary) status_ = CStatusBar2::CreateDefault(*this);
  SetStatusSink(status_);
  const bool merged = editor_.Merge();
  // The sink goes back to the main bar before a temporary bar is removed below, or later progress
  // would be sent to a bar that is gone.
  SetStatusSink(MainStatusBar);
  if (merged) {
    // The shape list comes first, because ShowControls selects the current shape by looking up its
    // text in that list.
    RefillShapeList();
    ShowControls();
  }
  if (temporary) {
    status_->Remove();
    status_ = nullptr;
  }
}

void ComponentEditorDialog::SaveAsQv6() {
  ComponentFile* file = editor_.CurrentFile();
  if (file == nullptr) return;
  QString path = QFileDialog::getSaveFileName(this, "Save As QV6 Library", QString::fromStdString(file->path),
                                              "Component (*.CMP *.cmp)");
  editor_.SaveAsQv6(path.toStdString());
}

void ComponentEditorDialog::ShowInfo() {
  // With a group selected, the root group shows the information of its library file, while any
  // other group shows an info text with an empty caption. With no group selected, the selected
  // entry is described.
  if (ComponentGroup* group = editor_.SelectedGroup()) {
    InfoText info;
    info.caption.clear();
    if (group->id == kRootGroupId) info = LibraryFileInfo(*editor_.CurrentFile());
    ShowComponentInfo(this, info);
    return;
  }
  ShowComponentInfo(this, ComponentInfo(editor_.SelectedEntry()));
}

void ComponentEditorDialog::Sort() {
  // The dialog and the sort both go through SortSettings(), and the sort runs when the dialog was
  // accepted.
  if (AskSortSettings(this, SortSettings())) editor_.Sort(SortSettings());
}

void ComponentEditorDialog::Find() {
  ComponentEntry* found = RunFindComponentDialog(this, false, nullptr);
  if (found == nullptr) return;
  // A cancelled search has returned by now, so it leaves the undo steps as they were.
  editor_.ClearUndo();
  editor_.SelectFound(found);
}

// Menus, palettes and user buttons are built again at once: they held
// entries the editor may have freed.
void ComponentEditorDialog::Host::LibrariesClosed(bool changed) {
  ProgramEditorHost::LibrariesClosed(changed);
  // The user buttons are resolved before the bars and menus are updated, so that these no longer
  // meet the old entries.
  ResolveUserComponentButtons();
  if (CMainFrame* frame = MainFrame()) {
    frame->ToolBars().UpdateCommandStates();
    frame->UpdateMenus();
  }
}

void RunComponentEditor() {
  ComponentEditorDialog dialog;
  // Blocks until the editor has closed; the preferences are saved afterwards, whether or not a
  // library was changed.
  dialog.DoModal();
  SavePreferences();
}
