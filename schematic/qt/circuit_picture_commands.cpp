/*
 * Takes pictures of a circuit window, as a bitmap cut from the widget's back buffer or as a
 * metafile drawn anew, and registers the commands that use them. A bitmap is made by switching the
 * view's paint filter, repainting the buffer, copying the wanted rectangle and switching the
 * filter back. The general picture commands get closures that look up the widget when they are
 * called.
 */
#include "schematic/qt/circuit_picture_commands.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/clipboard.h"
#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/window_capture.h"
#include "schematic/window_metafile.h"
#include "platform/qt_draw_context.h"
#include "shell/command_ids.h"
#include "shell/qt/window_picture_commands.h"

namespace {

constexpr int kAllObjectsNoRegionBox = 23;
constexpr int kAllObjects = 3;

// QRect::right() is the last pixel inside, while Rect ends one past it, so the edges come from the
// size: a screen 1920 wide at 0 gives right 1920, not 1919.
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
  // Returns before the paint filter is touched, so there is nothing to restore.
  if (!CaptureSourceRect(geometry, source)) return {};
  view.SetPaintFilter(kAllObjectsNoRegionBox);
  widget->InvalidateAll(true);
  // BackBuffer() first paints what was just invalidated, so the copy already follows the new
  // filter. A source from 10 to 110 gives 100 columns.
  const QImage taken =
      widget->BackBuffer().copy(source.left, source.top, source.right - source.left, source.bottom - source.top);
  view.SetPaintFilter(kAllObjects);
  // Without this second repaint the buffer would go on showing the picture made for the capture.
  widget->InvalidateAll(true);
  return taken;
}

namespace {

// The window's page as a metafile, its texts measured as the window
// measures them; empty for an empty page.
std::string WindowMetafile(CircuitWindowView& view, MetafileFormat format, std::string_view description) {
  CircuitViewWidget* widget = view.ViewWidget();
  if (widget == nullptr) return {};
  QImage measuring(1, 1, QImage::Format_RGB32);
  QtDrawContext reference(measuring);
  return CircuitWindowMetafile(view, reference, format, widget->logicalDpiX(), description);
}

}  // namespace

void RegisterCircuitPictureCommands(CircuitWindowView& view) {
  CommandTable& table = view.ViewCommands();
  WindowPictureSource source;
  source.widget = [&view] { return view.ViewWidget(); };
  source.capture = [&view] { return CaptureCircuitBitmap(view, false); };
  source.metafile = [&view](MetafileFormat format, std::string_view description) {
    return WindowMetafile(view, format, description);
  };
  source.title = [&view] { return view.Title(); };
  RegisterWindowPictureCommands(table, std::move(source));
  // A left edge of -1 means that there is no region box, and the command is then disabled.
  table.Register(
      cmd::kMatchBracket, [&view](int) { return view.region.left != -1; },
      [&view](int) { PutImageOnClipboard(CaptureCircuitBitmap(view, true)); });
}
