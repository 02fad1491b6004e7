#include "schematic/qt/text_window.h"

#include "schematic/qt/text_edit_widget.h"
#include "schematic/text_find.h"
#include "shell/accelerators.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "shell/qt/main_frame.h"

namespace {

constexpr int kTextKeyTables[] = {kViewKeys};

}  // namespace

TextWindowView::TextWindowView() { StartView(kTextView); }

int TextWindowView::Open(const std::string& path) {
  if (path.empty()) {
    SetTitle(MakeUntitledName(kFileTypeText));
    return 0;
  }
  SetDocumentPath(path);
  return ReadTextFile();
}

QWidget* TextWindowView::CreateWidget() {
  auto* editor = new TextEditWidget(*this);
  widget = editor;
  editor->TakeFocus();
  return editor;
}

std::span<const int> TextWindowView::KeyTables() const { return kTextKeyTables; }

void RegisterTextWindows() {
  RegisterTextSearchPreferences();
  RegisterDocumentKind(kFileTypeText, [](const std::string& path) -> DocumentView* {
    return OpenDocumentWindow<TextWindowView>(path, kFileTypeText);
  });
}
