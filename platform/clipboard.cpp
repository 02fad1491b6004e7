#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

void PutImageOnClipboard(const QImage& image) {
  if (image.isNull()) return;
  QGuiApplication::clipboard()->setImage(image);
}
