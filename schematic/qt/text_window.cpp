#include "schematic/qt/text_window.h"

#include <QFileDialog>

#include "schematic/qt/text_edit_widget.h"
#include "schematic/qt/text_find_dialog.h"
#include "schematic/text_document_registry.h"
#include "schematic/text_find.h"
#include "shell/accelerators.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "shell/frame_state.h"
#include "shell/qt/main_frame.h"

namespace {

constexpr int kTextKeyTables[] = {kViewKeys};
constexpr int kFindCommand = 17213;
constexpr int kRepeatFindCommand = 17216;

QtTextFindDialogs findDialogs;
TextDocumentRegistry documents;

// The commands of the text window's view, besides those every view has.
void RegisterTextCommands(TextWindowView& view) {
  CommandTable& table = view.ViewCommands();
  table.Register(kFindCommand, AlwaysEnabled, [&view](int) { FindText(view, true); });
  table.Register(kRepeatFindCommand, kRepeatFindCommand + 1, AlwaysEnabled, [&view](int) { FindText(view, false); });
  table.Register(
      kReplaceDialog, [](int) { return !IsAnalysisWindowActive() && !DigitalPathOpen; },
      [&view](int) { ReplaceText(view); });
  table.Register(kCmdZoomIn, kCmdZoomOut, AlwaysEnabled, [&view](int id) { view.Zoom(id); });
  table.Register(kCmdEditCut, AlwaysEnabled, [&view](int) { view.EditCut(1); });
  table.Register(kCmdEditCopy, AlwaysEnabled, [&view](int) { view.EditCopy(); });
  table.Register(kCmdEditPaste, AlwaysEnabled, [&view](int) { view.EditPaste(); });
  table.Register(kCmdEditClear, AlwaysEnabled, [&view](int) { view.EditClear(); });
  table.Register(kCmdSelectAll, AlwaysEnabled, [&view](int) { view.EditSelectAll(); });
}

}  // namespace

TextWindowView::TextWindowView() {
  StartView(kTextView);
  RegisterTextCommands(*this);
}

bool TextWindowView::QuerySaveAsPath(std::string& path) {
  const QString chosen = QFileDialog::getSaveFileName(widget, "Save As", QString::fromStdString(path));
  if (chosen.isEmpty()) return false;
  path = chosen.toStdString();
  return true;
}

void TextWindowView::Activate() { ShowFrame(); }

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
  SetTextFindDialogs(&findDialogs);
  SetDocumentRegistry(&documents);
  RegisterDocumentKind(kFileTypeText, [](const std::string& path) -> DocumentView* {
    return OpenDocumentWindow<TextWindowView>(path, kFileTypeText);
  });
}
