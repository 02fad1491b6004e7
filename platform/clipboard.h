#pragma once
// The system clipboard for pictures: a captured window goes on it as an
// image, replacing what it held.

class QImage;

void PutImageOnClipboard(const QImage& image);
