/*
 * Gives shell tests a common start: SetUp puts program-wide state at known values and TearDown
 * takes back what would reach into the next test. The file helpers work inside the temporary
 * folder, where the preferences path points as well. A derived fixture with its own SetUp has to
 * call this one first.
 */
#pragma once
// A program folder of its own for one test: the folders, the preferences
// path and every setting at their defaults, messages captured.

#include <gtest/gtest.h>

#include <string>

#include "core/date_time.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "shell/color_table.h"
#include "shell/preference_values.h"
#include "shell/preferences_file.h"
#include "shell/tool_bar_sets.h"
#include "tests/circuit/temp_folder.h"

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string commandLine;
    InitProgramFolders(commandLine, folder.Path("quarvel"));
    previousDialog = SetMessageDialog(&dialog);
    BuildMainButtonList();
    BuildDefaultButtonSets();
    CreateProgramPalette();
    ColorTable::Init();
    Prefs() = Preferences{};
    ResetPreferences(true);
    PreferencesPath() = folder.Path("qvrl.dat");
  }
  void TearDown() override {
    // The captured dialog is a member and dies with the fixture, so the global pointer must be set
    // back before that.
    SetMessageDialog(previousDialog);
    SetLocalTimeSource(nullptr);
    PreferencesPath().clear();
    ScreenWidth = 1024;
    ScreenHeight = 768;
  }

  // The clock stands at 19 December 2026, at the hour given.
  static void FixClock(int hour) {
    // tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026.
    SetLocalTimeSource([hour] {
      std::tm t{};
      t.tm_year = 126;
      t.tm_mon = 11;
      t.tm_mday = 19;
      t.tm_hour = hour;
      return t;
    });
  }

  std::string FileText(const std::string& name) const {
    const std::vector<uint8_t> bytes = ReadFileBytes(folder.Path(name));
    return std::string(bytes.begin(), bytes.end());
  }
  void WriteText(const std::string& name, const std::string& text) const {
    WriteFileBytes(folder.Path(name), std::vector<uint8_t>(text.begin(), text.end()));
  }

  TempFolder folder;
  CapturingMessageDialog dialog;
  MessageDialog* previousDialog = nullptr;
};
