#include "shell/demo_documents.h"

#include <filesystem>
#include <utility>

#include "circuit/demo_playing.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/temp_files.h"
#include "shell/document_kinds.h"
#include "shell/document_view.h"
#include "shell/file_document.h"
#include "shell/window_list.h"

namespace {

constexpr int kCannotWrite = 16028;

bool IsSetAsideKind(int type) { return type == kCircuitView || type == kTextView || type == kLibraryView; }

// A name for the copy that no file has: beside a named document, in the
// temporary folder for an untitled one.
int CopyName(const FileDocument& document, std::string& copy) {
  if (document.IsUntitled()) return TempFilePath(copy, document.Title());
  copy = document.Title();
  return MakeUnusedExtension(copy);
}

}  // namespace

int DemoDocuments::SetAside() {
  saved_.clear();
  for (DocumentView* view : WindowList::Get().Views()) {
    FileDocument* document = IsSetAsideKind(view->Type()) && view->FrameExists() ? view->Document() : nullptr;
    if (!document) continue;
    SetAsideDocument record{view->Type(), {}, document->Title(), document->IsUntitled(), document->IsModified()};
    int code = CopyName(*document, record.copy);
    if (code == 0) code = document->WriteCopy(record.copy);
    // The window closes only once its copy is there to be read back.
    std::error_code error;
    if (code == 0 && !std::filesystem::is_regular_file(record.copy, error)) code = kCannotWrite;
    if (code != 0) {
      std::filesystem::remove(record.copy, error);
      ReportMessage("E", code, record.copy);
      document->RestoreIdentity(record.title, record.untitled, record.modified);
      Restore();
      return status::kAlreadyReported;
    }
    saved_.push_back(std::move(record));
    view->CloseFrame();
  }
  return status::kOk;
}

void DemoDocuments::Restore() {
  // The copies open as the demo's own files do: they enter no recent list.
  const bool playing = std::exchange(DemoPlaying, true);
  for (const SetAsideDocument& record : saved_) {
    DocumentView* view = OpenFileOfType(record.copy, record.type);
    FileDocument* document = view ? view->Document() : nullptr;
    // A copy that could not be opened stays, so nothing of the user's is lost.
    if (!document) continue;
    document->RestoreIdentity(record.title, record.untitled, record.modified);
    view->RedrawFrame();
    std::error_code error;
    std::filesystem::remove(record.copy, error);
  }
  saved_.clear();
  DemoPlaying = playing;
}
