/*
 * Hands pictures to the system clipboard through Qt, which takes ownership of each QMimeData
 * object passed to it.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

void PutImageOnClipboard(const QImage& image) {
  // A null image leaves the clipboard as it was.
  if (image.isNull()) return;
  QGuiApplication::clipboard()->setImage(image);
}

void PutMetafileOnClipboard(const char* mimeType, const std::string& bytes, const QImage& rendering) {
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(mimeType), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!rendering.isNull()) data->setImageData(rendering);
  QGuiApplication::clipboard()->setMimeData(data);
}

void AddMetafileToClipboard(const char* mimeType, const std::string& bytes) {
  auto* data = new QMimeData;
  if (const QMimeData* held = QGuiApplication::clipboard()->mimeData()) {
    // Setting new data replaces the old object, so its formats are copied first; the new bytes
    // follow and win over a held format of the same type.
    for (const QString& format : held->formats()) data->setData(format, held->data(format));
  }
  data->setData(QString::fromLatin1(mimeType), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}
