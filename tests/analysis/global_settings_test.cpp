/*
 * Setting texts are edited in a shared array, applied, and then checked as the numbers that reach
 * the engine's options, the digital settings and the report width. Each text sits at the index its
 * option has in the options table. Applying is a separate step: until then an edited text has no
 * effect on the engine. The preferences section is tested through real files in a temporary
 * folder, written and read by one function. Since all of these values are global, the fixture
 * restores the defaults both before and after each test.
 */
#include "analysis/global_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis_kind.h"
#include "core/report_width.h"
#include "core/section_file.h"
#include "engine/digital/digital_circuit.h"
#include "engine/engine_state.h"
#include "engine/simulator_options.h"
#include "tests/core/temp_folder.h"

namespace {

// The array index is the distance of the found row from the start of the table, so the name must
// be one the table holds.
std::size_t Row(std::string_view name) {
  const SimulatorOption* row = FindSimulatorOption(name);
  EXPECT_NE(row, nullptr) << name;
  return static_cast<std::size_t>(row - SimulatorOptionsTable().data());
}

// Returns a reference into the global array, so assigning to the result edits the setting in
// place.
std::string& Text(std::string_view name) { return GlobalSettingTexts[Row(name)]; }

class GlobalSettingsTest : public ::testing::Test {
 protected:
  GlobalSettingsTest() { Reset(); }
  ~GlobalSettingsTest() override { Reset(); }

  // The order counts: the running analysis is cleared and the texts emptied first, then the
  // defaults are filled in, and only the final apply carries them to the engine.
  static void Reset() {
    CurrentAnalysisKind = kNoAnalysis;
    GlobalSettingTexts = {};
    FillGlobalSettingDefaults(1);
    ApplyGlobalSettingTexts(true);
  }

  // The section written, or read from the bytes of a preferences file.
  std::string Written() {
    const std::string name = folder.File("qvrl.dat");
    SectionFile file;
    EXPECT_EQ(file.OpenReplace(name), 0);
    // The same function serves both directions; whether it writes or reads depends on how the file
    // was opened.
    EXPECT_EQ(GlobalSettingsSection(file), 0);
    // Closed before the bytes are read back through the file's name, so that the whole section is
    // on disk by then.
    EXPECT_EQ(file.Close(), 0);
    return TempFolder::Read(name);
  }
  void Read(std::string_view bytes) {
    SectionFile file;
    ASSERT_EQ(file.OpenRead(folder.Write("in.dat", bytes)), 0);
    GlobalSettingsSection(file);
    file.Close();
  }

  TempFolder folder;
};

TEST_F(GlobalSettingsTest, StandardDefaultsGiveTheEngineItsValues) {
  EXPECT_DOUBLE_EQ(Options.ABSTOL, 1e-12);
  EXPECT_DOUBLE_EQ(Options.CHGTOL, 1e-14);
  EXPECT_DOUBLE_EQ(Options.RELTOL, 1e-3);
  EXPECT_DOUBLE_EQ(Options.GMIN, 1e-12);
  EXPECT_EQ(Options.ITL1, 100);
  EXPECT_DOUBLE_EQ(DigitalSettings.DIGDRVZ, 20e3);
  EXPECT_EQ(DigitalSettings.DIGERRLIMIT, 10000);
  EXPECT_DOUBLE_EQ(MoreOptions.DIGFREQ, 10e9);
  EXPECT_EQ(ReportWidth, 80);
  EXPECT_EQ(Options.METHOD, MethodTrapezoidal);
}

TEST_F(GlobalSettingsTest, ValuesAreClampedAndTheirTextsRewritten) {
  struct Case {
    const char* name;
    const char* text;
    const char* after;
  };
  // A value outside its range moves to the nearest limit and its text is rewritten: TNOM 80
  // becomes 50, ITL1 1e12 the largest int. A value within range keeps its spelling, so "2m" stays,
  // and an empty text takes the default "1pA".
  const Case cases[] = {
      {"RELTOL", "0", "1e-50"},   {"WIDTH", "5", "10"},        {"ITL1", "1e12", "2147483647"},
      {"TNOM", "80", "50"},       {"ITL2", "-3", "1"},         {"VNTOL", "2m", "2m"},
      {"DIGIOLVL", "9", "5"},     {"NOOUTMSG", "7", "1"},      {"ABSTOL", "", "1pA"},
  };
  for (const Case& c : cases) Text(c.name) = c.text;
  ApplyGlobalSettingTexts(true);
  for (const Case& c : cases) EXPECT_EQ(Text(c.name), c.after) << c.name;
  EXPECT_DOUBLE_EQ(Options.RELTOL, 1e-50);
  EXPECT_EQ(ReportWidth, 10);
  EXPECT_EQ(Options.ITL1, 2147483647);
  EXPECT_DOUBLE_EQ(Options.VNTOL, 2e-3);
  EXPECT_DOUBLE_EQ(Options.ABSTOL, 1e-12);
}

TEST_F(GlobalSettingsTest, AnalysisModeHoldsBackTheUnchangeableRows) {
  CurrentAnalysisKind = kTransientAnalysis;
  EXPECT_FALSE(IsSettingChangeable(static_cast<int>(Row("GMIN"))));
  EXPECT_FALSE(IsSettingChangeable(static_cast<int>(Row("DIGFREQ"))));
  EXPECT_TRUE(IsSettingChangeable(static_cast<int>(Row("RELTOL"))));
  EXPECT_TRUE(IsSettingChangeable(kMethodControlId));
  Text("GMIN") = "1n";
  Text("RELTOL") = "10m";
  // With false only the changeable rows pass: RELTOL becomes 0.01 while GMIN stays at 1e-12. The
  // waiting "1n" takes effect at the later apply with true.
  ApplyGlobalSettingTexts(false);
  EXPECT_DOUBLE_EQ(Options.GMIN, 1e-12);
  EXPECT_DOUBLE_EQ(Options.RELTOL, 1e-2);
  EXPECT_EQ(Text("GMIN"), "1n") << "a held-back text keeps its value";
  CurrentAnalysisKind = kNoAnalysis;
  ApplyGlobalSettingTexts(true);
  EXPECT_DOUBLE_EQ(Options.GMIN, 1e-9);
}

TEST_F(GlobalSettingsTest, SectionWritesEveryRowInTableOrderThenTheMethod) {
  std::string expected;
  for (const SimulatorOption& row : SimulatorOptionsTable())
    expected += std::string(row.name) + "=" + std::string(row.standardDefault) + "\n";
  // The integration method is no row of the table, so its line follows the 35 rows separately.
  expected += "METHOD=TRAP\n";
  EXPECT_EQ(Written(), expected);
  EXPECT_EQ(SimulatorOptionsTable().size(), 35u);
  EXPECT_EQ(SimulatorOptionsTable()[0].name, "ABSTOL");
  EXPECT_EQ(SimulatorOptionsTable()[34].name, "RMIN");
}

TEST_F(GlobalSettingsTest, SectionReadsNamesWithoutCaseAndApplies) {
  // The unknown name must not stop the lines after it, and a width of 2000 is cut to 1000 as on
  // any other apply.
  Read("reltol=10m\nGmin=1n\nUNKNOWN=3\nwidth=2000\nmethod=gear\n");
  EXPECT_DOUBLE_EQ(Options.RELTOL, 1e-2);
  EXPECT_DOUBLE_EQ(Options.GMIN, 1e-9);
  EXPECT_EQ(Text("WIDTH"), "1000");
  EXPECT_EQ(IntegrationMethodSetting, MethodGear);
  EXPECT_EQ(Options.METHOD, MethodGear);
  Read("METHOD=TRAPEZOIDAL\n");
  EXPECT_EQ(IntegrationMethodSetting, MethodTrapezoidal);
  Read("METHOD=anything\n");
  EXPECT_EQ(IntegrationMethodSetting, MethodTrapezoidal);
}

TEST_F(GlobalSettingsTest, AnEmptySectionLeavesTheStandardDefaults) {
  // Emptied first, so that the defaults checked below can only come from the read itself.
  GlobalSettingTexts = {};
  Read("");
  EXPECT_EQ(Text("ITL4"), "10");
  EXPECT_EQ(IntegrationMethodSetting, MethodTrapezoidal);
  EXPECT_EQ(Options.ITL4, 10);
}

}  // namespace
