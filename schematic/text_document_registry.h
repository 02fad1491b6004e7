#pragma once
// The registry of documents open in text windows: readers of a file that a
// text window shows read the window's text, saved or not.

#include "core/document_registry.h"

class TextDocumentRegistry : public DocumentRegistry {
 public:
  OpenDocumentText* FindOpenDocument(std::string_view name) override;
  void ReloadOpenDocument(std::string_view name) override;
  bool AppendLineToOpenDocument(std::string_view name, std::string_view line) override;
  void RevertOpenDocument(std::string_view name) override;
};
