/*
 * Finds the open text window whose document title matches a name and passes the request on to it.
 * Without such a window the calls return null or false, or do nothing.
 */
#include "schematic/text_document_registry.h"

#include "core/text_search.h"
#include "schematic/txt_draw.h"
#include "shell/window_list.h"

namespace {

CTxtDraw* FindTextWindow(std::string_view name) {
  for (DocumentView* view : WindowList::Get().Views()) {
    auto* text = dynamic_cast<CTxtDraw*>(view);
    // Letter case is ignored, and the first matching window wins.
    if (text && EqualsNoCase(text->Document()->Title(), name)) return text;
  }
  return nullptr;
}

}  // namespace

OpenDocumentText* TextDocumentRegistry::FindOpenDocument(std::string_view name) { return FindTextWindow(name); }

void TextDocumentRegistry::ReloadOpenDocument(std::string_view name) {
  if (CTxtDraw* text = FindTextWindow(name)) text->ReadTextFile();
}

bool TextDocumentRegistry::AppendLineToOpenDocument(std::string_view name, std::string_view line) {
  CTxtDraw* text = FindTextWindow(name);
  if (text == nullptr) return false;
  CTxtEdit& area = text->TextArea();
  const std::string_view current = area.Text();
  const int end = area.GetTextLength();
  // The line must start on a line of its own: after "a" the text "\nb\n" is added, after "a" with
  // a break just "b\n". The view in current is not used once ReplaceSel changes the buffer.
  std::string added = current.empty() || current.back() == '\n' || current.back() == '\r' ? "" : "\n";
  added.append(line).append("\n");
  area.SetSel(end, end);
  area.ReplaceSel(added);
  text->MarkChanged();
  return true;
}

void TextDocumentRegistry::RevertOpenDocument(std::string_view name) {
  if (CTxtDraw* text = FindTextWindow(name)) text->ReloadKeepingFirstLine();
}
