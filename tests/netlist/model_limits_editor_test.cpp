/*
 * Checks that limits typed into the editor reach the global limit table at once, that Cancel and
 * Default undo them, and that Ok saves them to the user file.
 */
#include "netlist/model_limits_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "core/program_folders.h"
#include "core/status_codes.h"
#include "tests/core/temp_folder.h"

namespace {

class ModelLimitsEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string commandLine;
    InitProgramFolders(commandLine, folder.File("quarvel"));
    folder.Write("default.san", "[NPN]\nBF=10,1K\n[Diode]\nN=0.5,5\n");
    AllocModelLimits();
  }
  void TearDown() override {
    FreeModelLimits();
    std::string none;
    InitProgramFolders(none, "/nonexistent/quarvel");
  }
  TempFolder folder;
  // These members are initialised before SetUp runs, so the index lookup cannot rely on loaded
  // limits.
  const int bf = ModelParamIndex(model_type::kNpn, "BF");
  const int n = ModelParamIndex(model_type::kDiode, "N");
};

TEST_F(ModelLimitsEditorTest, CancelRestoresEveryTypeAndTypedTextsSetLimits) {
  ModelLimitsEditor editor;
  // Typed text is normalised: " none " is shown as None and 2k as 2K. An empty text also means no
  // limit, while "abc" is refused and leaves the former 2K standing.
  editor.SetLimitText(model_type::kNpn, bf, false, " none ");
  editor.SetLimitText(model_type::kNpn, bf, true, "2k");
  editor.SetLimitText(model_type::kDiode, n, true, "");
  EXPECT_EQ(editor.LimitText(model_type::kNpn, bf, false), "None");
  EXPECT_EQ(editor.LimitText(model_type::kNpn, bf, true), "2K");
  EXPECT_TRUE(ModelLimits()[model_type::kDiode][n].maximumNone);
  EXPECT_FALSE(editor.SetLimitText(model_type::kNpn, bf, true, "abc")) << "neither empty, none nor a number";
  EXPECT_EQ(editor.LimitText(model_type::kNpn, bf, true), "2K");
  editor.Cancel();
  EXPECT_EQ(editor.LimitText(model_type::kNpn, bf, false), "10");
  EXPECT_EQ(editor.LimitText(model_type::kDiode, n, true), "5") << "also a type not shown";
}

TEST_F(ModelLimitsEditorTest, DefaultReloadsAndOkWritesTheUserFile) {
  ModelLimitsEditor editor;
  editor.SetLimitText(model_type::kNpn, bf, true, "5K");
  editor.Default();
  EXPECT_EQ(editor.LimitText(model_type::kNpn, bf, true), "1K");
  editor.SetLimitText(model_type::kNpn, bf, true, "3K");
  ASSERT_EQ(editor.Ok(), status::kOk);
  // A fresh table holds the shipped limits again, so the 3000 checked below can only come from the
  // user file that Ok wrote.
  AllocModelLimits();
  ReadModelLimitsFile(true);
  EXPECT_EQ(ModelLimits()[model_type::kNpn][bf].maximum, 3000.0);
}

}  // namespace
