#pragma once
// A program folder of its own, set up for batch runs: the expression engine,
// the device families and the shell's message context installed, batch mode
// on and an empty data folder.

#include <filesystem>
#include <string>

#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "core/message_context.h"
#include "core/program_folders.h"
#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "shell/shell_flags.h"
#include "shell/shell_message_context.h"
#include "tests/shell/shell_fixture.h"

class BatchRunFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    InstallExpressionEngine();
    InstallDeviceFamilies();
    InstallShellMessageContext();
    BatchMode = kBatchNormal;
    std::filesystem::create_directories(folder.Path("data"));
  }
  // The program folder's shapes and parts loaded, then this test's own folder
  // taken as the program's, so that what a test writes stays in it.
  void LoadProgramLibraries() {
    std::string commandLine;
    InitProgramFolders(commandLine, QUARVEL_PROGRAM_DIR "/quarvel");
    InitBuiltinShape();
    InitNullComponent();
    LoadShapeLibraries();
    ASSERT_EQ(LoadComponentLibraries(), 0);
    InitProgramFolders(commandLine, folder.Path("quarvel"));
  }
  void TearDown() override {
    BatchMode = 0;
    SetMessageContext(nullptr);
    ShellFixture::TearDown();
  }
};
