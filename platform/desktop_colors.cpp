/*
 * Copies six palette colours into the shared colour table whenever FollowDesktopColors is called,
 * and again on each palette change that an event filter on the application object sees.
 */
#include "platform/desktop_colors.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <memory>

namespace {

ColorRef ToColorRef(const QColor& color) { return MakeColorRef(color.red(), color.green(), color.blue()); }

void TakeDesktopColors() {
  ColorTable::UpdateSystemColors(DesktopColors(QApplication::palette()));
}

class PaletteChangeFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A filter on qApp sees the events of other objects too, so the target is checked as well as
    // the type.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) TakeDesktopColors();
    return false;
  }
};

}  // namespace

SystemColors DesktopColors(const QPalette& palette) {
  SystemColors colors;
  colors.window = ToColorRef(palette.color(QPalette::Base));
  colors.buttonFace = ToColorRef(palette.color(QPalette::Button));
  colors.buttonText = ToColorRef(palette.color(QPalette::ButtonText));
  colors.windowFrame = ToColorRef(palette.color(QPalette::WindowText));
  colors.buttonShadow = ToColorRef(palette.color(QPalette::Dark));
  colors.buttonHighlight = ToColorRef(palette.color(QPalette::Light));
  return colors;
}

void FollowDesktopColors() {
  TakeDesktopColors();
  static std::unique_ptr<PaletteChangeFilter> filter;
  // A repeated call refreshes the colours but must not install a second filter, which would double
  // every later update.
  if (filter) return;
  filter = std::make_unique<PaletteChangeFilter>();
  qApp->installEventFilter(filter.get());
}
