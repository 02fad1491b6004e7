#pragma once
// A program folder of its own, set up for batch runs: the expression engine,
// the device families and the shell's message context installed, batch mode
// on and an empty data folder.

#include <filesystem>

#include "core/message_context.h"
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
  void TearDown() override {
    BatchMode = 0;
    SetMessageContext(nullptr);
    ShellFixture::TearDown();
  }
};
