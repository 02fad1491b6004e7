#include "schematic/qt/circuit_picture_commands.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/clipboard.h"
#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/window_capture.h"
#include "shell/command_ids.h"

namespace {

constexpr int kAllObjectsNoRegionBox = 23;
constexpr int kAllObjects = 3;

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

void RegisterCircuitPictureCommands(CircuitWindowView& view) {
  CommandTable& table = view.ViewCommands();
  table.Register(cmd::kCopyWindow, AlwaysEnabled,
                 [&view](int) { PutImageOnClipboard(CaptureCircuitBitmap(view, false)); });
  table.Register(
      cmd::kMatchBracket, [&view](int) { return view.region.left != -1; },
      [&view](int) { PutImageOnClipboard(CaptureCircuitBitmap(view, true)); });
}
