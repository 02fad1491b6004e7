// The AC expressions (FREQ attributes) of drawn resistors, capacitors,
// inductors and function sources: each is the part's value at the frequency
// being solved, against closed forms; the operating point keeps the parts'
// own values.

#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "deck_run_fixture.h"
#include "drawn_kind_parts.h"

namespace {

using Complex = std::complex<double>;

constexpr int kResistor = 2, kInductor = 3, kCapacitor = 4, kVoltageSource = 30, kFunctionVoltage = 37,
              kGround = 18;

struct DrawnPart {
  int kind;
  const char* name;
  std::vector<std::int32_t> nodes;
  const char* value;
  const char* frequencyValue = "";
};

class FrequencyValues : public DeckRun {
 protected:
  // A drawn circuit of V1 (DC 1, AC 1) from node 1 and the parts, run in AC
  // at the listed frequencies.
  int RunDrawn(const std::vector<DrawnPart>& drawn, const std::string& frequencies) {
    parts.Add(circuit.document, kVoltageSource, "V1", {1, 0}, "DC 1 AC 1");
    for (const DrawnPart& d : drawn) {
      CircuitObject& part = parts.Add(circuit.document, d.kind, d.name, d.nodes, d.value);
      if (*d.frequencyValue) SetPartAttribute(&circuit.document, part, kAttrFreq, d.frequencyValue);
    }
    parts.Add(circuit.document, kGround, "GND", {0});
    return RunDrawnAc(frequencies);
  }
  DrawnKindParts parts;
};

constexpr double kTwoPi = 2 * std::numbers::pi;

// Node 2 of a divider: the upper part from node 1, the lower to ground, the
// closed form as a function of the frequency.
struct DividerCase {
  const char* label;
  DrawnPart upper;
  DrawnPart lower;
  Complex (*expected)(double f);
};

class FrequencyValueDividers : public FrequencyValues, public ::testing::WithParamInterface<DividerCase> {};

TEST_P(FrequencyValueDividers, ArePartValuesAtEachFrequency) {
  const DividerCase& c = GetParam();
  ASSERT_EQ(RunDrawn({c.upper, c.lower}, "1k,3k"), status::kOk) << MessageText();
  ASSERT_EQ(host.points.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const double f = i == 0 ? 1e3 : 3e3;
    EXPECT_NEAR(std::abs(AcAt(i, 2) - c.expected(f)), 0, 1e-9) << "at " << f;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, FrequencyValueDividers,
    ::testing::Values(
        // R1 = 1k + F: 2k at 1 kHz, 4k at 3 kHz, into 1k.
        DividerCase{"Resistor", {kResistor, "R1", {1, 2}, "1k", "1k+F"}, {kResistor, "R2", {2, 0}, "1k"},
                    [](double f) { return Complex(1e3 / (1e3 + f + 1e3)); }},
        // C1 = 1u x F/1k below 1k: 1/(1 + j w R C).
        DividerCase{"Capacitor", {kResistor, "R1", {1, 2}, "1k"}, {kCapacitor, "C1", {2, 0}, "1u", "1u*F/1k"},
                    [](double f) { return 1.0 / Complex(1, kTwoPi * f * 1e3 * 1e-6 * f / 1e3); }},
        // L1 = 1m x 1k/F: the reactance stays 2 pi ohms, over 10 ohms.
        DividerCase{"Inductor", {kInductor, "L1", {1, 2}, "1m", "1m*1k/F"}, {kResistor, "R2", {2, 0}, "10"},
                    [](double) { return 10.0 / Complex(10, kTwoPi); }}),
    [](const ::testing::TestParamInfo<DividerCase>& info) { return std::string(info.param.label); });

// The operating point, and the AC runs of parts without an AC expression,
// take the parts' own values.
TEST_F(FrequencyValues, LeaveTheOperatingPointToThePartValues) {
  ASSERT_EQ(RunDrawn({{kResistor, "R1", {1, 2}, "1k", "3k"}, {kResistor, "R2", {2, 0}, "1k"}}, "1k"), status::kOk)
      << MessageText();
  ASSERT_EQ(host.points.size(), 1u);
  EXPECT_NEAR(host.points[0].solution[2], 0.5, 1e-9);
  EXPECT_NEAR(std::abs(AcAt(0, 2) - 0.25), 0, 1e-9);
}

// A value of 0 is kept off zero: RMIN for a resistor (a short), 1e-20 F for a
// capacitor (an open).
TEST_F(FrequencyValues, OfZeroAreBoundedAwayFromZero) {
  ASSERT_EQ(RunDrawn({{kResistor, "R1", {1, 2}, "1k", "0"}, {kResistor, "R2", {2, 0}, "1k"},
                      {kResistor, "R3", {1, 3}, "1k"}, {kCapacitor, "C3", {3, 0}, "1u", "0"}},
                     "1k"),
            status::kOk)
      << MessageText();
  EXPECT_NEAR(std::abs(AcAt(0, 2) - 1.0), 0, 1e-9);
  EXPECT_NEAR(std::abs(AcAt(0, 3) - 1.0), 0, 1e-9);
}

// A function source's AC expression sees the frequency being solved, not
// the last accepted one: E1 = 3 V(1) F/1k gives 3 at 1 kHz and 6 at 2 kHz.
TEST_F(FrequencyValues, OfFunctionSourcesReadTheFrequencyBeingSolved) {
  ASSERT_EQ(RunDrawn({{kFunctionVoltage, "E1", {2, 0}, "3*V(1)", "3*V(1)*F/1k"}, {kResistor, "R2", {2, 0}, "1k"}},
                     "1k,2k"),
            status::kOk)
      << MessageText();
  ASSERT_EQ(host.points.size(), 2u);
  EXPECT_NEAR(std::abs(AcAt(0, 2) - 3.0), 0, 1e-6);
  EXPECT_NEAR(std::abs(AcAt(1, 2) - 6.0), 0, 1e-6);
}

}  // namespace
