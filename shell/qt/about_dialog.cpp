#include "shell/qt/about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/control_id.h"

namespace {

constexpr int kPictureSize = 32;

RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

// The program's picture: a sine wave over a grid.
QPixmap ProgramPicture() {
  QPixmap picture(kPictureSize, kPictureSize);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(Qt::lightGray);
  for (int x = 0; x < kPictureSize; x += 8) painter.drawLine(x, 0, x, kPictureSize);
  painter.setPen(QPen(Qt::darkGreen, 2));
  const QPoint wave[] = {{0, 16}, {4, 6}, {8, 4}, {12, 8}, {16, 16}, {20, 24}, {24, 28}, {28, 26}, {32, 16}};
  painter.drawPolyline(wave, 9);
  return picture;
}

}  // namespace

CAboutDialog::CAboutDialog(QWidget* parent) : CDialog2(kTemplateId, &Position(), parent) {
  setWindowTitle("About Quarvel");
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* picture = new QLabel;
  picture->setPixmap(ProgramPicture());
  row->addWidget(picture);
  auto* lines = new QVBoxLayout;
  lines->addWidget(WithControlId(new QLabel, kVersionId));
  lines->addWidget(new QLabel("Circuit drawing, simulation and analysis"));
  lines->addWidget(new QLabel("Analog and digital, with models and libraries"));
  row->addLayout(lines);
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* ok = MakeButton(kIdOk, "OK");
  ok->setDefault(true);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
}

void CAboutDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  SetItemText(kVersionId, "Quarvel 7.0.0.0");
}
