#include "core/document_registry.h"

namespace {

class NoOpenDocuments final : public DocumentRegistry {
 public:
  OpenDocumentText* FindOpenDocument(std::string_view) override { return nullptr; }
  void ReloadOpenDocument(std::string_view) override {}
};

NoOpenDocuments headlessRegistry;
DocumentRegistry* installedRegistry = nullptr;

}  // namespace

void SetDocumentRegistry(DocumentRegistry* registry) { installedRegistry = registry; }

DocumentRegistry& CurrentDocumentRegistry() {
  return installedRegistry ? *installedRegistry : headlessRegistry;
}

OpenDocumentText* FindOpenDocument(std::string_view name) {
  return CurrentDocumentRegistry().FindOpenDocument(name);
}

void ReloadOpenDocument(std::string_view name) { CurrentDocumentRegistry().ReloadOpenDocument(name); }
