/*
 * Checks how PLA fuse maps are read from JEDEC text, from a file and from inline data, and how a
 * build turns them into devices. The parser tests look at the fuse vector, where 1 means
 * connected. The device tests read the pin entries of the result: one device per output, holding
 * its connected inputs and then the output node.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/digital/pla_program.h"
#include "tests/engine/digital/digital_fixture.h"

namespace {

using namespace digital_kind;

class Jedec : public DigitalTest {
 protected:
  int Parse(const std::string& text) { return ParseJedecText(Part("U_PLA"), text, "pla.jed", program_); }
  std::vector<int> Fuses() const { return {program_.fuses.begin(), program_.fuses.end()}; }
  PlaProgram program_;
};

TEST_F(Jedec, DefaultConnectedAndAnLFieldOpeningFourFuses) {
  // A JEDEC 1 opens a fuse and is stored as 0. The four digits open fuses 0 to 3, and F0 leaves
  // the other four connected, stored as 1.
  ASSERT_EQ(Parse("\x02 design header*\nQF8*\nF0*\nL0 1111*\n\x03"), 0);
  EXPECT_EQ(Fuses(), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_TRUE(program_.fromFile);
}

TEST_F(Jedec, HexFieldsExpandToFourFusesPerDigit) {
  // A is 1010 and 5 is 0101; stored inverted they become 0101 and 1010.
  ASSERT_EQ(Parse("h*QF8*K0 A5*"), 0);
  EXPECT_EQ(Fuses(), (std::vector<int>{0, 1, 0, 1, 1, 0, 1, 0}));
}

TEST_F(Jedec, MissingFuseNamesItsAddress) {
  // There is no F default and the L field covers only addresses 0 and 1, so 2 is the first one
  // undefined.
  EXPECT_EQ(Parse("h*QF4*L0 01*"), 15055);
  EXPECT_NE(log_.Text().find("Address 2 has not been defined."), std::string::npos) << log_.Text();
}

struct JedecError {
  const char* text;
  int code;
};

class JedecErrors : public Jedec, public testing::WithParamInterface<JedecError> {};

// The status is the same for each case, so the logged message is what shows that the right error
// was found.
TEST_P(JedecErrors, AreReported) {
  EXPECT_EQ(Parse(GetParam().text), 15055);
  EXPECT_TRUE(Reported(GetParam().code)) << GetParam().text << ": " << log_.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JedecErrors,
    testing::Values(JedecError{"h*QF4*QF4*L0 1111*", 13239}, JedecError{"h*L0 1*QF4*", 13236},
                    JedecError{"h*QF4*F2*L0 1*", 13237}, JedecError{"h*QF4*L 1*", 13238},
                    JedecError{"h*QF4*L-1 1*", 13249}, JedecError{"h*QF4*L0 11111*", 13240},
                    JedecError{"h*QF4*L0 1a*", 13235}, JedecError{"h*QF4*", 13242},
                    // Counts and addresses beyond every range fail before anything is allocated.
                    JedecError{"h*QF99999999999999999999999*L0 1*", 13240},
                    JedecError{"h*QF4*L99999999999999999999 1*", 13249}));

TEST_F(Jedec, FileIsReadThroughItsPath) {
  const std::string path = testing::TempDir() + "digital_pla_test.jed";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(path) << "header*\r\nQF4*\r\nF1*\r\nL2 00*\r\n";
  ASSERT_EQ(ReadJedecFile(Part("U_PLA"), path, program_), 0);
  EXPECT_EQ(Fuses(), (std::vector<int>{0, 0, 1, 1}));
}

class PlaDevices : public DigitalTest {
 protected:
  DigitalPartSpec Pla(int kind, int inputs, int outputs, const std::string& data) {
    DigitalPartSpec spec = Device(kind, {});
    // Nodes are numbered from 1, inputs first and then outputs, so the node count given to Build
    // must cover their sum.
    for (int p = 1; p <= inputs + outputs; ++p) spec.pins.push_back(p);
    spec.firstCount = inputs;
    spec.secondCount = outputs;
    spec.data = data;
    spec.part = Part("U_PLA");
    return spec;
  }
  static std::vector<int> EntriesOf(int device) {
    std::vector<int> entries;
    for (int p = 0; p < Digital.Pins(device); ++p) entries.push_back(Digital.Pin(device, p));
    return entries;
  }
};

TEST_F(PlaDevices, BinaryDataConnectsTheFirstInputToBothOutputs) {
  // In inline data a 1 connects, unlike in a JEDEC field. The fuses run output by output: 10 for
  // the first and 10 for the second.
  ASSERT_EQ(Build(4, {Pla(kPland, 2, 2, "B $1010$")}), 0);
  ASSERT_EQ(Digital.DeviceCount, 2);
  EXPECT_EQ(EntriesOf(1), (std::vector<int>{1, 3}));
  EXPECT_EQ(EntriesOf(2), (std::vector<int>{1, 4}));
  EXPECT_EQ(Digital.DeviceModelType[1], digital_model::kUpld);
}

TEST_F(PlaDevices, ThreeOutputsMakeThreeDevicesWithTheirOwnInputs) {
  // Three outputs with two inputs use six fuses; the last two bits of the second digit are left
  // over.
  ASSERT_EQ(Build(5, {Pla(kPlor, 2, 3, "X $D8$")}), 0);  // 11 01 10 00
  ASSERT_EQ(Digital.DeviceCount, 3);
  EXPECT_EQ(EntriesOf(1), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(EntriesOf(2), (std::vector<int>{2, 4}));
  EXPECT_EQ(EntriesOf(3), (std::vector<int>{1, 5}));
}

TEST_F(PlaDevices, ComplementFuseEntersAnInvertedInput) {
  // Each input has two fuses, true before complement. 01 enters input 1 inverted, shown as -1, and
  // 10 enters input 2 as it is.
  ASSERT_EQ(Build(3, {Pla(kPlandc, 2, 1, "B $0110$")}), 0);  // in0 complement, in1 true
  EXPECT_EQ(EntriesOf(1), (std::vector<int>{-1, 2, 3}));
}

TEST_F(PlaDevices, DataErrors) {
  // H is not accepted as a radix letter, and below 9 is not an octal digit.
  EXPECT_EQ(Build(4, {Pla(kPland, 2, 2, "H $1010$")}), 15055);
  EXPECT_TRUE(Reported(13234));
  EXPECT_EQ(Build(4, {Pla(kPland, 2, 2, "O $19$")}), 15055);
  EXPECT_TRUE(Reported(13235));
}

TEST(PlaData, HexDigitSetsFourFuses) {
  PlaProgram program;
  ASSERT_EQ(ParsePlaData(nullptr, "X $F$", 6, program), 0);
  EXPECT_EQ(std::vector<int>(program.fuses.begin(), program.fuses.end()), (std::vector<int>{1, 1, 1, 1, 0, 0}));
}

}  // namespace
