#include "platform/qt_application.h"

#include <QScreen>
#include <clocale>

#include "shell/tool_bar_sets.h"

std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv) {
  auto application = std::make_unique<QApplication>(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  // The default buttons of the bars depend on the screen's width.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    ScreenWidth = screen->geometry().width();
    ScreenHeight = screen->geometry().height();
  }
  return application;
}
