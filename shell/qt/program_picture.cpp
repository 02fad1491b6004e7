#include "shell/qt/program_picture.h"

#include <QApplication>
#include <QPainter>

namespace {

constexpr int kPictureSize = 32;

}  // namespace

// A sine wave over a grid, in a frame.
QPixmap ProgramPicture() {
  QPixmap picture(kPictureSize, kPictureSize);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(Qt::lightGray);
  for (int x = 0; x < kPictureSize; x += 8) painter.drawLine(x, 0, x, kPictureSize);
  painter.drawLine(0, kPictureSize / 2, kPictureSize, kPictureSize / 2);
  painter.setPen(QPen(Qt::darkGreen, 2));
  const QPoint wave[] = {{0, 16}, {4, 6}, {8, 4}, {12, 8}, {16, 16}, {20, 24}, {24, 28}, {28, 26}, {32, 16}};
  painter.drawPolyline(wave, 9);
  painter.setPen(QPen(Qt::darkBlue, 1));
  painter.drawRect(0, 0, kPictureSize - 1, kPictureSize - 1);
  return picture;
}

void SetProgramIcon() { QApplication::setWindowIcon(QIcon(ProgramPicture())); }
