/*
 * Saves filter designs to a scratch folder, then checks the file text and what a read puts back
 * into a design. The write tests change a few fields, look for exact lines in the bytes, and read
 * the file into a fresh design to see the same fields return. The tolerance tests go the other
 * way: they feed the reader edited or hand-written text and check which values it takes, adjusts
 * or ignores. Status 0 means success for both the writer and the reader.
 */
#include "filter/filter_settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace filter {
namespace {

// The folder name carries the running test's name, so tests of this suite keep their files apart
// even when run in parallel processes.
class SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("filter_settings_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The default file with the lines at the end of its Data section.
  std::string WithDataLines(Variant variant, const std::string& lines) {
    FilterDesign design(variant);
    const std::string path = Path(std::string(SettingsFileName(variant)));
    EXPECT_EQ(WriteFilterSettings(design, path), 0);
    std::string text = Bytes(path);
    // The match starts at the newline just before the header, so the added text goes in ahead of
    // it and the header still begins its own line. If the header were absent, find would give npos
    // and insert would throw, so no test goes on with unaltered text.
    text.insert(text.find("\n[Low Pass Mode 1]"), lines);
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path folder_;
};

TEST_F(SettingsFiles, DefaultsRoundTripByteForByte) {
  for (const Variant variant : {Variant::kActive, Variant::kPassive}) {
    FilterDesign written(variant);
    const std::string first = Path("first.flt"), second = Path("second.flt");
    ASSERT_EQ(WriteFilterSettings(written, first), 0);
    FilterDesign read(variant);
    // Both fields are moved off the written values first. Otherwise a reader that did nothing
    // would still pass the byte comparison below.
    read.settings.type = kNotch;
    read.formatPoly.Set("3");
    ASSERT_EQ(ReadFilterSettings(read, first), 0);
    EXPECT_EQ(read.settings.type, kLowPass);
    ASSERT_EQ(WriteFilterSettings(read, second), 0);
    EXPECT_EQ(Bytes(first), Bytes(second));
  }
}

TEST_F(SettingsFiles, WhatTheActiveFileHolds) {
  FilterDesign design;
  design.settings.type = kBandPass;
  // Only stage 0 of this row changes, so the row expected below starts with 3 and goes on with
  // zeros. That entry has no closing newline and so matches however many stages follow.
  design.settings.topology[kBandPass][kElliptic][0] = kFleischerTow;
  design.q0[3] = 2.5;
  design.resistors.path = "/lib/E24.res";
  design.resistors.exact = 0;
  const std::string path = Path("Active.flt");
  ASSERT_EQ(WriteFilterSettings(design, path), 0);
  const std::string text = Bytes(path);
  // Entries that span several lines also pin the order of the keys and that nothing stands between
  // them.
  for (const char* line :
       {"[Main]\nFileType=Active.flt\nVersion=1.00\nProgram=Quarvel\n", "Type=Bandpass\n", "Q0 3=2.5\n",
        "Resistor File=/lib/E24.res\nResistor Exact=No\n", "Opamp Model=$IDEAL\n", "Tow-Thomas 2=7\n",
        "Bandpass Elliptic Circuits=3,0,0", "Delay mode=2\n", "[Delay Mode 2]\nGain=0\nOrder=2\nDelay=0.001\n",
        "[Low-Pass High-Pass Mode 2]\nGain=0\nCutoff Frequency=1000\nRipple=1\nOrder=2\nSteepness Factor=1.5\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_EQ(text.find("Delay Elliptic Circuits"), std::string::npos);
  EXPECT_EQ(text.find("Source Load Resistor"), std::string::npos);
  FilterDesign read;
  ASSERT_EQ(ReadFilterSettings(read, path), 0);
  EXPECT_EQ(read.settings.topology[kBandPass][kElliptic][0], kFleischerTow);
  EXPECT_EQ(read.q0[3], 2.5);
  EXPECT_EQ(read.resistors.path, "/lib/E24.res");
  EXPECT_EQ(read.resistors.exact, 0);
}

TEST_F(SettingsFiles, PassiveFileLeavesOutTheActiveKeys) {
  FilterDesign design(Variant::kPassive);
  design.settings.passiveTopology = 1;
  const std::string path = Path("Passive.flt");
  ASSERT_EQ(WriteFilterSettings(design, path), 0);
  const std::string text = Bytes(path);
  EXPECT_NE(text.find("Circuit=Dual\n"), std::string::npos);
  EXPECT_NE(text.find("Inductor Exact=Yes\n"), std::string::npos);
  EXPECT_NE(text.find("Source Load Resistor=50\n"), std::string::npos);
  // The search is case-sensitive, so the section name "Delay Mode 2" and the key "Delay mode" are
  // both listed. "Circuits=" cannot match the "Circuit=Dual" line expected above.
  for (const char* absent : {"Opamp Model", "Same Circuit", "Odd Low Pass Stage", "Gain 0=", "Circuits=",
                             "Delay Mode 2", "Delay mode"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  FilterDesign read(Variant::kPassive);
  ASSERT_EQ(ReadFilterSettings(read, path), 0);
  EXPECT_EQ(read.settings.passiveTopology, 1);
}

TEST_F(SettingsFiles, ValuesOutOfTheirListsKeepTheDefaults) {
  const std::string path = WithDataLines(
      Variant::kActive,
      "Number of Data Points=50\nOdd Low Pass Stage=7\nGain Adjust Stage=5\nLow-Pass mode=9\nType=Sideways\n"
      "Save To=current\ngain 3=2.5\nGain 35=4\nSallen-Key=0\nMFB=1\nKHN=3\n");
  FilterDesign design;
  // Starting from 2 shows that the 0 expected below comes from the read and is not just the
  // design's earlier state.
  design.settings.oddLowPassStage = 2;
  ASSERT_EQ(ReadFilterSettings(design, path), 0);
  // 50 points end as 200, whereas the 20000 in the next test ends as 10000.
  EXPECT_EQ(design.dataPoints, 200);
  EXPECT_EQ(design.settings.oddLowPassStage, 0);
  EXPECT_EQ(design.settings.gainAdjustStage, 1);
  EXPECT_EQ(design.settings.mode[kLowPass], 1);
  EXPECT_EQ(design.settings.type, kLowPass);
  EXPECT_EQ(design.saveTo, 2);
  // The lowercase key "gain 3" still reaches gain[3]. "Gain 35" has no expectation of its own; the
  // read only has to succeed with it present.
  EXPECT_EQ(design.gain[3], 2.5);
}

TEST_F(SettingsFiles, TopologyRowsSkipUnknownNumbers) {
  FilterDesign design;
  const std::string path = Path("rows.flt");
  std::ofstream(path, std::ios::binary)
      << "[Data]\nSallen-Key=0\nMFB=1\nKHN=3\nLow-Pass Butterworth Circuits=0,1,9,3\n"
         "High-Pass Butterworth Circuits=5,1\nAcker-Mossberg=5\nNumber of Data Points=20000\n";
  ASSERT_EQ(ReadFilterSettings(design, path), 0);
  // The file's own name=number lines give the row numbers their meaning. In 0,1,9,3 the unknown 9
  // is dropped without using up a stage, so 3 (KHN) lands in row[2] and nothing is left for
  // row[3].
  const auto& row = design.settings.topology[kLowPass][kButterworth];
  EXPECT_EQ(row[0], kSallenKey);
  EXPECT_EQ(row[1], kMfb);
  EXPECT_EQ(row[2], kKhn);
  EXPECT_EQ(row[3], kSallenKey);  // the default stays
  // 5 was no number yet when the high-pass row was read.
  EXPECT_EQ(design.settings.topology[kHighPass][kButterworth][0], kMfb);
  EXPECT_EQ(design.dataPoints, 10000);
}

TEST_F(SettingsFiles, MissingAndForeignFiles) {
  FilterDesign design;
  EXPECT_NE(ReadFilterSettings(design, Path("none.flt")), 0);
  // A failed read leaves the design at its default edge of 2000.
  EXPECT_EQ(design.settings.lowPassMode1.stopbandEdge, 2000);
  const std::string passive = Path("other.flt");
  FilterDesign writer(Variant::kPassive);
  writer.settings.lowPassMode1.stopbandEdge = 3000;
  ASSERT_EQ(WriteFilterSettings(writer, passive), 0);
  ASSERT_EQ(ReadFilterSettings(design, passive), 0);  // still gives its sections
  EXPECT_EQ(design.settings.lowPassMode1.stopbandEdge, 3000);
  std::ofstream(Path("odd.flt"), std::ios::binary) << "[Delay Mode 2]\nOrder=5\n";
  ASSERT_EQ(ReadFilterSettings(design, Path("odd.flt")), 0);
  // The odd order 5 is taken as the next even one, 6, and a file with only this section still
  // reads with status 0.
  EXPECT_EQ(design.settings.delayMode2.order, 6);
}

}  // namespace
}  // namespace filter
