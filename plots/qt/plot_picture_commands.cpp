/*
 * Turns the parts of a plot window into the callbacks of a WindowPictureSource and registers the
 * picture commands with them. The callbacks run later and hold copies of the functions, but window
 * and analysis are references, so both objects must outlive the registered commands.
 */
#include "plots/qt/plot_picture_commands.h"

#include <QImage>
#include <QWidget>

#include "analysis/analysis_view.h"
#include "core/file_names.h"
#include "platform/qt_draw_context.h"
#include "shell/qt/framed_view.h"
#include "shell/qt/window_picture_commands.h"
#include "shell/window_picture.h"

namespace {

std::string PictureTitle(const PlotPictureParts& parts) {
  if (parts.ownTitle || parts.analysis.documentPath.empty()) return parts.window.Title();
  return GetFileNameAndExt(parts.analysis.documentPath);
}

std::string PlotMetafile(const PlotPictureParts& parts, MetafileFormat format, std::string_view description) {
  const QWidget* widget = parts.widget();
  if (widget == nullptr) return {};
  // The single pixel only gives the reference context something to stand on; the size of the
  // picture comes from client.
  QImage measuring(1, 1, QImage::Format_RGB32);
  QtDrawContext reference(measuring);
  const Rect client{0, 0, widget->width(), widget->height()};
  return ClientAreaMetafile(format, reference, client, widget->logicalDpiX(), description,
                            [&](DrawContext& dc) { parts.paint(dc, client); });
}

}  // namespace

void RegisterPlotPictureCommands(PlotPictureParts parts) {
  WindowPictureSource source;
  source.widget = parts.widget;
  // The widget is looked up at each capture, so a replaced widget is followed and a missing one
  // gives a null image.
  source.capture = [widget = parts.widget] {
    QWidget* shown = widget();
    return shown != nullptr ? shown->grab().toImage() : QImage();
  };
  source.metafile = [parts](MetafileFormat format, std::string_view description) {
    return PlotMetafile(parts, format, description);
  };
  source.title = [parts] { return PictureTitle(parts); };
  source.redraw = parts.redraw;
  RegisterWindowPictureCommands(parts.window.ViewCommands(), std::move(source));
}
