/*
 * Feeds stimulus files to a file-driven device and checks the events it schedules or the error it
 * reports. Each test passes the file's contents to Fstim, which writes them to a temporary file
 * and returns the device to build. The file is read during Build, so pending events and error
 * codes can be examined right afterwards, without advancing time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/digital/file_stimulus.h"
#include "tests/engine/digital/digital_fixture.h"

namespace {

using namespace digital_state;

class FileStimuli : public DigitalTest {
 protected:
  DigitalPartSpec Fstim(const std::string& text, std::vector<int> pins, const std::string& names) {
    // ctest runs every test in its own process at once: the name is the test's.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    // Names of parameterized tests contain slashes, which would otherwise be taken as directories
    // in the path.
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string path = testing::TempDir() + name + "_" + std::to_string(++files_) + ".stm";
    // The unnamed stream is destroyed at the end of this statement, so the text is written out and
    // closed before the build opens the file.
    std::ofstream(path) << text;
    DigitalPartSpec spec = Device(digital_kind::kFstim, std::move(pins));
    spec.part = Part("U_FSTIM");
    spec.file = "\"" + path + "\"";
    spec.signalNames = names;
    return spec;
  }
  int files_ = 0;
};

TEST_F(FileStimuli, TimescaleMultipliesEveryTime) {
  // The row "+5" is relative to the row before it, so it falls at 5 + 5 = 10 ns. Signal B is
  // already 0 by then and gets no further event, which leaves its last one at 5 ns.
  ASSERT_EQ(Build(2, {Fstim("TIMESCALE = 1n\nA B\n\n0 0 1\n5 1 0\n+5 0 0\n", {1, 2}, "A B")}), 0);
  EXPECT_EQ(PendingOf(1), (std::vector<std::pair<uint32_t, int>>{{NsTick(1), kLow}, {NsTick(5), kHigh}, {NsTick(10), kLow}}));
  EXPECT_EQ(PendingOf(2).back(), (std::pair<uint32_t, int>{NsTick(5), kLow}));
}

TEST_F(FileStimuli, HexGroupAndCommentLineAsSeparator) {
  ASSERT_EQ(Build(5, {Fstim("CLK hex(d3 d2 d1 d0) ; header\n  ; only a comment\n0 0 A\n", {1, 2, 3, 4, 5}, "")}),
            15055)
      << "node names are numbers without a namer";
  // With no signal names given, the device looks up its nodes' names in the file header. This
  // namer calls node 1 clk and nodes 2 to 5 d3 to d0, so hex A, binary 1010, is spread over nodes
  // 2 to 5.
  SetDigitalNodeNamer([](int node, bool) { return node == 1 ? std::string("clk") : "d" + std::to_string(5 - node); });
  ASSERT_EQ(Build(5, {Fstim("CLK hex(d3 d2 d1 d0) ; header\n  ; only a comment\n0 0 A\n", {1, 2, 3, 4, 5}, "")}), 0);
  // Names are resolved during the build, so the global namer can be removed before the run.
  SetDigitalNodeNamer(nullptr);
  std::string levels;
  ASSERT_EQ(AdvanceDigitalTo(NsTick(2)), 0);
  for (int node = 1; node <= 5; ++node) levels += DigitalStateLetters[LevelOf(Digital.NodeState[node])];
  EXPECT_EQ(levels, "01010");
}

// 256 signals are the most a file may have. Requesting S255, the last column, needs both the
// header of more than a thousand characters and the value row to be read to their ends.
TEST_F(FileStimuli, LongLinesAreRead) {
  std::string header, values;
  for (int i = 0; i < 256; ++i) header += "S" + std::to_string(i) + " ";
  values.assign(256, '1');
  ASSERT_EQ(Build(1, {Fstim(header + "\n\n0 " + values + "\n", {1}, "S255")}), 0);
}

struct FileError {
  const char* text;
  int code;
};

class FileStimulusErrors : public FileStimuli, public testing::WithParamInterface<FileError> {};

// The build result is 15055 for every bad file, so the code in the log is what tells the cases
// apart.
TEST_P(FileStimulusErrors, AreReported) {
  EXPECT_EQ(Build(1, {Fstim(GetParam().text, {1}, "A")}), 15055);
  EXPECT_TRUE(Reported(GetParam().code)) << GetParam().text << ": " << log_.Text();
}

// Among the cases are a header with no blank line after it, a hex group of three signals instead
// of four, two signals with one value, and a time that repeats the previous one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileStimulusErrors,
    testing::Values(FileError{"A\n0 1\n", 13258}, FileError{"A HEX(B C D)\n\n0 1 1\n", 13252},
                    FileError{"A HEX B\n\n0 1\n", 11901}, FileError{"TIMESCALE 1n\nA\n\n0 1\n", 13257},
                    FileError{"TIMESCALE = 1n A\nA\n\n0 1\n", 13253}, FileError{"B\n\n0 1\n", 13255},
                    FileError{"A B\n\n0 1\n", 13254}, FileError{"A\n\n0 2\n", 13192},
                    FileError{"A\n\n10n 1\n10n 0\n", 13194}));

TEST_F(FileStimuli, MoreThan256SignalsAreRefused) {
  std::string header;
  for (int i = 0; i < 257; ++i) header += "S" + std::to_string(i) + " ";
  EXPECT_EQ(Build(1, {Fstim(header + "\n\n0 1\n", {1}, "S0")}), 15055);
  EXPECT_NE(log_.Text().find("exceeded 256 max"), std::string::npos) << log_.Text();
}

TEST_F(FileStimuli, SignalNamesMatchWithoutRegardToCase) {
  EXPECT_EQ(Build(1, {Fstim("Clock\n\n0 1\n", {1}, "clock")}), 0);
}

}  // namespace
