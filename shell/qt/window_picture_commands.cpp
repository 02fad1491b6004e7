/*
 * Registers four commands that take a window's picture through the callbacks of a
 * WindowPictureSource. The bitmap commands use only its capture, while the metafile ones ask for
 * the picture's bytes and then call redraw, even when the bytes came back empty. Saving picks
 * between the two ways by the extension of the chosen name.
 */
#include "shell/qt/window_picture_commands.h"

#include <QObject>

#include "core/file_paths.h"
#include "core/program_folders.h"
#include "platform/clipboard.h"
#include "platform/doc_file_dialog.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/dib_file.h"
#include "shell/picture_extensions.h"
#include "shell/window_picture.h"

namespace {

constexpr int kSavePictureFilters = 10145;

// SaveBitmapFile: the captured window as a 24-bit .BMP file.
void SaveBitmapFile(const QImage& capture, const std::string& fileName) {
  // A null capture ends here, before a file is created.
  if (capture.isNull()) return;
  // In this format each pixel is one 32-bit QRgb, which is what lets the scan lines be read as
  // QRgb below.
  const QImage captured = capture.convertToFormat(QImage::Format_RGB32);
  DrawImage image;
  image.width = captured.width();
  image.height = captured.height();
  image.pixels.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(captured.constScanLine(y));
    // Drops the top byte, which is no colour: 0xFF102030 is stored as 0x102030.
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(line[x] & 0xFFFFFF);
  }
  WriteDibFile(fileName, DibFromImage(image));
}

void CopyWindowMetafile(const WindowPictureSource& source, MetafileFormat format) {
  const std::string bytes = source.metafile(format, {});
  // Empty bytes leave the clipboard's present contents alone.
  if (!bytes.empty()) {
    const bool placeable = format == MetafileFormat::kWindows;
    PutMetafileOnClipboard(placeable ? kPlaceableMetafileMime : kEnhancedMetafileMime, bytes, source.capture());
  }
  source.redraw();
}

// Save Picture: the chosen name's extension says what is written; any other
// extension or a cancelled dialog writes nothing.
void SaveWindowPicture(const WindowPictureSource& source) {
  // The path goes both ways: it enters the dialog as the proposal and comes back as the chosen
  // name.
  std::string path = ProposedPictureName(source.title());
  PutFileInFolder(path, kPictureFolders);
  if (!RunFileDialog(false, source.widget(), GetFolderList(kPictureFolders), path, kSavePictureFilters,
                     QObject::tr("Save Picture"), &SavePictureFilterIndex()))
    return;
  // Runs for any accepted name, before the extension is checked.
  RememberPictureFilter(path);
  const std::string extension = PictureExtension(path);
  // The extension is compared in upper case and with its dot.
  if (extension == ".BMP") return SaveBitmapFile(source.capture(), path);
  if (extension != ".WMF" && extension != ".EMF") return;
  const bool placeable = extension == ".WMF";
  // Only the enhanced format is given the description; .WMF passes an empty one.
  const std::string bytes = source.metafile(placeable ? MetafileFormat::kWindows : MetafileFormat::kEnhanced,
                                            placeable ? std::string_view() : kMetafileDescription);
  if (!bytes.empty()) WriteMetafileFile(path, bytes);
  source.redraw();
}

}  // namespace

void RegisterWindowPictureCommands(CommandTable& table, WindowPictureSource source) {
  // Each handler holds its own copy of the source, because the parameter is gone once this
  // function returns.
  table.Register(cmd::kCopyWindow, AlwaysEnabled, [source](int) { PutImageOnClipboard(source.capture()); });
  table.Register(cmd::kCopyWindowToPictureFile, AlwaysEnabled, [source](int) { SaveWindowPicture(source); });
  table.Register(cmd::kCopyWmf, AlwaysEnabled, [source](int) { CopyWindowMetafile(source, MetafileFormat::kWindows); });
  table.Register(cmd::kCopyEmf, AlwaysEnabled, [source](int) { CopyWindowMetafile(source, MetafileFormat::kEnhanced); });
}
