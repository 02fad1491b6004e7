/*
 * Loads component value files and picks the nearest listed value. StandardValueSet builds its list
 * from a file's sections, digits times multipliers with single values removed or added, and
 * NearestValue searches that list, unless the set is exact, when the wanted value comes back as it
 * is. A file has to be loaded before the search, so the fixture sets the path and reads the file
 * in one step. Failures are checked through the returned status, the set's state and a captured
 * message dialog.
 */
#include "filter/standard_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/status_codes.h"

namespace filter {
namespace {

const std::string kLibrary = std::string(QUARVEL_TEST_DATA) + "/../../data/library/";

class ValueFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetMessageDialog(&dialog_);
    // The test's name is part of the folder's, so tests of this fixture running side by side don't
    // remove each other's files.
    folder_ = std::filesystem::temp_directory_path() /
              ("filter_values_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    SetMessageDialog(previous_);
    std::filesystem::remove_all(folder_);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (folder_ / name).string();
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(path) << text;
    return path;
  }
  StandardValueSet Loaded(const std::string& path) {
    StandardValueSet set("Resistor", 10139);
    set.path = path;
    set.LoadValueFile();
    return set;
  }

  CapturingMessageDialog dialog_;
  MessageDialog* previous_ = nullptr;
  std::filesystem::path folder_;
};

double Nearest(const StandardValueSet& set, double value) {
  double out = 0;
  EXPECT_EQ(set.NearestValue(out, value), 0) << value;
  return out;
}

TEST_F(ValueFiles, ShippedSeries) {
  const StandardValueSet e24 = Loaded(kLibrary + "E24.res");
  EXPECT_EQ(e24.tolerance, "5%");
  EXPECT_EQ(e24.Values().size(), 24u * 9u);
  EXPECT_DOUBLE_EQ(Nearest(e24, 11310.8), 11000);
  EXPECT_DOUBLE_EQ(Nearest(e24, 2239480), 2.2e6);
  const StandardValueSet e96 = Loaded(kLibrary + "E96.res");
  EXPECT_EQ(e96.tolerance, "1%");
  ASSERT_EQ(e96.Values().size(), 96u * 9u);
  // Each digit takes nine places in the list. For i = 1 the index is 10 and 10^(1/96) = 1.0243
  // rounds to 1.02.
  for (int i = 0; i < 96; ++i)  // the digits with the multiplier 1 follow the 0.1 ones
    EXPECT_DOUBLE_EQ(e96.Values()[static_cast<std::size_t>(9 * i + 1)], std::round(std::pow(10.0, i / 96.0) * 100) / 100);
  for (const char* name : {"E24.cap", "E24.ind"}) {
    const StandardValueSet set = Loaded(kLibrary + name);
    EXPECT_EQ(set.exact, 0) << name;
    EXPECT_EQ(set.tolerance, "5%") << name;
  }
  EXPECT_TRUE(dialog_.Messages().empty());
}

TEST_F(ValueFiles, SectionsTiesAndLimits) {
  // Lines before the first section are skipped, and a section's name may be indented.
  const StandardValueSet digits = Loaded(Write("a.res", "ignored\n  Digits\n1\n3\n9\n"));
  EXPECT_EQ(digits.Values(), (std::vector<double>{1, 3, 9}));
  double tie = 0;
  digits.NearestValue(tie, 2);  // 1 and 3 are both 50 % away: refused, the first stored kept
  EXPECT_EQ(tie, 1);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(Nearest(digits, 10), 9);  // exactly 10 % away
  // Zero, negative and extremely large or small values come back unchanged with status 0 instead
  // of being refused.
  for (const double unchanged : {1e200, 1e-200, 0.0, -5.0}) EXPECT_EQ(Nearest(digits, unchanged), unchanged);
  double out = 0;
  // The distance is taken relative to the wanted value: 9 is 1.1 / 10.1 = 10.9 % away, past the 10
  // % limit. The nearest value is stored in out even so.
  EXPECT_EQ(digits.NearestValue(out, 10.1), status::kAlreadyReported);
  EXPECT_EQ(out, 9);
  ASSERT_EQ(dialog_.Messages().size(), 2u);
  EXPECT_EQ(dialog_.Last().workText, "Can't find sufficiently close values from the file " + digits.path +
                                         ".\nTrying to find a Resistor of 10.1 and nearest fit is 9.");

  const StandardValueSet mixed =
      Loaded(Write("b.res", "Digits\n1\n2\nMultipliers\n10\n100\nRemove\n200\n5\nAdd\n5\nTolerance\n2%\n10 %\n"));
  // Products run digit by digit: 1 gives 10 and 100, 2 gives 20 and 200. 200 is removed, 5 is in
  // the list because it is added after its removal, and the later of the two tolerances counts.
  EXPECT_EQ(mixed.Values(), (std::vector<double>{10, 100, 20, 5}));
  EXPECT_EQ(mixed.tolerance, "10 %");
  const StandardValueSet added = Loaded(Write("c.res", "Add\n7\n3\n"));
  EXPECT_EQ(added.Values(), (std::vector<double>{7, 3}));
}

TEST_F(ValueFiles, BadFilesLeaveAnExactSet) {
  const StandardValueSet tolerance = Loaded(Write("t.res", "Tolerance\n5%) X\nDigits\n1\n"));
  EXPECT_EQ(tolerance.tolerance, "1%");
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(dialog_.Last().code, 13663);
  // A file without values makes the set exact but shows no message: the two counted below are for
  // the bad tolerance and the missing file.
  const StandardValueSet empty = Loaded(Write("e.res", "Tolerance\n5%\n"));
  EXPECT_EQ(empty.exact, 1);
  const StandardValueSet missing = Loaded((folder_ / "none.res").string());
  EXPECT_EQ(missing.exact, 1);
  ASSERT_EQ(dialog_.Messages().size(), 2u);
  EXPECT_EQ(dialog_.Last().code, status::kFileNotFound);
  double out = 0;
  EXPECT_EQ(missing.NearestValue(out, 1234.5), 0);
  EXPECT_EQ(out, 1234.5);
}

TEST_F(ValueFiles, ExactAndBrowse) {
  std::vector<ValueFileChoice> asked;
  std::optional<std::string> answer;
  const ChooseValueFile choose = [&](const ValueFileChoice& c) {
    asked.push_back(c);
    return answer;
  };
  StandardValueSet set("Capacitor", 10138);
  set.exact = 1;
  set.ExactChanged(false, choose);  // no file: ask, cancelled
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "Open Capacitor");
  EXPECT_EQ(asked[0].filterId, 10138);
  EXPECT_EQ(set.exact, 1);
  // The lambda holds answer by reference, so setting it here changes the next reply.
  answer = Write("d.cap", "Digits\n1\n2.2\nMultipliers\n1e-9\n");
  set.Browse(choose);
  EXPECT_EQ(set.exact, 0);
  EXPECT_EQ(set.path, *answer);
  EXPECT_NEAR(Nearest(set, 2.1e-9), 2.2e-9, 1e-24);
  set.ExactChanged(true, choose);
  EXPECT_EQ(Nearest(set, 2.1e-9), 2.1e-9);
  set.ExactChanged(false, choose);  // a file: reloaded, not asked
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_NEAR(Nearest(set, 2.1e-9), 2.2e-9, 1e-24);
}

}  // namespace
}  // namespace filter
