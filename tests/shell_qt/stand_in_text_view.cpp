/*
 * Shows a text file in a read-only editor and writes the same text back on saving. Open fills
 * text_, and both CreateWidget and SaveToFile work from it, so the file must be read before the
 * widget is made. Registration gives text files two ways in: one opens a path, the other makes an
 * empty text that already has its path.
 */
#include "tests/shell_qt/stand_in_text_view.h"

#include <QFile>
#include <QPlainTextEdit>

#include "core/legacy_text.h"
#include "core/message_reporter.h"
#include "core/replacement_file.h"
#include "core/status_codes.h"
#include "shell/accelerators.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "shell/qt/main_frame.h"

namespace {

constexpr int kTextKeyTables[] = {kViewKeys};

}  // namespace

StandInTextView::StandInTextView() : FileDocument(true) {
  StartView(kTextView);
}

int StandInTextView::Open(const std::string& path) {
  if (path.empty()) {
    SetTitle(MakeUntitledName(kFileTypeText));
    return status::kOk;
  }
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    ReportMessage("PE", nullptr, status::kFileNotFound, path);
    return status::kAlreadyReported;
  }
  text_ = file.readAll().toStdString();
  // Bytes that are not UTF-8 are decoded before anything uses them, since CreateWidget passes
  // text_ to QString::fromStdString, which expects UTF-8.
  if (!IsUtf8Text(text_)) DecodeLegacyText(text_);
  SetOpenedPath(path);
  return status::kOk;
}

QWidget* StandInTextView::CreateWidget() {
  auto* editor = new QPlainTextEdit;
  editor->setReadOnly(true);
  editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  editor->setPlainText(QString::fromStdString(text_));
  widget = editor;
  return editor;
}

bool StandInTextView::CaretPosition(int& line, int& column) const {
  const auto* editor = static_cast<const QPlainTextEdit*>(widget);
  // Without an editor the answer is false, and line and column stay untouched. Otherwise both
  // count from 0.
  if (editor == nullptr) return false;
  const QTextCursor caret = editor->textCursor();
  line = caret.blockNumber();
  column = caret.positionInBlock();
  return true;
}

std::span<const int> StandInTextView::KeyTables() const { return kTextKeyTables; }

int StandInTextView::SaveToFile(const std::string& path) {
  ReplacementFile file;
  if (const int code = file.Create(path, "wb"); code != 0) return code;
  if (std::fwrite(text_.data(), 1, text_.size(), file.File()) != text_.size()) return status::kWriteFailed;
  // Reached only after the full text was written. The modified mark goes only when the commit
  // succeeds, so a failed save still counts as unsaved.
  const int status = file.Commit();
  if (status == status::kOk) SetModified(false);
  return status;
}

void RegisterStandInTextView() {
  RegisterDocumentKind(kFileTypeText, [](const std::string& path) -> DocumentView* {
    return OpenDocumentWindow<StandInTextView>(path, kFileTypeText);
  });
  RegisterNamedDocumentKind(kFileTypeText, [](const std::string& path) -> DocumentView* {
    auto view = std::make_unique<StandInTextView>();
    view->NameNewFile(path);
    return MainFrame()->AddDocumentFrame(std::move(view));
  });
}
