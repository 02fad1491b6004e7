#include "schematic/text_document_registry.h"

#include "core/text_search.h"
#include "schematic/txt_draw.h"
#include "shell/window_list.h"

namespace {

CTxtDraw* FindTextWindow(std::string_view name) {
  for (DocumentView* view : WindowList::Get().Views()) {
    auto* text = dynamic_cast<CTxtDraw*>(view);
    if (text && EqualsNoCase(text->Document()->Title(), name)) return text;
  }
  return nullptr;
}

}  // namespace

OpenDocumentText* TextDocumentRegistry::FindOpenDocument(std::string_view name) { return FindTextWindow(name); }

void TextDocumentRegistry::ReloadOpenDocument(std::string_view name) {
  if (CTxtDraw* text = FindTextWindow(name)) text->ReadTextFile();
}
