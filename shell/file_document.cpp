/*
 * Keeps a document's title, untitled flag and modified flag in step with its file while it is
 * saved, reverted or closed. Save and SaveAs both end in SaveToPath, which leaves the writing to
 * SaveToFile and updates the title only after success. Closing runs from CloseWithQuestion through
 * AskToSaveChanges to Save, and a failure or cancel on the way keeps the document open. The Save
 * As dialog and the numbers of untitled names are shared by all documents.
 */
#include "shell/file_document.h"

#include <array>
#include <cstdio>

#include "circuit/demo_playing.h"
#include "core/composed_message.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/recent_files.h"
#include "core/status_codes.h"
#include "shell/preference_values.h"
#include "shell/shell_flags.h"
#include "shell/wait_cursor.h"

namespace {

constexpr int kSaveChangesQuestion = 13556;
constexpr int kRevertQuestion = 13511;
constexpr int kStyleYesNo = 4;
constexpr int kStyleYesNoCancel = 3;
constexpr int kStyleYesNoCancelForAll = 6;

struct UntitledKind {
  const char* format;
  int folderKind;
};
// A kind, counted from 1, picks a row here and the counter at the same position in the arrays
// below, so all three must keep the same length and order.
constexpr std::array<UntitledKind, 3> kUntitledKinds = {{
    {"circuit%i.cir", kDataFolders},
    {"circuit%i.ckt", kDataFolders},
    {"lib%i.lbr", kLibraryFolders},
}};
std::array<int, 3> untitledCounters = {1, 1, 1};
std::array<int, 3> keptCounters = {1, 1, 1};

// A function's static object is built on first use, so the dialog can be set even while other
// globals are still being initialized.
SaveAsDialog& SaveAsDialogSlot() {
  static SaveAsDialog dialog;
  return dialog;
}

}  // namespace

void FileDocument::SetModified(bool flag) {
  // This flag stays set when the modified flag is cleared later.
  if (flag && circuitOrText_) everModified_ = true;
  modified_ = flag;
}

int FileDocument::SaveToPath(std::string_view path) {
  // An empty path means the document's own title; when that is empty too, nothing is written and
  // the call succeeds.
  const std::string target(path.empty() ? std::string_view(title_) : path);
  if (target.empty()) return status::kOk;
  // A failed write leaves the name, the untitled flag and the recent files as
  // they were, so that nothing claims a file that does not hold the document.
  int code = status::kOk;
  {
    // The block ends the wait cursor before an error message can appear.
    WaitCursor wait;
    code = SaveToFile(target);
  }
  if (code != status::kOk) {
    ReportMessage("E", code);
    return status::kAlreadyReported;
  }
  untitled_ = false;
  SetTitle(target);
  if (!DemoPlaying && BatchMode == 0) AddRecentFile(target);
  return status::kOk;
}

void FileDocument::SetTitle(std::string_view title) {
  // An unchanged title returns early, so the watcher runs only on real changes.
  if (title_ == title) return;
  title_ = title;
  if (titleWatcher_) titleWatcher_();
}

int FileDocument::Save() {
  if (!untitled_) return SaveToPath(title_);
  return SaveAs();
}

int FileDocument::SaveAs() {
  std::string path = title_;
  // A cancelled dialog counts as a failure that needs no message, so a caller that is closing the
  // document knows that nothing was saved.
  if (!QuerySaveAsPath(path)) return status::kAlreadyReported;
  return SaveToPath(path);
}

bool FileDocument::Revert() {
  // The file is opened only to prove that it can be read, before the user is asked to give up the
  // edits; it is closed again before RevertToSaved runs.
  std::FILE* file = std::fopen(title_.c_str(), "rb");
  if (file == nullptr) {
    ReportMessage("E", ErrnoToMessageCode(), GetFileNameAndExt(title_));
    return false;
  }
  std::fclose(file);
  return AgreesToRevert() && RevertToSaved();
}

bool FileDocument::MayReadAgain() {
  if (!modified_) return true;
  Activate();
  return AgreesToRevert();
}

bool FileDocument::AgreesToRevert() const { return ReportMessage("SE", kStyleYesNo, kRevertQuestion) == kButtonYes; }

// Returns -1 when there is nothing to ask, and No while a demo plays. A Yes whose save fails turns
// into Cancel, so the caller doesn't close a document that was not written.
int FileDocument::AskToSaveChanges(bool several) {
  if (!modified_ || BatchMode != 0) return -1;
  if (DemoPlaying) return kButtonNo;
  Activate();
  const int style = (several ? kStyleYesNoCancelForAll : kStyleYesNoCancel) | kStyleQuestionIcon;
  // With the warning turned off the question still comes, so that no edit is
  // lost, but without the box that turns it off.
  const std::string name = GetFileNameAndExt(title_);
  int answer = Prefs().fileWarning ? ReportMessage("SCE", style, &Prefs().fileWarning, kSaveChangesQuestion, name)
                                   : ReportMessage("SE", style, kSaveChangesQuestion, name);
  if ((answer == kButtonYes || answer == kButtonYesToAll) && Save() != status::kOk) answer = kButtonCancel;
  return answer;
}

// Returns true when closing must stop. The caller passes the same answerForAll for each document:
// after Yes to all, the later modified ones are saved without a question, and after No to all they
// are neither asked about nor saved. Other answers are replaced at the next document.
bool FileDocument::CloseWithQuestion(int& answerForAll, int count) {
  if (answerForAll == kButtonYesToAll) {
    // A save that fails stops the closing here: this document and the rest
    // stay open.
    if (modified_ && BatchMode == 0 && Save() != status::kOk) return true;
  } else if (answerForAll != kButtonNoToAll) {
    answerForAll = AskToSaveChanges(count > 1);
    if (answerForAll == kButtonCancel) return true;
  }
  modified_ = false;
  return false;
}

void SetSaveAsDialog(SaveAsDialog dialog) { SaveAsDialogSlot() = std::move(dialog); }

bool RunSaveAsDialog(int windowType, std::string& path) {
  // With no dialog set the result is false, the same as a cancel.
  return SaveAsDialogSlot() && SaveAsDialogSlot()(windowType, path);
}

// The first call for kind 1 makes "circuit1.cir" and the next "circuit2.cir"; kind 2 counts
// separately. A kind outside 1 to 3 gives an empty name.
std::string MakeUntitledName(int kind) {
  if (kind < 1 || kind > static_cast<int>(kUntitledKinds.size())) return {};
  const UntitledKind& row = kUntitledKinds[static_cast<std::size_t>(kind - 1)];
  int& counter = untitledCounters[static_cast<std::size_t>(kind - 1)];
  std::string name = FormatText(row.format, counter++);
  MakeFullPath(name, row.folderKind);
  return name;
}

// A nonzero start puts the numbers aside and begins again at 1, and zero brings them back. Only
// one set is kept, so a second nonzero call replaces the first.
void ResetUntitledCounters(int start) {
  if (start) {
    keptCounters = untitledCounters;
    untitledCounters = {1, 1, 1};
  } else {
    untitledCounters = keptCounters;
  }
}
