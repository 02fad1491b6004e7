#include "schematic/qt/circuit_picture_commands.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/file_paths.h"
#include "core/program_folders.h"
#include "platform/clipboard.h"
#include "platform/doc_file_dialog.h"
#include "schematic/bmp_file.h"
#include "schematic/part_picture.h"
#include "schematic/picture_extensions.h"
#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/window_capture.h"
#include "schematic/window_metafile.h"
#include "platform/qt_draw_context.h"
#include "shell/command_ids.h"

namespace {

constexpr int kAllObjectsNoRegionBox = 23;
constexpr int kAllObjects = 3;
constexpr int kSavePictureFilters = 10145;

Rect RectOf(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

QImage CaptureCircuitBitmap(CircuitWindowView& view, bool region) {
  CircuitViewWidget* widget = view.ViewWidget();
  if (widget == nullptr) return {};
  CaptureGeometry geometry;
  geometry.client = {0, 0, widget->width(), widget->height()};
  if (region) geometry.region = CircuitRegionClientRect(view);
  geometry.trimScrollBars = true;
  geometry.scrollBarWidth = geometry.scrollBarHeight = widget->ScrollBarWidth();
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  geometry.screenOrigin = {origin.x(), origin.y()};
  const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
  geometry.workArea = screen ? RectOf(screen->availableGeometry()) : geometry.client;
  Rect source;
  if (!CaptureSourceRect(geometry, source)) return {};
  view.SetPaintFilter(kAllObjectsNoRegionBox);
  widget->InvalidateAll(true);
  const QImage taken =
      widget->BackBuffer().copy(source.left, source.top, source.right - source.left, source.bottom - source.top);
  view.SetPaintFilter(kAllObjects);
  widget->InvalidateAll(true);
  return taken;
}

namespace {

// SaveBitmapFile: the whole window as a 24-bit .BMP file.
void SaveBitmapFile(CircuitWindowView& view, const std::string& fileName) {
  const QImage captured = CaptureCircuitBitmap(view, false).convertToFormat(QImage::Format_RGB32);
  if (captured.isNull()) return;
  DrawImage image;
  image.width = captured.width();
  image.height = captured.height();
  image.pixels.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(captured.constScanLine(y));
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(line[x] & 0xFFFFFF);
  }
  WriteDibFile(fileName, DibFromImage(image));
}

// The window's page as a metafile, its texts measured as the window
// measures them; empty for an empty page.
std::string WindowMetafile(CircuitWindowView& view, MetafileFormat format, std::string_view description) {
  CircuitViewWidget* widget = view.ViewWidget();
  if (widget == nullptr) return {};
  QImage measuring(1, 1, QImage::Format_RGB32);
  QtDrawContext reference(measuring);
  return CircuitWindowMetafile(view, reference, format, widget->logicalDpiX(), description);
}

void CopyWindowMetafile(CircuitWindowView& view, MetafileFormat format) {
  const std::string bytes = WindowMetafile(view, format, {});
  if (bytes.empty()) return;
  const bool placeable = format == MetafileFormat::kWindows;
  PutMetafileOnClipboard(placeable ? kPlaceableMetafileMime : kEnhancedMetafileMime, bytes,
                         CaptureCircuitBitmap(view, false));
}

// Save Picture: the proposed name is the window's title with the last kind
// chosen; the chosen name's extension says what is written.
void SaveWindowPicture(CircuitWindowView& view) {
  std::string path = ProposedPictureName(view.Title());
  PutFileInFolder(path, kPictureFolders);
  if (!RunFileDialog(false, view.ViewWidget(), GetFolderList(kPictureFolders), path, kSavePictureFilters,
                     QObject::tr("Save Picture"), &SavePictureFilterIndex()))
    return;
  RememberPictureFilter(path);
  const std::string extension = PictureExtension(path);
  if (extension == ".BMP") return SaveBitmapFile(view, path);
  if (extension != ".WMF" && extension != ".EMF") return;
  const bool placeable = extension == ".WMF";
  const std::string bytes = WindowMetafile(view, placeable ? MetafileFormat::kWindows : MetafileFormat::kEnhanced,
                                           placeable ? std::string_view() : kMetafileDescription);
  if (!bytes.empty()) WriteMetafileFile(path, bytes);
}

}  // namespace

void RegisterCircuitPictureCommands(CircuitWindowView& view) {
  CommandTable& table = view.ViewCommands();
  table.Register(cmd::kCopyWindow, AlwaysEnabled,
                 [&view](int) { PutImageOnClipboard(CaptureCircuitBitmap(view, false)); });
  table.Register(
      cmd::kMatchBracket, [&view](int) { return view.region.left != -1; },
      [&view](int) { PutImageOnClipboard(CaptureCircuitBitmap(view, true)); });
  table.Register(cmd::kCopyWindowToPictureFile, AlwaysEnabled, [&view](int) { SaveWindowPicture(view); });
  table.Register(cmd::kCopyWmf, AlwaysEnabled, [&view](int) { CopyWindowMetafile(view, MetafileFormat::kWindows); });
  table.Register(cmd::kCopyEmf, AlwaysEnabled, [&view](int) { CopyWindowMetafile(view, MetafileFormat::kEnhanced); });
}
