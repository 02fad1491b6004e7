#pragma once
// The system clipboard for pictures: a captured window goes on it as an
// image, a placeable metafile as its file's bytes ("image/x-wmf") with a
// rendering beside them; either replaces what the clipboard held.

#include <string>

class QImage;

void PutImageOnClipboard(const QImage& image);
void PutMetafileOnClipboard(const std::string& placeableFile, const QImage& rendering);
