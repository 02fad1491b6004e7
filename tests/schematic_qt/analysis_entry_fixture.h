#pragma once

// A main window with the expression engine, the device families, the text
// windows and analysis entry in place, as the tests of the analysis windows
// need them; an analysis still open when a test ends is left first.
#include <QCoreApplication>
#include <QEvent>

#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "plots/qt/analysis_window.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/text_window.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "tests/shell_qt/main_window_fixture.h"

class AnalysisEntryFixture : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    InstallExpressionEngine();
    InstallDeviceFamilies();
    RegisterTextWindows();
    RegisterAnalysisEntry();
    Start();
  }
  void TearDown() override {
    if (CurrentAnalysisWindow() != nullptr) Commands().Dispatch(cmd::kExitAnalysis);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainWindowFixture::TearDown();
  }
};
