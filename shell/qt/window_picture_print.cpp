/*
 * Prints the active window by taking its picture first and opening the print job second. The
 * placement is therefore worked out twice: with the measuring printer's geometry to learn which
 * part to capture, and with the job's printer to learn where on the page it goes. Without a
 * window, a measuring printer, a visible part or a started job, nothing is printed.
 */
#include "shell/qt/window_picture_print.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "platform/window_handle.h"
#include "shell/draw_context.h"
#include "shell/print_geometry.h"
#include "shell/print_job.h"

namespace {

DrawImage DrawImageOf(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  DrawImage drawn{image.width(), image.height(), {}, {}, 0};
  drawn.pixels.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) drawn.pixels.push_back(line[x] & 0xffffff);
  }
  return drawn;
}

// The window's pixels in the visible part (screen coordinates), frame
// included where the platform has it.
QImage GrabVisiblePart(QWidget& window, const Rect& visible) {
  // grab() renders the widget without its frame, so the frame's band keeps the fill colour and the
  // client is drawn at its offset inside. With the frame at x -50, the client 8 further in and the
  // visible part from 0, it is drawn at -42 and the painter clips the rest.
  const QRect frame = window.frameGeometry();
  const QImage client = window.grab().toImage();
  QImage picture(visible.right - visible.left, visible.bottom - visible.top, QImage::Format_RGB32);
  picture.fill(window.palette().color(QPalette::Window));
  QPainter painter(&picture);
  const QPoint clientAt = window.geometry().topLeft() - frame.topLeft();
  painter.drawImage(frame.left() + clientAt.x() - visible.left, frame.top() + clientAt.y() - visible.top, client);
  return picture;
}

}  // namespace

void PrintActiveWindowBitmap() {
  QWidget* window = QApplication::activeWindow();
  if (!window) return;
  const QScreen* screen = window->screen();
  const QRect frame = window->frameGeometry();
  // QRect's right() and bottom() are the last pixels inside, while Rect holds the edges just past
  // them: left 100 and width 300 give right() 399, stored as 400.
  const Rect windowRect{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
  const PageSize screenSize{screen->geometry().width(), screen->geometry().height()};
  PrinterContext printer;
  const std::string title = window->windowTitle().toStdString();
  // The picture is taken before the progress dialog covers the window.
  PrinterContext measuring = MeasuringPrinter();
  if (!measuring) return;
  const WindowPicturePlacement probe = PlaceWindowPicture(windowRect, screenSize, window->logicalDpiX(),
                                                          window->logicalDpiY(), measuring.device->Geometry());
  // A part without width, as for a window outside the screen, leaves nothing to capture.
  if (probe.source.right <= probe.source.left) return;
  const DrawImage picture = DrawImageOf(GrabVisiblePart(*window, probe.source));
  if (!BeginPrintJob(printer, HandleOf(window), title)) return;
  const WindowPicturePlacement placed = PlaceWindowPicture(windowRect, screenSize, window->logicalDpiX(),
                                                           window->logicalDpiY(), printer.device->Geometry());
  if (StartPrintPage(printer)) {
    printer.device->Context()->StretchImage(placed.dest, picture, {0, 0, picture.width, picture.height});
    EndPrintPage(printer);
  }
  // The job was begun, so it is ended even when its page did not start.
  EndPrintJob(printer);
}
