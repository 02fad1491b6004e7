/*
 * Keeps the picture dialogs' filter positions in function-local statics handed out by reference,
 * so a caller can read or set them, and converts between such a position and a file extension.
 */
#include "shell/picture_extensions.h"

#include "core/text_edits.h"

namespace {

constexpr int kLastSaveKind = 3;
constexpr int kSaveAllFilter = 4;

}  // namespace

int& SavePictureFilterIndex() {
  static int index = 1;
  return index;
}

int& OpenPictureFilterIndex() {
  static int index = 6;
  return index;
}

void RememberPictureFilter(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return;
  const std::string extension = CopyUpperCase(fileName.substr(dot + 1));
  // The position is 1-based: "plot.bmp" matches entry 2 and stores 3.
  for (std::size_t i = 0; i < PictureExtensions.size(); ++i)
    if (PictureExtensions[i] == extension) SavePictureFilterIndex() = static_cast<int>(i) + 1;
}

std::string ProposedPictureName(std::string_view title) {
  int& index = SavePictureFilterIndex();
  // Positions 4 and 5 both end up as 4 and propose WMF. The index is a reference, so after "a.jpg"
  // stored 5, this call also changes the remembered filter to 4.
  if (index > kLastSaveKind || index < 1) index = kSaveAllFilter;
  const std::string_view extension = index == kSaveAllFilter ? PictureExtensions[0] : PictureExtensions[static_cast<std::size_t>(index) - 1];
  const std::size_t dot = title.rfind('.');
  const std::size_t slash = title.find_last_of("/\\");
  // A dot before the last slash belongs to a folder, so "my.dir/plot" keeps its whole text and
  // becomes "my.dir/plot.WMF".
  const std::string_view stem = dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot) ? title : title.substr(0, dot);
  return std::string(stem) + "." + std::string(extension);
}

std::string PictureExtension(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  const std::size_t slash = fileName.find_last_of("/\\");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot)) return std::string();
  return CopyUpperCase(fileName.substr(dot));
}
