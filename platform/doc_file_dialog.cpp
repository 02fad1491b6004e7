/*
 * Runs the open and save dialogs and hands the chosen paths back to the callers. The document
 * dialog does its own checking: accept splits the typed text into names, AcceptName validates and
 * completes each one, and the results wait in names_ until the Run function reads them after exec.
 * The plain dialog checks only the extension and leaves the rest to Qt. Both look up Qt's inner
 * controls by object name, so the non-native dialog must be selected before anything else is set
 * up. DocumentFilterIndex carries the chosen filter from one document dialog to the next.
 */
#include "platform/doc_file_dialog.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

#include "analysis/run_state.h"
#include "circuit/demo_playing.h"
#include "core/composed_message.h"
#include "core/file_names.h"
#include "core/message_reporter.h"
#include "core/message_table.h"
#include "core/program_folders.h"
#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "shell/document_kinds.h"
#include "shell/document_view.h"
#include "shell/file_dialog_rules.h"
#include "shell/file_document.h"
#include "shell/file_types.h"
#include "shell/window_list.h"

namespace {

constexpr int kOpenHelpTopic = 57601;

constexpr int kAnyOpenType = -2;
constexpr int kAlreadyInUseMessage = 13510;
// Found without completing the name, activated, not entered in the recent
// files, no message.
constexpr int kPreviewCheckFlags = kOpenNameIsFinal | kOpenNotRecent | kOpenSilently;

QString Text(const std::string& text) { return QString::fromStdString(text); }

void Warn(const char* caption, int icon, const std::string& text) {
  // The text goes in as an argument, not as the format, so a percent sign in a file name is
  // printed as it is.
  ReportMessage("BSF", caption, icon, "%s", text);
}

// Either slash counts: "C:\work\amp.cir" gives "C:\work", while a bare "amp.cir" gives an empty
// string.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool FileExists(const std::string& path) { return QFileInfo::exists(Text(path)); }

bool AskToReplace(const std::string& path) {
  const int answer = ReportMessage("BSF", "Save As", kStyleWarningIcon | 4, "%s already exists.\nDo you want to replace it?",
                                   GetFileNameAndExt(path));
  return answer == kButtonYes;
}

// Room for the names and their size, type and date columns, within the screen.
void GiveRoomForColumns(QFileDialog& dialog) {
  constexpr int kWidth = 860, kHeight = 520;
  const QScreen* screen = dialog.screen();
  const QSize room = screen ? screen->availableGeometry().size() : QSize(kWidth, kHeight);
  dialog.resize(std::min(kWidth, room.width()), std::min(kHeight, room.height()));
  // The size, type and date show whole; the names take the rest.
  if (auto* details = dialog.findChild<QTreeView*>("treeView")) {
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 0 must come after the call for all columns, which would otherwise set it back to
    // fitting its contents.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
}

}  // namespace

QStringList QtNameFilters(const std::string& filter) {
  QStringList filters;
  for (const FilterEntry& entry : ParseFilter(filter)) {
    // Qt reads the patterns from the parentheses: the description keeps its
    // own text before them.
    QString description = Text(entry.description);
    // Only parentheses at the end of the description are cut. "Circuit (*.cir)" with the patterns
    // "*.cir;*.ckt" becomes "Circuit (*.cir *.ckt)", since Qt separates patterns by spaces.
    description.remove(QRegularExpression(R"(\s*\(.*\)\s*$)"));
    filters << description + " (" + Text(entry.patterns).replace(';', ' ') + ")";
  }
  return filters;
}

void OpenPreview::Show(const std::string& path) {
  Close();
  std::string name = path;
  if (ResolveFileType(name, 0, kAnyOpenType) != kFileTypeCircuit) return;
  int status = 0;
  std::string found;
  // A document that is already open ends the preview here with opened_ still null, so Close never
  // touches a window the user had before.
  if (CheckDocumentToOpen(found, name, kPreviewCheckFlags, kFileTypeCircuit, status) != nullptr || status != 0) return;
  const int dynamicDc = AnalysisRun.DynamicDcMode;
  // The mode is zero and OpeningPreview is set only while CreateDocument runs. The saved mode is
  // put back afterwards, so looking through files does not switch it off.
  AnalysisRun.DynamicDcMode = 0;
  OpeningPreview = true;
  opened_ = CreateDocument(kFileTypeCircuit, name);
  OpeningPreview = false;
  AnalysisRun.DynamicDcMode = dynamicDc;
}

void OpenPreview::Close() {
  DocumentView* view = opened_;
  // The member is cleared before the frame closes, so a nested or later Close, such as the
  // destructor's, finds nothing to do.
  opened_ = nullptr;
  // The preview window may have gone by itself in the meantime. The pointer is looked up in the
  // window list before it is used, because it may no longer point to a live view.
  if (view == nullptr || !WindowList::Get().IsListed(view)) return;
  // The modified mark is dropped first, so the preview does not reach CloseFrame as a changed
  // document.
  if (FileDocument* document = view->Document()) document->SetModified(false);
  view->CloseFrame();
}

CDocFileDialog::CDocFileDialog(int mode, int key, const std::string& filter, QWidget* parent)
    : QFileDialog(parent), mode_(mode), key_(key), filter_(filter) {
  setOption(QFileDialog::DontUseNativeDialog);
  // Qt's own overwrite prompt stays off because AcceptName asks instead, once the name has been
  // completed.
  setOption(QFileDialog::DontConfirmOverwrite);
  GiveRoomForColumns(*this);
  setAcceptMode(mode == kOpenMode ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  setFileMode(mode == kOpenMode ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
  setNameFilters(QtNameFilters(filter));
  SetFilterIndex(DocumentFilterIndex);
  // textEdited fires for the user's typing but not for setText, so names written back by the
  // dialog do not scroll the list.
  if (QLineEdit* edit = NameEdit()) connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) { TypeAhead(text); });
  connect(this, &QFileDialog::filterSelected, this, [this](const QString& chosen) { OnTypeChange(chosen); });
  connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) {
    if (onPreview && mode_ == kOpenMode && !QFileInfo(path).isDir()) onPreview(path.toStdString());
  });
  // Help shows the topic of the Open command.
  if (auto* buttons = findChild<QDialogButtonBox*>("buttonBox")) {
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setProperty(kControlIdProperty, kIdHelp);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpTopic(kOpenHelpTopic); });
  }
}

QLineEdit* CDocFileDialog::NameEdit() const { return findChild<QLineEdit*>("fileNameEdit"); }

// Counts from 1. A filter that is not in the list gives -1 + 1 = 0, a value SetFilterIndex
// ignores.
int CDocFileDialog::FilterIndex() const { return static_cast<int>(nameFilters().indexOf(selectedNameFilter())) + 1; }

void CDocFileDialog::SetFilterIndex(int index) {
  const QStringList filters = nameFilters();
  // With three filters, 1 to 3 select one; 0 or 4 leaves the current choice.
  if (index >= 1 && index <= filters.size()) selectNameFilter(filters[index - 1]);
}

// The names in the edit: one, or several in double quotes.
std::vector<std::string> CDocFileDialog::TypedNames() const {
  const QString text = NameEdit() ? NameEdit()->text().trimmed() : QString();
  std::vector<std::string> names;
  // Text without a leading quote is a single name, spaces included. The text "a.cir" "b.cir" with
  // its quotes gives the two names a.cir and b.cir.
  if (!text.startsWith('"')) {
    names.push_back(text.toStdString());
    return names;
  }
  const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
  for (auto match = quoted.globalMatch(text); match.hasNext();) names.push_back(match.next().captured(1).toStdString());
  return names;
}

void CDocFileDialog::accept() {
  names_.clear();
  const std::vector<std::string> typed = TypedNames();
  // Enter on an empty edit does nothing and the dialog stays open.
  if (typed.size() == 1 && typed.front().empty()) return;
  for (const std::string& name : typed) {
    if (!AcceptName(name)) {
      // It is all or nothing: one refused name also discards those accepted before it, and the
      // dialog stays open for a correction.
      names_.clear();
      return;
    }
  }
  // This goes past QFileDialog::accept on purpose of the checks above: Qt would otherwise test the
  // raw text again by its own rules.
  QDialog::accept();
}

bool CDocFileDialog::AcceptName(const std::string& typed) {
  const NameCheck check = ValidateDocumentName(typed, directory().absolutePath().toStdString(), mode_, key_);
  if (!check.accepted) {
    Warn("Warning", kStyleErrorIcon, check.warning);
    return false;
  }
  key_ = check.key;
  // When several files can be chosen, the edit may hold a list of quoted names, and writing one
  // completed name would wipe out the others.
  if (QLineEdit* edit = NameEdit(); edit && fileMode() != QFileDialog::ExistingFiles) edit->setText(Text(check.name));
  if (mode_ == kOpenMode && !FileExists(check.name)) {
    Warn("Open", kStyleWarningIcon, check.name + "\nFile not found.\nPlease verify the correct file name was given.");
    return false;
  }
  if (mode_ == kSaveAsMode && ownFrame != nullptr) {
    int status = 0;
    std::string found;
    void* other = CheckDocumentToOpen(found, check.name, kPreviewCheckFlags, key_, status);
    // Finding the dialog's own frame is no conflict, so a document can be saved again under its
    // present name.
    if (other != nullptr && other != ownFrame) {
      ReportMessage("E", kAlreadyInUseMessage, check.name);
      return false;
    }
  }
  // The question comes last in the chain, so it appears only for an existing file, outside a demo
  // and when the caller wants confirmation.
  if (mode_ == kSaveAsMode && confirmOverwrite && !DemoPlaying && FileExists(check.name) && !AskToReplace(check.name))
    return false;
  names_.push_back(check.name);
  return true;
}

// Scrolls the file list to the first entry that begins with the typed text.
void CDocFileDialog::TypeAhead(const QString& text) {
  auto* view = findChild<QAbstractItemView*>("listView");
  if (view == nullptr || view->model() == nullptr || text.isEmpty()) return;
  const QModelIndex root = view->rootIndex();
  std::vector<std::string> entries;
  for (int row = 0; row < view->model()->rowCount(root); ++row) {
    // Entries are collected in row order, so the index of the match is also the row to scroll to.
    // Scrolling leaves the selection alone and so starts no preview.
    entries.push_back(view->model()->index(row, 0, root).data().toString().toStdString());
  }
  const int found = TypeAheadMatch(entries, text.toStdString());
  if (found >= 0) view->scrollTo(view->model()->index(found, 0, root));
}

// The folder of the chosen kind, keeping the name typed before.
void CDocFileDialog::OnTypeChange(const QString&) {
  QLineEdit* edit = NameEdit();
  // The name is read before the folder changes and written back afterwards, so that switching the
  // type cannot lose it.
  const QString typed = edit ? QString::fromStdString(GetFileNameAndExt(edit->text().toStdString())) : QString();
  setDirectory(Text(DefaultFolderOfFilter(filter_, FilterIndex())));
  if (edit) edit->setText(typed);
}

CFileDialog::CFileDialog(bool open, int filterId, QWidget* parent) : CFileDialog(open, LoadTextRaw(filterId), parent) {
  // This must follow the delegated constructor, which sets the same option from open and
  // DemoPlaying.
  if (filterId == kWaveformFilter) setOption(QFileDialog::DontConfirmOverwrite, true);
}

CFileDialog::CFileDialog(bool open, const std::string& filter, QWidget* parent)
    : QFileDialog(parent), open_(open), filter_(filter) {
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::DontConfirmOverwrite, open || DemoPlaying);
  GiveRoomForColumns(*this);
  setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  setNameFilters(QtNameFilters(filter_));
  connect(this, &QFileDialog::filterSelected, this, [this](const QString& chosen) { OnTypeChange(chosen); });
}

void CFileDialog::accept() {
  auto* edit = findChild<QLineEdit*>("fileNameEdit");
  const std::string typed = edit ? edit->text().trimmed().toStdString() : std::string();
  const std::string warning = CheckPatternExtension(typed, FilterExtensions(filter_));
  if (!warning.empty()) {
    Warn("Warning", kStyleErrorIcon, warning);
    return;
  }
  // Unlike the document dialog, this one goes on to Qt's accept, which checks that a file to open
  // exists and asks before overwriting unless that option is off.
  QFileDialog::accept();
}

void CFileDialog::OnTypeChange(const QString& chosen) {
  auto* edit = findChild<QLineEdit*>("fileNameEdit");
  if (open_ || edit == nullptr) return;
  // QtNameFilters makes one Qt filter per parsed entry in the same order, so this index also fits
  // ParseFilter's list.
  const int index = static_cast<int>(nameFilters().indexOf(chosen));
  const std::vector<FilterEntry> entries = ParseFilter(filter_);
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  const std::vector<std::string> extensions = FilterExtensions(entries[static_cast<std::size_t>(index)].patterns);
  edit->setText(Text(NameForFilter(edit->text().toStdString(), extensions)));
}

void RunOpenDialog(QWidget* parent) {
  const std::string filter = OpenDialogFilter();
  CDocFileDialog dialog(kOpenMode, kAnyOpenType, filter, parent);
  dialog.setWindowTitle("Open");
  dialog.setDirectory(Text(DefaultFolderOfFilter(filter, DocumentFilterIndex)));
  OpenPreview preview;
  dialog.onPreview = [&preview](const std::string& path) { preview.Show(path); };
  const bool chosen = dialog.exec() == QDialog::Accepted;
  // The preview closes before the chosen files are opened, so a chosen circuit is not still open
  // as its own preview.
  preview.Close();
  // The filter is remembered even after Cancel, whereas Save As remembers it only after OK.
  DocumentFilterIndex = dialog.FilterIndex();
  if (!chosen) return;
  for (std::string name : dialog.Names()) OpenFileOfType(name, ResolveFileType(name, kCompleteName, kAnyOpenType));
}

int RunSaveAsDialog(QWidget* parent, void* frame, std::string& path, int key, const QString& title) {
  CDocFileDialog dialog(kSaveAsMode, key, SaveAsFilter(key), parent);
  dialog.setWindowTitle(title);
  dialog.confirmOverwrite = !DemoPlaying;
  dialog.ownFrame = frame;
  for (const FileTypeRow& row : FileTypeTable()) {
    if (row.type == key) {
      // The length is passed along, so the extension needs no terminating null.
      dialog.setDefaultSuffix(QString::fromUtf8(row.extension.data(), static_cast<qsizetype>(row.extension.size())));
      break;
    }
  }
  if (const std::string folder = FolderOf(path); !folder.empty()) dialog.setDirectory(Text(folder));
  dialog.selectFile(Text(GetFileNameAndExt(path)));
  if (dialog.exec() != QDialog::Accepted || dialog.Names().empty()) {
    path.clear();
    return -1;
  }
  DocumentFilterIndex = dialog.FilterIndex();
  path = dialog.Names().front();
  return dialog.Key();
}

bool RunFileDialog(bool open, QWidget* parent, const std::string& folders, std::string& path, int filterId,
                   const QString& title, int* filterIndex) {
  CFileDialog dialog(open, filterId, parent);
  dialog.setWindowTitle(title);
  std::string first;
  NextListFolder(folders, first);
  // An empty folder list falls back to the folder of the incoming path.
  dialog.setDirectory(Text(first.empty() ? FolderOf(path) : first));
  if (!path.empty()) dialog.selectFile(Text(GetFileNameAndExt(path)));
  const QStringList filters = dialog.nameFilters();
  // The index is read here and written after OK, counting from 1 both times: 2 selects filters[1],
  // and a value out of range keeps the default filter.
  if (filterIndex != nullptr && *filterIndex >= 1 && *filterIndex <= filters.size())
    dialog.selectNameFilter(filters[*filterIndex - 1]);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    path.clear();
    return false;
  }
  if (filterIndex != nullptr) *filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  path = dialog.selectedFiles().front().toStdString();
  return true;
}

bool RunSaveFileDialog(QWidget* parent, std::string& path, const std::string& filter, const QString& title) {
  CFileDialog dialog(false, filter, parent);
  dialog.setWindowTitle(title);
  dialog.setDirectory(Text(FolderOf(path)));
  if (!path.empty()) dialog.selectFile(Text(GetFileNameAndExt(path)));
  // Cancel leaves the path as it was, while RunFileDialog empties it.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = dialog.selectedFiles().front().toStdString();
  return true;
}

bool BrowseForAttributeFile(QWidget* parent, std::string& path, int deviceKind) {
  const AttributeFileFilter filter = AttributeFileFilterOf(deviceKind);
  return RunFileDialog(true, parent, GetFolderList(filter.folderKind), path, filter.filterId, "Browse");
}
