#include "platform/qt_application.h"

#include <clocale>

std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv) {
  auto application = std::make_unique<QApplication>(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  return application;
}
