#pragma once
// The main of the benchmarks that need the program's windows (offscreen):
// the Qt application, messages on stderr, the expression engine, the device
// families and the circuit, text and analysis windows, then the benchmarks;
// `release` drops what they made before the application goes.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "platform/qt_application.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/text_window.h"

inline int RunWindowedBenchmarks(int argc, char** argv, void (*release)()) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const auto application = StartQtApplication(argc, argv);
  HeadlessMessageDialog dialog;  // messages go to stderr
  SetMessageDialog(&dialog);
  InstallExpressionEngine();
  InstallDeviceFamilies();
  RegisterCircuitWindows();
  RegisterTextWindows();
  RegisterAnalysisEntry();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  release();
  return 0;
}
