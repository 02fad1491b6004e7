/*
 * Keeps one modeless, read-only text window and reuses it for each text shown. The first call
 * creates and shows the window, and later calls only replace its text, selection and caption. A
 * guarded pointer tells whether the window still exists, so closing it by either route lets the
 * next call build a new one.
 */
#include "libedit/qt/component_info_window.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include "libedit/component_info.h"
#include "platform/dialog_base.h"

namespace {

constexpr int kTemplate = 126;
constexpr int kText = 13050;
constexpr int kClose = 23;
// A selected line below this one is scrolled two lines further into view.
constexpr int kLinesShownAbove = 8;

RememberedPosition position;

class InfoWindow : public CDialog2 {
 public:
  explicit InfoWindow(QWidget* parent) : CDialog2(kTemplate, &position, parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(this);
    text_->setProperty("qvId", kText);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(text_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(MakeButton(kClose, "Close"));
    layout->addLayout(row);
    resize(520, 360);
  }
  // The select offsets count bytes of the original text, while the cursor counts characters after
  // each CR LF has become one LF. The text before the selection is therefore converted the same
  // way and measured: with "ab\r\ncd" and selectFrom 4, the cursor starts at 3. A negative
  // selectFrom selects nothing.
  void Show(const InfoText& info) {
    QString text = QString::fromStdString(info.text);
    text.replace("\r\n", "\n");
    text_->setPlainText(text);
    if (info.selectFrom >= 0) {
      QString before = QString::fromStdString(info.text.substr(0, static_cast<std::size_t>(info.selectFrom)));
      QString line = QString::fromStdString(
          info.text.substr(static_cast<std::size_t>(info.selectFrom), static_cast<std::size_t>(info.selectTo - info.selectFrom)));
      int from = static_cast<int>(before.replace("\r\n", "\n").size());
      QTextCursor cursor(text_->document());
      // The anchor goes to the end and the cursor to the start, so ensureCursorVisible brings the
      // start of the selection into view.
      cursor.setPosition(from + static_cast<int>(line.size()));
      cursor.setPosition(from, QTextCursor::KeepAnchor);
      text_->setTextCursor(cursor);
      text_->ensureCursorVisible();
      if (cursor.blockNumber() > kLinesShownAbove)
        text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->value() + 2);
    }
    setWindowTitle(QString::fromStdString(info.caption));
  }

 protected:
  void OnCommand(int id) override {
    if (id == kClose) return DestroyModeless();
    CDialog2::OnCommand(id);
  }
  void OnCancel() override { DestroyModeless(); }

 private:
  QPlainTextEdit* text_;
};

// Becomes null by itself when Qt deletes the window on close.
QPointer<InfoWindow> window;

}  // namespace

void ShowComponentInfo(QWidget* parent, const InfoText& info) {
  if (window.isNull()) {
    window = new InfoWindow(parent);
    window->show();
  }
  window->Show(info);
}

bool ComponentInfoOpen() { return !window.isNull() && window->isVisible(); }

void CloseComponentInfo() {
  if (!window.isNull()) window->DestroyModeless();
}
