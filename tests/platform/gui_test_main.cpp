// The main of the window tests: they run on Qt's offscreen platform (an
// 800x800 screen at 96 dpi) unless the environment chooses another, so that
// listing the tests at build time needs no display either.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/qt_application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  const auto application = StartQtApplication(argc, argv);
  return RUN_ALL_TESTS();
}
