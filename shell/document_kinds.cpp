/*
 * Keeps two tables from file type to factory, one for ordinary documents and one for documents
 * that take a given name, and creates views through them. Opening by type first deals with the
 * types that have no window here, then runs the factory, and last retires the start-up circuit if
 * the new view makes it redundant. A factory has to be registered before its type is requested, or
 * the result is null.
 */
#include "shell/document_kinds.h"

#include <map>

#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "shell/document_view.h"
#include "shell/file_document.h"
#include "shell/file_types.h"

namespace {

// The table is built on first use, so a registration made during static initialisation finds it
// ready.
std::map<int, DocumentFactory>& Factories() {
  static std::map<int, DocumentFactory> factories;
  return factories;
}

std::map<int, DocumentFactory>& NamedFactories() {
  static std::map<int, DocumentFactory> factories;
  return factories;
}

DocumentView* RunFactory(const std::map<int, DocumentFactory>& factories, int type, const std::string& path) {
  const auto found = factories.find(type);
  if (found == factories.end() || !found->second) return nullptr;
  // A factory that opens further documents raises the count again, so code running inside it can
  // tell nested opening from the outermost one.
  ++OpenNesting;
  DocumentView* view = found->second(path);
  --OpenNesting;
  return view;
}

// The first empty circuit goes when a document replaces it, unless the user
// ever touched it (an edit undone still counts).
void CloseUntouchedFirstCircuit() {
  DocumentView* view = FirstEmptyCircuit;
  if (view == nullptr) return;
  FileDocument* document = view->Document();
  if (document == nullptr || document->IsModified() || document->WasEverModified()) return;
  // Cleared before the frame closes, so that nothing run by the closing still finds the departing
  // view here.
  FirstEmptyCircuit = nullptr;
  view->CloseFrame();
}

}  // namespace

// A second registration for a type replaces the first.
void RegisterDocumentKind(int type, DocumentFactory factory) { Factories()[type] = std::move(factory); }

bool HasDocumentKind(int type) { return Factories().count(type) != 0; }

DocumentView* CreateDocument(int type, const std::string& path) { return RunFactory(Factories(), type, path); }

void RegisterNamedDocumentKind(int type, DocumentFactory factory) { NamedFactories()[type] = std::move(factory); }

DocumentView* CreateNamedDocument(int type, const std::string& path) {
  return RunFactory(NamedFactories(), type, path);
}

DocumentView* OpenFileOfType(const std::string& name, int type) {
  switch (type) {
    case kFileTypeModelData:
      RunModelProgram(name);
      return nullptr;
    case kFileNotFoundType:
      ReportMessage("PE", nullptr, status::kFileNotFound, name);
      return nullptr;
    case kFileTypeNone:
      return nullptr;
    default:
      break;
  }
  DocumentView* view = CreateDocument(type, name);
  // Only once the file is open, so that a file that fails to open leaves the
  // window as it was.
  if (view != nullptr && view != FirstEmptyCircuit && (type == kFileTypeCircuit || type == kFileTypeText)) {
    CloseUntouchedFirstCircuit();
  }
  return view;
}
