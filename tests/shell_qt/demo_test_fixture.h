#pragma once
// The main window with a demo file of the test's own script: written into the
// test's folder, played until it ends, and stopped whatever happened.

#include <QApplication>
#include <QElapsedTimer>

#include "circuit/demo_playing.h"
#include "core/binary_stream.h"
#include "shell/qt/demo_playback.h"
#include "tests/shell/demo_script.h"
#include "tests/shell_qt/main_window_fixture.h"

class DemoTestFixture : public MainWindowFixture {
 protected:
  static constexpr int kTour = 17820;

  void WriteDemo(const DemoScript& script) {
    DemoFilePath() = folder.Path("demo.qv7");
    BinaryStream stream;
    ASSERT_EQ(stream.OpenWrite(DemoFilePath()), 0);
    stream.WriteHeader("DMO", 0x70000);
    const std::vector<std::uint8_t> body = script.Body();
    stream.Write(body.data(), body.size());
    ASSERT_EQ(stream.Close(), 0);
  }
  // Lets the demo play until it ends (at most ten seconds).
  static void PlayToTheEnd() {
    QElapsedTimer clock;
    clock.start();
    while (DemoPlaying && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
  }
  void TearDown() override {
    StopDemo(false);
    DemoFilePath().clear();
    MainWindowFixture::TearDown();
  }
};
