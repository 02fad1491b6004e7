#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

void PutImageOnClipboard(const QImage& image) {
  if (image.isNull()) return;
  QGuiApplication::clipboard()->setImage(image);
}

void PutMetafileOnClipboard(const std::string& placeableFile, const QImage& rendering) {
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/x-wmf"), QByteArray(placeableFile.data(), static_cast<qsizetype>(placeableFile.size())));
  if (!rendering.isNull()) data->setImageData(rendering);
  QGuiApplication::clipboard()->setMimeData(data);
}
