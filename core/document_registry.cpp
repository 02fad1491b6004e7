/*
 * Forwards lookups and reloads of open documents to a process-wide registry, chosen anew at each
 * call. With none installed, a built-in one answers that nothing is open, so callers need no null
 * test.
 */
#include "core/document_registry.h"

#include "core/composed_message.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"

namespace {

class NoOpenDocuments final : public DocumentRegistry {
 public:
  OpenDocumentText* FindOpenDocument(std::string_view) override { return nullptr; }
  void ReloadOpenDocument(std::string_view) override {}
};

NoOpenDocuments headlessRegistry;
DocumentRegistry* installedRegistry = nullptr;

}  // namespace

// The registry is not owned: it must outlive its installation, or null must be set before it is
// destroyed.
void SetDocumentRegistry(DocumentRegistry* registry) { installedRegistry = registry; }

DocumentRegistry& CurrentDocumentRegistry() {
  return installedRegistry ? *installedRegistry : headlessRegistry;
}

OpenDocumentText* FindOpenDocument(std::string_view name) {
  return CurrentDocumentRegistry().FindOpenDocument(name);
}

void ReloadOpenDocument(std::string_view name) { CurrentDocumentRegistry().ReloadOpenDocument(name); }

int CheckFileNotOpen(const OpenDocumentText* saving, std::string_view name) {
  const OpenDocumentText* open = FindOpenDocument(name);
  // A document saved under its own name finds itself, which is no conflict.
  if (!open || open == saving) return status::kOk;
  ReportMessage("SE", kStyleErrorIcon, status::kFileNameInUse, name);
  return status::kAlreadyReported;
}
