/*
 * Shows model libraries in document windows and edits them. The view owns the LbrDocument with its
 * loading and saving; the widget sends user actions to that document, carries its modified flag to
 * the view and refills the controls from it through Refresh. The current type and model live in
 * the document, not in the controls. The rest finds library windows by path or address, for Copy
 * and for the model search, and registers the document kind.
 */
#include "schematic/qt/model_library_window.h"

#include <QApplication>
#include <filesystem>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "circuit/model_type.h"
#include "core/composed_message.h"
#include "core/date_time.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "netlist/lbr_find.h"
#include "netlist/lbr_spice_library.h"
#include "netlist/model_type_description.h"
#include "netlist/library_windows.h"
#include "platform/control_id.h"
#include "schematic/qt/find_model_dialog.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "shell/qt/main_frame.h"
#include "shell/text_entry_request.h"
#include "shell/title_macros.h"
#include "shell/window_list.h"

namespace {

constexpr int kDeleteQuestion = 14062;
constexpr int kStyleOkCancel = 1;
constexpr int kCopyTemplate = 309;
constexpr int kGoToTemplate = 310;
constexpr int kRowEdits = 110;
constexpr int kMostColumns = 4;
constexpr int kNameLength = 23;
constexpr int kMemoLength = 41;
constexpr int kRowLength = 30;
constexpr int kCopyNameSize = 25;
constexpr int kGoToSize = 129;

// Copy's texts, kept for the next Copy.
std::string copyName;
// While this is empty, Copy proposes the library's own path. It is shared by all library windows,
// so a target confirmed in one is proposed in the others too.
std::string copyTarget;

bool ListedType(int type) {
  // The LPNP type is left out whatever its class; of the rest only the analog types are listed.
  return type != model_type::kLpnp && ModelTypeRow(type).modelClass == model_class::kAnalog;
}

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

}  // namespace

ModelLibraryWindowView::ModelLibraryWindowView() : FileDocument(false) {
  StartView(kLibraryView);
  for (const int id : {ModelLibraryWidget::kFind, ModelLibraryWidget::kFindAgain, ModelLibraryWidget::kConvert})
    ViewCommands().Register(id, AlwaysEnabled, [this](int command) {
      // The commands are registered before CreateWidget has run, so there may be no widget to take
      // them.
      if (widget_) widget_->OnCommand(command);
    });
}

int ModelLibraryWindowView::Open(const std::string& path) {
  library_ = LbrDocument(path);
  if (path.empty()) {
    // File > New: an untitled library, with no file to read.
    SetTitle(MakeUntitledName(kFileTypeModelLibrary));
    return 0;
  }
  // A failed read leaves before SetOpenedPath, so the view does not take on the path of a file it
  // could not read.
  if (const int status = library_.Open()) return status;
  SetOpenedPath(path);
  library_.SetModified(false);
  return 0;
}

// Replaces the models held so far with an empty library for the path, without reading the file.
// ShowLibrary has to follow to bring the window up to date.
void ModelLibraryWindowView::StartEmpty(const std::string& path) {
  library_ = LbrDocument(path);
  SetOpenedPath(path);
}

void ModelLibraryWindowView::ShowLibrary() {
  // The type is chosen first, because Refresh shows whatever type and model the document has as
  // current.
  library_.ShowBusiestType();
  SetModified(library_.Modified());
  if (widget_) widget_->Refresh();
}

QWidget* ModelLibraryWindowView::CreateWidget() {
  widget_ = new ModelLibraryWidget(*this);
  widget = widget_;
  return widget_;
}

int ModelLibraryWindowView::SaveToFile(const std::string& path) {
  // Saving under another path writes a temporary document with the same models, so library_ keeps
  // its own path and modified flag.
  if (path != library_.Path()) {
    LbrDocument copy(path);
    copy.Models() = library_.Models();
    return copy.Save();
  }
  return library_.Save();
}

bool ModelLibraryWindowView::QuerySaveAsPath(std::string& path) {
  const QString chosen = QFileDialog::getSaveFileName(widget, "Save As", Text(path), "Model Library (*.LBR)");
  // Cancelling leaves the caller's path untouched.
  if (chosen.isEmpty()) return false;
  path = chosen.toStdString();
  return true;
}

ModelLibraryWidget::ModelLibraryWidget(ModelLibraryWindowView& view, QWidget* parent) : QWidget(parent), view_(view) {
  types_ = WithControlId(new QComboBox(this), kTypeSelector);
  for (int type = 0; type < kModelTypeCount; ++type)
    if (ListedType(type)) types_->addItem(Text(ModelTypeDescription(type)), type);
  // The activated signal comes only from the user's choice, so setCurrentIndex in Refresh does not
  // lead back here.
  connect(types_, &QComboBox::activated, this, [this](int index) {
    view_.Library().SelectType(types_->itemData(index).toInt());
    Refresh();
  });
  auto* buttons = new QHBoxLayout;
  const std::pair<int, const char*> buttonRows[] = {{kAdd, "Add"},   {kDelete, "Delete..."}, {kPack, "Pack"},
                                                    {kCopy, "Copy..."}, {kMerge, "Merge..."}, {kGoTo, "Go To..."}};
  for (const auto& [id, label] : buttonRows) {
    auto* button = WithControlId(new QPushButton(label, this), id);
    // The init capture makes a plain copy of the structured binding, and each button keeps its own
    // id.
    connect(button, &QPushButton::clicked, this, [this, id = id] { OnCommand(id); });
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  name_ = WithControlId(new QLineEdit(this), kName);
  name_->setMaxLength(kNameLength);
  memo_ = WithControlId(new QLineEdit(this), kMemo);
  memo_->setMaxLength(kMemoLength);
  name_->installEventFilter(this);
  memo_->installEventFilter(this);
  names_ = WithControlId(new QListWidget(this), kNameList);
  names_->setUniformItemSizes(true);  // one text line each: a long list lays out at once
  connect(names_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means no selection, for instance while the list is empty.
    if (filling_ || row < 0) return;
    view_.Library().SelectModel(row);
    Refresh();
  });
  ParamGridWidget::Callbacks callbacks;
  callbacks.count = [this] {
    // With no current model the grid has no rows, so the other callbacks are not needed for any
    // parameter.
    return view_.Library().CurrentModel() ? static_cast<int>(ModelParams(view_.Library().CurrentType()).size()) : 0;
  };
  callbacks.name = [this](int param) { return std::string(ModelParamRow(view_.Library().CurrentType(), param).name); };
  callbacks.text = [this](int param) { return view_.Library().ParamText(param); };
  callbacks.enabled = [](int) { return true; };
  callbacks.commit = [this](int param, const std::string& text) {
    view_.Library().ApplyParamText(param, text);
    Modified();
    // Refilled from the document, so the grid shows the value as the document now holds it and not
    // as it was typed.
    grid_->Fill();
  };
  grid_ = new ParamGridWidget(std::move(callbacks), kRowEdits, kMostColumns, kRowEdits, this);
  auto* parameters = WithControlId(new QGroupBox("Parameters", this), 12412);
  auto* parameterLayout = new QVBoxLayout(parameters);
  parameterLayout->addWidget(grid_);
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("Name", this), 0, 0);
  fields->addWidget(name_, 0, 1);
  fields->addWidget(new QLabel("Memo", this), 1, 0);
  fields->addWidget(memo_, 1, 1);
  fields->addWidget(new QLabel("Name List", this), 2, 0, 1, 2);
  fields->addWidget(names_, 3, 0, 1, 2);
  auto* body = new QHBoxLayout;
  body->addLayout(fields);
  body->addWidget(parameters, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(types_);
  layout->addLayout(buttons);
  layout->addLayout(body, 1);
  grid_->FitToSize(kMostColumns);
  grid_->SetMaxLength(kRowLength);
  // Has to come last: Refresh looks the buttons up by id and uses the lists, edits and grid made
  // above.
  Refresh();
}

// Rebuilds every control from the document. Hiding a focused edit sends it a FocusOut before its
// text is renewed; filling_ makes eventFilter ignore that event, so old text is not taken for an
// edit.
void ModelLibraryWidget::Refresh() {
  filling_ = true;
  LbrDocument& library = view_.Library();
  // A type missing from the combo gives index -1, which shows no selection.
  types_->setCurrentIndex(types_->findData(library.CurrentType()));
  {
    // Clearing and refilling the list moves its current row; without the blocker those moves would
    // be signalled as selections.
    const QSignalBlocker blocker(names_);
    names_->clear();
    for (const std::string& name : library.NameList()) names_->addItem(Text(name));
    names_->setCurrentRow(library.CurrentIndex());
  }
  const LbrModel* model = library.CurrentModel();
  for (QWidget* control : {static_cast<QWidget*>(name_), static_cast<QWidget*>(memo_), static_cast<QWidget*>(names_)})
    control->setVisible(model != nullptr);
  name_->setText(model ? Text(model->name) : QString());
  memo_->setText(model ? Text(model->memo) : QString());
  for (const int id : {kDelete, kCopy}) FindControl(this, id)->setEnabled(model != nullptr);
  FindControl(this, kPack)->setEnabled(!library.Models().empty());
  grid_->Fill();
  filling_ = false;
}

// Name and memo are stored when the focus leaves their edit. A changed name also needs a Refresh,
// because the name list shows it; a changed memo appears nowhere else. The event still goes on to
// the edit.
bool ModelLibraryWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !filling_) {
    if (watched == name_ && view_.Library().SetCurrentName(name_->text().toStdString())) {
      Modified();
      Refresh();
    }
    if (watched == memo_ && view_.Library().SetCurrentMemo(memo_->text().toStdString())) Modified();
  }
  return QWidget::eventFilter(watched, event);
}

void ModelLibraryWidget::Modified() {
  // Works one way: an unmodified document does not clear a flag already set on the view.
  if (view_.Library().Modified()) view_.SetModified(true);
}

// Commands that break out of the switch end in Modified and Refresh, as they may change the
// document or its selection. Go To and Convert return early because they change neither; for Go To
// this also leaves the grid where it was just placed.
void ModelLibraryWidget::OnCommand(int id) {
  LbrDocument& library = view_.Library();
  switch (id) {
    case kAdd: library.AddModel(); break;
    case kDelete: {
      const LbrModel* model = library.CurrentModel();
      // Any answer but OK keeps the model and skips the refill.
      if (!model || ReportMessage("SE", kStyleOkCancel, kDeleteQuestion, model->name) != kButtonOk) return;
      library.DeleteCurrentModel();
      break;
    }
    case kPack: library.Pack(); break;
    case kCopy: Copy(); break;
    case kMerge: Merge(); break;
    case kGoTo: GoTo(); return;
    case kFind:
    case kFindAgain: Find(); break;
    case kConvert: Convert(); return;
    default: return;
  }
  Modified();
  Refresh();
}

namespace {

// The model library window of the file, null when none has it open.
ModelLibraryWindowView* OpenLibraryWindow(std::string_view path) {
  for (DocumentView* view : WindowList::Get().Views()) {
    auto* library = dynamic_cast<ModelLibraryWindowView*>(view);
    // Letter case is ignored, so "C:\LIB\A.LBR" finds a window opened as "c:\lib\a.lbr". Other
    // kinds of document fail the cast and are passed over.
    if (library && EqualsNoCase(library->Library().Path(), path)) return library;
  }
  return nullptr;
}

}  // namespace

// Copies the named model of the current type to one of three places: this library, a library open
// in another window, or a file on disk. OnCommand refills this window afterwards, even after a
// cancelled entry.
void ModelLibraryWidget::Copy() {
  LbrDocument& library = view_.Library();
  TextEntryRequest request;
  request.templateId = kCopyTemplate;
  request.options = kEntrySecondEdit;
  request.text = library.CurrentModel() ? library.CurrentModel()->name : std::string();
  request.maxLength = kCopyNameSize;
  request.secondText = copyTarget.empty() ? library.Path() : copyTarget;
  if (request.Run() != kIdOk) return;
  copyName = request.text;
  copyTarget = request.secondText;
  library.SetModified(true);
  // This comparison is exact. The own path in other letter case falls through, and
  // OpenLibraryWindow then matches without regard to case.
  if (copyTarget == library.Path()) {
    const int index = CopyLbrModel(library, library.CurrentType(), copyName, library);
    // A negative index means that nothing was copied, so the selection stays.
    if (index >= 0) library.SelectModel(index);
    return;
  }
  // A library open in a window takes the copy there (its file is written when
  // the user saves it); any other is read, given the copy and written back.
  if (ModelLibraryWindowView* open = OpenLibraryWindow(copyTarget)) {
    LbrDocument& target = open->Library();
    const int type = library.CurrentType();
    const int index = CopyLbrModel(library, type, copyName, target);
    if (index < 0) return;
    // The type must be selected before the model, since the index counts within the models of one
    // type.
    target.SelectType(type);
    target.SelectModel(index);
    target.SetModified(true);
    // The document and its view each keep a modified flag, and this window's own Modified()
    // reaches only its own view.
    open->SetModified(true);
    if (open->LibraryWidget()) open->LibraryWidget()->Refresh();
    return;
  }
  LbrDocument target(copyTarget);
  if (target.Open() != 0) return;
  CopyLbrModel(library, library.CurrentType(), copyName, target);
  // The copy lives only in that file: a write that fails must be heard of.
  if (const int code = target.Save(); code != status::kOk) ReportMessage("E", code);
}

void ModelLibraryWidget::GoTo() {
  TextEntryRequest request;
  request.templateId = kGoToTemplate;
  request.maxLength = kGoToSize;
  if (request.Run() != kIdOk) return;
  // Raised to upper case first, so "vaf" and "VAF" search alike. A negative result means no such
  // parameter and gives only a beep.
  const int param = view_.Library().FindParameter(CopyUpperCase(request.text));
  if (param < 0) {
    QApplication::beep();
    return;
  }
  grid_->GoToParam(param);
}

void ModelLibraryWidget::Find() {
  FindModelDialog dialog(this);
  if (dialog.DoModal() != kIdOk) return;
  RunFindModel(view_.Library(), dialog.Choice(), dialog.Name());
}

void ModelLibraryWidget::Merge() {
  const QString path = QFileDialog::getOpenFileName(this, "Merge", QString(), "Model Library (*.LBR)");
  if (path.isEmpty()) return;
  view_.Library().Merge(path.toStdString());
  // Set whatever the merge brought in; OnCommand then passes the flag on to the view and refills
  // the controls.
  view_.Library().SetModified(true);
}

void ModelLibraryWidget::Convert() {
  // Proposed beside the library, under its name.
  std::filesystem::path proposed(view_.Library().Path());
  // Only the extension changes: "C:\LIB\BIPOLAR.LBR" proposes "C:\LIB\BIPOLAR.LIB".
  proposed.replace_extension("LIB");
  const QString path = QFileDialog::getSaveFileName(this, "Save As", Text(proposed.string()), "SPICE library (*.LIB)");
  if (path.isEmpty()) return;
  const UserIdentity& user = CurrentUser();
  const int status =
      WriteLbrAsSpiceLibrary(view_.Library().Models(), path.toStdString(), user.user, user.company, DateTimeStamp(false));
  // Any status but 0 is reported with the path, and the text window is not opened.
  if (status) {
    ReportMessage("E", status, path.toStdString());
    return;
  }
  CurrentLibraryWindows().ShowTextFile(path.toStdString());
}

// Gives a window with an empty library under the path, and does not read the file. A window that
// already has the path is reused and its models are replaced, so one path does not get two windows
// here.
ModelLibraryWindowView* OpenLbrWindow(const std::string& path) {
  ModelLibraryWindowView* view = OpenLibraryWindow(path);
  if (view == nullptr) {
    auto made = std::make_unique<ModelLibraryWindowView>();
    made->StartEmpty(path);
    // The main frame takes over the view and returns it as its base type. The cast back is sound
    // because the object was made as a ModelLibraryWindowView just above.
    view = static_cast<ModelLibraryWindowView*>(MainFrame()->AddDocumentFrame(std::move(made), true));
  } else {
    view->StartEmpty(path);
    MainFrame()->ActivateFrame(view->Frame());
    view->Frame()->showMaximized();
  }
  view->ShowLibrary();
  return view;
}

namespace {

// The model library windows as the model search sees them.
class LibraryWindowList : public LbrWindowList {
 public:
  // The pointers lead into the views themselves and hold only as long as those windows stay open.
  std::vector<LbrDocument*> OpenLibraries() override {
    std::vector<LbrDocument*> libraries;
    for (DocumentView* view : WindowList::Get().Views()) {
      if (auto* library = dynamic_cast<ModelLibraryWindowView*>(view)) libraries.push_back(&library->Library());
    }
    return libraries;
  }
  void Activate(LbrDocument& document) override {
    for (DocumentView* view : WindowList::Get().Views()) {
      auto* library = dynamic_cast<ModelLibraryWindowView*>(view);
      // Compared by address, which identifies the very document that OpenLibraries handed out,
      // even where paths are equal or empty.
      if (library == nullptr || &library->Library() != &document) continue;
      MainFrame()->ActivateFrame(library->Frame());
      // The document's current model may have changed since the widget was last filled.
      if (library->LibraryWidget()) library->LibraryWidget()->Refresh();
      return;
    }
  }
  LbrDocument* OpenLibrary(std::string_view path) override {
    // A failed open, or a window of another kind, comes out of the cast as null.
    auto* library = dynamic_cast<ModelLibraryWindowView*>(OpenFileOfType(std::string(path), kFileTypeModelLibrary));
    return library ? &library->Library() : nullptr;
  }
};

// Lives at namespace scope because its address is handed to SetLbrWindowList and must stay valid
// after registration.
LibraryWindowList libraryWindowList;

}  // namespace

void RegisterModelLibraryWindows() {
  SetLbrWindowList(&libraryWindowList);
  RegisterDocumentKind(kFileTypeModelLibrary, [](const std::string& path) -> DocumentView* {
    return OpenDocumentWindow<ModelLibraryWindowView>(path, kFileTypeModelLibrary);
  });
}
