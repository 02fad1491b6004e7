#pragma once
// The system clipboard for pictures: a captured window goes on it as an
// image, a placeable metafile as its file's bytes ("image/x-wmf") and an
// enhanced metafile as its bytes ("image/x-emf"), each with a rendering beside
// them; any of them replaces what the clipboard held.

#include <string>

class QImage;

void PutImageOnClipboard(const QImage& image);
inline constexpr const char* kPlaceableMetafileMime = "image/x-wmf";
inline constexpr const char* kEnhancedMetafileMime = "image/x-emf";
void PutMetafileOnClipboard(const char* mimeType, const std::string& bytes, const QImage& rendering);
// Adds the bytes under the type to what the clipboard holds.
void AddMetafileToClipboard(const char* mimeType, const std::string& bytes);
