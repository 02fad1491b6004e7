/*
 * Shows one tip at a time, chosen by the index in the shared state that Tips() returns. The dialog
 * loads the text for that index and hands it to the pane, which splits it into title and body and
 * paints both. Next and Previous move the index and load again. Closing by the button or by Cancel
 * stores the check box, but only the button moves the index on.
 */
#include "shell/qt/tip_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/program_folders.h"
#include "platform/control_id.h"
#include "shell/tip_file.h"

namespace {

constexpr int kPaneInset = 10;
constexpr int kTextInset = 3;
constexpr double kTitleScale = 1.3;

RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

}  // namespace

void CTipPane::SetTip(const QString& text) {
  // Only the first line feed splits: "A\nB\nC" gives the title "A" and the body "B\nC". A text
  // without one is all title, and the body is emptied so that the previous tip's body does not
  // remain.
  const qsizetype lineFeed = text.indexOf('\n');
  title_ = lineFeed < 0 ? text : text.left(lineFeed);
  body_ = lineFeed < 0 ? QString() : text.mid(lineFeed + 1);
  update();
}

void CTipPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A one-pixel outline reaches one pixel past the rectangle's width and height, so without the -1
  // its right and bottom edges would fall outside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QRect inside = rect().adjusted(kTextInset, kTextInset, -kTextInset, -kTextInset);
  QFont titleFont("Liberation Sans");
  // The size follows the widget's own font: a height of 15 gives 19.5, cut to 19 pixels.
  titleFont.setPixelSize(static_cast<int>(QFontMetrics(font()).height() * kTitleScale));
  titleFont.setBold(true);
  painter.setFont(titleFont);
  QRect titleBox;
  // titleBox receives the space the wrapped title really took, so the body starts below it however
  // many lines the title needs.
  painter.drawText(inside, Qt::TextWordWrap, title_, &titleBox);
  QFont bodyFont("Liberation Sans");
  bodyFont.setPixelSize(QFontMetrics(font()).height());
  painter.setFont(bodyFont);
  painter.drawText(inside.adjusted(0, titleBox.height() + kTextInset, 0, 0), Qt::TextWordWrap, body_);
}

CTipDialog::CTipDialog(QWidget* parent)
    : CDialog2(kTemplateId, &Position(), parent), pane_(new CTipPane), showAtStart_(nullptr) {
  setWindowTitle(tr("Tip of the Day"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPaneInset, kPaneInset, kPaneInset, kPaneInset);
  pane_->setMinimumSize(360, 160);
  // The pane was made without a parent; adding it to the layout makes it a child of the dialog,
  // which then deletes it. The stretch of 1 gives it the spare height.
  layout->addWidget(pane_, 1);
  auto* row = new QHBoxLayout;
  showAtStart_ = WithControlId(new QCheckBox(tr("&Show tips at startup")), kShowAtStartId);
  row->addWidget(showAtStart_);
  row->addStretch();
  row->addWidget(MakeButton(kPreviousId, tr("&Previous")));
  row->addWidget(MakeButton(kNextId, tr("&Next")));
  QPushButton* close = MakeButton(kCloseId, tr("&Close"));
  close->setDefault(true);
  row->addWidget(close);
  layout->addLayout(row);
}

void CTipDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  showAtStart_->setChecked(Tips().show != 0);
  LoadCurrentTip();
}

void CTipDialog::LoadCurrentTip() {
  pane_->SetTip(QString::fromStdString(LoadTip(ProgramFolderPath(kTipFileName), Tips().index)));
}

void CTipDialog::KeepShowAtStart() { Tips().show = showAtStart_->isChecked() ? 1 : 0; }

void CTipDialog::OnCommand(int id) {
  switch (id) {
    case kNextId:
    case kPreviousId:
      Tips().index += id == kNextId ? 1 : -1;
      LoadCurrentTip();
      return;
    case kCloseId:
      // Closing while tip 4 shows leaves 5 for the next opening. EndDialog is called directly
      // here, so the check box has to be stored first.
      ++Tips().index;
      KeepShowAtStart();
      EndDialog(kIdOk);
      return;
    default:
      CDialog2::OnCommand(id);
  }
}

// Leaves the index alone, so the same tip shows at the next opening.
void CTipDialog::OnCancel() {
  KeepShowAtStart();
  CDialog2::OnCancel();
}
