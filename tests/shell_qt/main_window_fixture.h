#pragma once
// A started program in a folder of its own: the build's program folder copied,
// the start-up run with a command line, the circuit windows and the stand-in
// text view registered and the main window made on the offscreen screen;
// messages are captured and the print dialogs cancelled.

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "circuit/component_file.h"
#include "circuit/shape_file.h"
#include "schematic/qt/circuit_window.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "shell/document_kinds.h"
#include "shell/file_document.h"
#include "shell/preference_values.h"
#include "shell/preferences_file.h"
#include "shell/qt/main_app.h"
#include "shell/startup.h"
#include "shell/tip_file.h"
#include "shell/window_list.h"
#include "tests/circuit/program_folder_copy.h"
#include "tests/circuit/temp_folder.h"
#include "tests/shell_qt/stand_in_text_view.h"

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyProgramFolder(QUARVEL_PROGRAM_DIR, folder.Path("program"));
    previousDialog = SetMessageDialog(&dialog);
    Prefs() = Preferences{};
    ResetPreferences(true);
    ResetUntitledCounters(1);
    RegisterCircuitWindows();
    RegisterStandInTextView();
  }
  void TearDown() override {
    app.reset();
    QApplication::processEvents();
    SetMessageDialog(previousDialog);
    FreeComponentFiles();
    FreeShapeLibraries();
    PreferencesPath().clear();
    FirstEmptyCircuit = nullptr;
  }

  // Runs the start-up with the line and opens the main window.
  void Start(const std::string& line = {}, SecondsClock clock = MonotonicSeconds()) {
    StartupCommand command;
    ASSERT_EQ(StartProgram(line, folder.Path("program/quarvel"), command), 0);
    Tips().show = tipAtStart;
    app = std::make_unique<CMainApp>(std::move(clock));
    // No system printer and no real print dialogs: they are cancelled unless a
    // test answers them.
    app->PrintServices().provider = PrinterProvider::kPdfOnly;
    app->PrintServices().printDialog = [](QPrinter&, int) { return false; };
    app->PrintServices().setupDialog = [](QPrinter&) { return false; };
    ASSERT_TRUE(app->InitInstance(command));
    QApplication::processEvents();
  }
  CMainFrame& Frame() { return app->Frame(); }
  // A copy of the example in the test's folder, so that a save never reaches
  // the example itself.
  std::string Example(const std::string& name) const {
    const std::string copy = folder.Path(name);
    if (!std::filesystem::exists(copy)) std::filesystem::copy_file(std::string(QUARVEL_SOURCE_DIR) + "/examples/" + name, copy);
    return copy;
  }

  // The Tip of the Day at start-up, off unless a test waits for it.
  int tipAtStart = 0;
  TempFolder folder;
  CapturingMessageDialog dialog;
  MessageDialog* previousDialog = nullptr;
  std::unique_ptr<CMainApp> app;
};
